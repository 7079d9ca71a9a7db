#pragma once

#include <QCoroTask>
#include <memory>

#include "dashboard/domain/repositories/customer_detail_repository.h"
#include "foundation/net/query_params.h"

namespace foundation::net {
class HttpClient;
}

namespace dashboard {

// GET /v2/ob-campaign/get-phonestock, with "phone" (the text unchanged) or
// "id_campaign_phonestock".
class CustomerDetailClient {
  public:
    CustomerDetailClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl);

    QCoro::Task<CustomerDetailModel> getCustomerDetail(foundation::net::QueryParams query) const;

  private:
    std::shared_ptr<foundation::net::HttpClient> _http;
    QString _baseUrl;
};

}  // namespace dashboard
