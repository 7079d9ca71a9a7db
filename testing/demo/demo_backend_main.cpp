// pelm-demo-backend: serves the test worlds' fixtures over HTTPS on 127.0.0.1, on a
// fixed port (8443, or the one given with --port), with a certificate of a CA made
// at start. It prints the CA file to trust (PELM_EXTRA_CA_FILE) and the domain.
//
// With --wss-world it also starts a switchboard for WebSocket calls (kamailio,
// rtpengine and an answering extension 101 that plays a tone), and the agent's
// SIP account is a WebSocket account on it. Only inside a private network (run
// it, the app and its display under `unshare -n` with `ip link set lo up`).
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>
#include <csignal>
#include <memory>

#include "testing/calling_routes.h"
#include "testing/demo_world.h"
#include "testing/fake_backend.h"
#include "testing/sip_wss_world.h"
#include "testing/test_ca.h"

namespace {

// True when this process sees no network but its loopback.
bool privateNetwork() {
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces())
        if (!i.flags().testFlag(QNetworkInterface::IsLoopBack)) return false;
    return true;
}

int g_quitPipe[2] = {-1, -1};

// SIGTERM and SIGINT end the event loop, so the switchboard's processes are
// stopped with the backend.
void quitOnSignals() {
    if (pipe(g_quitPipe) != 0) return;
    auto* notifier =
        new QSocketNotifier(g_quitPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] { QCoreApplication::quit(); });
    const auto handler = [](int) {
        const char byte = 1;
        (void)!write(g_quitPipe[1], &byte, 1);
    };
    std::signal(SIGTERM, handler);
    std::signal(SIGINT, handler);
}

}  // namespace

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
    QCommandLineOption wssOption(
        QStringLiteral("wss-world"),
        QStringLiteral("Also start a switchboard for WebSocket calls (private network only)."));
    parser.addOption(wssOption);
    parser.process(app);
    quitOnSignals();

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
        std::unique_ptr<testing::SipWssWorld> world;
        if (parser.isSet(wssOption)) {
            if (!privateNetwork()) {
                QTextStream(stderr) << "--wss-world runs only in a private network (unshare -n)\n";
                return 2;
            }
            if (const QString missing = testing::SipWssWorld::missingTools(); !missing.isEmpty()) {
                QTextStream(stderr) << missing << '\n';
                return 1;
            }
            world = std::make_unique<testing::SipWssWorld>();
            testing::SipPeer* extension =
                world->start() ? world->addPeer({QStringLiteral("101"),
                                                 QStringLiteral("Ext-101!4470"), 440, true})
                               : nullptr;
            if (!extension) {
                QTextStream(stderr) << "the switchboard did not start\n"
                                    << world->log().right(2000);
                return 1;
            }
            // What extension 101 sees goes into the agent's call log, as a switchboard's call
            // records reach a real backend.
            auto* calls = new QTimer(&app);
            auto call = std::make_shared<testing::FinishedCall>();
            call->agentNumber = world->agentUser();
            call->otherNumber = QStringLiteral("101");
            call->otherName = QStringLiteral("Máy nhánh 101");
            auto answeredAt = std::make_shared<qint64>(0);
            QObject::connect(
                calls, &QTimer::timeout, &app, [extension, &backend, call, answeredAt] {
                    const QStringList seen = extension->eventTypes();
                    extension->clearEvents();
                    for (const QString& type : seen) {
                        const qint64 now = QDateTime::currentSecsSinceEpoch();
                        if (type == QLatin1String("CALL_INCOMING")) {
                            call->startedAt = now;
                            call->answered = false;
                        } else if (type == QLatin1String("CALL_ESTABLISHED")) {
                            // An answering extension tells no incoming call of its own.
                            if (call->startedAt == 0) call->startedAt = now;
                            call->answered = true;
                            *answeredAt = now;
                        } else if (type == QLatin1String("CALL_CLOSED") && call->startedAt > 0) {
                            call->durationSeconds = call->answered ? now - *answeredAt : 0;
                            testing::recordCall(backend, *call);
                            call->startedAt = 0;
                        }
                    }
                });
            calls->start(500);
            const QJsonObject account{{"sip_server", "127.0.0.1"},
                                      {"ws_server", world->wsUrl()},
                                      {"auth_username", world->agentUser()},
                                      {"call_to_alias", world->agentUser()},
                                      {"username", world->agentUser()},
                                      {"password", world->agentPassword()},
                                      {"alias", QStringLiteral("Tổng đài WebRTC")},
                                      {"protocol", "wss"},
                                      {"sip_port", world->wssPort()},
                                      {"vintrel_company_code", "PELM-HN"}};
            backend.routeJson("GET", "/apiv2/user/sip-account/index",
                              QJsonDocument(account).toJson(QJsonDocument::Compact));
        } else {
            // No switchboard runs beside this demo: the agent has no SIP account (an account
            // on a host outside this machine would send its password there).
            backend.routeJson("GET", "/apiv2/user/sip-account/index", "{}");
        }
        QTextStream out(stdout);
        out << "PELM_EXTRA_CA_FILE=" << testing::TestCa::instance().caFilePath() << '\n'
            << "domain=" << backend.domain() << '\n'
            << "PELM_ERROR_LOG_URL=" << backend.url() << testing::DemoWorld::errorLogPath() << '\n';
        if (world) out << "wss=" << world->wsUrl() << " (extension 101 answers)\n";
        out.flush();
        return app.exec();
    } catch (const std::exception& e) {
        QTextStream(stderr) << "cannot start: " << e.what() << '\n';
        return 1;
    }
}
