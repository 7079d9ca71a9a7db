/*
 * Opens a chat page on the navigator around a widget, and closes a page again through a view
 * inside it.
 */
#include "chatting/utils/open_page.h"

#include "foundation/nav/navigator.h"

namespace chatting {

QWidget* pushChatPage(QWidget* context,
                      const std::function<QWidget*(foundation::Navigator* parent)>& make,
                      user_interface::PageTransitionType type) {
    auto* nav = context ? foundation::Navigator::of(context) : nullptr;
    if (!nav) return nullptr;
    // The page is made first because the transition takes it ready built.
    QWidget* page = make(nav);
    nav->push(new user_interface::PageTransition(page, type));
    return page;
}

void closeChatPage(QWidget* view) {
    if (view) foundation::Navigator::closeRouteOf(view);
}

}  // namespace chatting
