#pragma once

#include "core/base/base_module.h"

namespace notifications {

// The module object of the notifications module. Its providers join the lists as its state
// holders and repositories are built.
class NotificationsModule : public core::BaseModule {
public:
    static NotificationsModule& instance();

    std::vector<foundation::Provider> blocProviders() const override;
    std::vector<foundation::Provider> repositoryProviders() const override;
    const core::LocalizationsDelegate* localizationsDelegate() const override;
    QCoro::Task<> inject() override;

private:
    NotificationsModule() = default;
};

}  // namespace notifications
