#pragma once

#include "foundation/json/model.h"

namespace chatting {

// The answer of assigning a conversation and of deleting one of its phone numbers.
// Same shape as LockUnlockChat, a type of its own.
struct AssignChatModel {
    bool success = false;
    boost::json::value message = boost::json::string();

    bool operator==(const AssignChatModel&) const = default;

    // clang-format off
    PELM_JSON_MODEL(AssignChatModel,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("message", message))
    // clang-format on
};

}  // namespace chatting
