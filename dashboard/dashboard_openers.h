#pragma once

#include <vector>

#include "foundation/di/provider.h"

namespace dashboard {

// The openers through which the dashboard's screens open each other
// (dashboard/presentation/openers/), each filled by the module's screens; provided with
// the module's state holders.
std::vector<foundation::Provider> openerProviders();

}  // namespace dashboard
