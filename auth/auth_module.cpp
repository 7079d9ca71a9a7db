#include "auth/auth_module.h"

namespace auth {

AuthModule& AuthModule::instance()
{
    static AuthModule module;
    return module;
}

std::vector<foundation::Provider> AuthModule::blocProviders() const { return {}; }

std::vector<foundation::Provider> AuthModule::repositoryProviders() const { return {}; }

const core::LocalizationsDelegate* AuthModule::localizationsDelegate() const { return nullptr; }

QCoro::Task<> AuthModule::inject() { co_return; }

}  // namespace auth
