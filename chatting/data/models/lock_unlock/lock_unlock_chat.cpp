/*
 * Turns the raw message into display text through the shared lenient JSON helper.
 */
#include "chatting/data/models/lock_unlock/lock_unlock_chat.h"

#include "foundation/json/lenient.h"

namespace chatting {

QString LockUnlockChat::messageText() const {
    return QString::fromStdString(foundation::json::textForm(message));
}

}  // namespace chatting
