/*
 * Declares one client for listing orders, loading the option lists and creating an order. The
 * products to choose from come from ProductClient, though their path also lies under "/order".
 */
#pragma once

#include <QCoroTask>
#include <boost/json/object.hpp>

#include "core/data/models/base_list_response.h"
#include "core/data/models/base_response.h"
#include "core/data/models/id_name.h"
#include "core/data/models/meta_list_response.h"
#include "core/data/remote/clients/endpoint.h"
#include "dashboard/data/models/order/order.h"
#include "foundation/net/query_params.h"

namespace dashboard {

// The sales-order endpoints ("/order…").
class OrderClient : public core::rest::Endpoint {
  public:
    using Endpoint::Endpoint;

    // Filters and page number travel in the query; the answer carries its paging record.
    QCoro::Task<core::MetaListResponse<Order>> getOrderList(
        foundation::net::QueryParams query) const;
    QCoro::Task<core::BaseListResponse<core::IdName>> getCategories() const;
    QCoro::Task<core::BaseListResponse<StoreOrder>> getStores() const;
    QCoro::Task<core::BaseListResponse<core::IdName>> getPayments() const;
    // The body is passed on as built by the caller, and the answer wraps an Order.
    QCoro::Task<core::BaseResponse<Order>> createAnOrder(boost::json::object body) const;
};

}  // namespace dashboard
