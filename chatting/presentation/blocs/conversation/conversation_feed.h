#pragma once

#include <QCoroTask>
#include <QFileInfo>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "chatting/presentation/blocs/conversation/conversation_feed_base.h"
#include "chatting/presentation/blocs/conversation/conversation_feed_kinds.h"
#include "chatting/presentation/widgets/temp_files.h"
#include "core/data/models/chat_detail.h"
#include "core/data/models/conversation_detail.h"
#include "core/data/models/message_kind.h"
#include "core/data/models/meta_list_response.h"
#include "foundation/async/guard.h"
#include "foundation/async/spawn.h"
#include "user_interface/presentation/localization/chatting_strings.h"

namespace chatting {

// One open conversation's messages, newest first, and everything that changes them:
// pages from the backend (first page, older pages), live messages, and optimistic
// sends with their progress, failure and resend. The screens of both kinds of
// conversation draw it and feed it their user's actions; it alone talks to the
// repository.
//
// Every answer carries the target it was asked for: one that arrives after a re-target,
// a refresh or the end of the session is dropped, never merged. Rows hold each id once.
// A page that cannot be read (no `data`) is a failed load: the rows stay.
template <class Kind>
class ConversationFeed : public ConversationFeedBase {
  public:
    using Message = typename Kind::Message;
    using Repository = typename Kind::Repository;
    using Page = core::MetaListResponse<Message>;

    explicit ConversationFeed(Repository& repository, QObject* parent = nullptr)
        : ConversationFeedBase(parent), _repository(&repository) {}

    // Called after every change of the rows (the screens keep their caches with it).
    std::function<void(qint64 conversationId, const std::deque<Message>&)> onRowsChanged;
    // A message the backend stored for a send of this screen.
    std::function<void(const Message&)> onSent;
    // The same, for a text (sent or sent again): the message it answered, if any, is done.
    std::function<void()> onTextSent;
    FeedUser user;

    Repository& repository() const { return *_repository; }
    // Newest first. A deque: the newest end is where sends and live messages go.
    const std::deque<Message>& messages() const { return _messages; }
    const Message* message(qint64 id) const {
        auto it = std::find_if(_messages.begin(), _messages.end(),
                               [id](const Message& m) { return m.id == id; });
        return it == _messages.end() ? nullptr : &*it;
    }

    // Points the feed at a conversation. `cached` is shown at once; when `cacheIsCurrent`
    // (its newest message is the conversation's last one) nothing is asked, else the
    // first page is asked and replaces it.
    QCoro::Task<> open(qint64 conversationId, std::vector<Message> cached, bool cacheIsCurrent) {
        _target.invalidate();
        _pages.invalidate();
        _conversationId = conversationId;
        _pending.clear();
        _messages.clear();
        for (Message& m : cached) {
            // A row an earlier screen was sending shows failed, to be sent again; a row
            // without an id that was never sent from here is just a row.
            if (m.id < -1 && (m.loading || m.error)) {
                m.loading = false;
                m.error = true;
                _pending.insert(m.id);
            }
            _messages.push_back(std::move(m));
        }
        _page = 0;
        _hasReachedMax = false;
        _isEmpty = false;
        _isError = false;
        if (cacheIsCurrent && !_messages.empty()) {
            _isLoading = false;
            _rowsChanged({});
            co_return;
        }
        _isLoading = true;
        _rowsChanged({});
        co_await _load(true);
    }

    // The first page again (the retry of a failed first page).
    QCoro::Task<> refresh() { co_await _load(true); }
    // The next older page, unless one is under way or the last was reached.
    QCoro::Task<> loadMore() {
        if (_isLoading || _hasReachedMax) co_return;
        co_await _load(false);
    }
    // The first page merged into what is shown: new messages go to the newest end,
    // shown ones are updated in place; older pages and the reading position stay.
    QCoro::Task<> catchUp() {
        QPointer<ConversationFeedBase> self(this);
        const auto conversation = _target.current(this);
        const auto session = _session;
        const qint64 conversationId = _conversationId;
        std::optional<Page> answer;
        try {
            answer = co_await Kind::page(*_repository, conversationId, 1);
        } catch (...) {
        }
        if (!_alive(self, conversation, session) || !answer || !answer->data) co_return;
        mergeNewest(std::move(*answer->data));
    }

    // A message that arrived live (broker or push). Others' conversations are ignored;
    // a message already shown is updated in place, never added twice.
    bool insertLive(const Message& m) {
        if (Kind::conversationOf(m) != _conversationId || m.id < 0) return false;
        if (auto* shown = _find(m.id)) {
            if (*shown == m) return false;
            *shown = m;
            _rowsChanged(_updated(m.id));
        } else {
            _messages.insert(_messages.begin(), m);
            _rowsChanged(_newest(1));
        }
        return true;
    }

