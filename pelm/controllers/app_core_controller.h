#pragma once

#include "core/base/core_controller.h"

namespace pelm {

// The shell's implementation of the cross-module operations.
class AppCoreController : public core::CoreController {};

}  // namespace pelm
