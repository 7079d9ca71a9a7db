#pragma once

#include <QCoroTask>
#include <optional>
#include <vector>

#include "core/data/models/id_name.h"
#include "core/data/models/meta_list_response.h"
#include "core/data/models/priority.h"
#include "core/data/models/status.h"
#include "core/data/models/task.h"
#include "dashboard/data/models/task_calendar/task_calendar.h"
#include "dashboard/domain/entities/task/task_creating.h"
#include "dashboard/domain/entities/task/task_updating.h"
#include "foundation/net/query_params.h"

namespace dashboard {

// Tasks: pages of a ticket's or the user's tasks, one task, the calendar, creation,
// processing and the four option lists. Failures reach the caller as they were
// raised; an answer without `data` fails, and so does a creation or a processing
// step the server answers with "success": false.
class TaskRepository {
  public:
    virtual ~TaskRepository() = default;

    // Sends "feedback_related" (bare without a ticket), "page", then every filter in
    // its order; a filter key already sent takes that key's place.
    virtual QCoro::Task<core::MetaListResponse<core::Task>> getTaskList(
        std::optional<qint64> ticketId, qint64 page, foundation::net::QueryParams filters) = 0;
    virtual QCoro::Task<core::Task> getTaskInfo(qint64 id) = 0;
    // Days as "yyyy-MM-dd".
    virtual QCoro::Task<std::vector<TaskCalendar>> getTaskCalendar(QString dateFrom,
                                                                   QString dateTo) = 0;
    virtual QCoro::Task<core::Task> createNewTask(TaskCreatingEntity entity) = 0;
    virtual QCoro::Task<core::Task> updateTask(TaskUpdatingEntity entity) = 0;

    virtual QCoro::Task<std::vector<core::Status>> getTaskStatuses() = 0;
    virtual QCoro::Task<std::vector<core::IdName>> getTaskOwners() = 0;
    virtual QCoro::Task<std::vector<core::IdName>> getTaskGroups() = 0;
    virtual QCoro::Task<std::vector<core::Priority>> getTaskPriorities() = 0;
};

}  // namespace dashboard
