// The start-up sequence: the window, the tray and launch at login around the
// module list, and what a failed module registration does to the process.
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "foundation/di/locator.h"
#include "pelm/environments/environment.h"
#include "pelm/presentation/tray/app_tray.h"
#include "pelm/presentation/window/main_window.h"
#include "pelm/start_app.h"
#include "testing/await.h"

using namespace pelm;

namespace {

// A module whose registration fails, as a broken installation would.
class FailingModule : public core::BaseModule {
  public:
    std::vector<foundation::Provider> blocProviders() const override { return {}; }
    std::vector<foundation::Provider> repositoryProviders() const override { return {}; }
    const core::LocalizationsDelegate* localizationsDelegate() const override { return nullptr; }
    QCoro::Task<> inject() override {
        throw std::runtime_error("keychain unavailable");
        co_return;
    }
};

// Start-up around `window` and `tray` that writes nothing into the user's
// folders, with a label for the application view.
// The image-format plugins this process has mapped.
QStringList imagePluginsMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return {};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int at = line.indexOf("/imageformats/");
        if (at >= 0 && !found.contains(QString::fromLatin1(line.mid(at))))
            found << QString::fromLatin1(line.mid(at));
    }
    return found;
}

StartUp quietStartUp(MainWindow* window, AppTray* tray) {
    StartUp startUp;
    startUp.window = window;
    startUp.tray = tray;
    startUp.enableAutoStart = [] { return true; };
    startUp.registerScheme = [] { return true; };
    startUp.makeAppView = [](MainWindow*) { return new QLabel(QStringLiteral("app view")); };
    return startUp;
}

}  // namespace

class TstStartUp : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void windowTrayAndViewEvenWhenLaunchAtLoginFails();
    void failedInjectEndsTheProcessWithAnError();
};

void TstStartUp::windowTrayAndViewEvenWhenLaunchAtLoginFails() {
    foundation::Locator::instance().reset();
    Environment env(QStringLiteral("test"));
    FlavorConfig::select(env);

    MainWindow window;
    AppTray tray(&window);
    StartUp startUp = quietStartUp(&window, &tray);
    int autoStartCalls = 0;
    startUp.enableAutoStart = [&] {
        ++autoStartCalls;
        return false;  // e.g. the folder is not writable
    };

    QVERIFY(testing::await(startApp(std::move(startUp))).ok());
    QCOMPARE(env.modules().modules().size(), size_t(7));
    QVERIFY(window.isVisible());
    QCOMPARE(tray.menu()->actions().size(), 4);
    QCOMPARE(autoStartCalls, 1);
    QVERIFY(window.findChild<QLabel*>());  // the sequence went on to the view
    // The tray icon and the window are ours: no image-format plugin is mapped for them.
    QCOMPARE(imagePluginsMapped(), QStringList());
    // The bundled typefaces are in place once the first frame is up, before any screen
    // that names them by family comes.
    QTRY_VERIFY(QFontDatabase::families().contains(QStringLiteral("Yaldevi")));
    FlavorConfig::reset();
    foundation::Locator::instance().reset();
}

void TstStartUp::failedInjectEndsTheProcessWithAnError() {
    QProcess app;
    app.setProgram(QCoreApplication::applicationFilePath());
    app.setArguments({QStringLiteral("-failing-start")});
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start();
    QVERIFY(app.waitForFinished(20000));
    const QString output = QString::fromUtf8(app.readAll());
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 1);
    QCOMPARE(output.count(QStringLiteral("Uncaught app exception")), 1);
    QVERIFY(output.contains(QStringLiteral("keychain unavailable")));
    QVERIFY(!output.contains(QStringLiteral("window shown")));
}

// The entry point's road with one module failing, in a process of its own.
static int failingStart(int argc, char** argv) {
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setQuitOnLastWindowClosed(false);
    Environment env(QStringLiteral("test"));
    FailingModule failing;
    env.modules().append(failing);
    FlavorConfig::select(env);
    MainWindow window;
    AppTray tray(&window);
    StartUp startUp = quietStartUp(&window, &tray);
    startUp.makeAppView = [](MainWindow*) {
        qInfo("window shown");
        return new QLabel;
    };
    QCoro::Task<> run = runStartApp(std::move(startUp));
    QTimer::singleShot(15000, &app, [] { QCoreApplication::exit(7); });  // never hangs
    return QApplication::exec();
}

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], "-failing-start") == 0) return failingStart(argc, argv);
    QApplication app(argc, argv);
    TstStartUp test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_start_up.moc"
