#pragma once

#include "core/data/remote/api_source.h"
#include "dashboard/domain/repositories/customer_detail_repository.h"

namespace dashboard {

// On the shared HTTP client, built for every request on the domain stored at that moment
// (core::NoServerDomain when none is). Failures are passed on unchanged.
class CustomerDetailRepositoryImp : public CustomerDetailRepository {
  public:
    explicit CustomerDetailRepositoryImp(core::ApiSource api);

    QCoro::Task<CustomerDetailModel> getCustomerDetail(QString phone) override;
    QCoro::Task<CustomerDetailModel> getCustomerDetail1(qint64 idCampaignPhonestock) override;

  private:
    core::ApiSource _api;
};

}  // namespace dashboard
