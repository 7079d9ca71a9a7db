#include "dashboard/presentation/blocs/task_list/task_list_bloc.h"

#include <QLoggingCategory>
#include <algorithm>

#include "core/data/remote/app_failure.h"

Q_LOGGING_CATEGORY(lcTaskList, "pelm.dashboard.task_list")

namespace dashboard {

namespace {

template <class S>
S as(TaskListData data) {
    S state;
    static_cast<TaskListData&>(state) = std::move(data);
    return state;
}

}  // namespace

const TaskListData& taskListData(const TaskListState& state) {
    return std::visit([](const auto& s) -> const TaskListData& { return s; }, state);
}

TaskListBloc::TaskListBloc(TaskRepository& repository, std::optional<qint64> ticketId,
                           std::vector<core::Task> given, QObject* parent)
    : Bloc(TaskListShown{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    TaskListShown first;
    first.ticketId = ticketId;
    first.given = !given.empty() && !ticketId;
    if (first.given) {
        first.tasks = std::move(given);
        first.lastPage = true;
    }
    _restoreState(std::move(first));
    on(&TaskListBloc::_loadNext);
    on(&TaskListBloc::_refresh);
    on(&TaskListBloc::_search);
    on(&TaskListBloc::_filter);
    on(&TaskListBloc::_created);
    on(&TaskListBloc::_updated);
}

QCoro::Task<> TaskListBloc::_loadNext(LoadNextTaskPage) {
    if (data().given) co_return;
    co_await _load(false);
}

QCoro::Task<> TaskListBloc::_refresh(RefreshTaskList) {
    if (data().given) co_return;
    co_await _restart(data());
}

QCoro::Task<> TaskListBloc::_search(SearchTaskList event) {
    const QString keyword = event.text.trimmed();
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
    _tickets.reset();  // the page on its way, of the old query, is dropped
    query.tasks.clear();
    query.lastPage = false;
    emit(as<TaskListShown>(std::move(query)));
    co_await _load(true);
}

QCoro::Task<> TaskListBloc::_load(bool refreshing) {
    const auto session = sessionTicket();
    const auto ticket = _tickets.next();
    if (!ticket) co_return;
    TaskListLoading loading = as<TaskListLoading>(data());
    loading.refreshing = refreshing;
    emit(loading);
    foundation::net::QueryParams query;
    query.add(QStringLiteral("keyword"), loading.keyword);
    for (const auto& p : loading.filter.pairs()) {
        if (p.value)
            query.add(p.key, *p.value);
        else
            query.addBare(p.key);
    }
    try {
        auto answer = co_await _repository.getTaskList(loading.ticketId, ticket->page, query);
        if (!session) co_return;
        std::vector<core::Task> rows = answer.data.value_or(std::vector<core::Task>{});
        // An empty page, or the page the meta names as the last, ends the list.
        const bool last = rows.empty() || !answer.meta || ticket->page >= answer.meta->totalPage;
        if (!_tickets.take(*ticket, last)) co_return;
        TaskListData next = data();
        next.tasks.insert(next.tasks.end(), std::make_move_iterator(rows.begin()),
                          std::make_move_iterator(rows.end()));
        next.lastPage = last;
        emit(as<TaskListShown>(std::move(next)));
    } catch (...) {
        if (!session) co_return;
        const auto error = std::current_exception();
        // Only the load in flight decides; a superseded one has nothing to say.
        const bool current = _tickets.loading();
        _tickets.fail(*ticket);
        if (!current || _tickets.loading()) co_return;
        qCDebug(lcTaskList).noquote() << "task page failed:" << core::failureText(error);
        TaskListFailed failed = as<TaskListFailed>(data());
        failed.error = error;
        emit(std::move(failed));
    }
}

void TaskListBloc::_created(TaskCreatedInList event) {
    const TaskListData& now = data();
    const bool belongs = now.ticketId ? event.ticketId == now.ticketId : now.given;
    if (!belongs) return;
    TaskListData next = now;
    std::erase_if(next.tasks, [&](const core::Task& t) { return t.id == event.task.id; });
    next.tasks.insert(next.tasks.begin(), std::move(event.task));
    std::visit(
        [&](const auto& s) {
            auto updated = s;
            static_cast<TaskListData&>(updated) = std::move(next);
            emit(std::move(updated));
        },
        state());
}

void TaskListBloc::_updated(TaskUpdatedInList event) {
    const auto& rows = data().tasks;
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [&](const core::Task& t) { return t.id == event.task.id; });
    if (it == rows.end()) return;
    const auto index = std::size_t(it - rows.begin());
    std::visit(
        [&](const auto& s) {
            auto updated = s;
            updated.tasks[index] = event.task;
            emit(std::move(updated));
        },
        state());
}

}  // namespace dashboard

#include "moc_task_list_bloc.cpp"
