#pragma once

class QWidget;

namespace user_interface {

// Pops the navigator route that shows `view` when it is the current one;
// false when `view` is not on the top route of a navigator (then its owner
// closes it).
bool closeOwnRoute(QWidget* view);

}  // namespace user_interface
