#include "core/data/remote/clients/personal_dashboard_client.h"

#include "core/data/remote/clients/rest_call.h"
#include "foundation/net/http_client.h"

namespace core {

PersonalDashboardClient::PersonalDashboardClient(std::shared_ptr<foundation::net::HttpClient> http,
                                                 QString baseUrl)
    : m_http(std::move(http)), m_baseUrl(std::move(baseUrl)) {}

QCoro::Task<PersonalDashboard> PersonalDashboardClient::getConfigPersonalDashboard() const {
    return rest::fetch<PersonalDashboard>(
        m_http, rest::get(m_baseUrl, QStringLiteral("/v2/dashboard-config/personal")));
}

}  // namespace core
