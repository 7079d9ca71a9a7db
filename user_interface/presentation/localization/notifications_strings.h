#pragma once

#include "user_interface/presentation/localization/strings_table.h"

namespace user_interface {

// Texts of the notification lists, in the order the table declares them.
// Rows that embed values hold a pattern (%1, %2 ...) and have a method that fills it.
#define PELM_NOTIFICATIONS_STRINGS(ROW) \
    ROW(id)                             \
    ROW(all)                            \
    ROW(areYouSureYouWantTo)            \
    ROW(canNotLoadNotifications)        \
    ROW(no)                             \
    ROW(readAll)                        \
    ROW(reload)                         \
    ROW(yes)                            \
    ROW(username)                       \
    ROW(request)                        \
    ROW(branch)                         \
    ROW(status)                         \
    ROW(call)                           \
    ROW(add)                            \
    ROW(name)                           \
    ROW(screenNotAvailable)             \
    ROW(noInternetConnection)           \
    ROW(markReadFailed)

struct NotificationsStrings {
    PELM_STRINGS_TABLE(NotificationsStrings, PELM_NOTIFICATIONS_STRINGS)
};

}  // namespace user_interface

namespace notifications {

// How the notifications module's views read their texts: `ModuleLocalization::of(this).row`.
using ModuleLocalization = user_interface::LocalizationFacade<user_interface::NotificationsStrings>;

}  // namespace notifications
