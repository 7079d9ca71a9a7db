#pragma once

#include <QCoroTask>
#include <QString>
#include <boost/json/object.hpp>
#include <memory>

#include "core/data/models/base_response.h"
#include "core/data/models/meta_list_response.h"
#include "core/data/models/notification.h"
#include "foundation/net/query_params.h"
#include "notifications/data/models/notification_statistic.h"

namespace foundation::net {
class HttpClient;
}

namespace notifications {

// The four notification endpoints on one base address ("https://" + domain +
// "/apiv2"). A cheap value: copy it into the coroutine that uses it.
class NotificationClient {
  public:
    NotificationClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl);

    QCoro::Task<NotificationCategoryAnswer> getNotificationCategory(
        foundation::net::QueryParams queries) const;
    QCoro::Task<core::MetaListResponse<core::Notification>> getNotifications(
        foundation::net::QueryParams queries) const;
    QCoro::Task<core::BaseResponse<core::Notification>> notificationAction(
        boost::json::object body) const;
    QCoro::Task<ReadAllNotification> readAllNotification() const;

  private:
    std::shared_ptr<foundation::net::HttpClient> _http;
    QString _baseUrl;
};

}  // namespace notifications
