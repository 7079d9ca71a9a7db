#pragma once

#include <QCoroTask>

#include "core/data/remote/clients/endpoint.h"
#include "dashboard/domain/repositories/customer_detail_repository.h"
#include "foundation/net/query_params.h"

namespace dashboard {

// GET /v2/ob-campaign/get-phonestock, with "phone" (the text unchanged) or
// "id_campaign_phonestock".
class CustomerDetailClient : public core::rest::Endpoint {
  public:
    using Endpoint::Endpoint;

    QCoro::Task<CustomerDetailModel> getCustomerDetail(foundation::net::QueryParams query) const;
};

}  // namespace dashboard
