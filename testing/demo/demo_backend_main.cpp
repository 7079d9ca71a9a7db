// pelm-demo-backend: serves the test worlds' fixtures over HTTPS on 127.0.0.1, on a
// fixed port (8443, or the one given with --port), with a certificate of a CA made
// at start. It prints the CA file to trust (PELM_EXTRA_CA_FILE) and the domain.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include "testing/demo_world.h"
#include "testing/fake_backend.h"
#include "testing/test_ca.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelm-demo-backend"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("PELM demo backend (fixtures over HTTPS)"));
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on."),
                                  QStringLiteral("port"), QStringLiteral("8443"));
    parser.addOption(portOption);
    QCommandLineOption userOption(QStringLiteral("user"),
                                  QStringLiteral("User name of the demo account."),
                                  QStringLiteral("name"), testing::DemoWorld::defaultUsername());
    QCommandLineOption passwordOption(
        QStringLiteral("password"), QStringLiteral("Password of the demo account."),
        QStringLiteral("password"), testing::DemoWorld::defaultPassword());
    parser.addOption(userOption);
    parser.addOption(passwordOption);
    parser.process(app);

    bool ok = false;
    const quint16 port = static_cast<quint16>(parser.value(portOption).toUInt(&ok));
    if (!ok || port == 0) {
        QTextStream(stderr) << "invalid port\n";
        return 2;
    }
    try {
        testing::FakeBackend backend(nullptr, port);
        testing::DemoWorld::install(backend, parser.value(userOption),
                                    parser.value(passwordOption));
        QTextStream out(stdout);
        out << "PELM_EXTRA_CA_FILE=" << testing::TestCa::instance().caFilePath() << '\n'
            << "domain=" << backend.domain() << '\n';
        out.flush();
        return app.exec();
    } catch (const std::exception& e) {
        QTextStream(stderr) << "cannot start: " << e.what() << '\n';
        return 1;
    }
}
