#include "dashboard/dashboard_module.h"

namespace dashboard {

DashboardModule& DashboardModule::instance()
{
    static DashboardModule module;
    return module;
}

std::vector<foundation::Provider> DashboardModule::blocProviders() const { return {}; }

std::vector<foundation::Provider> DashboardModule::repositoryProviders() const { return {}; }

const core::LocalizationsDelegate* DashboardModule::localizationsDelegate() const { return nullptr; }

QCoro::Task<> DashboardModule::inject() { co_return; }

}  // namespace dashboard
