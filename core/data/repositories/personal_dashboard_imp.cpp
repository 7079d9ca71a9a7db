#include "core/data/repositories/personal_dashboard_imp.h"

#include "core/data/remote/clients/personal_dashboard_client.h"

namespace core {

PersonalDashboardImp::PersonalDashboardImp(ApiSource api) : m_api(std::move(api)) {}

QCoro::Task<PersonalDashboard> PersonalDashboardImp::getConfigPersonalDashboard() {
    const auto base = m_api.base();
    if (!base || !m_api.http) throw NoServerDomain();
    const PersonalDashboardClient client(m_api.http, *base);
    co_return co_await client.getConfigPersonalDashboard();
}

}  // namespace core
