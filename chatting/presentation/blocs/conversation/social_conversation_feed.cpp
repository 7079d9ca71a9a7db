/*
 * Holds the open customer conversation's record and quota, and runs the agent's case actions on
 * them. The methods that ask the server are coroutines: each remembers the conversation's id
 * before it waits, and changes the held data afterwards only if the feed still exists, the same
 * conversation is open and the session is alive. Changes to the record are announced through
 * detailsChanged, and runCase also answers with a toast. Broker events take another path: live
 * filters them by conversation and agent, and the shared feed merges the row.
 */
#include "chatting/presentation/blocs/conversation/social_conversation_feed.h"

#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "foundation/json/codec.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/utils/toast.h"

namespace chatting {

namespace {
using Strings = user_interface::LocalizationFacade<user_interface::ChattingStrings>;

// The outcome of a case action: whether it succeeded and what to tell the agent.
struct Outcome {
    // An outcome that no branch filled counts as a failure.
    bool ok = false;
    // Empty when the server gave no usable words; runCase then falls back to the action's fixed
    // text.
    QString text;
};
Outcome outcomeOf(bool ok, QString text) { return Outcome{ok, std::move(text)}; }
}  // namespace

void SocialConversationFeed::setChats(SocialChatBloc* chats) { _chats = chats; }

void SocialConversationFeed::setChat(ConversationInfo chat) {
    // The same id is the same conversation read again, so its quota stays. Another id drops the
    // quota, so the old one is not shown while loadZaloQuote is still waiting for the new one.
    if (chat.id != _chat.id) _zaloQuote = {};
    _chat = std::move(chat);
    Q_EMIT detailsChanged();
}

QCoro::Task<> SocialConversationFeed::loadZaloQuote() {
    // Turns null when the feed is destroyed during the wait; no member may be read after a
    // co_await until it was tested.
    QPointer<ConversationFeedBase> self(this);
    const qint64 conversationId = _chat.id;
    SocialChatRepository* repo = _repository;
    try {
        ZaloQuoteModel answer = co_await repo->getZaloQuote(conversationId);
        // self comes first because the other tests read members. A late, refused or signed-out
        // answer leaves the old quota and emits nothing.
        if (!self || conversationId != _chat.id || !answer.success || !sessionAlive()) co_return;
        _zaloQuote = std::move(answer);
        Q_EMIT detailsChanged();
    } catch (...) {
        // The quota line is a hint: without it the screen works as before.
    }
}

QCoro::Task<> SocialConversationFeed::rereadChat() {
    QPointer<ConversationFeedBase> self(this);
    const qint64 conversationId = _chat.id;
    const auto& s = Strings::of(this);
    // Copied before the wait, so the handler below does not need the strings object any more.
    const QString failure = s.cannotLoadData;
    SocialChatRepository* repo = _repository;
    try {
        ConversationInfo info = co_await repo->getConversationInfo(conversationId);
        if (!self || conversationId != _chat.id || !sessionAlive()) co_return;
        if (_chats) _chats->add(RefreshSocialChatWithIdEvent{conversationId});
        // Assigned directly and not through setChat, so the quota line survives the reread.
        _chat = std::move(info);
        Q_EMIT detailsChanged();
    } catch (const std::exception& e) {
        if (self) Q_EMIT toastRequested(failure + QString::fromUtf8(": ") + failureText(e), false);
    }
}

QCoro::Task<> SocialConversationFeed::runCase(CaseAction action, std::optional<QString> phone) {
    QPointer<ConversationFeedBase> self(this);
    SocialChatRepository* repo = _repository;
    // The request and the test after it use this copy, since setChat may open another conversation
    // during the wait.
    const qint64 id = _chat.id;
    const auto& s = Strings::of(this);
    if (!sessionAlive()) co_return;
    Outcome outcome;
    QString failure;
    switch (action) {
        case CaseAction::closeCase:
        case CaseAction::closeCaseInSilent:
        case CaseAction::closeCaseNoProcessing:
            failure = s.closeCaseFailure;
            break;
        case CaseAction::unassignCustomer:
            failure = s.unassignFailure;
            break;
        default:
            failure = s.failed;
            break;
    }
    // Ends here for a missing or blank number, such as "  ", before anything is sent. This is also
    // what makes both uses of *phone below valid.
    if (action == CaseAction::deletePhone && (!phone || phone->trimmed().isEmpty())) {
        user_interface::MyToast::show(s.noPhoneNumber, user_interface::MyToastType::fail);
        co_return;
    }
    // The success texts are copies too: the toast is shown after the wait, when the feed may be
    // gone.
    const QString closed = s.successfullyClosedCase;
    const QString unassigned = s.successfullyUnassigned;
    const QString success = s.success;
    try {
        switch (action) {
            case CaseAction::take: {
                RevokeChat a = co_await repo->revokeChat(id);
                outcome = outcomeOf(a.success, a.errors);
                break;
            }
            case CaseAction::lock: {
                LockUnlockChat a = co_await repo->lockChat(id);
                outcome = outcomeOf(a.success, a.messageText());
                break;
            }
            case CaseAction::unlock: {
                LockUnlockChat a = co_await repo->unlockChat(id);
                outcome = outcomeOf(a.success, a.messageText());
                break;
            }
            case CaseAction::closeCase: {
                LockUnlockChat a = co_await repo->closeCase(id);
                // A closing replaces the server's words with a fixed text on success; lock and
                // unlock pass the server's words on in both cases.
                outcome = outcomeOf(a.success, a.success ? closed : a.messageText());
                break;
            }
            case CaseAction::closeCaseInSilent: {
                LockUnlockChat a = co_await repo->closeCaseInSilent(id);
                outcome = outcomeOf(a.success, a.success ? closed : a.messageText());
                break;
            }
            case CaseAction::closeCaseNoProcessing: {
                LockUnlockChat a = co_await repo->closeCaseNoProcessing(id);
                outcome = outcomeOf(a.success, a.success ? closed : a.messageText());
                break;
            }
            case CaseAction::unassignCustomer: {
                UnassignCustomers a = co_await repo->unassignCustomersChat(id);
                // No server text is taken over here, so a refusal shows the fixed failure text
                // alone.
                outcome = outcomeOf(a.success, a.success ? unassigned : QString());
                break;
            }
            case CaseAction::deletePhone: {
                AssignChatModel a = co_await repo->deletePhone(id, *phone);
                // The message is a free JSON value. Only a string is shown; null, an object or a
                // number becomes an empty text and so the fixed one.
                outcome = outcomeOf(
                    a.success, a.message.is_string()
                                   ? QString::fromUtf8(a.message.get_string().data(),
                                                       qsizetype(a.message.get_string().size()))
                                   : QString());
                break;
            }
        }
    } catch (const std::exception& e) {
        // A thrown error becomes an ordinary refusal, so both end in the same toast.
        outcome = outcomeOf(false, failureText(e));
    }
    // The toast is for the agent even when the screen has gone meanwhile.
    const QString text = outcome.text.isEmpty() ? (outcome.ok ? success : failure)
                         : outcome.ok           ? outcome.text
                                                : failure + QString::fromUtf8(": ") + outcome.text;
    // For example, a refused closing with the text "busy" shows the closing failure text followed
    // by ": busy", and without a text the failure text alone.
    user_interface::MyToast::show(text, outcome.ok ? user_interface::MyToastType::success
                                                   : user_interface::MyToastType::fail);
    if (!self || !outcome.ok || id != _chat.id || !sessionAlive()) co_return;
    // Reached by successes only. The second argument carries the action as a number, 0 for take
    // and 1 for lock.
    Q_EMIT actionAnswered(FeedAction::caseAction, qint64(action), true, {});
    // The three closings match no branch below: they are announced, but the record held here stays
    // as it is.
    if (action == CaseAction::take) {
        Q_EMIT closeRequested();
    } else if (action == CaseAction::lock || action == CaseAction::unlock) {
        co_await rereadChat();
    } else if (action == CaseAction::deletePhone) {
        // Removes every entry equal to the number, duplicates included. The comparison is exact,
        // so the number must be passed as it is stored.
        std::erase(_chat.phones.edit(), *phone);
        Q_EMIT detailsChanged();
    } else if (action == CaseAction::unassignCustomer) {
        _chat.customerName.clear();
        _chat.idCustomer = -1;
        Q_EMIT detailsChanged();
    }
}

// Converts by way of JSON: the broker's detail is encoded and read back as a row, so a field
// arrives only if both types use the same JSON name. A negative id, a kind of none or a reading
// error gives no row.
std::optional<core::ConversationDetail> SocialConversationFeed::rowOf(
    const core::ChatMqttDetail& detail) {
    const boost::json::value encoded = foundation::json::encode(detail);
    if (!encoded.is_object()) return std::nullopt;
    try {
        core::ConversationDetail m = core::ConversationDetail::fromStringJson(encoded.get_object());
        if (m.id < 0 || m.type == core::MessageKind::none) return std::nullopt;
        return m;
    } catch (...) {
        return std::nullopt;
    }
}

// The addressee is compared only when the signed-in id is not negative. A detail that rowOf cannot
// convert still reaches takeLive, as an empty optional.
void SocialConversationFeed::live(const core::SocialChatModel& event) {
    const auto& detail = event.data.data;
    if (detail.conversationId != _conversationId) return;
    // The event is for the agent it is addressed to; the message inside it names its
    // own sender, who may be anyone.
    if (user.id >= 0 && event.userId != user.id) return;
    if (!sessionAlive()) return;
    // A row shown already keeps what it has; its text and send status follow.
    takeLive(rowOf(detail),
             [](core::ConversationDetail& shown, const core::ConversationDetail& row) {
                 shown.content = row.content;
                 shown.sendStatus = row.sendStatus;
             });
}

}  // namespace chatting
