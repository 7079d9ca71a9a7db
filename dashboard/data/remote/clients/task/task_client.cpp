/*
 * Sends the task calls: list, details, calendar, create, update and four option lists. Create and
 * update take a multipart form made by the caller, while the calendar builds its own JSON body.
 * The answer type differs by call, so the template argument must follow the endpoint's envelope.
 */
#include "dashboard/data/remote/clients/task/task_client.h"

#include <boost/json/object.hpp>

namespace dashboard {

QCoro::Task<core::MetaListResponse<core::Task>> TaskClient::getTaskList(
    foundation::net::QueryParams query) const {
    return _get<core::MetaListResponse<core::Task>>("/v2/task/index", std::move(query));
}

// Reads a bare Task, whereas create and update wrap theirs in BaseResponse.
QCoro::Task<core::Task> TaskClient::getTaskInfo(foundation::net::QueryParams query) const {
    return _get<core::Task>("/v2/task/info", std::move(query));
}

// A read that is sent as a POST, because the range travels in a JSON body and not in a query.
QCoro::Task<core::BaseListResponse<TaskCalendar>> TaskClient::getTaskCalendar(
    QString dateFrom, QString dateTo) const {
    // toStdString gives UTF-8, the encoding of JSON text. The dates are neither parsed nor
    // reformatted, so "a" and "b" would go out as {"date_from":"a","date_to":"b"}.
    const boost::json::object body{{"date_from", dateFrom.toStdString()},
                                   {"date_to", dateTo.toStdString()}};
    return _postJson<core::BaseListResponse<TaskCalendar>>(QStringLiteral("/v2/task/calendar"),
                                                           body);
}

QCoro::Task<core::BaseResponse<core::Task>> TaskClient::createNewTask(
    foundation::net::MultipartBody form) const {
    return _postForm<core::BaseResponse<core::Task>>(QStringLiteral("/v2/task/create"),
                                                     std::move(form));
}

// Updating goes to "process"; the form must itself tell which task is meant, as the path carries
// no id.
QCoro::Task<core::BaseResponse<core::Task>> TaskClient::updateTask(
    foundation::net::MultipartBody form) const {
    return _postForm<core::BaseResponse<core::Task>>(QStringLiteral("/v2/task/process"),
                                                     std::move(form));
}

QCoro::Task<core::BaseListResponse<core::Status>> TaskClient::getTaskStatuses() const {
    return _get<core::BaseListResponse<core::Status>>("/task/get-statuses");
}

QCoro::Task<core::BaseListResponse<core::IdName>> TaskClient::getTaskOwners() const {
    return _get<core::BaseListResponse<core::IdName>>("/feedback/get-owners");
}

QCoro::Task<core::BaseListResponse<core::IdName>> TaskClient::getTaskGroups() const {
    return _get<core::BaseListResponse<core::IdName>>("/task/get-groups");
}

QCoro::Task<core::BaseListResponse<core::Priority>> TaskClient::getTaskPriorities() const {
    return _get<core::BaseListResponse<core::Priority>>("/task/get-priorities");
}

}  // namespace dashboard
