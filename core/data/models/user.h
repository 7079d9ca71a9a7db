#pragma once

#include "foundation/json/model.h"

namespace core {

// A staff member named in a record (creator, handler, updater, related person).
struct User {
    qint64 id = -1;
    QString username;
    QString fullName;
    QString email;
    QString role;
    QString extension;
    QString avatar;
    QString extensionAlias;
    std::vector<QString> phone;

    bool operator==(const User&) const = default;

    // clang-format off
    PELM_JSON_MODEL(User,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("username", username),
        PELM_JSON_FIELD("full_name", fullName),
        PELM_JSON_FIELD("email", email),
        PELM_JSON_FIELD("role", role),
        PELM_JSON_FIELD("extension", extension),
        PELM_JSON_FIELD("avatar", avatar),
        PELM_JSON_FIELD("extension_alias", extensionAlias),
        PELM_JSON_FIELD("phone", phone))
    // clang-format on
};

}  // namespace core
