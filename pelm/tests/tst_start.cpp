/*
 * Checks how the module list is assembled and injected, and how the start-up coroutine ends in a
 * visible window or in a reported failure. Two tests drive AppModules directly, and two run
 * startApp against a real MainWindow. The locator, the stores and the selected environment are
 * shared by the whole process, so init() clears them before each test, and a test that needs an
 * environment selects its own. Injection and start-up advance through the event loop, so the tests
 * wait with QCoro::waitFor or the QTRY macros.
 */
#include <QCoro/QCoroTimer>
#include <QWidget>
#include <QtTest>
#include <stdexcept>

#include "auth/auth_module.h"
#include "calling/calling_module.h"
#include "chatting/chatting_module.h"
#include "core/base/plain_module.h"
#include "core/core_module.h"
#include "core/data/local/core_hive_service_imp.h"
#include "core/domain/repositories/global_repository.h"
#include "dashboard/dashboard_module.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "foundation/log/logger.h"
#include "foundation/store/key_value_box.h"
#include "foundation/store/persisted_state_store.h"
#include "menu/menu_module.h"
#include "notifications/notifications_module.h"
#include "pelm/environments/environment.h"
#include "pelm/presentation/window/main_window.h"
#include "pelm/start_app.h"

namespace {

// A module whose inject takes `ms` and may fail; records the order of events.
class TimedModule : public core::PlainModule {
  public:
    // The journal is kept by reference and shared between modules, so it must outlive them; one
    // common list is what makes their relative order visible.
    TimedModule(QString name, int ms, bool fails, QStringList& journal)
        : PlainModule("test"), _name(std::move(name)), _ms(ms), _fails(fails), _journal(journal) {}
    QCoro::Task<> inject() override {
        _journal << "start " + _name;
        // Suspending here instead of blocking the thread is what lets the other modules start
        // before this one ends.
        co_await QCoro::sleepFor(std::chrono::milliseconds(_ms));
        _journal << "end " + _name;
        // Thrown after the "end" entry, so a failing module still leaves both of its marks in the
        // journal.
        if (_fails) throw std::runtime_error(("inject failed: " + _name).toStdString());
    }

  private:
    QString _name;
    int _ms;
    bool _fails;
    QStringList& _journal;
};

// QCoro::waitFor never returns from a task that throws: catch inside.
QCoro::Task<QString> injectFailure(pelm::AppModules* modules) {
    // The failure becomes a plain return value: the exception's text, or an empty string when
    // every module was injected.
    try {
        co_await modules->inject();
    } catch (const std::exception& e) {
        co_return QString::fromUtf8(e.what());
    }
    co_return QString();
}

// Collects the text of errors and exceptions alike, so a test can count the reports whichever of
// the two callbacks delivers them.
struct Capture : foundation::LogObserver {
    QStringList lines;
    void onError(const foundation::LogRecord& r) override { lines << r.text(); }
    void onException(const foundation::LogRecord& r) override { lines << r.text(); }
};

}  // namespace

class TstStart : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test calls this before every test function. The folder belongs to the one test object, so
    // files written by one test are still there for the next; only the state held in the process
    // is reset.
    void init() {
        qputenv("PELM_DATA_DIR", _dir.path().toUtf8());
        foundation::Locator::instance().reset();
        foundation::KeyValueBox::resetForTests();
        foundation::PersistedStateStore::resetForTests();
        pelm::FlavorConfig::reset();
    }

    void environmentMustBeSelected();
    void moduleListOrder();
    void injectRunsInParallelAndFailsWithTheFirstFailure();
    void startShowsTheWindow();
    void failedInjectShowsNoWindow();

  private:
    QTemporaryDir _dir;
};

// Relies on init() having cleared the selection: env() must throw until select() has been called.
void TstStart::environmentMustBeSelected() {
    try {
        pelm::FlavorConfig::env();
        QFAIL("no exception");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Environment not set"));
    }
    pelm::FlavorConfig::select(pelm::AppEnv::dev());
    QCOMPARE(pelm::FlavorConfig::env().name(), QStringLiteral("development"));
    QCOMPARE(pelm::AppEnv::uat().name(), QStringLiteral("uat"));
}

