#pragma once

#include <functional>

#include "user_interface/utils/page_transition.h"

class QWidget;

namespace foundation {
class Navigator;
}

namespace chatting {

// Builds a page below the navigator that holds `context` (so it finds the holders
// above it) and pushes it with `type`. Nothing happens, and nullptr comes back, when
// `context` lies in no navigator.
QWidget* pushChatPage(
    QWidget* context, const std::function<QWidget*(foundation::Navigator* parent)>& make,
    user_interface::PageTransitionType type = user_interface::PageTransitionType::slideToLeft);

// Pops the page that shows `view`, wherever it is in its navigator's stack.
void closeChatPage(QWidget* view);

}  // namespace chatting
