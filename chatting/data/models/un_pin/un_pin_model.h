#pragma once

#include "chatting/data/models/pin_chat/pin_answer.h"

namespace chatting {

// The answer of unpinning a staff message; a missing "is_pinned" reads as true.
using UnPinUser = PinAnswerUser<true>;
using UnPinItem = PinAnswerItem<true>;
using UnPinModel = PinAnswer<true>;

}  // namespace chatting
