/*
 * Maps the call history of a contact between JSON and plain value types: an envelope with a
 * success flag and message around a list of action records. Each field is tied to its key by the
 * JSON macro, so a renamed member must be changed there too.
 */
#pragma once

#include <optional>
#include <vector>

#include "foundation/json/model.h"

namespace dashboard {

// One recorded call action of a contact. Every value is a text.
struct ContactData {
    QString id;
    QString idKh;
    QString tenKh;
    QString name;
    QString action;
    std::optional<QString> color;
    QString date;
    QString userName;
    QString userId;
    // A text flag, not a bool: "0" is a non-empty string, so test its value rather than whether it
    // is empty.
    QString isContacted = QStringLiteral("0");
    QString callNote;

    bool operator==(const ContactData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ContactData,
        PELM_JSON_FIELD("ID", id),
        PELM_JSON_FIELD("ID_KH", idKh),
        PELM_JSON_FIELD("ten_KH", tenKh),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("action", action),
        PELM_JSON_FIELD("color", color),
        PELM_JSON_FIELD("date", date),
        PELM_JSON_FIELD("user_name", userName),
        PELM_JSON_FIELD("user_id", userId),
        PELM_JSON_FIELD("is_contacted", isContacted),
        PELM_JSON_FIELD("call_note", callNote))
    // clang-format on
};

struct HistoryContactModel {
    // Starts true, so an answer without this key counts as successful.
    bool success = true;
    std::optional<QString> message;
    std::vector<ContactData> data;

    bool operator==(const HistoryContactModel&) const = default;

    // clang-format off
    PELM_JSON_MODEL(HistoryContactModel,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("message", message),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace dashboard
