/*
 * Maps the campaign calls to their paths and answer types, with the sending left to Endpoint. The
 * paths fall under several roots: "/v2/ob-campaign", "/feedback", "/campaign" and
 * "/promotion-campaign", so no common prefix can be factored out. JSON bodies go through _postJson
 * and queries through _get.
 */
#include "dashboard/data/remote/clients/campaign_clients.h"

#include "core/data/remote/clients/rest_call.h"

namespace dashboard {

namespace rest = core::rest;

QCoro::Task<GetNumber> UserStoreClient::getNumber(boost::json::object body) const {
    return _postJson<GetNumber>(QStringLiteral("/v2/ob-campaign/get-number"), body);
}

// The path goes on unchanged, so the caller gives it in the same form as the literals here,
// leading slash included.
QCoro::Task<TranfersAgent> UserStoreClient::post(QString path, boost::json::object body) const {
    return _postJson<TranfersAgent>(path, body);
}

QCoro::Task<UserStore> UserStoreClient::getUserStore(foundation::net::QueryParams query) const {
    return _get<UserStore>(QStringLiteral("/v2/ob-campaign/get-user-by-store"), std::move(query));
}

QCoro::Task<CampaignStore> CampaignStoreClient::getCampaignStore(
    foundation::net::QueryParams query) const {
    return _get<CampaignStore>(QStringLiteral("/v2/ob-campaign/get-store-list"), std::move(query));
}

// TicketClient::getStores asks the same path but reads the answer as a BaseListResponse of IdName,
// so a change of this path concerns both.
QCoro::Task<ListStoreModel> ListStoreClient::getStores() const {
    return _get<ListStoreModel>(QStringLiteral("/feedback/get-stores"));
}

QCoro::Task<core::MetaListResponse<Campaign>> CampaignClient::getCampaignList(
    foundation::net::QueryParams query) const {
    return _get<core::MetaListResponse<Campaign>>(QStringLiteral("/campaign"), std::move(query));
}

QCoro::Task<core::BaseResponse<Count>> CampaignClient::getLogCount(
    foundation::net::QueryParams query) const {
    return _get<core::BaseResponse<Count>>(QStringLiteral("/campaign/count"), std::move(query));
}

QCoro::Task<GiftCampaignModel> GiftCampaignClient::getGiftCampaign(
    foundation::net::QueryParams query) const {
    return _get<GiftCampaignModel>(QStringLiteral("/promotion-campaign"), std::move(query));
}

}  // namespace dashboard
