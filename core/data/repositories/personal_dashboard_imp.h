#pragma once

#include "core/data/remote/api_source.h"
#include "core/domain/repositories/personal_dashboard_repository.h"

namespace core {

// The personal dashboard on PersonalDashboardClient, built for every request on
// the domain stored at that moment. Failures are passed on unchanged.
class PersonalDashboardImp : public PersonalDashboardRepository {
  public:
    explicit PersonalDashboardImp(ApiSource api);

    QCoro::Task<PersonalDashboard> getConfigPersonalDashboard() override;

  private:
    ApiSource _api;
};

}  // namespace core
