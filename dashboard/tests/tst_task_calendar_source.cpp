// How calendar entries are placed and worded: the first day a range asks for, the end
// an entry is drawn to, its time line, its status colour, and what an update or a
// creation makes of the entries.
#include <QtTest>

#include "dashboard/data/models/calendar_source/task_calendar_source.h"

using namespace dashboard;

namespace {

// Checks the pure functions that turn tasks into calendar entries, with no backend, clock or event
// loop. Times are built here from local wall-clock values, and the expected ends and lines are
// local too, so the rows do not depend on the machine's time zone. The day that counts as today is
// passed to the time line as an argument, which keeps the year rule fixed. The last test follows
// one entry through an ignored update, a completing update and the making of a new entry.
qint64 at(int y, int m, int d, int h, int min) {
    return QDateTime(QDate(y, m, d), QTime(h, min)).toSecsSinceEpoch();
}

}  // namespace

class TstTaskCalendarSource : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // The rows fit one rule: go back to the last Sunday strictly before the chosen day, and use it
    // only if it falls in an earlier month. Sunday 1 June goes back a full week to 25 May; Tuesday
    // 3 June would reach 1 June, still the same month, so it stays as it is.
    void rangeStart_data() {
        QTest::addColumn<QDate>("chosen");
        QTest::addColumn<QDate>("sent");
        QTest::newRow("Sunday 1 June: the Sunday before, in May")
            << QDate(2025, 6, 1) << QDate(2025, 5, 25);
        QTest::newRow("Tuesday 3 June: its Sunday is in June")
            << QDate(2025, 6, 3) << QDate(2025, 6, 3);
        QTest::newRow("Sunday 15 June") << QDate(2025, 6, 15) << QDate(2025, 6, 15);
        QTest::newRow("Wednesday 1 January: into the previous year")
            << QDate(2025, 1, 1) << QDate(2024, 12, 29);
        QTest::newRow("Saturday 1 February") << QDate(2025, 2, 1) << QDate(2025, 1, 26);
    }
    void rangeStart() {
        QFETCH(QDate, chosen);
        QFETCH(QDate, sent);
        QCOMPARE(calendarRangeStart(chosen), sent);
    }

    // An entry is drawn within its start day; its time line shows the real deadline.
    void entries_data() {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("deadline");
        QTest::addColumn<qint64>("status");
        QTest::addColumn<QDateTime>("drawnTo");
        QTest::addColumn<QString>("line");
        QTest::newRow("one day") << at(2025, 6, 3, 9, 0) << at(2025, 6, 3, 17, 30) << qint64(1)
                                 << QDateTime(QDate(2025, 6, 3), QTime(17, 30))
                                 << QStringLiteral("09:00 - 17:30");
        // The drawn end stops at the last second of the start day, while the line adds day and
        // month to both sides because the days differ.
        QTest::newRow("over three days")
            << at(2025, 5, 20, 9, 0) << at(2025, 5, 22, 11, 0) << qint64(3)
            << QDateTime(QDate(2025, 5, 20), QTime(23, 59, 59))
            << QStringLiteral("20/05 09:00 - 22/05 11:00");
        // A year is written just on the side that is not in the reference year 2025, here the
        // start.
        QTest::newRow("started an earlier year")
            << at(2024, 5, 20, 9, 0) << at(2025, 5, 22, 11, 0) << qint64(3)
            << QDateTime(QDate(2024, 5, 20), QTime(23, 59, 59))
            << QStringLiteral("20/05/2024 09:00 - 22/05 11:00");
        const QDateTime epoch = QDateTime::fromSecsSinceEpoch(0);
        // A deadline of 0 is not treated as absent in the text: it prints as the epoch. That
        // moment is 1969 or 1970 depending on the time zone, so the expected text is computed. The
        // + binds tighter than <<, so the two parts are joined before they enter the row.
        QTest::newRow("no deadline") << at(2025, 6, 3, 9, 0) << qint64(0) << qint64(1)
                                     << QDateTime(QDate(2025, 6, 3), QTime(23, 59, 59))
                                     << QStringLiteral("03/06 09:00 - ") +
                                            epoch.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        // An end before the start cannot be drawn, so the entry fills the rest of its day; the
        // line still shows the real times without dates, as both are on one day.
        QTest::newRow("deadline before its start, same day")
            << at(2025, 6, 3, 9, 0) << at(2025, 6, 3, 8, 0) << qint64(7)
            << QDateTime(QDate(2025, 6, 3), QTime(23, 59, 59)) << QStringLiteral("09:00 - 08:00");
        QTest::newRow("completed: minutes worked")
            << at(2025, 6, 3, 9, 0) << at(2025, 6, 3, 10, 15) << qint64(5)
            << QDateTime(QDate(2025, 6, 3), QTime(10, 15))
            << QStringLiteral("09:00 - 10:15 \u00B7 1 hour 15 minutes");
    }
    void entries() {
        QFETCH(qint64, start);
        QFETCH(qint64, deadline);
        QFETCH(qint64, status);
        QFETCH(QDateTime, drawnTo);
        QFETCH(QString, line);
        TaskCalendar e;
        e.id = 95001;
        e.name = QStringLiteral("Gọi lại khách hàng");
        e.startAtTimestamp = start;
        e.deadlineTimestamp = deadline;
        e.status = status;
        // Set for every row, though only the status 5 row expects it in its line (75 gives 1 hour
        // 15 minutes); the others show that it stays hidden.
        e.taskDuration = 75;
        const TaskCalendarSource source({e});
        QCOMPARE(source.getStartTime(0), QDateTime::fromSecsSinceEpoch(start));
        QCOMPARE(source.getEndTime(0), drawnTo);
        QCOMPARE(source.getSubject(0), e.name);
        QCOMPARE(source.getColor(0), taskStatusColor(status));
        // The date stands for today and decides which years are printed; false asks for the
        // English wording.
        QCOMPARE(calendarTimeLine(e, QDate(2025, 6, 20), false), line);
    }

    void completedInVietnameseAndUnknownEntries() {
        TaskCalendar e;
        e.startAtTimestamp = at(2025, 6, 3, 9, 0);
        // Start and deadline are 60 minutes apart but the duration is 75, so the expected text can
        // only come from taskDuration.
        e.deadlineTimestamp = at(2025, 6, 3, 10, 0);
        e.status = 5;
        e.taskDuration = 75;
        QVERIFY(calendarTimeLine(e, QDate(2025, 6, 20), true)
                    .endsWith(QStringLiteral("1 giờ 15 phút")));
        const TaskCalendarSource source({e});
        // An index past the single entry gives an empty subject.
        QCOMPARE(source.getSubject(3), QString());
        // Two unknown statuses, one of them negative, share one fallback colour.
        QCOMPARE(taskStatusColor(42), taskStatusColor(-1));
        QCOMPARE(taskStatusColor(5), QColor(QStringLiteral("#4CAF50")));
    }

    // An update reaches only the entry of its task; completing it ends it at its
    // update time (drawn to the end of its start day when that is another day).
    void updatesAndCreation() {
        TaskCalendar listed;
        listed.id = 95004;
        listed.name = QStringLiteral("Cũ");
        listed.startAt = QStringLiteral("2025-06-03 09:00");
        listed.startAtTimestamp = at(2025, 6, 3, 9, 0);
        listed.deadlineTimestamp = at(2025, 6, 3, 12, 0);
        listed.status = 3;
        // The vector holds its own copy, so listed stays as the picture of the entry before the
        // updates.
        std::vector<TaskCalendar> entries{listed};

        core::Task task;
        task.id = 95099;
        task.info.name = QStringLiteral("Hẹn lịch kỹ thuật");
        // The return value tells whether an entry with the task's id was found; without one the
        // list is left untouched.
        QVERIFY(!applyTaskUpdate(entries, task));
        QCOMPARE(entries.front(), listed);

        task.id = 95004;
        task.info.status.id = 5;
        task.taskDuration = 45;
        task.time.updatedAtTimestamp = at(2025, 6, 4, 8, 0);
        task.time.startAtTimestamp = at(2026, 1, 1, 0, 0);  // not taken: the start stays
        QVERIFY(applyTaskUpdate(entries, task));
        const TaskCalendar& done = entries.front();
        QCOMPARE(done.name, task.info.name);
        QCOMPARE(done.startAtTimestamp, listed.startAtTimestamp);
        // Status 5 replaces the 3 June 12:00 deadline with the update time, 4 June 08:00. That is
        // another day than the start, hence the drawn end at 23:59:59 below.
        QCOMPARE(done.deadlineTimestamp, task.time.updatedAtTimestamp);
        QCOMPARE(done.taskDuration, qint64(45));
        QCOMPARE(TaskCalendarSource(entries).getEndTime(0),
                 QDateTime(QDate(2025, 6, 3), QTime(23, 59, 59)));

        // Set apart from the update time, so the check below can tell which of the two a new entry
        // takes.
        task.time.deadlineTimestamp = at(2026, 1, 1, 2, 0);
        // A new entry takes start and deadline straight from the task. Even with status 5 the
        // update time is not used, unlike in applyTaskUpdate.
        const TaskCalendar made = calendarEntryOf(task);
        QCOMPARE(made.id, task.id);
        QCOMPARE(made.status, qint64(5));
        QCOMPARE(made.startAtTimestamp, task.time.startAtTimestamp);
        QCOMPARE(made.deadlineTimestamp, task.time.deadlineTimestamp);
    }
};

QTEST_MAIN(TstTaskCalendarSource)
#include "tst_task_calendar_source.moc"
