#pragma once

#include <memory>

#include "core/base/base_module.h"
#include "core/base/core_controller.h"

namespace core {

// The core module: the shared services of the whole system.
class CoreModule : public BaseModule {
  public:
    // Registers `controller` as the CoreController singleton and returns the
    // module. Called once, at start-up, before any inject().
    static CoreModule& newInstance(std::shared_ptr<CoreController> controller);
    // The module, once a CoreController is registered; else throws
    // std::logic_error "Core Controller not set".
    static CoreModule& instance();
};

}  // namespace core