    // What a live event of this conversation brought: the row it made, or none when it
    // could not make one (then the newest page is merged). A row shown already takes
    // only what `follow(shown, row)` copies from the event's; a new one goes to the
    // newest end.
    template <class Follow>
    void takeLive(std::optional<Message> row, Follow follow) {
        if (!row) {
            foundation::spawn(catchUp());
            return;
        }
        if (const auto* shown = message(row->id)) {
            Message followed = *shown;
            follow(followed, *row);
            if (followed == *shown) return;
            editRow(row->id, [&followed](Message& m) { m = std::move(followed); });
            return;
        }
        insertLive(*row);
    }

    // The newest page's rows (newest first) joined with what is shown: rows shown are
    // updated where they changed; rows newer than every shown one go to the newest end
    // in their order. Nothing is reordered or dropped.
    void mergeNewest(std::vector<Message> rows) {
        // Where each shown id is: a large page is merged in one pass, not one search
        // of the rows per message.
        std::unordered_map<qint64, size_t> at;
        at.reserve(_messages.size());
        for (size_t i = 0; i < _messages.size(); ++i) at.emplace(_messages[i].id, i);
        std::vector<Message> fresh;
        bool reachedShown = false;
        for (Message& m : rows) {
            if (m.id < 0 || Kind::conversationOf(m) != _conversationId) continue;
            const auto found = at.find(m.id);
            if (found != at.end()) {
                Message* shown = &_messages[found->second];
                reachedShown = true;
                if (!(*shown == m)) {
                    *shown = std::move(m);
                    _rowsChanged(_updated(shown->id));
                }
            } else if (!reachedShown) {
                fresh.push_back(std::move(m));
            }
        }
        if (fresh.empty()) return;
        const int count = int(fresh.size());
        _messages.insert(_messages.begin(), std::make_move_iterator(fresh.begin()),
                         std::make_move_iterator(fresh.end()));
        _isEmpty = false;
        _rowsChanged(_newest(count));
    }

    // Changes one row in place; false when it is not shown.
    template <class Fn>
    bool editRow(qint64 id, Fn&& change) {
        auto* m = _find(id);
        if (!m) return false;
        change(*m);
        _rowsChanged(_updated(id));
        return true;
    }

    // Takes a row off the list (the server deleted it).
    bool removeRow(qint64 id) {
        if (!_find(id)) return false;
        std::erase_if(_messages, [id](const Message& m) { return m.id == id; });
        _rowsChanged(_removed(id));
        return true;
    }

    // Changes one row locally (an edit kept on this screen only).
    bool replaceContent(qint64 id, const QString& content) {
        return editRow(id, [&content](Message& m) { m.content = content; });
    }

    // Sends a text as a temporary row at the newest end, then puts the stored message in
    // its place, or marks it failed.
    QCoro::Task<> sendText(QString text, std::optional<Message> replyTo);

    // The composer's pictures with its text: the pictures show at once, the text goes
    // once (shown as newer than them), then the pictures one by one. A picture the
    // composer pasted is sent from a copy of this feed's own, kept until it is sent or
    // dismissed, so a failed row can always be sent again.
    QCoro::Task<> sendImages(QStringList files, QString text);

    // One file or video from the composer's buttons or a drop.
    QCoro::Task<> sendFile(QString path, bool isVideo);

    // Picked files of any kind: sorted by extension, shown at once, sent one by one in
    // the order shown (the last picked is the newest). Unknown kinds are skipped.
    QCoro::Task<> sendPicked(QStringList files);

    // Sends a failed row again. A row of this screen is sent again in place (it turns
    // back to sending and then into the stored message or a failed row again); a
    // stored message the server marked failed stays and is sent again as a new row of
    // its own kind. Nothing goes once the session that wrote it ended.
    QCoro::Task<> resend(qint64 id);

    // Takes a failed row of this screen off the list (the user gave it up).
    void dismiss(qint64 id);

    // A line of this screen only (a notice after a change of the group), at the newest
    // end under a temporary id of its own.
    void insertLocal(Message m) {
        m.id = nextTemporaryId();
        _messages.insert(_messages.begin(), std::move(m));
        _rowsChanged(_newest(1));
    }

  protected:
    // Static on purpose: after an await the feed may be gone, so nothing of it is read
    // until `self` says it lives.
    static bool _alive(const QPointer<ConversationFeedBase>& self, const foundation::Ticket& target,
                       const std::optional<foundation::Ticket>& session) {
        return self && target && (!session || bool(*session));
    }

    Message* _find(qint64 id) {
        auto it = std::find_if(_messages.begin(), _messages.end(),
                               [id](const Message& m) { return m.id == id; });
        return it == _messages.end() ? nullptr : &*it;
    }

