#pragma once

#include <QCoroTask>
#include <memory>

#include "core/data/models/meta_list_response.h"
#include "dashboard/data/models/product/product.h"
#include "foundation/net/query_params.h"

namespace foundation::net {
class HttpClient;
}

namespace dashboard {

// GET /order/get-products with "page", "id_category" and "keyword" (a key without a
// value is sent bare).
class ProductClient {
  public:
    ProductClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl);

    QCoro::Task<core::MetaListResponse<Product>> getProductList(
        foundation::net::QueryParams query) const;

  private:
    std::shared_ptr<foundation::net::HttpClient> _http;
    QString _baseUrl;
};

}  // namespace dashboard
