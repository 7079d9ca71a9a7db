#pragma once

#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "dashboard/data/models/task_calendar/task_calendar.h"

class QLabel;
class QVBoxLayout;

namespace core {
class AppBloc;
}

namespace dashboard {

// The header's second line: how many of `entries` are completed and their minutes in
// words ("Completed 2 tasks in 1 hour 15 minutes"), in its four pieces: the count with
// its word and the time are drawn in bold.
struct DayListSummary {
    QString completed;  // "Completed"
    QString count;      // " 2 tasks "
    QString in;         // "in"
    QString time;       // " 1 hour 15 minutes"
    QString text() const;
    // The line as the header draws it (italic, the count and the time bold).
    QString richText() const;
};
DayListSummary dayListSummary(const std::vector<TaskCalendar>& entries, bool vietnamese);

// The entries of one calendar day under a header that stays at the top (the day and the
// summary of its completed tasks), one coloured row per entry; a tap on a row opens its
// task. Task updates on the bus change the rows and the summary.
class TasksCalendar : public QWidget {
    Q_OBJECT

  public:
    struct Deps {
        core::AppBloc* app = nullptr;
        std::function<void(QWidget*, qint64 id)> openTask;
    };

    TasksCalendar(Deps deps, std::vector<TaskCalendar> entries, QDate date,
                  QWidget* parent = nullptr);

    const std::vector<TaskCalendar>& entries() const { return _entries; }
    QLabel* dayLabel() const { return _day; }
    QLabel* summaryLabel() const { return _summary; }
    QList<QWidget*> rows() const { return _rowWidgets; }

  private:
    void _render();

    Deps _d;
    std::vector<TaskCalendar> _entries;
    QDate _date;
    QLabel* _day;
    QLabel* _summary;
    QVBoxLayout* _rows;
    QList<QWidget*> _rowWidgets;
};

}  // namespace dashboard
