/*
 * Fetches the personal dashboard configuration through a client built for the call; without a try
 * block, exceptions reach the caller as thrown.
 */
#include "core/data/repositories/personal_dashboard_imp.h"

#include "core/data/remote/clients/personal_dashboard_client.h"

namespace core {

PersonalDashboardImp::PersonalDashboardImp(ApiSource api) : _api(std::move(api)) {}

QCoro::Task<PersonalDashboard> PersonalDashboardImp::getConfigPersonalDashboard() {
    const auto client = _api.client<PersonalDashboardClient>();
    co_return co_await client.getConfigPersonalDashboard();
}

}  // namespace core
