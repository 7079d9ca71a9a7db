/*
 * Looks up one customer record; the caller's query decides whether the search is by phone or by
 * campaign contact id.
 */
#include "dashboard/data/remote/clients/customer_detail/customer_detail_client.h"

namespace dashboard {

QCoro::Task<CustomerDetailModel> CustomerDetailClient::getCustomerDetail(
    foundation::net::QueryParams query) const {
    return _get<CustomerDetailModel>(QStringLiteral("/v2/ob-campaign/get-phonestock"),
                                     std::move(query));
}

}  // namespace dashboard
