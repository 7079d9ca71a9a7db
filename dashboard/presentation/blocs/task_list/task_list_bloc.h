#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <variant>
#include <vector>

#include "core/data/models/task.h"
#include "dashboard/domain/repositories/task_repository.h"
#include "foundation/bloc/bloc.h"
#include "foundation/net/query_params.h"
#include "user_interface/presentation/widgets/lists/page_tickets.h"

namespace dashboard {

// One task list: a ticket's tasks, every task of the user, or a given set (no
// fetching then). Every state carries the rows and the query they answer.
struct TaskListData {
    std::vector<core::Task> tasks;
    std::optional<qint64> ticketId;  // ticket mode
    bool given = false;              // given-tasks mode
    QString keyword;                 // trimmed
    foundation::net::QueryParams filter;
    bool lastPage = false;
    bool operator==(const TaskListData&) const = default;
};
struct TaskListShown : TaskListData {
    bool operator==(const TaskListShown&) const = default;
};
// A page is on its way (`refreshing`: the first page of a new query, the rows empty).
struct TaskListLoading : TaskListData {
    bool refreshing = false;
    bool operator==(const TaskListLoading&) const = default;
};
// The last page request failed; the rows loaded before stay, and the next
// LoadNextTaskPage (or a refresh) asks again.
struct TaskListFailed : TaskListData {
    std::exception_ptr error;
    bool operator==(const TaskListFailed&) const = default;
};
using TaskListState = std::variant<TaskListShown, TaskListLoading, TaskListFailed>;

const TaskListData& taskListData(const TaskListState& state);

// The next page; ignored while one is on its way, after the last, and for a given set.
struct LoadNextTaskPage {
    bool operator==(const LoadNextTaskPage&) const = default;
};
// The first page again, for the same query (pull to refresh, Reload).
struct RefreshTaskList {
    bool operator==(const RefreshTaskList&) const = default;
};
// The search field's text; a keyword other than the current one restarts the list.
struct SearchTaskList {
    QString text;
    bool operator==(const SearchTaskList&) const = default;
};
// The filter applied in the task filter, replacing the previous one whole.
struct FilterTaskList {
    foundation::net::QueryParams filter;
    bool operator==(const FilterTaskList&) const = default;
};
// A task was created for `ticketId` (none: without a ticket).
struct TaskCreatedInList {
    std::optional<qint64> ticketId;
    core::Task task;
    bool operator==(const TaskCreatedInList&) const = default;
};
// A task was updated: its row, found by id, shows it.
struct TaskUpdatedInList {
    core::Task task;
    bool operator==(const TaskUpdatedInList&) const = default;
};
using TaskListEvent = std::variant<LoadNextTaskPage, RefreshTaskList, SearchTaskList,
                                   FilterTaskList, TaskCreatedInList, TaskUpdatedInList>;

// The rows of one task list. A new keyword, filter or refresh drops the page on its
// way and starts again from page 1 with the new query; only the answer of the load
// in flight is ever taken.
class TaskListBloc : public foundation::Bloc<TaskListEvent, TaskListState> {
    Q_OBJECT

  public:
    // A non-empty `given` set without a ticket is shown as it is, never fetched.
    TaskListBloc(TaskRepository& repository, std::optional<qint64> ticketId,
                 std::vector<core::Task> given = {}, QObject* parent = nullptr);

    const TaskListData& data() const { return taskListData(state()); }

  private:
    QCoro::Task<> _loadNext(LoadNextTaskPage event);
    QCoro::Task<> _refresh(RefreshTaskList event);
    QCoro::Task<> _search(SearchTaskList event);
    QCoro::Task<> _filter(FilterTaskList event);
    void _created(TaskCreatedInList event);
    void _updated(TaskUpdatedInList event);

    // Empties the rows and loads page 1 of `query`.
    QCoro::Task<> _restart(TaskListData query);
    QCoro::Task<> _load(bool refreshing);

    TaskRepository& _repository;
    user_interface::PageTickets _tickets{1};
};

}  // namespace dashboard
