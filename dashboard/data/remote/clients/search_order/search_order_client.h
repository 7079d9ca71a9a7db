#pragma once

#include <QCoroTask>

#include "core/data/remote/clients/endpoint.h"
#include "dashboard/data/models/search_order/search_order_model.h"
#include "foundation/net/query_params.h"

namespace dashboard {

// The lookup of a customer's purchases in the client firm's sales system
// ("/vorandel/search/order"); the answer is the record itself, no envelope.
class SearchOrderClient : public core::rest::Endpoint {
  public:
    using Endpoint::Endpoint;

    QCoro::Task<SearchOrderModel> getSearchOrder(foundation::net::QueryParams query) const;
};

}  // namespace dashboard
