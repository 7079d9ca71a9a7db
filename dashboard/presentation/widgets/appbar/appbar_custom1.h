#pragma once

// The light title bar with the red back button of the dashboard's pushed pages is the
// kit's: one bar for the customer summary and the dashboard alike.
#include "user_interface/presentation/widgets/appbar_custom1.h"

namespace dashboard {
using AppbarCustom1 = user_interface::AppbarCustom1;
}  // namespace dashboard
