#pragma once

#include <QCoroTask>
#include <boost/json/object.hpp>
#include <memory>

#include "core/data/models/base_list_response.h"
#include "core/data/models/base_response.h"
#include "core/data/models/id_name.h"
#include "core/data/models/meta_list_response.h"
#include "dashboard/data/models/order/order.h"
#include "foundation/net/query_params.h"

namespace foundation::net {
class HttpClient;
}

namespace dashboard {

// The sales-order endpoints ("/order…").
class OrderClient {
  public:
    OrderClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl);

    QCoro::Task<core::MetaListResponse<Order>> getOrderList(
        foundation::net::QueryParams query) const;
    QCoro::Task<core::BaseListResponse<core::IdName>> getCategories() const;
    QCoro::Task<core::BaseListResponse<StoreOrder>> getStores() const;
    QCoro::Task<core::BaseListResponse<core::IdName>> getPayments() const;
    QCoro::Task<core::BaseResponse<Order>> createAnOrder(boost::json::object body) const;

  private:
    std::shared_ptr<foundation::net::HttpClient> _http;
    QString _baseUrl;
};

}  // namespace dashboard
