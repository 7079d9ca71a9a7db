#pragma once

#include <QCoroTask>
#include <QString>
#include <boost/json/object.hpp>
#include <memory>

#include "core/data/models/base_response.h"
#include "core/data/models/meta_list_response.h"
#include "dashboard/data/models/campaign.h"
#include "dashboard/data/models/campain_store.h"
#include "dashboard/data/models/gift_campaign.h"
#include "dashboard/data/models/user_store.h"
#include "foundation/net/query_params.h"

namespace foundation::net {
class HttpClient;
}

namespace dashboard {

// The REST clients of the campaign screens, each on "https://" + domain + "/apiv2".
class CampaignRestClient {
  public:
    CampaignRestClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl)
        : _http(std::move(http)), _baseUrl(std::move(baseUrl)) {}

  protected:
    std::shared_ptr<foundation::net::HttpClient> _http;
    QString _baseUrl;
};

// The store, approval, exception-request, get-number, transfer and store-user calls.
class UserStoreClient : public CampaignRestClient {
  public:
    using CampaignRestClient::CampaignRestClient;
    QCoro::Task<GetNumber> getNumber(boost::json::object body) const;
    // Every approval, exception and transfer POST answers the same record.
    QCoro::Task<TranfersAgent> post(QString path, boost::json::object body) const;
    QCoro::Task<UserStore> getUserStore(foundation::net::QueryParams query) const;
};

class CampaignStoreClient : public CampaignRestClient {
  public:
    using CampaignRestClient::CampaignRestClient;
    QCoro::Task<CampaignStore> getCampaignStore(foundation::net::QueryParams query) const;
};

class ListStoreClient : public CampaignRestClient {
  public:
    using CampaignRestClient::CampaignRestClient;
    QCoro::Task<ListStoreModel> getStores() const;
};

class CampaignClient : public CampaignRestClient {
  public:
    using CampaignRestClient::CampaignRestClient;
    QCoro::Task<core::MetaListResponse<Campaign>> getCampaignList(
        foundation::net::QueryParams query) const;
    QCoro::Task<core::BaseResponse<Count>> getLogCount(foundation::net::QueryParams query) const;
};

class GiftCampaignClient : public CampaignRestClient {
  public:
    using CampaignRestClient::CampaignRestClient;
    QCoro::Task<GiftCampaignModel> getGiftCampaign(foundation::net::QueryParams query) const;
};

}  // namespace dashboard
