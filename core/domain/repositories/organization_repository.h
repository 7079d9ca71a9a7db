#pragma once

#include <QCoroTask>

#include "core/data/organization/organization_model.h"

namespace core {

// The client firm's organisations. Failures reach the caller as the HTTP client or
// the decoding raised them.
class OrganizationRepository {
  public:
    virtual ~OrganizationRepository() = default;

    virtual QCoro::Task<OrganizationModel> getOrganization() = 0;
};

}  // namespace core
