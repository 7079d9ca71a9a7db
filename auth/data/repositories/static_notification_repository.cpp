#include "auth/data/repositories/static_notification_repository.h"

#include "auth/data/injection/auth_injection.h"
#include "foundation/di/locator.h"

namespace auth {

QCoro::Task<bool> StaticNotificationRepository::notificationCallback(NotificationCallAction action,
                                                                     QString idNotification) {
    try {
        auto& locator = foundation::Locator::instance();
        if (!locator.isRegistered<AuthRepository>()) co_await AuthInjection::instance().inject();
        co_return co_await locator.get<AuthRepository>().notificationCallback(action,
                                                                              idNotification);
    } catch (...) {
        co_return false;
    }
}

}  // namespace auth
