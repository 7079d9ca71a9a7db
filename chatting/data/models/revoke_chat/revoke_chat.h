#pragma once

#include "foundation/json/model.h"

namespace chatting {

// The answer of taking a conversation over and of a transfer; `errors` is the
// backend's text for either outcome (the toast text).
struct RevokeChat {
    bool success = false;
    QString errors;

    bool operator==(const RevokeChat&) const = default;

    // clang-format off
    PELM_JSON_MODEL(RevokeChat,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors))
    // clang-format on
};

}  // namespace chatting
