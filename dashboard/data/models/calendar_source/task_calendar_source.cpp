/*
 * Turns task calendar entries into what a calendar view asks for by index: start, end, subject and
 * colour. Beside that source stand helpers that choose the first day of the range, write an
 * entry's time line, make an entry from a task and bring a changed task into existing entries.
 * Times are held as seconds since the epoch and read in local time throughout.
 */
#include "dashboard/data/models/calendar_source/task_calendar_source.h"

#include <algorithm>

#include "core/utils/int_extension.h"
#include "user_interface/style/style.h"

namespace dashboard {

namespace {

namespace colors = user_interface::colors;

// The one status that does more than pick a colour: it adds the duration to the time line and
// moves the entry's end on an update.
constexpr qint64 kCompleted = 5;

QDateTime localOf(qint64 seconds) { return QDateTime::fromSecsSinceEpoch(seconds); }

QString endpoint(const QDateTime& t, QDate today) {
    QString out = t.toString(QStringLiteral("dd/MM"));
    // The year is written only when it is not today's: seen in 2025, "03/02 09:00" but "03/02/2024
    // 09:00".
    if (t.date().year() != today.year()) out += t.toString(QStringLiteral("/yyyy"));
    return out + t.toString(QStringLiteral(" HH:mm"));
}

}  // namespace

QColor taskStatusColor(qint64 statusId) {
    switch (statusId) {
        case 1:
            return QColor::fromRgba(colors::statusAmber);
        case 3:
            return QColor::fromRgba(colors::statusRed);
        case kCompleted:
            return QColor::fromRgba(colors::green);
        case 7:
            return QColor::fromRgba(colors::validGreen);
        case 9:
            return QColor::fromRgba(colors::statusDarkGreen);
        default:
            return QColor::fromRgba(colors::statusGrey);
    }
}

TaskCalendarSource::TaskCalendarSource(std::vector<TaskCalendar> entries)
    : _entries(std::move(entries)) {}

// Gives null for an index out of range, which the getters turn into an empty time, an empty name
// or the grey colour.
const TaskCalendar* TaskCalendarSource::_at(int i) const {
    return i >= 0 && i < count() ? &_entries[std::size_t(i)] : nullptr;
}

QDateTime TaskCalendarSource::getStartTime(int i) const {
    const auto* e = _at(i);
    return e ? localOf(e->startAtTimestamp) : QDateTime();
}

QDateTime TaskCalendarSource::getEndTime(int i) const {
    const auto* e = _at(i);
    if (!e) return {};
    const QDateTime start = localOf(e->startAtTimestamp);
    const QDateTime end = localOf(e->deadlineTimestamp);
    // An entry never leaves its starting day: 5 March 22:00 to 6 March 10:00 ends at 23:59:59 on 5
    // March. A deadline earlier than the start is treated the same way.
    if (end.date() == start.date() && end >= start) return end;
    return QDateTime(start.date(), QTime(23, 59, 59));
}

QString TaskCalendarSource::getSubject(int i) const {
    const auto* e = _at(i);
    return e ? e->name : QString();
}

QColor TaskCalendarSource::getColor(int i) const {
    const auto* e = _at(i);
    return taskStatusColor(e ? e->status : -1);
}

QDate calendarRangeStart(QDate chosen) {
    // Qt counts Monday as 1, so Wednesday 15 January 2025 goes back 3 days to the 12th; the month
    // is the same and the 15th is returned. Wednesday 1 January goes back to 29 December 2024, and
    // that Sunday is returned.
    const QDate sunday = chosen.addDays(-chosen.dayOfWeek());
    return sunday.month() == chosen.month() && sunday.year() == chosen.year() ? chosen : sunday;
}

QString calendarTimeLine(const TaskCalendar& entry, QDate today, bool vietnamese) {
    const QDateTime start = localOf(entry.startAtTimestamp);
    const QDateTime end = localOf(entry.deadlineTimestamp);
    // Within one day only the hours are shown, as "09:00 - 10:30"; otherwise both ends carry their
    // date, as "03/02 09:00 - 04/02 10:30".
    QString line = start.date() == end.date()
                       ? start.toString(QStringLiteral("HH:mm")) + QStringLiteral(" - ") +
                             end.toString(QStringLiteral("HH:mm"))
                       : endpoint(start, today) + QStringLiteral(" - ") + endpoint(end, today);
    if (entry.status == kCompleted)
        line +=
            QStringLiteral(" \u00B7 ") + core::IntExtension::getHM(entry.taskDuration, vietnamese);
    return line;
}

TaskCalendar calendarEntryOf(const core::Task& task) {
    TaskCalendar e;
    e.id = task.id;
    e.name = task.info.name;
    e.startAt = task.time.start;
    e.startAtTimestamp = task.time.startAtTimestamp;
    e.deadline = task.time.deadline;
    e.deadlineTimestamp = task.time.deadlineTimestamp;
    e.solution = task.info.solution;
    e.content = task.info.content;
    e.status = task.info.status.id;
    e.taskDuration = task.taskDuration;
    return e;
}

// Changes the first entry with the task's id in place and leaves its start alone. A task not among
// the entries is not added; false tells the caller so.
bool applyTaskUpdate(std::vector<TaskCalendar>& entries, const core::Task& task) {
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const TaskCalendar& e) { return e.id == task.id; });
    if (it == entries.end()) return false;
    TaskCalendar& e = *it;
    e.name = task.info.name;
    e.solution = task.info.solution;
    e.content = task.info.content;
    e.status = task.info.status.id;
    e.taskDuration = task.taskDuration;
    // A completed task ends when it was last updated, so getEndTime() and the time line use that
    // moment in place of the planned deadline.
    if (e.status == kCompleted) e.deadlineTimestamp = task.time.updatedAtTimestamp;
    return true;
}

}  // namespace dashboard