    Repository* _repository;

  private:
    // A file of the composer's temporary folder is copied, so the composer may let its own go.
    static QString _owned(const QString& path);
    static void _release(const QString& path);

    static QString _localPath(const Message& m) { return m.href.isEmpty() ? m.content : m.href; }

    void _rowsChanged(const RowEdit& edit) {
        Q_EMIT rowsEdited(edit);
        if (onRowsChanged) onRowsChanged(_conversationId, _messages);
        Q_EMIT changed();
    }
    static RowEdit _newest(int count) { return {RowEdit::newest, count, 0, -1}; }
    static RowEdit _older(int count) { return {RowEdit::older, count, 0, -1}; }
    static RowEdit _removed(qint64 id) { return {RowEdit::removed, 0, id, -1}; }
    // The row of `id`, now at the entry of `newId` (the same unless a send settled).
    RowEdit _updated(qint64 id, std::optional<qint64> newId = std::nullopt) const {
        const qint64 now = newId.value_or(id);
        int index = -1;
        for (size_t i = 0; i < _messages.size(); ++i)
            if (_messages[i].id == now) {
                index = int(i);
                break;
            }
        return {RowEdit::updated, 0, id, index};
    }

    Message _temporaryMedia(qint64 type, const QString& path);

    void _insertBatch(const std::vector<Message>& batch);

    // Puts the stored message in the place of the temporary row `tempId`; when the stored
    // message already arrived live, the temporary row just goes.
    void _settle(qint64 tempId, const Message& stored);

    void _fail(qint64 tempId);

    // The row of a send that passed its bound shows failed (with its resend) while the
    // request may still be answered.
    void _watchBound(qint64 tempId, const foundation::Ticket& target);
    // Whether the answer of a send still belongs to its row: not when the row was given
    // up or sent again since it timed out.
    bool _answerFits(qint64 tempId, std::uint64_t attempt) const;
    std::uint64_t _nextAttempt(qint64 tempId);

    QCoro::Task<> _deliverText(Message temp);

    QCoro::Task<> _upload(Message temp);

    // A stored message the server could not deliver: a text goes again as text; a
    // picture, file or video goes again as media from the file it came from, when that
    // file is still on this machine.
    QCoro::Task<> _resendStored(Message m);

    QCoro::Task<> _load(bool refresh) {
        QPointer<ConversationFeedBase> self(this);
        if (refresh) _pages.invalidate();
        const auto target = _pages.current(this);
        const auto conversation = _target.current(this);
        const auto session = _session;
        const qint64 conversationId = _conversationId;
        const int asked = refresh ? 1 : _page + 1;
        _isLoading = true;
        _isEmpty = false;
        _isError = false;
        Q_EMIT changed();
        std::optional<Page> answer;
        try {
            answer = co_await Kind::page(*_repository, conversationId, asked);
        } catch (...) {
        }
        if (!_alive(self, target, session) || !conversation) co_return;
        _isLoading = false;
        // A page without `data` tells nothing of the conversation: it failed.
        if (!answer || !answer->data) {
            _isError = true;
            Q_EMIT changed();
            co_return;
        }
        const bool empty = answer->data->empty();
        if (refresh) {
            // The first page replaces what was shown, except rows still being sent.
            std::deque<Message> kept;
            for (const Message& m : _messages)
                if (isPending(m.id)) kept.push_back(m);
            _messages = std::move(kept);
            _page = 0;
            _hasReachedMax = false;
        }
        if (empty) {
            // An empty first page is an empty conversation; an empty older page ends it.
            if (refresh) {
                _isEmpty = true;
                _rowsChanged({});
            } else {
                _hasReachedMax = true;
                Q_EMIT changed();
            }
            co_return;
        }
        std::unordered_set<qint64> shown;
        for (const Message& m : _messages) shown.insert(m.id);
        const size_t before = _messages.size();
        for (Message& m : *answer->data)
            if (m.id < 0 || shown.insert(m.id).second) _messages.push_back(std::move(m));
        _page = asked;
        _hasReachedMax = answer->meta && qint64(_page) >= answer->meta->totalPage;
        _rowsChanged(refresh ? RowEdit{} : _older(int(_messages.size() - before)));
    }

    std::deque<Message> _messages;
    // The running attempt of each send, so that a late answer of an earlier attempt
    // never settles a row sent again meanwhile; the sends that passed their bound.
    std::unordered_map<qint64, std::uint64_t> _attempts;
    std::unordered_set<qint64> _timedOut;
    std::uint64_t _attemptCounter = 0;
};

}  // namespace chatting

// The sends: temporary rows, their uploads, failures and resends.
#include "chatting/presentation/blocs/conversation/conversation_feed_sends.h"
