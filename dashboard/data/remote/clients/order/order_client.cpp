/*
 * Sends the sales-order calls: a paged order list, three option lists without a query, and the
 * creation of an order. Creation sends a JSON body through _postJson, where bookings, tasks and
 * tickets are created with a multipart form.
 */
#include "dashboard/data/remote/clients/order/order_client.h"

namespace dashboard {

QCoro::Task<core::MetaListResponse<Order>> OrderClient::getOrderList(
    foundation::net::QueryParams query) const {
    return _get<core::MetaListResponse<Order>>(QStringLiteral("/order"), std::move(query));
}

QCoro::Task<core::BaseListResponse<core::IdName>> OrderClient::getCategories() const {
    return _get<core::BaseListResponse<core::IdName>>(QStringLiteral("/order/get-categories"));
}

// Stores are read as StoreOrder, while categories and payments use the plain IdName.
QCoro::Task<core::BaseListResponse<StoreOrder>> OrderClient::getStores() const {
    return _get<core::BaseListResponse<StoreOrder>>(QStringLiteral("/order/get-stores"));
}

QCoro::Task<core::BaseListResponse<core::IdName>> OrderClient::getPayments() const {
    return _get<core::BaseListResponse<core::IdName>>(QStringLiteral("/order/get-payments"));
}

QCoro::Task<core::BaseResponse<Order>> OrderClient::createAnOrder(boost::json::object body) const {
    return _postJson<core::BaseResponse<Order>>(QStringLiteral("/order/create"), body);
}

}  // namespace dashboard
