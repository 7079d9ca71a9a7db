#pragma once

#include <memory>

#include "core/base/base_module.h"

namespace auth {

class AuthController;

// The sign-in module: it registers the services the whole app shares (see
// AuthInjection) and provides AuthenticationBloc, SavedAccountsBloc and
// AuthRepository at the root of the window.
class AuthModule : public core::BaseModule {
  public:
    // Registers `controller` as the AuthController and returns the module.
    static AuthModule& newInstance(std::shared_ptr<AuthController> controller);
    // Throws std::logic_error("Auth Controller not set") before newInstance.
    static AuthModule& instance();

  protected:
    AuthModule() = default;
};

}  // namespace auth
