#include "dashboard/data/remote/clients/campaign_new_client.h"

#include "core/data/remote/clients/rest_call.h"

namespace dashboard {

CampaignNewClient::CampaignNewClient(std::shared_ptr<foundation::net::HttpClient> http,
                                     QString baseUrl)
    : _http(std::move(http)), _baseUrl(std::move(baseUrl)) {}

QCoro::Task<core::MetaListResponse<CampaignNew>> CampaignNewClient::getCampaignNewList(
    foundation::net::QueryParams query) const {
    return core::rest::fetch<core::MetaListResponse<CampaignNew>>(
        _http,
        core::rest::get(_baseUrl, QStringLiteral("/v2/ob-campaign/index"), std::move(query)));
}

QCoro::Task<ConfirmUserList> CampaignNewClient::getConfirmUser() const {
    return core::rest::fetch<ConfirmUserList>(
        _http, core::rest::get(_baseUrl,
                               QStringLiteral("/v2/ob-campaign/get-request-exception-campaign")));
}

}  // namespace dashboard
