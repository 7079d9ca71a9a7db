#pragma once

#include <QCoroTask>

#include "core/data/models/meta_list_response.h"
#include "core/data/remote/clients/endpoint.h"
#include "dashboard/data/models/product/product.h"
#include "foundation/net/query_params.h"

namespace dashboard {

// GET /order/get-products with "page", "id_category" and "keyword" (a key without a
// value is sent bare).
class ProductClient : public core::rest::Endpoint {
  public:
    using Endpoint::Endpoint;

    QCoro::Task<core::MetaListResponse<Product>> getProductList(
        foundation::net::QueryParams query) const;
};

}  // namespace dashboard
