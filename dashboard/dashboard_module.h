#pragma once

#include "core/base/plain_module.h"

namespace dashboard {

// The module object of the dashboard module.
class DashboardModule : public core::PlainModule {
  public:
    static DashboardModule& instance();

  private:
    DashboardModule() : PlainModule("dashboard") {}
};

}  // namespace dashboard
