#pragma once

#include "core/constants/navigator_key.h"

namespace core {

// The global keys of the application's navigators, each made on first use.
struct NavigationKeys {
    static NavigatorKey& navState();               // "_NAV_": the root navigator
    static NavigatorKey& mainNavState();           // "_MAIN_NAV_": the main navigator
    static NavigatorKey& navHomeState();           // "_HOME_NAV_"
    static NavigatorKey& navCallingState();        // "_CALLING_NAV_"
    static NavigatorKey& navNotificationsState();  // "_NOTIFICATIONS_NAV_"
    static NavigatorKey& navMenuState();           // "_MENU_NAV_"
    static NavigatorKey&
    navChattingState();  // "_CHATTING_NAV_": carried by no navigator of the window
};

// The keys of the two chat tabs' module navigators.
struct NavigationKeysDesktop {
    static NavigatorKey& navChattingSocialState();    // "_CHATTING_SOCIAL_NAV_"
    static NavigatorKey& navChattingInternalState();  // "_CHATTING_INTERNAL_NAV_"
};

}  // namespace core
