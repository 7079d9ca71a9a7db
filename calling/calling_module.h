#pragma once

#include "core/base/base_module.h"

namespace calling {

// The module object of the calling module. Its providers join the lists as its state
// holders and repositories are built.
class CallingModule : public core::BaseModule {
public:
    static CallingModule& instance();

    std::vector<foundation::Provider> blocProviders() const override;
    std::vector<foundation::Provider> repositoryProviders() const override;
    const core::LocalizationsDelegate* localizationsDelegate() const override;
    QCoro::Task<> inject() override;

private:
    CallingModule() = default;
};

}  // namespace calling
