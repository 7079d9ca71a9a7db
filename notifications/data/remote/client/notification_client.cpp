/*
 * Maps each notification endpoint to one coroutine that builds a request on the base address and
 * hands it to rest::fetch along with the answer type to expect. Nothing is caught or checked here,
 * so failures pass to the awaiting caller, and judging an answer without data is left to that
 * caller too.
 */
#include "notifications/data/remote/client/notification_client.h"

#include "core/data/remote/clients/rest_call.h"

namespace notifications {

namespace rest = core::rest;

NotificationClient::NotificationClient(std::shared_ptr<foundation::net::HttpClient> http,
                                       QString baseUrl)
    : _http(std::move(http)), _baseUrl(std::move(baseUrl)) {}

// The coroutine keeps a pointer to this client, not a copy, so the client must stay alive until
// the task finishes; the same holds for the other calls.
QCoro::Task<NotificationCategoryAnswer> NotificationClient::getNotificationCategory(
    foundation::net::QueryParams queries) const {
    auto request =
        rest::get(_baseUrl, QStringLiteral("/account/statistic-notify"), std::move(queries));
    co_return co_await rest::fetch<NotificationCategoryAnswer>(_http, std::move(request));
}

QCoro::Task<core::MetaListResponse<core::Notification>> NotificationClient::getNotifications(
    foundation::net::QueryParams queries) const {
    auto request =
        rest::get(_baseUrl, QStringLiteral("/user/notification/index"), std::move(queries));
    co_return co_await rest::fetch<core::MetaListResponse<core::Notification>>(_http,
                                                                               std::move(request));
}

QCoro::Task<core::BaseResponse<core::Notification>> NotificationClient::notificationAction(
    boost::json::object body) const {
    auto request = rest::postJson(_baseUrl, QStringLiteral("/user/notification/action"), body);
    co_return co_await rest::fetch<core::BaseResponse<core::Notification>>(_http,
                                                                           std::move(request));
}

// The request is filled in by hand because this POST sets neither a body nor query parameters.
QCoro::Task<ReadAllNotification> NotificationClient::readAllNotification() const {
    foundation::net::HttpRequest request;
    request.method = "POST";
    request.baseUrl = _baseUrl;
    request.path = QStringLiteral("/user/notification/set-read-all");
    co_return co_await rest::fetch<ReadAllNotification>(_http, std::move(request));
}

}  // namespace notifications
