#pragma once

#include "core/base/base_module.h"

namespace core {

// A module with nothing to provide or register (yet): empty provider lists, the
// delegate of its string table, an inject that completes at once. Modules override
// what they come to offer.
class PlainModule : public BaseModule {
  public:
    // `table` names the module's string table ("calling", ...).
    explicit PlainModule(const char* table) : _delegate(table) {}

    std::vector<foundation::Provider> blocProviders() const override { return {}; }
    std::vector<foundation::Provider> repositoryProviders() const override { return {}; }
    const LocalizationsDelegate* localizationsDelegate() const override { return &_delegate; }
    QCoro::Task<> inject() override { co_return; }

  private:
    LocalizationsDelegate _delegate;
};

}  // namespace core
