#pragma once

#include "foundation/nav/modal_route.h"

class QWidget;

namespace user_interface {

// The blocking loader a screen puts up while a request runs: on the navigator nearest
// to `context` (so on the desktop it covers the current tab only). Neither a barrier tap
// nor Esc closes it; the opener pops that navigator when the work ends.
struct MyDialog {
    static foundation::ModalRoute* showLoaderDialog(QWidget* context);
};

}  // namespace user_interface
