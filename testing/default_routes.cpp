/*
 * Holds the table that pairs an HTTP method and path with the fixture file answering it. It is
 * only a starting point: DemoWorld::install calls addDefaultRoutes first and then registers its
 * own answers for some of the same paths, such as sign-in and the MQTT configuration.
 */
#include "testing/default_routes.h"

namespace testing {

// The list is built on the first call and shared by later ones, so callers get a reference that
// stays valid and must not expect a fresh copy.
const QList<DefaultRoute>& defaultRoutes() {
    // Rows leave out the fourth field and so answer with status 200; a row for an error answer has
    // to name its status.
    static const QList<DefaultRoute> routes = {
        // sign-in and session
        {"GET", "/apiv2/auth/pelm", "auth/login.json"},
        {"GET", "/apiv2/user/info", "auth/user_info.json"},
        {"POST", "/apiv2/account/logout", "auth/logout.json"},
        {"POST", "/apiv2/user/notification/callback", "auth/notification_callback.json"},
        {"GET", "/pelm/auto-provision", "auth/provision_by_code.json"},
        // core: preloads, dashboard summary, personal dashboard, addresses, reactions
        {"GET", "/apiv2/user/sip-account/index", "core/sip_account.json"},
        {"POST", "/apiv2/account/register-token", "core/register_token.json"},
        {"GET", "/apiv2/feedback/get-presets", "core/presets.json"},
        {"GET", "/apiv2/user/sip-account/setting", "core/call_setting.json"},
        {"POST", "/apiv2/user/sip-account/dnd-status", "core/dnd_status.json"},
        {"POST", "/apiv2/user/sip-account/forward-status", "core/forward_status.json"},
        {"GET", "/apiv2/dashboard/summary", "core/dashboard_summary.json"},
        {"GET", "/apiv2/dashboard/daily-chart", "core/daily_chart.json"},
        {"GET", "/apiv2/v2/dashboard-config/mqtt", "core/mqtt_config.json"},
        {"GET", "/apiv2/v2/dashboard-config/personal", "core/personal_dashboard.json"},
        {"GET", "/apiv2/v2/address/get-countries", "core/countries.json"},
        {"GET", "/apiv2/v2/address/get-provinces", "core/provinces.json"},
        {"GET", "/apiv2/v2/address/get-districts", "core/districts.json"},
        {"GET", "/apiv2/v2/address/get-wards", "core/wards.json"},
        {"GET", "/apiv2/internal-chat/get-reacts", "core/reacts.json"},
    };
    return routes;
}

}  // namespace testing
