/*
 * Looks up a customer's details by phone number or by id_campaign_phonestock. Each lookup makes
 * its own client and passes on the whole model it gets.
 */
#include "dashboard/data/repositories/customer_detail_repository_imp.h"

#include "dashboard/data/remote/clients/customer_detail/customer_detail_client.h"

namespace dashboard {

CustomerDetailRepositoryImp::CustomerDetailRepositoryImp(core::ApiSource api)
    : _api(std::move(api)) {}

QCoro::Task<CustomerDetailModel> CustomerDetailRepositoryImp::getCustomerDetail(QString phone) {
    const auto client = _api.client<CustomerDetailClient>();
    foundation::net::QueryParams query;
    query.add(QStringLiteral("phone"), phone);
    co_return co_await client.getCustomerDetail(std::move(query));
}

// Uses the same client call as getCustomerDetail and differs just in its single query key, so a
// change to that call affects both lookups.
QCoro::Task<CustomerDetailModel> CustomerDetailRepositoryImp::getCustomerDetail1(
    qint64 idCampaignPhonestock) {
    const auto client = _api.client<CustomerDetailClient>();
    foundation::net::QueryParams query;
    query.add(QStringLiteral("id_campaign_phonestock"), idCampaignPhonestock);
    co_return co_await client.getCustomerDetail(std::move(query));
}

}  // namespace dashboard
