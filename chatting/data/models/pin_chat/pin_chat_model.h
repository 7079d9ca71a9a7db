#pragma once

#include "chatting/data/models/pin_chat/pin_answer.h"

namespace chatting {

// The answer of pinning a staff message; a missing "is_pinned" reads as false.
using PinChatUser = PinAnswerUser<false>;
using PinChatItem = PinAnswerItem<false>;
using PinChatModel = PinAnswer<false>;

}  // namespace chatting
