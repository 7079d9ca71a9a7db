#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace chatting {

// What the staff chat list asks for besides its page: chats whose name holds `name`.
struct InternalChatQuery {
    std::optional<QString> name;
    bool operator==(const InternalChatQuery&) const = default;
};

// What the customer conversation list asks for besides its page, in the order the
// server takes them ("sender_name", "group_ids", "type", "form", "is_not_replied",
// "is_unread"); a flag that is off is not sent.
struct ConversationListQuery {
    std::optional<QString> senderName;
    std::optional<qint64> groupIds;
    std::optional<QString> type;
    std::optional<QString> form;
    bool isNotReplied = false;
    bool isUnread = false;
    bool operator==(const ConversationListQuery&) const = default;
};

}  // namespace chatting
