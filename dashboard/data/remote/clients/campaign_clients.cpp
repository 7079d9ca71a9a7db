#include "dashboard/data/remote/clients/campaign_clients.h"

#include "core/data/remote/clients/rest_call.h"

namespace dashboard {

namespace rest = core::rest;

QCoro::Task<GetNumber> UserStoreClient::getNumber(boost::json::object body) const {
    return rest::fetch<GetNumber>(
        _http, rest::postJson(_baseUrl, QStringLiteral("/v2/ob-campaign/get-number"), body));
}

QCoro::Task<TranfersAgent> UserStoreClient::post(QString path, boost::json::object body) const {
    return rest::fetch<TranfersAgent>(_http, rest::postJson(_baseUrl, path, body));
}

QCoro::Task<UserStore> UserStoreClient::getUserStore(foundation::net::QueryParams query) const {
    return rest::fetch<UserStore>(
        _http,
        rest::get(_baseUrl, QStringLiteral("/v2/ob-campaign/get-user-by-store"), std::move(query)));
}

QCoro::Task<CampaignStore> CampaignStoreClient::getCampaignStore(
    foundation::net::QueryParams query) const {
    return rest::fetch<CampaignStore>(
        _http,
        rest::get(_baseUrl, QStringLiteral("/v2/ob-campaign/get-store-list"), std::move(query)));
}

QCoro::Task<ListStoreModel> ListStoreClient::getStores() const {
    return rest::fetch<ListStoreModel>(_http,
                                       rest::get(_baseUrl, QStringLiteral("/feedback/get-stores")));
}

QCoro::Task<core::MetaListResponse<Campaign>> CampaignClient::getCampaignList(
    foundation::net::QueryParams query) const {
    return rest::fetch<core::MetaListResponse<Campaign>>(
        _http, rest::get(_baseUrl, QStringLiteral("/campaign"), std::move(query)));
}

QCoro::Task<core::BaseResponse<Count>> CampaignClient::getLogCount(
    foundation::net::QueryParams query) const {
    return rest::fetch<core::BaseResponse<Count>>(
        _http, rest::get(_baseUrl, QStringLiteral("/campaign/count"), std::move(query)));
}

QCoro::Task<GiftCampaignModel> GiftCampaignClient::getGiftCampaign(
    foundation::net::QueryParams query) const {
    return rest::fetch<GiftCampaignModel>(
        _http, rest::get(_baseUrl, QStringLiteral("/promotion-campaign"), std::move(query)));
}

}  // namespace dashboard
