#pragma once

#include <functional>

#include "core/data/models/chat_info.h"
#include "user_interface/utils/relative_builder.h"

class QWidget;

namespace foundation {
class ModalRoute;
}

namespace chatting {

// The chat module's own sheets.
struct MyChattingBottomSheet {
    // The group creation sheet over `context` (below the chat module's holders). With
    // `onCreated` the new chat is handed there and the sheet closes; without it the sheet
    // gives its place to the new chat's conversation page.
    static foundation::ModalRoute* showChatCreating(
        QWidget* context, const user_interface::Scale& scale,
        std::function<void(const core::ChatInfo&)> onCreated = {});
};

}  // namespace chatting
