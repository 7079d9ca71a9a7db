#include "user_interface/utils/main_navigator.h"

#include "core/constants/navigation_keys.h"
#include "foundation/nav/navigator.h"

namespace user_interface {

foundation::Navigator* mainNavigator() {
    return core::NavigationKeys::mainNavState().navigatorAs<foundation::Navigator>();
}

}  // namespace user_interface
