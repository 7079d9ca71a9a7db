/*
 * Declares one client for reading tasks, changing them and filling the choices of a task form.
 * Three kinds of answer occur: a paged list, a plain list and a single task, the last either bare
 * or in an envelope. Callers therefore unpack getTaskInfo differently from createNewTask and
 * updateTask.
 */
#pragma once

#include <QCoroTask>

#include "core/data/models/base_list_response.h"
#include "core/data/models/base_response.h"
#include "core/data/models/id_name.h"
#include "core/data/models/meta_list_response.h"
#include "core/data/models/priority.h"
#include "core/data/models/status.h"
#include "core/data/models/task.h"
#include "core/data/remote/clients/endpoint.h"
#include "dashboard/data/models/task_calendar/task_calendar.h"
#include "foundation/net/multipart_body.h"
#include "foundation/net/query_params.h"

namespace dashboard {

// The task endpoints ("/v2/task/…"). The four option lists have no "/v2", and the
// owners list lies under "/feedback/".
class TaskClient : public core::rest::Endpoint {
  public:
    using Endpoint::Endpoint;

    QCoro::Task<core::MetaListResponse<core::Task>> getTaskList(
        foundation::net::QueryParams query) const;
    // The whole answer is the task (no envelope).
    QCoro::Task<core::Task> getTaskInfo(foundation::net::QueryParams query) const;
    // Both ends are texts of the same type, so their order matters and the compiler cannot catch a
    // swap.
    QCoro::Task<core::BaseListResponse<TaskCalendar>> getTaskCalendar(QString dateFrom,
                                                                      QString dateTo) const;
    QCoro::Task<core::BaseResponse<core::Task>> createNewTask(
        foundation::net::MultipartBody form) const;
    // Has the same signature as createNewTask; only the path tells the two apart.
    QCoro::Task<core::BaseResponse<core::Task>> updateTask(
        foundation::net::MultipartBody form) const;
    // Statuses and priorities have their own record types, while owners and groups are read as
    // IdName. None of the four takes a query.
    QCoro::Task<core::BaseListResponse<core::Status>> getTaskStatuses() const;
    QCoro::Task<core::BaseListResponse<core::IdName>> getTaskOwners() const;
    QCoro::Task<core::BaseListResponse<core::IdName>> getTaskGroups() const;
    QCoro::Task<core::BaseListResponse<core::Priority>> getTaskPriorities() const;
};

}  // namespace dashboard
