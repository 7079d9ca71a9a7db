#pragma once

#include "core/base/base_module.h"

namespace menu {

// The module object of the menu module. Its providers join the lists as its state
// holders and repositories are built.
class MenuModule : public core::BaseModule {
public:
    static MenuModule& instance();

    std::vector<foundation::Provider> blocProviders() const override;
    std::vector<foundation::Provider> repositoryProviders() const override;
    const core::LocalizationsDelegate* localizationsDelegate() const override;
    QCoro::Task<> inject() override;

private:
    MenuModule() = default;
};

}  // namespace menu
