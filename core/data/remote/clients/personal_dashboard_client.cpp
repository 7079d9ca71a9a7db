#include "core/data/remote/clients/personal_dashboard_client.h"

#include "core/data/remote/clients/rest_call.h"
#include "foundation/net/http_client.h"

namespace core {

PersonalDashboardClient::PersonalDashboardClient(std::shared_ptr<foundation::net::HttpClient> http,
                                                 QString baseUrl)
    : _http(std::move(http)), _baseUrl(std::move(baseUrl)) {}

QCoro::Task<PersonalDashboard> PersonalDashboardClient::getConfigPersonalDashboard() const {
    return rest::fetch<PersonalDashboard>(
        _http, rest::get(_baseUrl, QStringLiteral("/v2/dashboard-config/personal")));
}

}  // namespace core
