#pragma once

#include "foundation/json/model.h"

namespace core {

// A user offered when starting a chat, choosing members or mentioning; each member
// of a chat. The id travels under `id_user`.
struct ChatUserSuggested {
    qint64 id = -1;
    QString name;
    QString username;
    QString avatar;

    bool operator==(const ChatUserSuggested&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ChatUserSuggested,
        PELM_JSON_FIELD("id_user", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("username", username),
        PELM_JSON_FIELD("avatar", avatar))
    // clang-format on
};

}  // namespace core
