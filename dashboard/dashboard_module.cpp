#include "dashboard/dashboard_module.h"

namespace dashboard {

DashboardModule& DashboardModule::instance() {
    static DashboardModule module;
    return module;
}

}  // namespace dashboard
