#pragma once

#include <QPointer>
#include <functional>
#include <vector>

#include "chatting/presentation/blocs/conversation/conversation_feed.h"
#include "core/data/internal_chat/internal_chat_model.h"
#include "core/data/models/chat_info.h"
#include "core/data/models/chat_user_suggested.h"

namespace core {
class SaveChatDetailBloc;
}

namespace chatting {

class InternalChatBloc;
class PinChatBloc;

// The staff conversation's state: the shared feed (pages, sends, resends, live rows)
// plus what only a staff chat does with its messages: reactions, deletions and pins.
// Each of them changes its own row once the server answered, never the whole page, so
// older pages and the reading position stay.
class InternalConversationFeed : public ConversationFeed<InternalFeedKind> {
  public:
    explicit InternalConversationFeed(InternalChatRepository& repository, QObject* parent = nullptr)
        : ConversationFeed(repository, parent) {}

    // The holders it keeps informed: the pins of the open chat (the pin bar's holder), the
    // chat list (a stored send moves its chat up; leaving reads it and keeps its rows) and
    // the message cache (the newest rows of every change). The list's session is the
    // feed's: after a sign-out nothing is sent or merged.
    void setPins(PinChatBloc* pins);
    void setChats(InternalChatBloc* chats);
    void setCache(core::SaveChatDetailBloc* cache);
    // Opens `chat`: from the message cache when its newest message is the chat's last one
    // (else the first page is asked over the cached rows), with its pins and its read mark.
    void openChat(const core::ChatInfo& chat, bool fromCache);
    // The group was changed from its page: the chat list hears of it and a line of this
    // screen only, as the agent's own, tells of it.
    void noteChatUpdated(const core::ChatInfo& chat, const QString& line);
    // The agent leaves the chat: once something was loaded, the list marks it read and
    // keeps its rows as the chat's cache.
    void leave(const core::ChatInfo& chat);
    // The chat's members, to complete a live row with its sender's name and picture.
    void setMembers(std::vector<core::ChatUserSuggested> members) { _members = std::move(members); }

    // Posts a reaction; once the server took it the signed-in user's reaction `code` is
    // toggled on the row. The answer is told through `actionAnswered`, with the server's
    // `errors` as the text of a refusal.
    QCoro::Task<> react(qint64 messageId, QString code);
    // Toggles `code` in the signed-in user's reactions on the row (a reaction the server
    // accepted elsewhere, such as the who-reacted sheet). False when it is not shown.
    bool toggleReaction(qint64 messageId, const QString& code);
    // Deletes a message on the server and takes its row off once it answered (a pinned one
    // has the pins read again); a row of this screen that never reached the server just goes.
    QCoro::Task<> deleteMessage(qint64 messageId);
    // The menu's pin entry: unpins a message the loaded pins hold, else pins it.
    void pinOrUnpin(qint64 messageId);
    bool isPinned(qint64 messageId) const;
    // The pin bar's removal: asks the server, then reloads the pins after a success.
    QCoro::Task<> unpin(qint64 chatId, qint64 messageId);

    // A broker event of a staff chat. One for this chat and this agent puts its message
    // in its row (a new one at the newest end), completed from the chat's members; what
    // the event cannot tell (a picture, a file) is read from the newest page and merged.
    // Events of other chats, or addressed to another agent, change nothing.
    void live(const core::InternalChatModel& event);
    // The row a live event carries, when it carries a whole one.
    std::optional<core::ChatDetail> rowOf(const core::InternalChatDetail& detail) const;

  private:
    // What the server said to an action on a message: yes, or no with its own words.
    struct ServerAnswer {
        bool ok = false;
        QString text;
    };
    using Ask = std::function<QCoro::Task<ServerAnswer>(InternalChatRepository&, qint64)>;
    // Asks the server for `action` on a message of this conversation while the session
    // lives; once it said yes (and the same conversation and session are still shown)
    // `applied` changes the row. The answer is told through `actionAnswered`; a request
    // that failed is a no without words (the screen tells it in its own).
    QCoro::Task<> _askServer(FeedAction action, qint64 messageId, Ask ask,
                             std::function<void()> applied);

    QPointer<PinChatBloc> _pins;
    QPointer<InternalChatBloc> _chats;
    QPointer<core::SaveChatDetailBloc> _cache;
    std::vector<core::ChatUserSuggested> _members;
};

}  // namespace chatting
