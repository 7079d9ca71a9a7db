#pragma once

#include "core/data/remote/api_source.h"
#include "core/domain/repositories/customer_repository.h"

namespace core {

// The three on the shared HTTP client, built for every request on the domain stored at
// that moment (NoServerDomain when none is). Failures are passed on unchanged.
class CustomerRepositoryImp : public CustomerRepository {
  public:
    explicit CustomerRepositoryImp(ApiSource api);
    QCoro::Task<MetaListResponse<Customer>> getCustomerList(
        qint64 page, std::optional<QString> keyword) override;
    QCoro::Task<Customer> getCustomerDetail(qint64 id) override;
    QCoro::Task<Customer> createNewCustomer(CustomerCreatingEntity entity) override;
    QCoro::Task<QList<TypeModel>> getCustomerTypes() override;
    QCoro::Task<QList<IdName>> getCustomerSources() override;
    QCoro::Task<QList<IdName>> getCustomerCreators() override;
    QCoro::Task<QList<IdName>> getCustomerCareers() override;
    QCoro::Task<QList<IdName>> getCustomerCards() override;

  private:
    ApiSource _api;
};

class CustomerListRepositoryImp : public CustomerListRepository {
  public:
    explicit CustomerListRepositoryImp(ApiSource api);
    QCoro::Task<CustomerNewModal> getCustomerNewList(CustomerListQuery query) override;
    QCoro::Task<CustomerNewModal> getZnsCustomer(qint64 page, bool clearCache) override;

  private:
    ApiSource _api;
};

// On "https://" + domain, without the API version.
class SendZnsRepositoryImp : public SendZnsRepository {
  public:
    explicit SendZnsRepositoryImp(ApiSource api);
    QCoro::Task<SendZnsModel> sendZns(qint64 idCustomer) override;

  private:
    ApiSource _api;
};

}  // namespace core
