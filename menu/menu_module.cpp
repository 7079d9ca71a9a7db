/*
 * Creates the single module object on the first call to instance and registers the repository
 * under its interface, ignoring the widget handed in.
 */
#include "menu/menu_module.h"

#include "menu/data/repositories/change_password_repository_imp.h"

namespace menu {

MenuModule& MenuModule::instance() {
    static MenuModule module;
    return module;
}

std::vector<foundation::Provider> MenuModule::repositoryProviders() const {
    return {foundation::Provider::of<ChangePasswordRepository>(
        [](QWidget*) { return std::make_unique<ChangePasswordRepositoryImp>(); })};
}

}  // namespace menu
