#pragma once

#include "foundation/json/model.h"

namespace core {

// A short user record: the sender of a chat's last message, a group manager.
struct ChatUser {
    qint64 id = -1;
    QString name;
    QString username;
    QString avatar;

    bool operator==(const ChatUser&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ChatUser,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("username", username),
        PELM_JSON_FIELD("avatar", avatar))
    // clang-format on
};

}  // namespace core
