#include "testing/default_routes.h"

namespace testing {

const QList<DefaultRoute>& defaultRoutes() {
    static const QList<DefaultRoute> routes = {
        // sign-in and session
        {"GET", "/apiv2/auth/pelm", "auth/login.json"},
        {"GET", "/apiv2/user/info", "auth/user_info.json"},
        {"POST", "/apiv2/account/logout", "auth/logout.json"},
        {"POST", "/apiv2/user/notification/callback", "auth/notification_callback.json"},
        {"GET", "/pelm/auto-provision", "auth/provision_by_code.json"},
    };
    return routes;
}

}  // namespace testing
