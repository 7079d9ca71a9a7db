/*
 * Adds to the shared feed what an internal chat needs: pins, reactions, deletion, live messages,
 * and links to the chat list and the message cache. The set methods wire in the neighbouring
 * blocs, which then receive events when rows or the chat change. Reactions and deletions pass
 * through _askServer, which alters the rows only after the server agrees and then signals the
 * outcome. Live events take another path: live filters them, rowOf turns them into rows, and
 * takeLive merges them. Answers and events for another chat or an ended session leave the rows
 * alone.
 */
#include "chatting/presentation/blocs/conversation/internal_conversation_feed.h"

#include <QDateTime>

#include "chatting/presentation/blocs/internal_chat/internal_chat_bloc.h"
#include "chatting/presentation/blocs/pin_chat/pin_chat_bloc.h"
#include "core/presentation/blocs/save_chat_detail_bloc.h"
#include "foundation/async/spawn.h"
#include "foundation/json/codec.h"
#include "foundation/json/lenient.h"

namespace chatting {

namespace {

// A JSON null gives an empty string, so a refusal without a reason carries no text.
QString textOf(const boost::json::value& v) {
    if (v.is_null()) return {};
    const std::string t = foundation::json::textForm(v);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}

}  // namespace

void InternalConversationFeed::setPins(PinChatBloc* pins) { _pins = pins; }

// Ties the feed to the chat list: its session becomes the feed's session, and each sent message
// refreshes the list. Passing null only stores the pointer.
void InternalConversationFeed::setChats(InternalChatBloc* chats) {
    _chats = chats;
    if (!chats) return;
    setSession(chats->sessionTicket());
    // The hook captures a guarded pointer, so it does nothing once the list has been destroyed.
    QPointer<InternalChatBloc> list(chats);
    onSent = [list](const core::ChatDetail& m) {
        if (list) list->add(RefreshInternalChatWithChatDetailEvent{m});
    };
}

// Hooks the cache to the row changes, so the newest rows are handed over after a change.
void InternalConversationFeed::setCache(core::SaveChatDetailBloc* cache) {
    _cache = cache;
    QPointer<core::SaveChatDetailBloc> guard(cache);
    onRowsChanged = [guard](qint64 id, const std::deque<core::ChatDetail>& rows) {
        // The cache keeps the newest messages only: copy no more than it keeps.
        if (!guard) return;
        // Rows run from newest to oldest, so cutting at the front count drops the oldest. With a
        // limit of 20, 35 rows would give the first 20 and 8 rows would give all 8.
        const size_t kept = std::min(rows.size(), core::SaveChatDetailBloc::kMaxMessagesPerChat);
        guard->add(core::AddSaveChat{
            id, std::vector<core::ChatDetail>(rows.begin(), rows.begin() + qsizetype(kept))});
    };
}

// Starts the pin request, the loading of the rows and the read mark without waiting for any of
// them.
void InternalConversationFeed::openChat(const core::ChatInfo& chat, bool fromCache) {
    setMembers(chat.users);
    std::vector<core::ChatDetail> cached;
    if (_cache && fromCache) cached = _cache->getChatDetailById(chat.id);
    const auto folded = [](const QString& text) { return text.trimmed().toLower(); };
    // Judges the cache by its newest row: "Hello " there and "hello" as the chat's last message
    // count as equal, since both are trimmed and lowercased. An empty cache or an empty last
    // message is never current.
    const bool current = !cached.empty() && !chat.lastMessage.isEmpty() &&
                         folded(cached.front().content) == folded(chat.lastMessage);
    if (_pins) _pins->add(GetPinListEvent{chat.id});
    foundation::spawn(open(chat.id, std::move(cached), current));
    if (_chats) _chats->add(ReadMessage{chat.id});
}

// Shows a change of the chat as a local notice line in the agent's name, without posting it, and
// passes the new chat record to the list. Chats other than the open one are ignored.
void InternalConversationFeed::noteChatUpdated(const core::ChatInfo& chat, const QString& text) {
    if (chat.id != _conversationId) return;
    setMembers(chat.users);
    core::ChatDetail line;
    line.internalChatId = chat.id;
    line.senderId = user.id;
    line.senderName = user.fullName;
    line.user.id = user.id;
    line.user.username = user.username;
    line.user.fullName = user.fullName;
    line.content = text;
    line.type = core::MessageKind::notice;
    line.createdAtTimestamp = QDateTime::currentSecsSinceEpoch();
    // Marks the line as quoting nothing, as _deliverText also reads a negative value.
    line.idQuotedReply = -1;
    insertLocal(std::move(line));
    if (_chats) _chats->add(RefreshInternalChatWithChatInfoEvent{chat});
}

void InternalConversationFeed::leave(const core::ChatInfo& chat) {
    // At page 0 and not known to be empty, the feed has no loaded rows to hand back, so the list
    // keeps what it has.
    if ((_page <= 0 && !_isEmpty) || !_chats || !sessionAlive()) return;
    _chats->add(ReadInternalChatEvent{chat});
    _chats->add(UpdateInternalChatDetail{
        chat.id, std::vector<core::ChatDetail>(messages().begin(), messages().end())});
}

// Runs one request about a stored message and applies its effect if the server agrees. A negative
// id belongs to a row without a server id, so nothing is asked.
QCoro::Task<> InternalConversationFeed::_askServer(FeedAction action, qint64 messageId, Ask ask,
                                                   std::function<void()> applied) {
    if (messageId < 0 || !sessionAlive()) co_return;
    QPointer<ConversationFeedBase> self(this);
    const auto target = _target.current(this);
    const auto session = _session;
    InternalChatRepository* repo = _repository;
    ServerAnswer answer;
    try {
        answer = co_await ask(*repo, messageId);
    } catch (...) {
        // An exception counts as an answer with default values, and the signal below still goes
        // out.
        answer = {};
    }
    // Also protects the applied closures, which capture the feed and must not run after it is
    // gone.
    if (!_alive(self, target, session)) co_return;
    // Applied before the signal, so a listener already finds the rows changed.
    if (answer.ok) applied();
    Q_EMIT actionAnswered(action, messageId, answer.ok, answer.text);
}

QCoro::Task<> InternalConversationFeed::react(qint64 messageId, QString code) {
    // Named, not written inside the awaited call (GCC 12 mishandles closures there).
    Ask ask = [code](InternalChatRepository& repo, qint64 id) -> QCoro::Task<ServerAnswer> {
        // The code is read from the closure, not from the coroutine's frame. _askServer holds the
        // closure by value until the await ends, which keeps it valid.
        const core::SendReactModel answer = co_await repo.sendEmote(id, code);
        co_return ServerAnswer{answer.success, answer.success ? QString() : textOf(answer.errors)};
    };
    // The row changes only once the server has accepted, so a refused reaction needs no undoing.
    std::function<void()> applied = [this, messageId, code] { toggleReaction(messageId, code); };
    co_await _askServer(FeedAction::react, messageId, std::move(ask), std::move(applied));
}

// Adds the agent's reaction or takes it back if it is there: with "a" set, another "a" leaves
// none, while "b" gives both. The result is what editRow returns.
bool InternalConversationFeed::toggleReaction(qint64 messageId, const QString& code) {
    const FeedUser me = user;
    return editRow(messageId, [&me, &code](core::ChatDetail& m) {
        auto entry = std::find_if(m.detailReacts.begin(), m.detailReacts.end(),
                                  [&me](const core::DetailReact& r) { return r.userId == me.id; });
        // The agent's first reaction to this message creates the entry that later ones reuse.
        if (entry == m.detailReacts.end()) {
            core::DetailReact mine;
            mine.userId = me.id;
            mine.reactSenderName = me.fullName;
            mine.reacts.push_back(code);
            m.detailReacts.push_back(std::move(mine));
            return;
        }
        // The entry keeps its place, even when it holds no reaction any more.
        auto it = std::find(entry->reacts.begin(), entry->reacts.end(), code);
        if (it != entry->reacts.end())
            entry->reacts.erase(it);
        else
            entry->reacts.push_back(code);
    });
}

QCoro::Task<> InternalConversationFeed::deleteMessage(qint64 messageId) {
    // The server does not know this row by its temporary id, so it is dropped locally without a
    // request.
    if (isPending(messageId)) {
        dismiss(messageId);
        co_return;
    }
    Ask ask = [](InternalChatRepository& repo, qint64 id) -> QCoro::Task<ServerAnswer> {
        // The reason is read only from a refusal that carries one; a null message gives empty
        // text.
        const LockUnlockChat answer = co_await repo.detailChatDelete(id);
        co_return ServerAnswer{answer.success, answer.success || answer.message.is_null()
                                                   ? QString()
                                                   : answer.messageText()};
    };
    std::function<void()> applied = [this, messageId] {
        // Has to be read before the removal, after which another row stands at the front.
        const bool newest = !messages().empty() && messages().front().id == messageId;
        removeRow(messageId);
        // A pinned message that is gone is no pin any more: the pins are read again, so
        // the pin bar never shows what was deleted.
        if (isPinned(messageId) && _pins && sessionAlive())
            _pins->add(GetPinListEvent{_conversationId});
        // The chat list's row showed it as the last message: its row is read again (the
        // list takes a read row only with a receiver for it; this screen needs none).
        if (newest && _chats && sessionAlive())
            _chats->add(
                RefreshInternalChatWithIdEvent{_conversationId, [](const core::ChatInfo&) {}});
    };
    co_await _askServer(FeedAction::deleteMessage, messageId, std::move(ask), std::move(applied));
}

// Reads the pin bloc's current state. While no list is loaded, or the loaded list is another
// chat's, the answer is false.
bool InternalConversationFeed::isPinned(qint64 messageId) const {
    const auto* loaded = _pins ? std::get_if<PinListLoaded>(&_pins->state()) : nullptr;
    if (!loaded || loaded->internalChatId != _conversationId) return false;
    return std::any_of(loaded->pinList.data.begin(), loaded->pinList.data.end(),
                       [messageId](const PinItem& p) { return p.id == messageId; });
}

// Decides by the pins loaded at this moment, so before they arrive it asks to add a pin.
void InternalConversationFeed::pinOrUnpin(qint64 messageId) {
    if (messageId < 0 || !_pins || !sessionAlive()) return;
    if (isPinned(messageId))
        _pins->add(RemovePinChatEvent{_conversationId, messageId});
    else
        _pins->add(AddPinChatEvent{_conversationId, messageId});
}

// Takes the chat id from the caller and checks only the feed and its session afterwards, so the
// outcome is reported even if another chat has been opened meanwhile.
QCoro::Task<> InternalConversationFeed::unpin(qint64 chatId, qint64 messageId) {
    if (!sessionAlive()) co_return;
    QPointer<ConversationFeedBase> self(this);
    const auto session = _session;
    InternalChatRepository* repo = _repository;
    bool ok = false;
    QString text;
    try {
        // The message id goes first here, the reverse of this method's own order.
        const UnPinModel answer = co_await repo->removePin(messageId, chatId);
        ok = answer.success;
    } catch (...) {
        // a failure of the request itself: the screen says it failed, in its own words
    }
    // A feed without a session counts as alive; one with an ended session drops the answer.
    if (!self || (session && !*session)) co_return;
    if (ok && _pins) _pins->add(GetPinListEvent{chatId});
    Q_EMIT actionAnswered(FeedAction::unpin, messageId, ok, text);
}

// Builds a list row from a live event, or returns nothing when the event cannot stand as a
// complete row.
std::optional<core::ChatDetail> InternalConversationFeed::rowOf(
    const core::InternalChatDetail& detail) const {
    // Goes through JSON, so the row is read by the same decoder that ChatDetail offers for server
    // data. A value that is no object or does not decode is given up.
    const boost::json::value encoded = foundation::json::encode(detail);
    if (!encoded.is_object()) return std::nullopt;
    core::ChatDetail m;
    try {
        m = core::ChatDetail::fromStringJson(encoded.get_object());
    } catch (...) {
        return std::nullopt;
    }
    // Pictures, files and videos come with their addresses only in a page.
    if (m.id < 0 || (m.type != core::MessageKind::text && m.type != core::MessageKind::notice))
        return std::nullopt;
    if (m.content.isEmpty()) return std::nullopt;
    // The sender's names and avatar come from the member list; the first matching id wins.
    for (const auto& member : _members) {
        if (member.id != m.senderId) continue;
        m.user.id = member.id;
        m.user.username = member.username;
        m.user.fullName = member.name;
        m.user.avatar = member.avatar;
        break;
    }
    // For a sender who is not among the members, the id and name carried by the message itself
    // stand in, without an avatar.
    if (m.user.id < 0) {
        m.user.id = m.senderId;
        m.user.fullName = m.senderName;
    }
    // A missing timestamp is worked out from the text form, read as local time. If that does not
    // parse either, the present moment is used.
    if (m.createdAtTimestamp <= 0) {
        const QDateTime at =
            QDateTime::fromString(m.createdAt, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        m.createdAtTimestamp =
            at.isValid() ? at.toSecsSinceEpoch() : QDateTime::currentSecsSinceEpoch();
    }
    return m;
}

// Lets in only events for the open chat during a living session.
void InternalConversationFeed::live(const core::InternalChatModel& event) {
    const auto& detail = event.data.data;
    if (!detail || detail->internal_chat_id != _conversationId) return;
    // The event names the agent it is meant for: with agent 7 signed in, one for 9 is dropped.
    // While the agent's id is still -1, this check is skipped.
    if (user.id >= 0 && event.userId != user.id) return;
    if (!sessionAlive()) return;
    // A row shown already keeps what the event does not carry (its quote, its
    // reactions); only its text follows.
    takeLive(rowOf(*detail), [](core::ChatDetail& shown, const core::ChatDetail& row) {
        shown.content = row.content;
    });
}

}  // namespace chatting
