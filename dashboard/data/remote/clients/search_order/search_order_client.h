#pragma once

#include <QCoroTask>
#include <memory>

#include "dashboard/data/models/search_order/search_order_model.h"
#include "foundation/net/query_params.h"

namespace foundation::net {
class HttpClient;
}

namespace dashboard {

// The lookup of a customer's purchases in the client firm's sales system
// ("/vorandel/search/order"); the answer is the record itself, no envelope.
class SearchOrderClient {
  public:
    SearchOrderClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl);

    QCoro::Task<SearchOrderModel> getSearchOrder(foundation::net::QueryParams query) const;

  private:
    std::shared_ptr<foundation::net::HttpClient> _http;
    QString _baseUrl;
};

}  // namespace dashboard
