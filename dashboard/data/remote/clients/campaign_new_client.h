#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

#include "core/data/models/meta_list_response.h"
#include "dashboard/data/models/campaign_new.h"
#include "dashboard/data/models/confirm_user.h"
#include "foundation/net/query_params.h"

namespace foundation::net {
class HttpClient;
}

namespace dashboard {

// The outbound campaign feed and its exception requests, on "https://" + domain + "/apiv2".
class CampaignNewClient {
  public:
    CampaignNewClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl);

    QCoro::Task<core::MetaListResponse<CampaignNew>> getCampaignNewList(
        foundation::net::QueryParams query) const;
    QCoro::Task<ConfirmUserList> getConfirmUser() const;

  private:
    std::shared_ptr<foundation::net::HttpClient> _http;
    QString _baseUrl;
};

}  // namespace dashboard
