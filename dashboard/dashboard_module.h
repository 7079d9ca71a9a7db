#pragma once

#include "core/base/base_module.h"

namespace dashboard {

// The module object of the dashboard module. Its providers join the lists as its state
// holders and repositories are built.
class DashboardModule : public core::BaseModule {
public:
    static DashboardModule& instance();

    std::vector<foundation::Provider> blocProviders() const override;
    std::vector<foundation::Provider> repositoryProviders() const override;
    const core::LocalizationsDelegate* localizationsDelegate() const override;
    QCoro::Task<> inject() override;

private:
    DashboardModule() = default;
};

}  // namespace dashboard
