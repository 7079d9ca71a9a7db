#pragma once

#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "core/data/models/task.h"
#include "dashboard/domain/repositories/task_repository.h"
#include "foundation/bloc/bloc.h"
#include "foundation/net/query_params.h"
#include "user_interface/presentation/blocs/paged_list_bloc.h"

namespace dashboard {

// One task list: a ticket's tasks, every task of the user, or a given set (never
// fetched). Every state carries the rows and the query they answer.
struct TaskListData {
    std::vector<core::Task> tasks;
    qint64 page = 0;  // the last page taken
    bool lastPage = false;
    std::optional<qint64> ticketId;  // ticket mode
    bool given = false;              // given-tasks mode
    QString keyword;                 // trimmed
    foundation::net::QueryParams filter;
    bool operator==(const TaskListData&) const = default;
};
struct TaskListInitial : TaskListData {
    bool operator==(const TaskListInitial&) const = default;
};
struct TaskListLoading : TaskListData {
    bool operator==(const TaskListLoading&) const = default;
};
struct TaskListLoaded : TaskListData {
    bool operator==(const TaskListLoaded&) const = default;
};
struct TaskListRefreshing : TaskListData {
    bool operator==(const TaskListRefreshing&) const = default;
};
// The last page request failed; the rows loaded before stay, and the next
// LoadNextTaskPage (or a refresh) asks for that page again.
struct TaskListError : TaskListData {
    QString error;
    bool operator==(const TaskListError&) const = default;
};
using TaskListState = std::variant<TaskListInitial, TaskListLoading, TaskListLoaded,
                                   TaskListRefreshing, TaskListError>;

// The next page; ignored while one is on its way, after the last, and for a given set.
struct LoadNextTaskPage {
    bool operator==(const LoadNextTaskPage&) const = default;
};
// The list again from its first page, for the same query (pull to refresh, Reload).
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

// Where the kernel's paged list finds what in the task list's states.
struct TaskListRows {
    using Record = core::Task;
    using Data = TaskListData;
    static qint64 keyOf(const Record& r) { return r.id; }
    static constexpr int kFirstPage = 1;
    static constexpr auto rows = &Data::tasks;
    static constexpr auto page = &Data::page;
    static constexpr auto atEnd = &Data::lastPage;
    using Initial = TaskListInitial;
    using Loading = TaskListLoading;
    using Loaded = TaskListLoaded;
    using Refreshing = TaskListRefreshing;
    using Error = TaskListError;
};

class TaskListBloc;
using TaskListPaged = user_interface::PagedListBloc<TaskListBloc, TaskListRows,
                                                    foundation::Bloc<TaskListEvent, TaskListState>>;

// The rows of one task list. A refresh, a new keyword or a new filter drops the page on
// its way and starts again from page 1 with the query now set, its answer in place of
// the rows (which stay while it loads and when it fails); only the answer of the load
// in flight is ever taken.
class TaskListBloc : public TaskListPaged {
    Q_OBJECT
    friend TaskListPaged;

  public:
    // A non-empty `given` set without a ticket is shown as it is, never fetched.
    TaskListBloc(TaskRepository& repository, std::optional<qint64> ticketId,
                 std::vector<core::Task> given = {}, QObject* parent = nullptr);

    const TaskListData& data() const { return listData(); }

  private:
    QCoro::Task<core::MetaListResponse<core::Task>> _fetchPage(int page, QString keyword,
                                                               user_interface::PageRoad road);

    QCoro::Task<> _loadNext(LoadNextTaskPage event);
    QCoro::Task<> _refresh(RefreshTaskList event);
    QCoro::Task<> _search(SearchTaskList event);
    QCoro::Task<> _filter(FilterTaskList event);
    void _created(TaskCreatedInList event);
    void _updated(TaskUpdatedInList event);

    // Page 1 of `query` in place of the rows.
    QCoro::Task<> _restart(TaskListData query);
    void _emitRows(std::vector<core::Task> rows);

    TaskRepository& _repository;
};

}  // namespace dashboard
