#pragma once

#include <QCoroTask>
#include <QString>

#include "core/data/models/meta_list_response.h"
#include "core/data/remote/clients/endpoint.h"
#include "dashboard/data/models/campaign_new.h"
#include "dashboard/data/models/confirm_user.h"
#include "foundation/net/query_params.h"

namespace dashboard {

// The outbound campaign feed and its exception requests, on "https://" + domain + "/apiv2".
class CampaignNewClient : public core::rest::Endpoint {
  public:
    using Endpoint::Endpoint;

    QCoro::Task<core::MetaListResponse<CampaignNew>> getCampaignNewList(
        foundation::net::QueryParams query) const;
    QCoro::Task<ConfirmUserList> getConfirmUser() const;
};

}  // namespace dashboard
