#pragma once

#include "core/data/models/conversation_avatar.h"
#include "core/data/models/conversation_group.h"
#include "foundation/json/model.h"

namespace chatting {
// The answer of the ZNS connection (the same request as linking a customer), with
// this answer's own copy of the conversation. `errors` is held as received.
namespace conversation_res {
using Stat = core::AnswerGroupCounters;
using Group = core::AnswerGroup;

using Avatar = core::ConversationAvatar;

struct ConversationData {
    qint64 conversationId = 0;
    QString senderId;
    qint64 lockedBy = 0;
    QString senderName;
    QString displayName;
    qint64 type = 0;
    std::optional<qint64> messageCount;
    qint64 unreadCount = 0;
    QString createdAt;
    QString updatedAt;
    qint64 createdAtTimestamp = 0;
    qint64 updatedAtTimestamp = 0;
    qint64 idCustomer = 0;
    QString customerName;
    QString lockedName;
    bool allowTransfer = false;
    bool allowUnlock = false;
    bool allowLock = false;
    bool allowRevoke = false;
    QString oaName;
    QString lastMessage;
    Group group;
    std::vector<qint64> tagIds;
    std::vector<boost::json::value> tags;
    qint64 botStatus = 0;
    std::vector<QString> phones;
    bool allowCloseCase = false;
    bool allowChat = false;
    Avatar avatar;

    bool operator==(const ConversationData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ConversationData,
        PELM_JSON_FIELD("conversation_id", conversationId),
        PELM_JSON_FIELD("sender_id", senderId),
        PELM_JSON_FIELD("locked_by", lockedBy),
        PELM_JSON_FIELD("sender_name", senderName),
        PELM_JSON_FIELD("display_name", displayName),
        PELM_JSON_FIELD("type", type),
        PELM_JSON_FIELD("message_count", messageCount),
        PELM_JSON_FIELD("unread_count", unreadCount),
        PELM_JSON_FIELD("created_at", createdAt),
        PELM_JSON_FIELD("updated_at", updatedAt),
        PELM_JSON_FIELD("created_at_timestamp", createdAtTimestamp),
        PELM_JSON_FIELD("updated_at_timestamp", updatedAtTimestamp),
        PELM_JSON_FIELD("id_customer", idCustomer),
        PELM_JSON_FIELD("customer_name", customerName),
        PELM_JSON_FIELD("locked_name", lockedName),
        PELM_JSON_FIELD("allow_transfer", allowTransfer),
        PELM_JSON_FIELD("allow_unlock", allowUnlock),
        PELM_JSON_FIELD("allow_lock", allowLock),
        PELM_JSON_FIELD("allow_revoke", allowRevoke),
        PELM_JSON_FIELD("oa_name", oaName),
        PELM_JSON_FIELD("last_message", lastMessage),
        PELM_JSON_FIELD("group", group),
        PELM_JSON_FIELD("tag_ids", tagIds),
        PELM_JSON_FIELD("tags", tags),
        PELM_JSON_FIELD("botStatus", botStatus),
        PELM_JSON_FIELD("phones", phones),
        PELM_JSON_FIELD("allow_close_case", allowCloseCase),
        PELM_JSON_FIELD("allow_chat", allowChat),
        PELM_JSON_FIELD("avatar", avatar))
    // clang-format on
};

struct ConversationResponse {
    bool success = false;
    boost::json::value errors = boost::json::array();
    ConversationData data;

    bool operator==(const ConversationResponse&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ConversationResponse,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace conversation_res

using conversation_res::ConversationResponse;

}  // namespace chatting
