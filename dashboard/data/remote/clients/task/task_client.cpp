#include "dashboard/data/remote/clients/task/task_client.h"

#include <boost/json/object.hpp>

#include "core/data/remote/clients/rest_call.h"

namespace dashboard {

TaskClient::TaskClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl)
    : _http(std::move(http)), _baseUrl(std::move(baseUrl)) {}

template <class T>
QCoro::Task<T> TaskClient::_get(const char* path, foundation::net::QueryParams query) const {
    return core::rest::fetch<T>(
        _http, core::rest::get(_baseUrl, QString::fromLatin1(path), std::move(query)));
}

QCoro::Task<core::MetaListResponse<core::Task>> TaskClient::getTaskList(
    foundation::net::QueryParams query) const {
    return _get<core::MetaListResponse<core::Task>>("/v2/task/index", std::move(query));
}

QCoro::Task<core::Task> TaskClient::getTaskInfo(foundation::net::QueryParams query) const {
    return _get<core::Task>("/v2/task/info", std::move(query));
}

QCoro::Task<core::BaseListResponse<TaskCalendar>> TaskClient::getTaskCalendar(
    QString dateFrom, QString dateTo) const {
    const boost::json::object body{{"date_from", dateFrom.toStdString()},
                                   {"date_to", dateTo.toStdString()}};
    return core::rest::fetch<core::BaseListResponse<TaskCalendar>>(
        _http, core::rest::postJson(_baseUrl, QStringLiteral("/v2/task/calendar"), body));
}

QCoro::Task<core::BaseResponse<core::Task>> TaskClient::createNewTask(
    foundation::net::MultipartBody form) const {
    return core::rest::fetch<core::BaseResponse<core::Task>>(
        _http, core::rest::postForm(_baseUrl, QStringLiteral("/v2/task/create"), std::move(form)));
}

QCoro::Task<core::BaseResponse<core::Task>> TaskClient::updateTask(
    foundation::net::MultipartBody form) const {
    return core::rest::fetch<core::BaseResponse<core::Task>>(
        _http, core::rest::postForm(_baseUrl, QStringLiteral("/v2/task/process"), std::move(form)));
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
