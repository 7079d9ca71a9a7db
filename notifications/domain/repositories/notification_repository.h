#pragma once

#include <QCoroTask>
#include <QString>

#include "core/data/models/meta_list_response.h"
#include "core/data/models/notification.h"
#include "notifications/data/models/notification_statistic.h"

namespace notifications {

// The counters, the pages and the read mark of the notifications. Failures reach
// the caller as the HTTP client or the decoder raised them.
class NotificationRepository {
  public:
    virtual ~NotificationRepository() = default;

    virtual QCoro::Task<NotificationCategoryModel> getNotificationCategory() = 0;
    // A page of every category, without a "type" filter.
    virtual QCoro::Task<core::MetaListResponse<core::Notification>> getNotifications(
        qint64 page) = 0;
    // A page of one category; an empty `type` asks for every category ("type=").
    virtual QCoro::Task<core::MetaListResponse<core::Notification>> getFilterNotifications(
        qint64 page, QString type) = 0;
    // The server's copy of the notification; an answer without one is a failure.
    virtual QCoro::Task<core::Notification> notificationAction(QString action, qint64 id) = 0;
};

// Marks every notification read.
class ReadAllNotificationRepository {
  public:
    virtual ~ReadAllNotificationRepository() = default;
    virtual QCoro::Task<ReadAllNotification> readAllNotification() = 0;
};

}  // namespace notifications
