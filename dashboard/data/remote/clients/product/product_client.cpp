/*
 * Fetches a page of products from a path under "/order", passing the caller's query unchanged to
 * the inherited _get.
 */
#include "dashboard/data/remote/clients/product/product_client.h"

namespace dashboard {

QCoro::Task<core::MetaListResponse<Product>> ProductClient::getProductList(
    foundation::net::QueryParams query) const {
    return _get<core::MetaListResponse<Product>>(QStringLiteral("/order/get-products"),
                                                 std::move(query));
}

}  // namespace dashboard
