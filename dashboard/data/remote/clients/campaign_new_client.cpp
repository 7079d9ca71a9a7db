/*
 * Fetches the outbound campaign page and the exception requests, both under "/v2/ob-campaign", by
 * passing the path and answer type to the inherited _get.
 */
#include "dashboard/data/remote/clients/campaign_new_client.h"

namespace dashboard {

QCoro::Task<core::MetaListResponse<CampaignNew>> CampaignNewClient::getCampaignNewList(
    foundation::net::QueryParams query) const {
    return _get<core::MetaListResponse<CampaignNew>>(QStringLiteral("/v2/ob-campaign/index"),
                                                     std::move(query));
}

// Takes no query, and reads the answer as a ConfirmUserList without the paging envelope of the
// campaign list.
QCoro::Task<ConfirmUserList> CampaignNewClient::getConfirmUser() const {
    return _get<ConfirmUserList>(QStringLiteral("/v2/ob-campaign/get-request-exception-campaign"));
}

}  // namespace dashboard
