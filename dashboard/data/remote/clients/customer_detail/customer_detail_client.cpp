#include "dashboard/data/remote/clients/customer_detail/customer_detail_client.h"

#include "core/data/remote/clients/rest_call.h"

namespace dashboard {

CustomerDetailClient::CustomerDetailClient(std::shared_ptr<foundation::net::HttpClient> http,
                                           QString baseUrl)
    : _http(std::move(http)), _baseUrl(std::move(baseUrl)) {}

QCoro::Task<CustomerDetailModel> CustomerDetailClient::getCustomerDetail(
    foundation::net::QueryParams query) const {
    return core::rest::fetch<CustomerDetailModel>(
        _http, core::rest::get(_baseUrl, QStringLiteral("/v2/ob-campaign/get-phonestock"),
                               std::move(query)));
}

}  // namespace dashboard
