// The task calendar's cache on disk: its default range, what it writes, what a restart
// reads back (the end of the range is the moment of restoring), entries it cannot
// read, and the account it belongs to.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "dashboard/presentation/blocs/task_calendar_cache/task_calendar_cache_bloc.h"
#include "foundation/store/persisted_state_store.h"
#include "foundation/time/clock.h"
#include "testing/file_scan.h"

using namespace dashboard;

namespace {

// Drives TaskCalendarCacheBloc against a PersistedStateStore kept in a temporary home folder,
// under a fake clock and an account string that the tests change. Saves and resets go in as events
// and are polled for, while restoring is done by the time the constructor returns, so its result
// is checked at once. A restart is played by flushing the store and dropping its instance, which
// leaves the next bloc only the file to read. A bloc that has saved is destroyed before the
// restart that follows it.
constexpr int kWait = 5000;

// Both times shift with the id, so two entries differ in more than id and name, and the deadline
// lies 3600 after the start. Status 5 alone gets a duration, 75, so a saved list can carry both a
// zero and a set value.
TaskCalendar entry(qint64 id, const char* name, qint64 status) {
    TaskCalendar t;
    t.id = id;
    t.name = QString::fromUtf8(name);
    t.startAtTimestamp = 1748764800 + id;
    t.deadlineTimestamp = 1748768400 + id;
    t.status = status;
    t.taskDuration = status == 5 ? 75 : 0;
    return t;
}

// The flush has to come first: once the instance is dropped, a state still waiting to be written
// would be lost and the next read would find an older file.
void restart() {
    foundation::PersistedStateStore::instance().flush();
    foundation::PersistedStateStore::resetForTests();
}

// Restarting before the write gets pending states out of the way, so they cannot land on top of
// the raw text. The second reset drops the instance that was created to ask for the folder, so the
// next bloc meets the file as written here.
void storeRaw(const QByteArray& text) {
    restart();
    const QString folder = foundation::PersistedStateStore::instance().folder();
    QDir().mkpath(folder);
    QFile f(folder + QStringLiteral("/TaskCalendarCacheBloc.json"));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    foundation::PersistedStateStore::resetForTests();
}

}  // namespace

class TstTaskCalendarCache : public QObject {
    Q_OBJECT

    QTemporaryDir _home;
    // Declared before the scoped clock that refers to it: members are destroyed in reverse order,
    // so the override ends while this clock still exists.
    foundation::FakeClock _clock{QDateTime(QDate(2025, 3, 15), QTime(10, 30))};
    std::unique_ptr<foundation::ScopedClock> _scoped;
    QString _account = QStringLiteral("2001@crm.hoasen.vn");

    // The bloc gets a callback and not a copy of the account, so a test can switch accounts under
    // a living bloc by assigning _account. The callback captures this, so the bloc must not
    // outlive the test object.
    std::unique_ptr<TaskCalendarCacheBloc> make() {
        return std::make_unique<TaskCalendarCacheBloc>([this] { return _account; });
    }

  private Q_SLOTS:
    // Runs once before the first init, so the home is already redirected when the store is first
    // used.
    void initTestCase() {
        QVERIFY(_home.isValid());
        testing::useHomeBelow(_home.path());
        _scoped = std::make_unique<foundation::ScopedClock>(_clock);
    }
    // Runs before each test and each data row, and undoes what the last one left: the moved clock,
    // the switched account and the stored entry. The restart comes after the removal so that the
    // removal itself reaches the disk.
    void init() {
        _clock.setNow(QDateTime(QDate(2025, 3, 15), QTime(10, 30)));
        _account = QStringLiteral("2001@crm.hoasen.vn");
        foundation::PersistedStateStore::instance().remove(TaskCalendarCacheBloc::kTypeName);
        restart();
    }

