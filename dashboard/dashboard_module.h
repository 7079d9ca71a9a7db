#pragma once

#include "core/base/plain_module.h"

namespace dashboard {

// The module object of the dashboard: the state holders and repositories of every
// dashboard feature, each built at its first lookup below the home window and closed
// with it. A feature adds its entries here as it lands; types that nothing reads get
// no entry. inject() registers the dashboard's screen openers for the other modules.
class DashboardModule : public core::PlainModule {
  public:
    static DashboardModule& instance();

    std::vector<foundation::Provider> blocProviders() const override;
    std::vector<foundation::Provider> repositoryProviders() const override;
    QCoro::Task<> inject() override;

  private:
    DashboardModule() : PlainModule("dashboard") {}
};

}  // namespace dashboard
