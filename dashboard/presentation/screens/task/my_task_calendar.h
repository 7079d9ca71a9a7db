#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QWidget>
#include <vector>

#include "dashboard/data/models/task_calendar/task_calendar.h"

class QPushButton;

namespace core {
class AppBloc;
}

namespace dashboard {

class TaskCalendarCacheBloc;
class TaskCalendarView;
class TaskRepository;

// The signed-in user's tasks in the calendar: the entries held by the cache show at once,
// the chosen range is loaded again after the first frame (and by the check button once
// another range is picked), and created and updated tasks follow through the bus. A tap
// on one entry opens its task, on a busy day the day's entries.
class MyTaskCalendar : public QWidget {
    Q_OBJECT

  public:
    struct Deps {
        TaskRepository* repository = nullptr;
        TaskCalendarCacheBloc* cache = nullptr;
        core::AppBloc* app = nullptr;
        std::function<void(QWidget*, qint64 id)> openTask;
        std::function<void(QWidget*, QDate, std::vector<TaskCalendar>)> openDay;
    };

    MyTaskCalendar(Deps deps, QWidget* parent = nullptr);

    TaskCalendarView* calendar() const { return _view; }
    const std::vector<TaskCalendar>& entries() const { return _entries; }
    bool loading() const { return _loading; }
    QPushButton* startButton() const { return _start; }
    QPushButton* finishButton() const { return _finish; }
    QPushButton* applyButton() const { return _apply; }
    // Loads the chosen range.
    void load();
    void chooseRange(QDate start, QDate end);

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    QCoro::Task<> _getSource();
    void _show();
    void _syncFilter();

    Deps _d;
    std::vector<TaskCalendar> _entries;
    QDateTime _currentStart, _currentEnd, _start_, _end_;
    bool _loading = false;
    bool _started = false;
    TaskCalendarView* _view;
    QPushButton* _start;
    QPushButton* _finish;
    QPushButton* _apply;
};

}  // namespace dashboard
