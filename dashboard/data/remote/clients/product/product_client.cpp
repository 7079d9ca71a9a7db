#include "dashboard/data/remote/clients/product/product_client.h"

#include "core/data/remote/clients/rest_call.h"

namespace dashboard {

ProductClient::ProductClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl)
    : _http(std::move(http)), _baseUrl(std::move(baseUrl)) {}

QCoro::Task<core::MetaListResponse<Product>> ProductClient::getProductList(
    foundation::net::QueryParams query) const {
    return core::rest::fetch<core::MetaListResponse<Product>>(
        _http, core::rest::get(_baseUrl, QStringLiteral("/order/get-products"), std::move(query)));
}

}  // namespace dashboard
