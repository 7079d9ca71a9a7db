#include "menu/menu_module.h"

namespace menu {

MenuModule& MenuModule::instance()
{
    static MenuModule module;
    return module;
}

std::vector<foundation::Provider> MenuModule::blocProviders() const { return {}; }

std::vector<foundation::Provider> MenuModule::repositoryProviders() const { return {}; }

const core::LocalizationsDelegate* MenuModule::localizationsDelegate() const { return nullptr; }

QCoro::Task<> MenuModule::inject() { co_return; }

}  // namespace menu
