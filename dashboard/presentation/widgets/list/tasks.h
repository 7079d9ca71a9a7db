#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "auth/data/models/permissions_checker.h"
#include "core/data/models/task.h"
#include "core/data/models/ticket.h"
#include "core/presentation/blocs/app_bloc.h"
#include "dashboard/presentation/widgets/cards/task/task_card_delegate.h"

class QListView;
class QStackedLayout;

namespace user_interface {
class ErrorView;
class NextPageWatch;
class PullToRefresh;
class SearchTextField;
class UtilsButton;
}  // namespace user_interface

namespace dashboard {

class FilterButton;
class TaskListBloc;
class TaskRepository;

// What a task card's taps open, given by the list's owner. An action left empty does
// nothing.
struct TaskListActions {
    std::function<void(QWidget* context, const core::Task&)> openDetail;
    std::function<void(QWidget* context, const core::Task&)> showUpdating;
    std::function<void(QWidget* context, std::optional<core::Ticket>)> showCreating;
    std::function<void(QWidget* context, const core::User&)> openUser;
};

// A paged, searchable, filterable list of task cards. Its mode follows what it is given:
// a ticket (that ticket's tasks), a non-empty task list without a ticket (exactly those,
// never fetched, no search, filter or add button), or neither (every task of the user).
// Tasks created and updated elsewhere reach it through the app bus. Given `onPicked`, it
// is a picker: a tapped card hands back its task.
class Tasks : public QWidget {
    Q_OBJECT

  public:
    struct Deps {
        TaskRepository* repository = nullptr;
        core::AppBloc* app = nullptr;  // may be null: no bus reactions
        std::function<auth::PermissionsChecker()> permissions;
        std::function<qint64()> myId;  // the signed-in user's id
        TaskListActions actions;
    };
    struct Params {
        std::optional<core::Ticket> ticket;
        std::vector<core::Task> tasks;
        bool showCreatingButton = false;
        // Told of every task a row shows as updated, before the row changes.
        std::function<void(const core::Task&)> onUpdateSuccess;
        // A scroll at the very end of a fully loaded list; any other scroll.
        std::function<void()> onScrolledToEnd;
        std::function<void()> onScrolledAwayFromEnd;
        user_interface::Scale scale = user_interface::Scale::current();
        // Picker mode: a tap anywhere on a card hands its task here and opens nothing else.
        std::function<void(const core::Task&)> onPicked;
    };

    Tasks(Deps deps, Params params, QWidget* parent = nullptr);
    ~Tasks() override;

    TaskListBloc& bloc() const { return *_bloc; }
    const TaskListModel& model() const { return *_model; }
    QListView* view() const { return _view; }
    TaskCardDelegate* delegate() const { return _delegate; }
    user_interface::ErrorView* emptyView() const { return _empty; }
    user_interface::SearchTextField* searchField() const { return _search; }
    FilterButton* filterButton() const { return _filter; }
    QWidget* searchRow() const { return _searchRow; }
    user_interface::UtilsButton* addButton() const { return _add; }
    bool addButtonSlidAway() const { return _buttonHidden; }
    bool givenMode() const;
    bool pickerMode() const { return bool(_p.onPicked); }

    // The list again from page 1 with the same keyword and filter.
    void refresh();
    // Pull to refresh over the rows (none in given-tasks mode).
    user_interface::PullToRefresh* pull() const { return _pull; }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void _sync();
    void _syncModel();
    void _syncChrome();
    void _onScrolled();
    void _askNextPage();
    void _tapped(TaskCardArea area, const core::Task& task);
    void _onAppState(const core::AppState& state);
    void _placeButton();

    Deps _d;
    Params _p;
    TaskListBloc* _bloc;
    TaskListModel* _model;
    QWidget* _handle;
    QWidget* _searchRow;
    user_interface::SearchTextField* _search;
    FilterButton* _filter;
    QStackedLayout* _stack;
    QListView* _view;
    TaskCardDelegate* _delegate;
    QWidget* _shimmer;
    user_interface::ErrorView* _empty = nullptr;
    user_interface::UtilsButton* _add = nullptr;
    bool _started = false;
    bool _failureTold = false;  // the error state shown is told already
    bool _nothingLoaded = true;
    bool _buttonHidden = false;
    user_interface::PullToRefresh* _pull = nullptr;
    user_interface::NextPageWatch* _pages = nullptr;
};

}  // namespace dashboard
