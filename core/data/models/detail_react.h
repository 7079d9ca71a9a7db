#pragma once

#include "foundation/json/model.h"

namespace core {

// One user's reactions on a staff message. Every key is required: a missing or null
// one fails the message and everything holding it.
struct DetailReact {
    qint64 userId = 0;
    QString reactSenderName;
    std::vector<QString> reacts;

    bool operator==(const DetailReact&) const = default;

    // clang-format off
    PELM_JSON_MODEL(DetailReact,
        PELM_JSON_FIELD("user_id", userId, foundation::json::required),
        PELM_JSON_FIELD("react_sender_name", reactSenderName, foundation::json::required),
        PELM_JSON_FIELD("reacts", reacts, foundation::json::required))
    // clang-format on
};

}  // namespace core
