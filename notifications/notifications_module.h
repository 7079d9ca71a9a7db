#pragma once

#include "core/base/plain_module.h"

namespace notifications {

// The module object of the notifications module: the notification repository and
// the five notification state holders, all built at their first lookup.
class NotificationsModule : public core::PlainModule {
  public:
    static NotificationsModule& instance();

    std::vector<foundation::Provider> blocProviders() const override;
    std::vector<foundation::Provider> repositoryProviders() const override;

  private:
    NotificationsModule() : PlainModule("notifications") {}
};

}  // namespace notifications
