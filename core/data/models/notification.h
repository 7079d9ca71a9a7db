#pragma once

#include "foundation/json/model.h"

namespace core {

// One notification. `type` is "CHAT", "INTERNAL_CHAT", "CALL", "FEEDBACK" or
// "CAMPAIGN"; `idObject` names the thing it is about (-1 when none).
struct Notification {
    qint64 id = -1;
    QString content;  // HTML
    QString object;
    QString type;
    QString action;
    QString phone;
    QString customerName;
    qint64 read = 0;  // 0 unread, 1 read
    qint64 followUp = 0;
    qint64 createdAt = 0;  // seconds since 1970-01-01 00:00 UTC
    qint64 idObject = -1;

    bool operator==(const Notification&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Notification,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("content", content),
        PELM_JSON_FIELD("object", object),
        PELM_JSON_FIELD("type", type),
        PELM_JSON_FIELD("action", action),
        PELM_JSON_FIELD("phone", phone),
        PELM_JSON_FIELD("customer_name", customerName),
        PELM_JSON_FIELD("read", read),
        PELM_JSON_FIELD("follow_up", followUp),
        PELM_JSON_FIELD("created_at", createdAt),
        PELM_JSON_FIELD("id_object", idObject))
    // clang-format on
};

}  // namespace core
