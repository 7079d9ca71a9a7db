/*
 * Loads the four option lists through the repository and publishes them together. A session ticket
 * ties each load to the sign-in it began under, so a reset makes loads still waiting end without
 * emitting.
 */
#include "dashboard/presentation/blocs/task_items/task_items_bloc.h"

#include <QLoggingCategory>
#include <algorithm>

#include "core/data/remote/app_failure.h"

Q_LOGGING_CATEGORY(lcTaskItems, "pelm.dashboard.task_items")

namespace dashboard {

namespace {

// Moves the shared lists into a fresh state of type S; fields that S adds, such as the error, keep
// their defaults.
template <class S>
S as(TaskItemsData data) {
    S state;
    static_cast<TaskItemsData&>(state) = std::move(data);
    return state;
}

}  // namespace

const TaskItemsData& taskItemsData(const TaskItemsState& state) {
    return std::visit([](const auto& s) -> const TaskItemsData& { return s; }, state);
}

TaskItemsBloc::TaskItemsBloc(TaskRepository& repository, QObject* parent)
    : Bloc(TaskItemsInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&TaskItemsBloc::_getTaskItems);
    on(&TaskItemsBloc::_reset);
}

QCoro::Task<> TaskItemsBloc::_getTaskItems(GetTaskItemsEvent) {
    // Taken before the first co_await and tested after each one, because _reset can run during any
    // wait.
    const auto session = sessionTicket();
    emit(as<TaskItemsLoading>(data()));
    try {
        // Filled apart from the current state, so a failure at the third request does not leave
        // two new lists beside two old ones.
        TaskItemsData next;
        next.priorities = co_await _repository.getTaskPriorities();
        if (!session) co_return;
        next.groups = co_await _repository.getTaskGroups();
        if (!session) co_return;
        next.owners = co_await _repository.getTaskOwners();
        if (!session) co_return;
        next.statuses = co_await _repository.getTaskStatuses();
        if (!session) co_return;
        // Stable, so owners with equal names keep the order in which they were received.
        std::stable_sort(next.owners.begin(), next.owners.end(),
                         [](const core::IdName& a, const core::IdName& b) {
                             return QString::compare(a.name, b.name, Qt::CaseSensitive) < 0;
                         });
        emit(as<TaskItemsLoaded>(std::move(next)));
    } catch (...) {
        if (!session) co_return;
        const auto error = std::current_exception();
        qCDebug(lcTaskItems).noquote() << "option lists failed:" << core::failureText(error);
        TaskItemsError failed = as<TaskItemsError>(data());
        failed.error = error;
        emit(std::move(failed));
    }
}

void TaskItemsBloc::_reset(ResetTaskItemsEvent) {
    // Without this, a load begun before the reset could fill the emptied lists again.
    endSession();
    emit(TaskItemsInitial{});
}

}  // namespace dashboard

#include "moc_task_items_bloc.cpp"