void TstStart::moduleListOrder() {
    pelm::AppModules modules;
    modules.initEnv();
    const std::vector<core::BaseModule*> expected{&core::CoreModule::instance(),
                                                  &auth::AuthModule::instance(),
                                                  &calling::CallingModule::instance(),
                                                  &chatting::ChattingModule::instance(),
                                                  &dashboard::DashboardModule::instance(),
                                                  &menu::MenuModule::instance(),
                                                  &notifications::NotificationsModule::instance()};
    // Compares addresses, so the list must hold the shared instances themselves, in this order; an
    // equal but separate module object would fail.
    QVERIFY(modules.modules() == expected);
    // The controller must be registered by initEnv() alone, as nothing has been injected at this
    // point.
    QVERIFY(foundation::Locator::instance().isRegistered<core::CoreController>());

    // Every module brings its string table's delegate, in module order; then the kit's
    // and the calendar's.
    QStringList tables;
    for (const core::LocalizationsDelegate* delegate : modules.localizationsDelegates())
        tables << QLatin1String(delegate->table());
    QCOMPARE(tables, QStringList({"core", "auth", "calling", "chatting", "dashboard", "menu",
                                  "notifications", "user_interface", "calendar"}));
}

// Without initEnv() the list holds just these three modules. The delays fix the order of ends:
// failing at 10 ms, also failing at 50 ms, slow at 120 ms. The first failure in time is therefore
// also distinct from the first module in the list, and the later failure must not replace it.
void TstStart::injectRunsInParallelAndFailsWithTheFirstFailure() {
    QStringList journal;
    TimedModule slow(QStringLiteral("slow"), 120, false, journal);
    TimedModule failing(QStringLiteral("failing"), 10, true, journal);
    TimedModule alsoFailing(QStringLiteral("also failing"), 50, true, journal);
    pelm::AppModules modules;
    modules.append(slow);
    modules.append(failing);
    modules.append(alsoFailing);
    QCOMPARE(QCoro::waitFor(injectFailure(&modules)), QStringLiteral("inject failed: failing"));
    // all started at once; the failure surfaced only after the slowest one ended
    QCOMPARE(journal, (QStringList{"start slow", "start failing", "start also failing",
                                   "end failing", "end also failing", "end slow"}));
}

namespace {
// Start-up around `window`, writing nothing into the user's folders.
pelm::StartUp startUp(pelm::MainWindow* window) {
    // Fields not set here, such as the tray and the application view, keep their defaults. The two
    // hooks report success without doing anything.
    pelm::StartUp s;
    s.window = window;
    s.enableAutoStart = [] { return true; };
    s.registerScheme = [] { return true; };
    return s;
}
}  // namespace

void TstStart::startShowsTheWindow() {
    pelm::Environment environment(QStringLiteral("development"));
    pelm::FlavorConfig::select(environment);
    pelm::MainWindow window;
    // Set beforehand so that the check below proves start-up clears the maximized state.
    window.setWindowState(Qt::WindowMaximized);
    foundation::spawn(pelm::startApp(startUp(&window)));
    // The polling also runs the event loop, which the spawned coroutine needs in order to go on.
    QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), 5000);
    QCOMPARE(environment.modules().modules().size(), std::size_t(7));
    QCOMPARE(window.size(), QSize(500, 700));
    QCOMPARE(window.minimumSize(), QSize(500, 700));
    // windowState() is a set of flags, so the one bit is tested instead of the whole value.
    QVERIFY(!(window.windowState() & Qt::WindowMaximized));
    QVERIFY(window.maximumSize().width() > 500);  // resizable
    QVERIFY(foundation::Locator::instance().isRegistered<core::GlobalRepository>());
}

void TstStart::failedInjectShowsNoWindow() {
    // Held in a shared pointer because the same object is handed to the logger and later used to
    // remove it.
    auto capture = std::make_shared<Capture>();
    foundation::Logger::instance().addObserver(capture);
    pelm::Environment environment(QStringLiteral("development"));
    pelm::FlavorConfig::select(environment);
    // The core services registered already: the core inject fails.
    foundation::Locator::instance().registerSingleton<core::CoreLocalService>(
        std::make_shared<core::CoreHiveServiceImp>(QStringLiteral("Other"), QStringLiteral("a"),
                                                   QStringLiteral("b")));
    pelm::MainWindow window;
    foundation::spawn(pelm::startApp(startUp(&window)));
    QTRY_COMPARE_WITH_TIMEOUT(capture->lines.size(), 1, 5000);
    // Gives a second report or a late window time to appear; the count is then checked again, so
    // exactly one report is proved and not just the first.
    QTest::qWait(50);
    // Done ahead of the checks below, since a failing check leaves the function at once.
    foundation::Logger::instance().removeObserver(capture);
    QCOMPARE(capture->lines.size(), 1);
    QVERIFY(capture->lines.first().contains(QStringLiteral("Uncaught app exception")));
    QVERIFY(!window.isVisible());
}

// Supplies main() with the application object that the window tests need.
QTEST_MAIN(TstStart)
#include "tst_start.moc"
