#pragma once

#include "user_interface/presentation/localization/strings_table.h"

namespace user_interface {

// Texts of the core module, in the order the table declares them.
// Rows that embed values hold a pattern (%1, %2 ...) and have a method that fills it.
#define PELM_CORE_STRINGS(ROW) \
    ROW(id)                    \
    ROW(hour)                  \
    ROW(hours)                 \
    ROW(internetConnected)     \
    ROW(minute)                \
    ROW(minutes)               \
    ROW(noInternetConnection)  \
    ROW(username)              \
    ROW(request)               \
    ROW(branch)                \
    ROW(status)                \
    ROW(call)                  \
    ROW(add)                   \
    ROW(name)

struct CoreStrings {
    PELM_STRINGS_TABLE(CoreStrings, PELM_CORE_STRINGS)
};

}  // namespace user_interface

namespace core {

// How the core module's views read their texts: `ModuleLocalization::of(this).row`.
using ModuleLocalization = user_interface::LocalizationFacade<user_interface::CoreStrings>;

}  // namespace core
