#pragma once

#include <QPointer>

#include "chatting/data/models/conversation_info/conversation_info.h"
#include "chatting/data/models/zalo_quote/zalo_quote_model.h"
#include "chatting/presentation/blocs/conversation/conversation_feed.h"
#include "core/data/social_chat/social_chat_model.h"

namespace chatting {

class SocialChatBloc;

// The customer conversation's state: the shared feed plus the conversation record
// itself (its phones, its customer, who handles it), the channel's quota and the case
// actions. The screen shows what it holds and follows `detailsChanged`.
class SocialConversationFeed : public ConversationFeed<SocialFeedKind> {
  public:
    enum class CaseAction {
        take,
        lock,
        unlock,
        closeCase,
        closeCaseInSilent,
        closeCaseNoProcessing,
        unassignCustomer,
        deletePhone
    };

    explicit SocialConversationFeed(SocialChatRepository& repository, QObject* parent = nullptr)
        : ConversationFeed(repository, parent) {}

    void setChats(SocialChatBloc* chats);
    const ConversationInfo& chat() const { return _chat; }
    // A new conversation (or the same one read again): its quota is asked again.
    void setChat(ConversationInfo chat);
    const ZaloQuoteModel& zaloQuote() const { return _zaloQuote; }

    // The channel's quota line; a failure leaves the screen as it was.
    QCoro::Task<> loadZaloQuote();
    // Reads the conversation again (after a lock, an unlock or a customer link).
    QCoro::Task<> rereadChat();
    // A case action and its toast (shown even when the screen has gone meanwhile).
    // `phone` is the stored number a phone deletion removes. After a success the record
    // follows (`detailsChanged`); a take asks the screen to close.
    QCoro::Task<> runCase(CaseAction action, std::optional<QString> phone);

    // A broker event of a customer conversation. One for this conversation addressed to
    // this agent puts its message in its row; one that cannot be read as a row has the
    // newest page read and merged. Others change nothing.
    void live(const core::SocialChatModel& event);
    static std::optional<core::ConversationDetail> rowOf(const core::ChatMqttDetail& detail);

  private:
    QPointer<SocialChatBloc> _chats;
    ConversationInfo _chat;
    ZaloQuoteModel _zaloQuote;
};

}  // namespace chatting
