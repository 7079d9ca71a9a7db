#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

#include "core/data/personal_dashboard/personal_dashboard.h"
#include "core/data/remote/clients/endpoint.h"

namespace core {

class PersonalDashboardClient : public rest::Endpoint {
  public:
    using Endpoint::Endpoint;

    // The configuration object itself, no envelope.
    QCoro::Task<PersonalDashboard> getConfigPersonalDashboard() const;
};

}  // namespace core
