#pragma once

#include "core/data/social_chat/chat_mqtt_detail.h"
#include "foundation/json/json_text.h"
#include "foundation/json/model.h"

namespace core {

// The `data` record of a customer-conversation live event; its own `data` is the
// message row as JSON text.
struct ChatMqttData {
    QString action;
    QString object;
    qint64 from = 0;
    qint64 to = 0;
    std::optional<QString> group;
    ChatMqttDetail data;

    bool operator==(const ChatMqttData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ChatMqttData,
        PELM_JSON_FIELD("action", action, foundation::json::required),
        PELM_JSON_FIELD("object", object, foundation::json::required),
        PELM_JSON_FIELD("from", from, foundation::json::lenientInt),
        PELM_JSON_FIELD("to", to, foundation::json::lenientInt),
        PELM_JSON_FIELD("group", group),
        PELM_JSON_FIELD("data", data, foundation::json::required,
                        foundation::json::via<foundation::json::JsonText<ChatMqttDetail>>))
    // clang-format on
};

// A customer-conversation live event ("CHAT").
struct SocialChatModel {
    QString eventName;
    QString message;
    qint64 userId = 0;
    ChatMqttData data;

    bool operator==(const SocialChatModel&) const = default;

    // clang-format off
    PELM_JSON_MODEL(SocialChatModel,
        PELM_JSON_FIELD("eventName", eventName, foundation::json::required),
        PELM_JSON_FIELD("message", message, foundation::json::required),
        PELM_JSON_FIELD("userId", userId),
        PELM_JSON_FIELD("data", data, foundation::json::required))
    // clang-format on
};

}  // namespace core
