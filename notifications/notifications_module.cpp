#include "notifications/notifications_module.h"

namespace notifications {

NotificationsModule& NotificationsModule::instance()
{
    static NotificationsModule module;
    return module;
}

std::vector<foundation::Provider> NotificationsModule::blocProviders() const { return {}; }

std::vector<foundation::Provider> NotificationsModule::repositoryProviders() const { return {}; }

const core::LocalizationsDelegate* NotificationsModule::localizationsDelegate() const { return nullptr; }

QCoro::Task<> NotificationsModule::inject() { co_return; }

}  // namespace notifications
