#pragma once

#include <exception>
#include <variant>
#include <vector>

#include "core/data/models/id_name.h"
#include "core/data/models/priority.h"
#include "core/data/models/status.h"
#include "dashboard/domain/repositories/task_repository.h"
#include "foundation/bloc/bloc.h"

namespace dashboard {

// The four option lists of the task forms and the task filter; every state carries all
// of them.
struct TaskItemsData {
    std::vector<core::Priority> priorities;
    std::vector<core::IdName> groups;
    std::vector<core::IdName> owners;  // by name, code unit by code unit
    std::vector<core::Status> statuses;
    bool operator==(const TaskItemsData&) const = default;
};
struct TaskItemsInitial : TaskItemsData {
    bool operator==(const TaskItemsInitial&) const = default;
};
struct TaskItemsLoading : TaskItemsData {
    bool operator==(const TaskItemsLoading&) const = default;
};
struct TaskItemsLoaded : TaskItemsData {
    bool operator==(const TaskItemsLoaded&) const = default;
};
struct TaskItemsError : TaskItemsData {
    std::exception_ptr error;  // as it was raised
    bool operator==(const TaskItemsError&) const = default;
};
using TaskItemsState =
    std::variant<TaskItemsInitial, TaskItemsLoading, TaskItemsLoaded, TaskItemsError>;

const TaskItemsData& taskItemsData(const TaskItemsState& state);

// Priorities, groups, owners and statuses, one request after the other.
struct GetTaskItemsEvent {
    bool operator==(const GetTaskItemsEvent&) const = default;
};
// Sign-out: the lists emptied, loads still running dropped.
struct ResetTaskItemsEvent {
    bool operator==(const ResetTaskItemsEvent&) const = default;
};
using TaskItemsEvent = std::variant<GetTaskItemsEvent, ResetTaskItemsEvent>;

// The option lists of the task forms and the task filter. Loads run side by side and
// the last to finish sets the lists; a failed load keeps the lists from before it.
// Nothing is stored.
class TaskItemsBloc : public foundation::Bloc<TaskItemsEvent, TaskItemsState> {
    Q_OBJECT

  public:
    explicit TaskItemsBloc(TaskRepository& repository, QObject* parent = nullptr);

    const TaskItemsData& data() const { return taskItemsData(state()); }

  private:
    QCoro::Task<> _getTaskItems(GetTaskItemsEvent event);
    void _reset(ResetTaskItemsEvent event);

    TaskRepository& _repository;
};

}  // namespace dashboard
