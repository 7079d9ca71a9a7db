/*
 * Pops the navigator's current route only if its view is the given widget or contains it, so a
 * covered page cannot close the one above it.
 */
#include "user_interface/utils/close_page.h"

#include "foundation/nav/navigator.h"

namespace user_interface {

bool closeOwnRoute(QWidget* view) {
    foundation::Navigator* nav = foundation::Navigator::of(view);
    if (!nav || !nav->currentRoute()) return false;
    QWidget* top = nav->currentRoute()->view();
    if (!top || (top != view && !top->isAncestorOf(view))) return false;
    return nav->pop();
}

}  // namespace user_interface
