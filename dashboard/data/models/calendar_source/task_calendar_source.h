#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

#include "core/data/models/task.h"
#include "dashboard/data/models/task_calendar/task_calendar.h"

namespace dashboard {

// The colour of a task status, by id (5 is the completed status).
QColor taskStatusColor(qint64 statusId);

// The entries of the task calendar as its view reads them. Times are local; an entry
// is always drawn within its start day (an end on another day, or none, is cut at
// 23:59:59 of the start day). No entry is all-day.
class TaskCalendarSource {
  public:
    explicit TaskCalendarSource(std::vector<TaskCalendar> entries = {});

    int count() const { return int(_entries.size()); }
    const std::vector<TaskCalendar>& entries() const { return _entries; }

    QDateTime getStartTime(int i) const;
    QDateTime getEndTime(int i) const;
    // "" for an index outside the entries.
    QString getSubject(int i) const;
    QColor getColor(int i) const;

  private:
    const TaskCalendar* _at(int i) const;
    std::vector<TaskCalendar> _entries;
};

// The first day the calendar asks for when the chosen range starts on `chosen`: the
// Sunday before it (a week before when it is a Sunday) when that falls in an earlier
// month, so the first week shows whole; otherwise `chosen` itself.
QDate calendarRangeStart(QDate chosen);

// The second line of an entry's box: "HH:mm - HH:mm" within one day, else both ends
// as "dd/MM[/yyyy] HH:mm" (the year only when it is not `today`'s); a completed entry
// adds " · " and its minutes worked in words.
QString calendarTimeLine(const TaskCalendar& entry, QDate today, bool vietnamese);

// The entry of a task just created (the calendar puts it first).
TaskCalendar calendarEntryOf(const core::Task& task);

// The entries after `task` was updated: the first entry with its id keeps its start and
// its deadline text and takes the task's name, texts, status and minutes; a completed
// task ends at its update time. False (nothing changed) when no entry has that id.
bool applyTaskUpdate(std::vector<TaskCalendar>& entries, const core::Task& task);

}  // namespace dashboard
