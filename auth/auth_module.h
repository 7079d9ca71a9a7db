#pragma once

#include "core/base/plain_module.h"

namespace auth {

// The module object of the sign-in module.
class AuthModule : public core::PlainModule {
  public:
    static AuthModule& instance();

  private:
    AuthModule() = default;
};

}  // namespace auth
