#pragma once

#include "core/data/remote/api_source.h"
#include "core/domain/repositories/organization_repository.h"

namespace core {

// The organisations on OrganizationClient, built for every request on the domain
// stored at that moment. Failures are passed on unchanged.
class OrganizationRepositoryImp : public OrganizationRepository {
  public:
    OrganizationRepositoryImp();  // the shared client of the service locator
    explicit OrganizationRepositoryImp(ApiSource api);

    QCoro::Task<OrganizationModel> getOrganization() override;

  private:
    ApiSource _api;
};

}  // namespace core
