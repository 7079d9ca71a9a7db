/*
 * Looks up purchases with the caller's query and reads the answer directly as a SearchOrderModel.
 */
#include "dashboard/data/remote/clients/search_order/search_order_client.h"

namespace dashboard {

QCoro::Task<SearchOrderModel> SearchOrderClient::getSearchOrder(
    foundation::net::QueryParams query) const {
    return _get<SearchOrderModel>(QStringLiteral("/vorandel/search/order"), std::move(query));
}

}  // namespace dashboard
