#include "dashboard/data/remote/clients/contract/contract_client.h"

#include "core/data/remote/clients/rest_call.h"

namespace dashboard {

ContractClient::ContractClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl)
    : _http(std::move(http)), _baseUrl(std::move(baseUrl)) {}

QCoro::Task<core::MetaListResponse<Contract>> ContractClient::getContractList(
    foundation::net::QueryParams query) const {
    return core::rest::fetch<core::MetaListResponse<Contract>>(
        _http, core::rest::get(_baseUrl, QStringLiteral("/v2/contract/index"), std::move(query)));
}

}  // namespace dashboard
