#pragma once

#include "foundation/json/model.h"
#include "foundation/text/slim_string.h"

namespace core {

// A customer conversation's pictures: the customer's own and the channel badge drawn
// over it. Every answer that carries a conversation carries this record.
struct ConversationAvatar {
    foundation::SlimString user;
    foundation::SlimString type;

    bool operator==(const ConversationAvatar&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ConversationAvatar,
        PELM_JSON_FIELD("user", user),
        PELM_JSON_FIELD("type", type))
    // clang-format on
};

}  // namespace core
