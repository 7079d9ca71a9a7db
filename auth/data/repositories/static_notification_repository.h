#pragma once

#include <QCoroTask>
#include <QString>

#include "auth/domain/repositories/auth_repository.h"

namespace auth {

// Reports what happened to a call notification; usable before the window exists
// (a push-message handler): registers the auth services first when they are not.
class StaticNotificationRepository {
  public:
    // False on any failure; never throws.
    static QCoro::Task<bool> notificationCallback(NotificationCallAction action,
                                                  QString idNotification);
};

}  // namespace auth
