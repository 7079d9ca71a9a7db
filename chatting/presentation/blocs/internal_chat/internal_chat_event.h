#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "core/data/models/chat_detail.h"
#include "core/data/models/chat_info.h"

namespace chatting {

// The next page of the list.
struct GetInternalChatEvent {
    bool operator==(const GetInternalChatEvent&) const = default;
};
// Page 1 again, in place of the loaded rows.
struct RefreshInternalChatEvent {
    bool operator==(const RefreshInternalChatEvent&) const = default;
};
// A search on the server by chat name; `isNew` starts it over from page 1.
struct SearchInternalChatEvent {
    QString name;
    bool isNew = true;
    bool operator==(const SearchInternalChatEvent&) const = default;
};
// A search among the loaded rows.
struct LocalSearchInternalChatEvent {
    QString keyword;
    bool operator==(const LocalSearchInternalChatEvent&) const = default;
};
// One chat fetched again (a push message named it) and put first.
struct RefreshInternalChatWithIdEvent {
    qint64 internalChatId = -1;
    std::function<void(const core::ChatInfo&)> onChatInfo;
    bool operator==(const RefreshInternalChatWithIdEvent& o) const {
        return internalChatId == o.internalChatId;
    }
};
// A message was sent in a chat: the chat goes first with it as its last message.
struct RefreshInternalChatWithChatDetailEvent {
    core::ChatDetail chatDetail;
    bool operator==(const RefreshInternalChatWithChatDetailEvent&) const = default;
};
// A chat was edited.
struct RefreshInternalChatWithChatInfoEvent {
    core::ChatInfo chatInfo;
    bool operator==(const RefreshInternalChatWithChatInfoEvent&) const = default;
};
// The messages a conversation screen had loaded, kept for its next opening.
struct UpdateInternalChatDetail {
    qint64 internalChatId = -1;
    std::vector<core::ChatDetail> messages;
    bool operator==(const UpdateInternalChatDetail&) const = default;
};
struct ReadInternalChatEvent {
    core::ChatInfo chat;
    bool operator==(const ReadInternalChatEvent&) const = default;
};
struct ReadMessage {
    qint64 internalChatId = -1;
    bool operator==(const ReadMessage&) const = default;
};
struct DirectChatEvent {
    qint64 userId = -1;
    bool operator==(const DirectChatEvent&) const = default;
};
struct CreateNewChatEvent {
    QString name;
    std::vector<qint64> userIds;
    std::optional<QString> imagePath;
    bool operator==(const CreateNewChatEvent&) const = default;
};
// Sign-out.
struct ResetInternalChatEvent {
    bool operator==(const ResetInternalChatEvent&) const = default;
};

// A message of a chat, live from the broker: its row takes the message from the
// event itself and goes first; a chat not listed yet is fetched alone.
// `myUserId` is the signed-in user (their own messages add nothing unread),
// `openChatId` the chat on screen (-1 for none).
struct LiveInternalChatEvent {
    qint64 internalChatId = -1;
    qint64 senderId = -1;
    QString senderName;
    QString content;
    qint64 sentAt = 0;  // seconds since the epoch
    qint64 myUserId = -1;
    qint64 openChatId = -1;
    bool operator==(const LiveInternalChatEvent&) const = default;
};

using InternalChatEvent =
    std::variant<GetInternalChatEvent, RefreshInternalChatEvent, SearchInternalChatEvent,
                 LocalSearchInternalChatEvent, RefreshInternalChatWithIdEvent,
                 RefreshInternalChatWithChatDetailEvent, RefreshInternalChatWithChatInfoEvent,
                 UpdateInternalChatDetail, ReadInternalChatEvent, ReadMessage, DirectChatEvent,
                 CreateNewChatEvent, ResetInternalChatEvent, LiveInternalChatEvent>;

}  // namespace chatting
