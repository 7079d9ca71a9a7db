#pragma once

#include "core/base/base_module.h"

namespace auth {

// The module object of the sign-in module. Its providers join the lists as its state
// holders and repositories are built.
class AuthModule : public core::BaseModule {
public:
    static AuthModule& instance();

    std::vector<foundation::Provider> blocProviders() const override;
    std::vector<foundation::Provider> repositoryProviders() const override;
    const core::LocalizationsDelegate* localizationsDelegate() const override;
    QCoro::Task<> inject() override;

private:
    AuthModule() = default;
};

}  // namespace auth
