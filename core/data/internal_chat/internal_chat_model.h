#pragma once

#include "foundation/json/model.h"

namespace core {

// The staff message carried by a staff-chat live event; field names are the keys.
struct InternalChatDetail {
    qint64 internal_chat_detail_id = 0;
    qint64 internal_chat_id = 0;
    boost::json::value msg_id;
    boost::json::value sender_id;
    boost::json::value sender_name;
    boost::json::value receiver_id;
    boost::json::value receiver_name;
    boost::json::value created_by;
    boost::json::value updated_by;
    boost::json::value content;
    boost::json::value type;
    std::vector<QString> reacts;
    boost::json::value created_at;
    boost::json::value updated_at;
    boost::json::value base_url;

    bool operator==(const InternalChatDetail&) const = default;

    // clang-format off
    PELM_JSON_MODEL(InternalChatDetail,
        PELM_JSON_FIELD("internal_chat_detail_id", internal_chat_detail_id),
        PELM_JSON_FIELD("internal_chat_id", internal_chat_id),
        PELM_JSON_FIELD("msg_id", msg_id),
        PELM_JSON_FIELD("sender_id", sender_id),
        PELM_JSON_FIELD("sender_name", sender_name),
        PELM_JSON_FIELD("receiver_id", receiver_id),
        PELM_JSON_FIELD("receiver_name", receiver_name),
        PELM_JSON_FIELD("created_by", created_by),
        PELM_JSON_FIELD("updated_by", updated_by),
        PELM_JSON_FIELD("content", content),
        PELM_JSON_FIELD("type", type),
        PELM_JSON_FIELD("reacts", reacts),
        PELM_JSON_FIELD("created_at", created_at),
        PELM_JSON_FIELD("updated_at", updated_at),
        PELM_JSON_FIELD("base_url", base_url))
    // clang-format on
};

// Reads the inner record of a staff-chat event: JSON text or an object, kept only
// when it has the key `internal_chat_detail_id` (with any value). Text that is not
// JSON fails the payload; anything else reads as absent.
struct InternalChatDetailReader {
    static std::optional<InternalChatDetail> fromJson(const boost::json::value& v);
    static boost::json::value toJson(const std::optional<InternalChatDetail>& x) {
        return foundation::json::encode(x);
    }
};

struct InternalChatData {
    QString action;
    QString object;
    qint64 from = 0;
    qint64 to = 0;
    boost::json::value group;
    std::optional<InternalChatDetail> data;

    bool operator==(const InternalChatData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(InternalChatData,
        PELM_JSON_FIELD("action", action),
        PELM_JSON_FIELD("object", object),
        PELM_JSON_FIELD("from", from),
        PELM_JSON_FIELD("to", to),
        PELM_JSON_FIELD("group", group),
        PELM_JSON_FIELD("data", data, foundation::json::via<InternalChatDetailReader>))
    // clang-format on
};

// A staff-chat live event ("INTERNAL_CHAT").
struct InternalChatModel {
    QString eventName;
    QString message;
    qint64 userId = 0;
    InternalChatData data;

    bool operator==(const InternalChatModel&) const = default;

    // clang-format off
    PELM_JSON_MODEL(InternalChatModel,
        PELM_JSON_FIELD("eventName", eventName),
        PELM_JSON_FIELD("message", message),
        PELM_JSON_FIELD("userId", userId),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace core
