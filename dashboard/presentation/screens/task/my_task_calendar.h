#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

#include "auth/data/models/permissions_checker.h"
#include "dashboard/data/models/task_calendar/task_calendar.h"
#include "dashboard/presentation/blocs/task_calendar_cache/task_calendar_cache_bloc.h"
#include "foundation/async/guard.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"

class QHBoxLayout;

namespace user_interface {
class MyScaffold;
class ThreeBounce;
}  // namespace user_interface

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
        // The app bar's "+" shows only while the user may create tasks.
        std::function<auth::PermissionsChecker()> permissions;
        std::function<void(QWidget*)> showCreating;
    };

    MyTaskCalendar(Deps deps, QWidget* parent = nullptr);
    ~MyTaskCalendar() override;

    TaskCalendarView* calendar() const { return _view; }
    const std::vector<TaskCalendar>& entries() const { return _entries; }
    bool loading() const { return _loading; }
    user_interface::MyScaffold* frame() const { return _frame; }
    user_interface::BoxButton* startButton() const { return _start; }
    user_interface::BoxButton* finishButton() const { return _finish; }
    user_interface::MyIconButton* applyButton() const { return _apply; }
    // The app bar's "+" of the current build, nullptr without the right.
    user_interface::MyIconButton* addButton() const { return _add; }
    // The buttons that clear a chosen date back to the loaded one (shown while they differ).
    user_interface::MyIconButton* clearStartButton() const { return _clearStart; }
    user_interface::MyIconButton* clearFinishButton() const { return _clearFinish; }
    // Loads the chosen range.
    void load();
    void chooseRange(QDate start, QDate end);
    void clearStart();
    void clearFinish();

  protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    QCoro::Task<> _getSource();
    void _show();
    void _syncFilter();
    QWidget* _buildBody();
    void _pickStart();
    void _pickFinish();

    Deps _d;
    std::vector<TaskCalendar> _entries;
    QDateTime _currentStart, _currentEnd, _start_, _end_;
    bool _loading = false;
    bool _started = false;
    bool _firstLoad = true;  // the load after opening shows today at 07:00
    QPointer<TaskCalendarCacheBloc> _cache;
    std::optional<foundation::Ticket> _session;  // the agent's session the calendar opened in
    user_interface::MyScaffold* _frame = nullptr;
    QPointer<QWidget> _body;
    TaskCalendarView* _view = nullptr;
    QHBoxLayout* _filterRow = nullptr;
    QPointer<user_interface::BoxButton> _start, _finish;
    user_interface::MyIconButton* _apply = nullptr;
    user_interface::MyIconButton* _clearStart = nullptr;
    user_interface::MyIconButton* _clearFinish = nullptr;
    user_interface::ThreeBounce* _spinner = nullptr;
    QPointer<user_interface::MyIconButton> _add;
};

}  // namespace dashboard
