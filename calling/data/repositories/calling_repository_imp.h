#pragma once

#include "calling/domain/repositories/calling_repository.h"
#include "core/data/remote/api_source.h"

namespace calling {

// The calling endpoints through the shared HTTP client. The server domain is read
// for every request, so a repository never sends a new session's token to the
// host of an old one.
class CallingRepositoryImp : public CallingRepository {
  public:
    CallingRepositoryImp();  // the shared client of the service locator
    explicit CallingRepositoryImp(core::ApiSource api);

    QCoro::Task<core::MetaListResponse<MyCall>> getMyCalls(
        qint64 page, std::optional<bool> isMissed = std::nullopt,
        boost::json::object queries = {}) override;
    QCoro::Task<std::vector<Contact>> getContactList() override;
    QCoro::Task<core::CustomerDetailModel1> getCustomerDetail(qint64 phone) override;

  private:
    core::ApiSource _api;
};

}  // namespace calling
