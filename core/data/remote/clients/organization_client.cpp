#include "core/data/remote/clients/organization_client.h"

#include "core/data/remote/clients/rest_call.h"
#include "foundation/net/http_client.h"

namespace core {

OrganizationClient::OrganizationClient(std::shared_ptr<foundation::net::HttpClient> http,
                                       QString baseUrl)
    : _http(std::move(http)), _baseUrl(std::move(baseUrl)) {}

QCoro::Task<OrganizationModel> OrganizationClient::getOrganization() const {
    return rest::fetch<OrganizationModel>(
        _http, rest::get(_baseUrl, QStringLiteral("/vorandel/search/organization")));
}

}  // namespace core
