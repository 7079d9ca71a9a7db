#pragma once

#include "user_interface/presentation/localization/strings_table.h"

namespace user_interface {

// Texts of the application shell's call status, in the order the table declares them.
// Rows that embed values hold a pattern (%1, %2 ...) and have a method that fills it.
#define PELM_APP_STRINGS(ROW) \
    ROW(id)                   \
    ROW(calling)              \
    ROW(endCall)              \
    ROW(ended)                \
    ROW(incomingCallRinging)  \
    ROW(rejected)             \
    ROW(username)             \
    ROW(request)              \
    ROW(branch)               \
    ROW(status)               \
    ROW(call)                 \
    ROW(add)                  \
    ROW(name)                 \
    ROW(trayShow)             \
    ROW(trayHide)             \
    ROW(trayExit)             \
    ROW(keptInTray)           \
    ROW(railExternal)         \
    ROW(railInternal)         \
    ROW(railPhonebook)        \
    ROW(railHome)             \
    ROW(railNotifications)    \
    ROW(railMenu)             \
    ROW(sectionNotInThisVersion)

struct AppStrings {
    PELM_STRINGS_TABLE_NAMED(AppStrings, PELM_APP_STRINGS, "AppLocalizationImp")
};

}  // namespace user_interface

namespace pelm {

// How the shell's views read their texts: `AppLocalization::of(this).row`.
using AppLocalization = user_interface::LocalizationFacade<user_interface::AppStrings>;

}  // namespace pelm
