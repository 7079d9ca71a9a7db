#pragma once

#include <QVariant>
#include <functional>
#include <vector>

#include "core/data/models/chat_info.h"
#include "core/data/models/chat_user_suggested.h"

class QWidget;

namespace chatting {

class InternalConversationFeed;
struct BubbleMessage;

// The pages a staff conversation opens over itself.
namespace staff_chat_pages {

// The group page of `chat`; `onUpdated` receives the chat once the page changed it.
void openGroupPage(QWidget* from, const core::ChatInfo& chat, QVariant heroTag,
                   std::function<void(const core::ChatInfo&)> onUpdated);
// The profile of the member whose user name is `username` (any case); none for "@All"
// or someone no longer in the chat.
void openMember(QWidget* from, const std::vector<core::ChatUserSuggested>& members,
                const QString& username);
// The profile of a message's sender.
void openSender(QWidget* from, const BubbleMessage& message);
// Who reacted to a message of `feed`; a reaction the sheet posted toggles the row.
void openWhoReacted(QWidget* from, InternalConversationFeed* feed, qint64 messageId);

}  // namespace staff_chat_pages
}  // namespace chatting
