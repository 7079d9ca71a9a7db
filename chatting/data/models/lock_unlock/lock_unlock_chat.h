#pragma once

#include "foundation/json/model.h"

namespace chatting {

// The answer of lock, unlock, the three ways of closing a case and a staff message
// delete. `message` is held as received; a missing one reads as the empty text, so
// a reader that shows it as a failure text always has a string.
struct LockUnlockChat {
    bool success = false;
    boost::json::value message = boost::json::string();

    bool operator==(const LockUnlockChat&) const = default;

    // The message as text: a string as it is, anything else as compact JSON.
    QString messageText() const;

    // clang-format off
    PELM_JSON_MODEL(LockUnlockChat,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("message", message))
    // clang-format on
};

}  // namespace chatting
