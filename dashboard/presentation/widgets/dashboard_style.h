#pragma once

#include "user_interface/style/dashboard_palette.h"

// The dashboard's own colours, named by what they paint: the kit's dashboard tokens.
namespace dashboard::style {
using namespace user_interface::colors::dashboard_looks;
}  // namespace dashboard::style
