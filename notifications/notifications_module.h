#pragma once

#include "core/base/plain_module.h"

namespace notifications {

// The module object of the notifications module.
class NotificationsModule : public core::PlainModule {
  public:
    static NotificationsModule& instance();

  private:
    NotificationsModule() : PlainModule("notifications") {}
};

}  // namespace notifications
