#include "core/data/repositories/customer_repository_imp.h"

#include "core/data/remote/clients/customer_client.h"

namespace core {

CustomerRepositoryImp::CustomerRepositoryImp(ApiSource api) : _api(std::move(api)) {}

QCoro::Task<MetaListResponse<Customer>> CustomerRepositoryImp::getCustomerList(
    qint64 page, std::optional<QString> keyword) {
    const auto client = _api.client<CustomerClient>();
    co_return co_await client.getCustomerList(page, std::move(keyword));
}

CustomerListRepositoryImp::CustomerListRepositoryImp(ApiSource api) : _api(std::move(api)) {}

QCoro::Task<CustomerNewModal> CustomerListRepositoryImp::getZnsCustomer(qint64 page,
                                                                        bool clearCache) {
    const auto client = _api.client<CustomerClient>();
    co_return co_await client.getZnsCustomer(page, clearCache);
}

SendZnsRepositoryImp::SendZnsRepositoryImp(ApiSource api) : _api(std::move(api)) {}

QCoro::Task<SendZnsModel> SendZnsRepositoryImp::sendZns(qint64 idCustomer) {
    const auto domain = _api.domain ? _api.domain() : std::nullopt;
    if (!domain || domain->isEmpty() || !_api.http) throw NoServerDomain();
    const SendZnsClient client(_api.http, QStringLiteral("https://") + *domain);
    co_return co_await client.sendZns(idCustomer);
}

}  // namespace core
