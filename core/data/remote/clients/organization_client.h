/*
 * Declares the client that reads the client firm's organisations; callers await the task and read
 * its data list.
 */
#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

#include "core/data/organization/organization_model.h"
#include "core/data/remote/clients/endpoint.h"

namespace core {

class OrganizationClient : public rest::Endpoint {
  public:
    using Endpoint::Endpoint;

    QCoro::Task<OrganizationModel> getOrganization() const;
};

}  // namespace core
