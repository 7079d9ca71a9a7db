/*
 * Holds one staff member's profile as decoded from a JSON object and encoded back to it. The field
 * table at the end of the struct pairs each snake_case key with its member, so a new member needs
 * a row there as well to travel in the JSON.
 */
#pragma once

#include "core/data/models/chat_user.h"
#include "core/data/models/id_name.h"
#include "core/data/models/process_unit.h"
#include "foundation/json/model.h"

namespace core {

// The profile of a staff member.
struct UserInfo {
    // -1 marks a profile that was not filled in, which keeps it apart from a record whose id is 0.
    qint64 id = -1;
    QString username;
    QString name;
    QString email;
    QString extension;
    QString extensionAlias;
    // One text here, whereas User reads the same key as a list.
    QString phone;
    QString role;
    IdName status;
    QString groupName;
    QString storeName;
    std::vector<ProcessUnit> processUnits;
    QString organizationName;
    QString avatar;
    std::vector<ChatUser> groupManager;
    bool isManager = false;

    // Compares the nested records and lists too, so their types must be comparable as well.
    bool operator==(const UserInfo&) const = default;

    // clang-format off
    PELM_JSON_MODEL(UserInfo,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("username", username),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("email", email),
        PELM_JSON_FIELD("extension", extension),
        PELM_JSON_FIELD("extension_alias", extensionAlias),
        PELM_JSON_FIELD("phone", phone),
        PELM_JSON_FIELD("role", role),
        PELM_JSON_FIELD("status", status),
        PELM_JSON_FIELD("group_name", groupName),
        PELM_JSON_FIELD("store_name", storeName),
        PELM_JSON_FIELD("process_units", processUnits),
        PELM_JSON_FIELD("organization_name", organizationName),
        PELM_JSON_FIELD("avatar", avatar),
        PELM_JSON_FIELD("group_manager", groupManager),
        PELM_JSON_FIELD("is_manager", isManager))
    // clang-format on
};

}  // namespace core
