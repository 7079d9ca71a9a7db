#pragma once

#include "core/base/plain_module.h"

namespace menu {

// The module object of the menu module.
class MenuModule : public core::PlainModule {
  public:
    static MenuModule& instance();

  private:
    MenuModule() : PlainModule("menu") {}
};

}  // namespace menu