    // From day 1 of the previous month (December in January) to now.
    void defaultRange_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("start");
        QTest::newRow("March") << QDateTime(QDate(2025, 3, 15), QTime(10, 30))
                               << QDateTime(QDate(2025, 2, 1), QTime(0, 0));
        QTest::newRow("January") << QDateTime(QDate(2025, 1, 31), QTime(23, 0))
                                 << QDateTime(QDate(2024, 12, 1), QTime(0, 0));
    }
    void defaultRange() {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, start);
        _clock.setNow(now);
        const auto bloc = make();
        QVERIFY(bloc->is<TaskCalendarCacheInitial>());
        QCOMPARE(bloc->data().startDate, start);
        // Exact equality works because the fake clock stands still between setNow and the
        // constructor.
        QCOMPARE(bloc->data().endDate, now);
        QVERIFY(bloc->data().tasks.empty());
    }

    // A save is written with the start in ISO form and no end; the next run reads the
    // entries and the start back and ends the range at the moment of restoring.
    void saveAndRestore() {
        const std::vector<TaskCalendar> tasks{entry(95001, "Gọi lại khách hàng", 5),
                                              entry(95002, "Kiểm tra kho", 1)};
        const QDateTime start(QDate(2025, 5, 25), QTime(0, 0));
        const QDateTime end(QDate(2025, 6, 10), QTime(18, 0));
        {
            const auto bloc = make();
            bloc->add(SaveTaskCalendarStateEvent{tasks, start, end});
            QTRY_VERIFY_WITH_TIMEOUT(bloc->is<TaskCalendarCacheLoaded>(), kWait);
            // In the run that saves, the end given with the event is kept; it is lost only through
            // the restart.
            QCOMPARE(bloc->data().endDate, end);
        }
        restart();
        const auto stored =
            foundation::PersistedStateStore::instance().read(TaskCalendarCacheBloc::kTypeName);
        QVERIFY(stored && stored->is_object());
        QCOMPARE(stored->at("startDate").as_string(), "2025-05-25T00:00:00.000");
        QVERIFY(!stored->as_object().contains("endDate"));
        QCOMPARE(stored->at("tasks").as_array().size(), std::size_t(2));
        // Ten keys for each entry: a field added to or dropped from the stored form has to be
        // matched here.
        QCOMPARE(stored->at("tasks").at(0).as_object().size(), std::size_t(10));

        // Ten days after the saved end, so the restored end (20 June 08:00) cannot be mistaken for
        // the saved one (10 June 18:00).
        _clock.setNow(QDateTime(QDate(2025, 6, 20), QTime(8, 0)));
        const auto bloc = make();
        QVERIFY(bloc->is<TaskCalendarCacheLoaded>());
        QCOMPARE(bloc->data().tasks, tasks);
        QCOMPARE(bloc->data().startDate, start);
        QCOMPARE(bloc->data().endDate, _clock.now());

        bloc->add(ResetTaskCalendarStateEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc->is<TaskCalendarCacheInitial>(), kWait);
        QVERIFY(bloc->data().tasks.empty());
        // The reset computes the default range afresh from the clock: on 20 June the previous
        // month starts on 1 May, not on the saved 25 May.
        QCOMPARE(bloc->data().startDate, QDateTime(QDate(2025, 5, 1), QTime(0, 0)));
    }

    // An entry that does not read leaves the default cache.
    void unreadableEntries_data() {
        QTest::addColumn<QByteArray>("text");
        // The account matches the signed-in one, so here it is the date format that makes the
        // entry unreadable.
        QTest::newRow("start not ISO") << QByteArray(
            R"({"tasks":[],"startDate":"25/05/2025","account":"2001@crm.hoasen.vn"})");
        QTest::newRow("start missing") << QByteArray(R"({"tasks":[]})");
        QTest::newRow("tasks not a list")
            << QByteArray(R"({"tasks":{},"startDate":"2025-05-25T00:00:00.000"})");
        QTest::newRow("an entry of the wrong shape")
            << QByteArray(R"({"tasks":[{"id":"x"}],"startDate":"2025-05-25T00:00:00.000"})");
        QTest::newRow("torn file") << QByteArray("{\"tasks\":[{\"id\":1,\"na");
    }
    void unreadableEntries() {
        QFETCH(QByteArray, text);
        storeRaw(text);
        const auto bloc = make();
        QVERIFY(bloc->is<TaskCalendarCacheInitial>());
        // The default start for the clock's 15 March, which also differs from the 25 May found in
        // some of the rows.
        QCOMPARE(bloc->data().startDate, QDateTime(QDate(2025, 2, 1), QTime(0, 0)));
    }

    // The cache of one account is never shown to another: dropped when restored under
    // another account, and when another account is signed in while it lives.
    void belongsToOneAccount() {
        {
            const auto bloc = make();
            bloc->add(SaveTaskCalendarStateEvent{{entry(95001, "Lập biên bản", 3)},
                                                 QDateTime(QDate(2025, 3, 1), QTime(0, 0)),
                                                 _clock.now()});
            QTRY_VERIFY_WITH_TIMEOUT(bloc->is<TaskCalendarCacheLoaded>(), kWait);
            QCOMPARE(bloc->data().account, _account);
        }
        restart();
        {
            const auto bloc = make();  // the same account: kept
            QCOMPARE(int(bloc->data().tasks.size()), 1);
            _account = QStringLiteral("2002@crm.hoasen.vn");
            // Takes effect before it returns, unlike the events, so the state is checked without
            // waiting.
            bloc->ensureAccount();
            QVERIFY(bloc->is<TaskCalendarCacheInitial>());
            _account = QStringLiteral("2001@crm.hoasen.vn");
            // The account switch emptied the cache, so an entry is saved again for the first
            // account; the restore under a foreign account below needs something to drop.
            bloc->add(SaveTaskCalendarStateEvent{{entry(95003, "Gửi hoá đơn", 1)},
                                                 QDateTime(QDate(2025, 3, 1), QTime(0, 0)),
                                                 _clock.now()});
            QTRY_VERIFY_WITH_TIMEOUT(bloc->is<TaskCalendarCacheLoaded>(), kWait);
        }
        restart();
        // Same number, other domain: the whole account string has to match, not just the part
        // before the @.
        _account = QStringLiteral("2001@crm.other.vn");
        const auto bloc = make();
        QVERIFY(bloc->is<TaskCalendarCacheInitial>());
        // Writes out the default state the bloc fell back to, so that the read after the restart
        // shows what the file holds and not what memory held.
        bloc->flushState();
        restart();  // and the stale entry is gone from disk
        const auto stored =
            foundation::PersistedStateStore::instance().read(TaskCalendarCacheBloc::kTypeName);
        QVERIFY(stored);
        QVERIFY(stored->at("tasks").as_array().empty());
    }
};

QTEST_MAIN(TstTaskCalendarCache)
#include "tst_task_calendar_cache.moc"
