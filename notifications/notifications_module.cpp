#include "notifications/notifications_module.h"

namespace notifications {

NotificationsModule& NotificationsModule::instance() {
    static NotificationsModule module;
    return module;
}

}  // namespace notifications
