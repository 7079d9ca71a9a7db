#pragma once

#include "core/base/plain_module.h"

namespace calling {

// The module object of the calling module.
class CallingModule : public core::PlainModule {
  public:
    static CallingModule& instance();

  private:
    CallingModule() : PlainModule("calling") {}
};

}  // namespace calling
