/*
 * Checks that exceptions leaving coroutines and event handlers end up as log records, that a
 * coroutine drops its answer when its object is gone or a newer load has started, and that the
 * stop watch counts only while running. LogCapture collects the records, while Loader and Thrower
 * play the guarded code. Results of the coroutine and event tests arrive through the event loop,
 * so those tests poll with a timeout.
 */
#include <QCoro/QCoroTimer>
#include <QtTest>
#include <stdexcept>

#include "foundation/async/guard.h"
#include "foundation/async/guarded_application.h"
#include "foundation/async/spawn.h"
#include "foundation/time/clock.h"
#include "foundation/time/stop_watch.h"
#include "log_capture.h"

using namespace std::chrono_literals;

namespace {

// With false it throws before the coroutine first suspends, with true after the event loop has
// resumed it; spawn() has to handle both.
QCoro::Task<> failAt(bool afterWait) {
    if (afterWait) co_await QCoro::sleepFor(1ms);
    throw std::runtime_error("escaped");
}

// A loader as a screen or holder writes it: a member coroutine that checks its
// guard and ticket after every co_await.
class Loader : public QObject {
  public:
    QStringList shown;
    int* resumed = nullptr;

    // The text is taken by value so that it outlives the caller's temporary during the wait.
    QCoro::Task<> load(QString what, int ms) {
        const auto alive = foundation::guard(this);
        const auto ticket = _loads.next(this);
        int* const resumedCount = resumed;  // outside the object: safe to touch after the wait
        co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
        if (resumedCount) ++*resumedCount;
        if (!alive || !ticket) co_return;  // gone, or a newer load started: drop the answer
        shown << what;
    }
    void reset() { _loads.invalidate(); }

  private:
    foundation::Generation _loads;
};

class Thrower : public QObject {
  public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("event handler failed");
        return QObject::event(e);
    }
};

}  // namespace

class TstAsync : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void spawnLogsWhatEscapes_data();
    void spawnLogsWhatEscapes();
    void guardedNotifyCatches();
    void deadObjectIsNotTouchedAfterResume();
    void newerTicketSupersedes();
    void stopWatchCountsUp();
};

void TstAsync::spawnLogsWhatEscapes_data() {
    QTest::addColumn<bool>("afterWait");
    QTest::newRow("before the first co_await") << false;
    QTest::newRow("after a co_await") << true;
}

void TstAsync::spawnLogsWhatEscapes() {
    QFETCH(bool, afterWait);
    LogCapture log;
    foundation::spawn(failAt(afterWait));
    QTRY_COMPARE_WITH_TIMEOUT(log.records().size(), std::size_t(1), 2000);
    QCOMPARE(log.records()[0].message, QStringLiteral("Uncaught app exception"));
    QCOMPARE(log.records()[0].error, QStringLiteral("escaped"));
}

void TstAsync::guardedNotifyCatches() {
    // The test rests on main() creating this application class, whose handling of the throw is
    // checked here.
    QVERIFY(qobject_cast<foundation::GuardedApplication*>(QCoreApplication::instance()));
    LogCapture log;
    Thrower thrower;
    // Posted, not sent, so that the event loop delivers it during the polling below; the queue
    // takes ownership of the event.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QTRY_COMPARE_WITH_TIMEOUT(log.records().size(), std::size_t(1), 2000);
    QCOMPARE(log.records()[0].message, QStringLiteral("Uncaught app exception"));
    QVERIFY(log.contains(QStringLiteral("event handler failed")));
}

void TstAsync::deadObjectIsNotTouchedAfterResume() {
    // Under the ci preset (ASan) a resumed coroutine writing into the freed loader
    // fails this test.
    int resumed = 0;
    auto* loader = new Loader;
    loader->resumed = &resumed;
    foundation::spawn(loader->load(QStringLiteral("a"), 10));
    delete loader;
    QTRY_COMPARE_WITH_TIMEOUT(resumed, 1, 2000);  // it did resume, and returned
}

void TstAsync::newerTicketSupersedes() {
    Loader loader;
    foundation::spawn(loader.load(QStringLiteral("old"), 40));
    foundation::spawn(loader.load(QStringLiteral("new"), 5));
    QTRY_COMPARE_WITH_TIMEOUT(loader.shown, QStringList{"new"}, 2000);
    // 60 ms is longer than the 40 ms of the old load, so its answer had time to arrive and be
    // refused.
    QTest::qWait(60);
    QCOMPARE(loader.shown, QStringList{"new"});  // the slow old answer was dropped

    foundation::spawn(loader.load(QStringLiteral("cancelled"), 5));
    // Makes the ticket stale while the load still sleeps, without starting a newer one.
    loader.reset();
    QTest::qWait(30);
    QCOMPARE(loader.shown, QStringList{"new"});
}

void TstAsync::stopWatchCountsUp() {
    foundation::FakeClock clock;
    foundation::ScopedClock scoped(clock);
    foundation::StopWatch watch;
    QCOMPARE(watch.elapsedMs(), 0);
    watch.start();
    // 3'725'000 ms is 1 h 2 min 5 s, or 3725 s.
    clock.advance(3'725'000);
    QCOMPARE(watch.elapsedSeconds(), 3725);
    watch.start();  // already running: not restarted
    clock.advance(1000);
    watch.stop();
    clock.advance(5000);  // stopped: does not count
    QCOMPARE(watch.elapsedSeconds(), 3726);
    watch.start();
    clock.advance(500);
    // A start after stop() continues the total: 3'726'000 ms plus 500.
    QCOMPARE(watch.elapsedMs(), 3'726'500);
    QVERIFY(watch.dispose());
    QVERIFY(!watch.dispose());  // a second dispose only says so
    // After dispose() a start has no effect, so the next second is not counted.
    watch.start();
    clock.advance(1000);
    QCOMPARE(watch.elapsedMs(), 3'726'500);
    QVERIFY(!watch.isRunning());
}

// Written out because the usual QTest main macros would not create a GuardedApplication.
int main(int argc, char** argv) {
    foundation::GuardedApplication app(argc, argv);
    TstAsync test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_async.moc"
