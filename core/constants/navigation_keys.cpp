/*
 * Defines the navigator key accessors from one macro, so that they differ only in holder, name and
 * label.
 */
#include "core/constants/navigation_keys.h"

namespace core {

// The static is built on the first call and later calls return the same object, so a navigator
// attached by one module is seen by the others. The label must be a literal, because
// QStringLiteral accepts nothing else.
#define PELM_NAVIGATOR_KEY(Holder, name, label)         \
    NavigatorKey& Holder::name() {                      \
        static NavigatorKey key(QStringLiteral(label)); \
        return key;                                     \
    }

PELM_NAVIGATOR_KEY(NavigationKeys, navState, "_NAV_")
PELM_NAVIGATOR_KEY(NavigationKeys, mainNavState, "_MAIN_NAV_")
PELM_NAVIGATOR_KEY(NavigationKeys, navHomeState, "_HOME_NAV_")
PELM_NAVIGATOR_KEY(NavigationKeys, navCallingState, "_CALLING_NAV_")
PELM_NAVIGATOR_KEY(NavigationKeys, navNotificationsState, "_NOTIFICATIONS_NAV_")
PELM_NAVIGATOR_KEY(NavigationKeys, navMenuState, "_MENU_NAV_")
PELM_NAVIGATOR_KEY(NavigationKeys, navChattingState, "_CHATTING_NAV_")
PELM_NAVIGATOR_KEY(NavigationKeysDesktop, navChattingSocialState, "_CHATTING_SOCIAL_NAV_")
PELM_NAVIGATOR_KEY(NavigationKeysDesktop, navChattingInternalState, "_CHATTING_INTERNAL_NAV_")

#undef PELM_NAVIGATOR_KEY

}  // namespace core
