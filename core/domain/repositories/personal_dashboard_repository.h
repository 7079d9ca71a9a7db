#pragma once

#include <QCoroTask>

#include "core/data/personal_dashboard/personal_dashboard.h"

namespace core {

// The agent's personal dashboard configuration. Failures reach the caller as the
// HTTP client or the decoding raised them.
class PersonalDashboardRepository {
  public:
    virtual ~PersonalDashboardRepository() = default;

    virtual QCoro::Task<PersonalDashboard> getConfigPersonalDashboard() = 0;
};

}  // namespace core
