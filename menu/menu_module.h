#pragma once

#include "core/base/plain_module.h"

namespace menu {

// The module object of the menu module: no state holder of its own, one profile
// and password repository built at its first lookup.
class MenuModule : public core::PlainModule {
  public:
    static MenuModule& instance();

    std::vector<foundation::Provider> repositoryProviders() const override;

  private:
    MenuModule() : PlainModule("menu") {}
};

}  // namespace menu
