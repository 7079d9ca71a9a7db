#include "dashboard/data/remote/clients/order/order_client.h"

#include "core/data/remote/clients/rest_call.h"

namespace dashboard {

OrderClient::OrderClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl)
    : _http(std::move(http)), _baseUrl(std::move(baseUrl)) {}

QCoro::Task<core::MetaListResponse<Order>> OrderClient::getOrderList(
    foundation::net::QueryParams query) const {
    return core::rest::fetch<core::MetaListResponse<Order>>(
        _http, core::rest::get(_baseUrl, QStringLiteral("/order"), std::move(query)));
}

QCoro::Task<core::BaseListResponse<core::IdName>> OrderClient::getCategories() const {
    return core::rest::fetch<core::BaseListResponse<core::IdName>>(
        _http, core::rest::get(_baseUrl, QStringLiteral("/order/get-categories"), {}));
}

QCoro::Task<core::BaseListResponse<StoreOrder>> OrderClient::getStores() const {
    return core::rest::fetch<core::BaseListResponse<StoreOrder>>(
        _http, core::rest::get(_baseUrl, QStringLiteral("/order/get-stores"), {}));
}

QCoro::Task<core::BaseListResponse<core::IdName>> OrderClient::getPayments() const {
    return core::rest::fetch<core::BaseListResponse<core::IdName>>(
        _http, core::rest::get(_baseUrl, QStringLiteral("/order/get-payments"), {}));
}

QCoro::Task<core::BaseResponse<Order>> OrderClient::createAnOrder(boost::json::object body) const {
    return core::rest::fetch<core::BaseResponse<Order>>(
        _http, core::rest::postJson(_baseUrl, QStringLiteral("/order/create"), body));
}

}  // namespace dashboard
