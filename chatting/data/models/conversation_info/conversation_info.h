#pragma once

#include "core/data/models/conversation_avatar.h"
#include "core/data/models/conversation_group.h"
#include "core/data/models/tag_model.h"
#include "foundation/bloc/shared_list.h"
#include "foundation/json/model.h"
#include "foundation/text/slim_string.h"

namespace chatting {

namespace conversation_info {

// The two counters of a chat group, sent as decimal text.
using Stat = core::GroupCounters;

// The chat group of a customer conversation; also the list's group filter.
struct ConversationGroup {
    qint64 id = -1;
    foundation::SlimString name;
    foundation::SlimString code;
    foundation::SlimString telegram;
    Stat stat;

    bool operator==(const ConversationGroup&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ConversationGroup,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("code", code),
        PELM_JSON_FIELD("telegram", telegram),
        PELM_JSON_FIELD("stat", stat))
    // clang-format on
};

using ConversationAvatar = core::ConversationAvatar;

// One customer conversation: a row of the conversation list and the header of an
// open conversation. Its written form is what the list keeps between runs.
struct ConversationInfo {
    qint64 id = -1;
    foundation::SlimString senderId;
    foundation::SlimString senderName;
    foundation::SlimString name;
    qint64 type = -1;
    std::optional<qint64> messageCount;
    qint64 unreadCount = -1;
    foundation::SlimString updatedAt;
    foundation::SlimString createdAt;
    qint64 updatedAtTimestamp = 0;
    qint64 createdAtTimestamp = 0;
    qint64 idCustomer = -1;
    foundation::SlimString customerName;
    foundation::SlimString lockedName;
    bool allowTransfer = false;
    bool allowUnlock = false;
    bool allowLock = false;
    bool allowRevoke = false;
    bool allowCloseCase = false;
    bool allowChat = false;
    bool isMsgIn = false;
    foundation::SlimString oaName;
    ConversationGroup group;
    foundation::SlimString lastMessage;  // HTML
    foundation::SharedList<qint64> tagIds;
    foundation::SharedList<core::TagModel> tags;
    qint64 botStatus = 0;
    foundation::SharedList<QString> phones;
    ConversationAvatar avatar;
    qint64 lockedBy = -1;
    foundation::SharedList<QString> notes;
    foundation::SlimString content;
    foundation::SlimString thumb;
    foundation::SlimString href;
    foundation::SlimString fileName;
    foundation::SlimString fileExt;
    foundation::SlimString sendStatus;

    bool operator==(const ConversationInfo&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ConversationInfo,
        PELM_JSON_FIELD("conversation_id", id),
        PELM_JSON_FIELD("sender_id", senderId),
        PELM_JSON_FIELD("sender_name", senderName),
        PELM_JSON_FIELD("display_name", name),
        PELM_JSON_FIELD("type", type),
        PELM_JSON_FIELD("message_count", messageCount),
        PELM_JSON_FIELD("unread_count", unreadCount),
        PELM_JSON_FIELD("updated_at", updatedAt),
        PELM_JSON_FIELD("created_at", createdAt),
        PELM_JSON_FIELD("updated_at_timestamp", updatedAtTimestamp),
        PELM_JSON_FIELD("created_at_timestamp", createdAtTimestamp),
        PELM_JSON_FIELD("id_customer", idCustomer),
        PELM_JSON_FIELD("customer_name", customerName),
        PELM_JSON_FIELD("locked_name", lockedName),
        PELM_JSON_FIELD("allow_transfer", allowTransfer),
        PELM_JSON_FIELD("allow_unlock", allowUnlock),
        PELM_JSON_FIELD("allow_lock", allowLock),
        PELM_JSON_FIELD("allow_revoke", allowRevoke),
        PELM_JSON_FIELD("oa_name", oaName),
        PELM_JSON_FIELD("group", group),
        PELM_JSON_FIELD("last_message", lastMessage),
        PELM_JSON_FIELD("tag_ids", tagIds),
        PELM_JSON_FIELD("tags", tags),
        PELM_JSON_FIELD("botStatus", botStatus),
        PELM_JSON_FIELD("phones", phones),
        PELM_JSON_FIELD("allow_close_case", allowCloseCase),
        PELM_JSON_FIELD("allow_chat", allowChat),
        PELM_JSON_FIELD("avatar", avatar),
        PELM_JSON_FIELD("locked_by", lockedBy),
        PELM_JSON_FIELD("notes", notes),
        PELM_JSON_FIELD("content", content),
        PELM_JSON_FIELD("thumb", thumb),
        PELM_JSON_FIELD("href", href),
        PELM_JSON_FIELD("file_name", fileName),
        PELM_JSON_FIELD("file_ext", fileExt),
        PELM_JSON_FIELD("send_status", sendStatus),
        PELM_JSON_FIELD("is_msg_in", isMsgIn))
    // clang-format on
};

}  // namespace conversation_info

using conversation_info::ConversationAvatar;
using conversation_info::ConversationGroup;
using conversation_info::ConversationInfo;

}  // namespace chatting
