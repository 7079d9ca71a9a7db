/*
 * Fetches the personal dashboard configuration with one parameterless GET; its data may be absent,
 * so callers test it.
 */
#include "core/data/remote/clients/personal_dashboard_client.h"

#include "core/data/remote/clients/rest_call.h"
#include "foundation/net/http_client.h"

namespace core {

QCoro::Task<PersonalDashboard> PersonalDashboardClient::getConfigPersonalDashboard() const {
    return _get<PersonalDashboard>(QStringLiteral("/v2/dashboard-config/personal"));
}

}  // namespace core
