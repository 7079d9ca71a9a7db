/*
 * Runs one task list on top of the shared paging base, which calls back into _fetchPage for each
 * page. Refresh, search and filter all go through _restart, while created and updated tasks change
 * the rows directly without a request.
 */
#include "dashboard/presentation/blocs/task_list/task_list_bloc.h"

namespace dashboard {

TaskListBloc::TaskListBloc(TaskRepository& repository, std::optional<qint64> ticketId,
                           std::vector<core::Task> given, QObject* parent)
    : TaskListPaged(TaskListInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    TaskListInitial first;
    first.ticketId = ticketId;
    // A ticket wins over a given set: with both, the given tasks are ignored and the ticket's list
    // is fetched.
    first.given = !given.empty() && !ticketId;
    if (first.given) {
        first.tasks = std::move(given);
        first.lastPage = true;
    }
    // The base constructor got an empty initial state; the real one is put in place here, before
    // any handler is registered.
    _restoreState(std::move(first));
    on(&TaskListBloc::_loadNext);
    on(&TaskListBloc::_refresh);
    on(&TaskListBloc::_search);
    on(&TaskListBloc::_filter);
    on(&TaskListBloc::_created);
    on(&TaskListBloc::_updated);
}

// The keyword argument is left unnamed because the keyword is read from the current state,
// together with the filter and ticket.
QCoro::Task<core::MetaListResponse<core::Task>> TaskListBloc::_fetchPage(int page, QString,
                                                                         user_interface::PageRoad) {
    // The keyword first, then the filter's keys (which win over the list's own).
    const TaskListData& d = data();
    foundation::net::QueryParams query;
    query.add(QStringLiteral("keyword"), d.keyword);
    query.addAll(d.filter.pairs());
    co_return co_await _repository.getTaskList(d.ticketId, page, std::move(query));
}

QCoro::Task<> TaskListBloc::_loadNext(LoadNextTaskPage) {
    if (data().given) co_return;
    co_await _nextPage();
}

QCoro::Task<> TaskListBloc::_refresh(RefreshTaskList) {
    if (data().given) co_return;
    co_await _restart(data());
}

QCoro::Task<> TaskListBloc::_search(SearchTaskList event) {
    const QString keyword = event.text.trimmed();
    // Compared after trimming, so typing only spaces into an empty search gives "" again and
    // starts no request.
    if (data().given || keyword == data().keyword) co_return;
    TaskListData query = data();
    query.keyword = keyword;
    co_await _restart(std::move(query));
}

QCoro::Task<> TaskListBloc::_filter(FilterTaskList event) {
    if (data().given) co_return;
    TaskListData query = data();
    query.filter = std::move(event.filter);
    co_await _restart(std::move(query));
}

QCoro::Task<> TaskListBloc::_restart(TaskListData query) {
    // The query now set, the rows kept until page 1 comes in their place (a failure keeps
    // them); the page on its way answers for the old query and is dropped.
    TaskListLoading next;
    static_cast<TaskListData&>(next) = std::move(query);
    // Must come before _pageAt, since _fetchPage builds its request from data() and would
    // otherwise send the old query.
    emit(std::move(next));
    co_await _pageAt(TaskListRows::kFirstPage);
}

// Copies whichever state is current and swaps only its rows, so a list that is loading stays
// loading and an error keeps its text.
void TaskListBloc::_emitRows(std::vector<core::Task> rows) {
    std::visit(
        [&](const auto& s) {
            auto next = s;
            next.tasks = std::move(rows);
            emit(std::move(next));
        },
        state());
}

void TaskListBloc::_created(TaskCreatedInList event) {
    const TaskListData& d = data();
    // With ticket 7 only a task created for 7 is added. Without a ticket only a given set takes
    // new tasks; the fetched list of all tasks ignores the event.
    const bool belongs = d.ticketId ? event.ticketId == d.ticketId : d.given;
    if (!belongs) return;
    auto rows = d.tasks;
    if (upsertRow(rows, event.task, Place::first)) _emitRows(std::move(rows));
}

void TaskListBloc::_updated(TaskUpdatedInList event) {
    // Works on a copy and emits only when upsertRow reports a change; no mode check is needed, as
    // the row is matched by id.
    auto rows = data().tasks;
    if (upsertRow(rows, event.task, Place::inPlace)) _emitRows(std::move(rows));
}

}  // namespace dashboard

#include "moc_task_list_bloc.cpp"
