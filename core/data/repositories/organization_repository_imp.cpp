/*
 * Fetches the organisation through a client built for each call, from an ApiSource either handed
 * in or taken from the service locator at construction.
 */
#include "core/data/repositories/organization_repository_imp.h"

#include "core/data/remote/clients/organization_client.h"

namespace core {

OrganizationRepositoryImp::OrganizationRepositoryImp() : _api(ApiSource::fromLocator()) {}

OrganizationRepositoryImp::OrganizationRepositoryImp(ApiSource api) : _api(std::move(api)) {}

QCoro::Task<OrganizationModel> OrganizationRepositoryImp::getOrganization() {
    const auto client = _api.client<OrganizationClient>();
    co_return co_await client.getOrganization();
}

}  // namespace core
