#include "calling/calling_module.h"

namespace calling {

CallingModule& CallingModule::instance()
{
    static CallingModule module;
    return module;
}

std::vector<foundation::Provider> CallingModule::blocProviders() const { return {}; }

std::vector<foundation::Provider> CallingModule::repositoryProviders() const { return {}; }

const core::LocalizationsDelegate* CallingModule::localizationsDelegate() const { return nullptr; }

QCoro::Task<> CallingModule::inject() { co_return; }

}  // namespace calling
