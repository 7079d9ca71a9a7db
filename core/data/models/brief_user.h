#pragma once

#include "foundation/json/model.h"

namespace core {

// The short form of a user: the uploader of a ticket file.
struct BriefUser {
    qint64 id = -1;
    QString username;
    QString fullName;
    QString email;
    QString role;
    QString avatar;

    bool operator==(const BriefUser&) const = default;

    // clang-format off
    PELM_JSON_MODEL(BriefUser,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("username", username),
        PELM_JSON_FIELD("full_name", fullName),
        PELM_JSON_FIELD("email", email),
        PELM_JSON_FIELD("role", role),
        PELM_JSON_FIELD("avatar", avatar))
    // clang-format on
};

}  // namespace core
