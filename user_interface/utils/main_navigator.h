#pragma once

namespace foundation {
class Navigator;
}

namespace user_interface {

// The main navigator (the one below the application frame whose first page is the
// splash screen), through core's navigator key; nullptr before it exists.
foundation::Navigator* mainNavigator();

}  // namespace user_interface
