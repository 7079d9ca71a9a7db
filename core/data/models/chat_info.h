/*
 * Holds one row of the staff chat list and maps it to its JSON keys. Ids and message counts start
 * at -1 and timestamps at 0, so a row that was never filled can be told from a chat with no
 * messages.
 */
#pragma once

#include "core/data/models/chat_user.h"
#include "core/data/models/chat_user_suggested.h"
#include "core/data/models/tag_model.h"
#include "foundation/json/model.h"

namespace core {

// One internal chat, direct or group: a row of the staff chat list.
struct ChatInfo {
    qint64 id = -1;
    qint64 senderId = -1;
    QString name;
    qint64 messageCount = -1;
    // -1 means unknown, not zero, so code that adds up unread counts has to leave it out.
    qint64 unreadCount = -1;
    QString updatedAt;
    QString createdAt;
    qint64 updatedAtTimestamp = 0;
    qint64 createdAtTimestamp = 0;
    // This record takes its id from "id", while the entries of users take theirs from "id_user".
    ChatUser lastUser;
    QString lastMessage;
    // Read from a key of its own; nothing here keeps it in step with tags.
    std::vector<qint64> tagIds;
    std::vector<TagModel> tags;
    // Its key is the camel-case "botStatus", unlike the snake_case keys around it.
    qint64 botStatus = 0;
    bool allowChat = false;
    std::vector<ChatUserSuggested> users;
    bool hasReference = false;
    QString directCall;  // the switchboard alias to call for this chat; "" when none
    QString avatar;

    bool operator==(const ChatInfo&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ChatInfo,
        PELM_JSON_FIELD("internal_chat_id", id),
        PELM_JSON_FIELD("sender_id", senderId),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("message_count", messageCount),
        PELM_JSON_FIELD("unread_count", unreadCount),
        PELM_JSON_FIELD("updated_at", updatedAt),
        PELM_JSON_FIELD("created_at", createdAt),
        PELM_JSON_FIELD("updated_at_timestamp", updatedAtTimestamp),
        PELM_JSON_FIELD("created_at_timestamp", createdAtTimestamp),
        PELM_JSON_FIELD("last_user", lastUser),
        PELM_JSON_FIELD("last_message", lastMessage),
        PELM_JSON_FIELD("tag_ids", tagIds),
        PELM_JSON_FIELD("tags", tags),
        PELM_JSON_FIELD("botStatus", botStatus),
        PELM_JSON_FIELD("allow_chat", allowChat),
        PELM_JSON_FIELD("users", users),
        PELM_JSON_FIELD("has_reference", hasReference),
        PELM_JSON_FIELD("direct_call_alias", directCall),
        PELM_JSON_FIELD("avatar", avatar))
    // clang-format on
};

}  // namespace core
