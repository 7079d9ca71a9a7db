/*
 * Implements the notification repositories on top of NotificationClient. Each call makes a client
 * from the stored ApiSource, builds the query or body, awaits the answer and returns it. The two
 * calls whose result must hold data unwrap it and throw when it is absent, while the page calls
 * and the read-all call pass the answer on as it came.
 */
#include "notifications/data/repositories/notification_repository_imp.h"

#include "foundation/di/locator.h"
#include "foundation/net/http_client.h"
#include "notifications/data/remote/client/notification_client.h"

namespace notifications {

// Asks the locator first whether a client is registered; if not, the source is made with a null
// client and construction still succeeds.
core::ApiSource sharedApi() {
    auto& locator = foundation::Locator::instance();
    return core::ApiSource{locator.isRegistered<foundation::net::HttpClient>()
                               ? locator.shared<foundation::net::HttpClient>()
                               : nullptr};
}

NotificationRepositoryImp::NotificationRepositoryImp(core::ApiSource api) : _api(std::move(api)) {}

QCoro::Task<NotificationCategoryModel> NotificationRepositoryImp::getNotificationCategory() {
    // The client is a local of the coroutine, so it lives in the coroutine's frame and outlasts
    // the wait below.
    const auto client = _api.client<NotificationClient>();
    const foundation::net::QueryParams none;
    auto answer = co_await client.getNotificationCategory(none);
    // Has to come before the optional is dereferenced below. Only missing data throws: an answer
    // with success false and data present is returned with its flag and messages.
    if (!answer.data) throw MissingCounters();
    NotificationCategoryModel model;
    model.success = answer.success;
    model.message = std::move(answer.message);
    model.data = std::move(*answer.data);
    co_return model;
}

QCoro::Task<core::MetaListResponse<core::Notification>> NotificationRepositoryImp::getNotifications(
    qint64 page) {
    const auto client = _api.client<NotificationClient>();
    foundation::net::QueryParams query;
    query.add(QStringLiteral("page"), page);
    co_return co_await client.getNotifications(std::move(query));
}

QCoro::Task<core::MetaListResponse<core::Notification>>
NotificationRepositoryImp::getFilterNotifications(qint64 page, QString type) {
    const auto client = _api.client<NotificationClient>();
    foundation::net::QueryParams query;
    query.add(QStringLiteral("page"), page);
    // The type is added even when empty, which is what sets this request apart from the unfiltered
    // one.
    query.add(QStringLiteral("type"), type);
    co_return co_await client.getNotifications(std::move(query));
}

QCoro::Task<core::Notification> NotificationRepositoryImp::notificationAction(QString action,
                                                                              qint64 id) {
    const auto client = _api.client<NotificationClient>();
    boost::json::object body;
    body["id"] = id;
    body["action"] = action.toStdString();
    auto answer = co_await client.notificationAction(std::move(body));
    // Only the data decides here; the rest of the answer, a success flag included, is not looked
    // at and does not reach the caller.
    if (!answer.data) throw MissingNotification();
    co_return std::move(*answer.data);
}

ReadAllNotificationRepositoryImp::ReadAllNotificationRepositoryImp(core::ApiSource api)
    : _api(std::move(api)) {}

QCoro::Task<ReadAllNotification> ReadAllNotificationRepositoryImp::readAllNotification() {
    const auto client = _api.client<NotificationClient>();
    co_return co_await client.readAllNotification();
}

}  // namespace notifications
