#pragma once

#include <stdexcept>

#include "core/data/remote/api_source.h"
#include "notifications/domain/repositories/notification_repository.h"

namespace notifications {

// An answer of the read call that carries no notification.
class MissingNotification : public std::runtime_error {
  public:
    MissingNotification() : std::runtime_error("the answer carries no notification") {}
};

// An answer of the counters call that carries no counters.
class MissingCounters : public std::runtime_error {
  public:
    MissingCounters() : std::runtime_error("the answer carries no counters") {}
};

// The shared HTTP client and the stored domain, as the app wires them.
core::ApiSource sharedApi();

class NotificationRepositoryImp : public NotificationRepository {
  public:
    explicit NotificationRepositoryImp(core::ApiSource api = sharedApi());

    QCoro::Task<NotificationCategoryModel> getNotificationCategory() override;
    QCoro::Task<core::MetaListResponse<core::Notification>> getNotifications(qint64 page) override;
    QCoro::Task<core::MetaListResponse<core::Notification>> getFilterNotifications(
        qint64 page, QString type) override;
    QCoro::Task<core::Notification> notificationAction(QString action, qint64 id) override;

  private:
    core::ApiSource _api;
};

class ReadAllNotificationRepositoryImp : public ReadAllNotificationRepository {
  public:
    explicit ReadAllNotificationRepositoryImp(core::ApiSource api = sharedApi());

    QCoro::Task<ReadAllNotification> readAllNotification() override;

  private:
    core::ApiSource _api;
};

}  // namespace notifications
