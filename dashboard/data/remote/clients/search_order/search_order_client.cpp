#include "dashboard/data/remote/clients/search_order/search_order_client.h"

#include "core/data/remote/clients/rest_call.h"

namespace dashboard {

SearchOrderClient::SearchOrderClient(std::shared_ptr<foundation::net::HttpClient> http,
                                     QString baseUrl)
    : _http(std::move(http)), _baseUrl(std::move(baseUrl)) {}

QCoro::Task<SearchOrderModel> SearchOrderClient::getSearchOrder(
    foundation::net::QueryParams query) const {
    return core::rest::fetch<SearchOrderModel>(
        _http,
        core::rest::get(_baseUrl, QStringLiteral("/vorandel/search/order"), std::move(query)));
}

}  // namespace dashboard
