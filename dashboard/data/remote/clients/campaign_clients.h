/*
 * Declares five small clients that share a base class but no state, so they can be built and used
 * independently. Some answers are records of their own, such as UserStore, while the campaign list
 * and count come in the core envelopes.
 */
#pragma once

#include <QCoroTask>
#include <QString>
#include <boost/json/object.hpp>

#include "core/data/models/base_response.h"
#include "core/data/models/meta_list_response.h"
#include "core/data/remote/clients/endpoint.h"
#include "dashboard/data/models/campaign.h"
#include "dashboard/data/models/campain_store.h"
#include "dashboard/data/models/gift_campaign.h"
#include "dashboard/data/models/user_store.h"
#include "foundation/net/query_params.h"

namespace dashboard {

// The REST clients of the campaign screens, each on "https://" + domain + "/apiv2".
// The store, approval, exception-request, get-number, transfer and store-user calls.
class UserStoreClient : public core::rest::Endpoint {
  public:
    using Endpoint::Endpoint;
    // The answer's idParent is optional, so test it before use; success starts as false.
    QCoro::Task<GetNumber> getNumber(boost::json::object body) const;
    // Every approval, exception and transfer POST answers the same record.
    QCoro::Task<TranfersAgent> post(QString path, boost::json::object body) const;
    // In the answer, an unset data means that no list came, which differs from a store with an
    // empty list.
    QCoro::Task<UserStore> getUserStore(foundation::net::QueryParams query) const;
};

// The answer is read as a CampaignStore directly, without a core envelope.
class CampaignStoreClient : public core::rest::Endpoint {
  public:
    using Endpoint::Endpoint;
    QCoro::Task<CampaignStore> getCampaignStore(foundation::net::QueryParams query) const;
};

// ListStoreModel starts with success = true, unlike GetNumber and TranfersAgent, which start with
// false.
class ListStoreClient : public core::rest::Endpoint {
  public:
    using Endpoint::Endpoint;
    QCoro::Task<ListStoreModel> getStores() const;
};

// List and count are separate requests; pass matching filters to both if the numbers are to agree.
class CampaignClient : public core::rest::Endpoint {
  public:
    using Endpoint::Endpoint;
    QCoro::Task<core::MetaListResponse<Campaign>> getCampaignList(
        foundation::net::QueryParams query) const;
    QCoro::Task<core::BaseResponse<Count>> getLogCount(foundation::net::QueryParams query) const;
};

// Reads the answer as a GiftCampaignModel, without a core envelope.
class GiftCampaignClient : public core::rest::Endpoint {
  public:
    using Endpoint::Endpoint;
    QCoro::Task<GiftCampaignModel> getGiftCampaign(foundation::net::QueryParams query) const;
};

}  // namespace dashboard
