#pragma once

#include "core/base/base_module.h"

namespace core {

// A module with nothing to provide or register (yet): empty provider lists, no
// string-table delegate, an inject that completes at once. Modules override what
// they come to offer.
class PlainModule : public BaseModule {
  public:
    std::vector<foundation::Provider> blocProviders() const override { return {}; }
    std::vector<foundation::Provider> repositoryProviders() const override { return {}; }
    const LocalizationsDelegate* localizationsDelegate() const override { return nullptr; }
    QCoro::Task<> inject() override { co_return; }
};

}  // namespace core
