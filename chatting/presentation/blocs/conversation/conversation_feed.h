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

#include "chatting/data/remote/clients/chat_rest.h"
#include "chatting/domain/repositories/internal_chat_repository.h"
#include "chatting/domain/repositories/social_chat_repository.h"
#include "chatting/presentation/widgets/temp_files.h"
#include "core/data/models/chat_detail.h"
#include "core/data/models/conversation_detail.h"
#include "core/data/models/message_kind.h"
#include "core/data/models/meta_list_response.h"
#include "foundation/async/guard.h"
#include "foundation/async/spawn.h"
#include "user_interface/presentation/localization/chatting_strings.h"

namespace chatting {

// The signed-in agent as the temporary rows show them.
struct FeedUser {
    qint64 id = -1;
    QString username;
    QString fullName;
};

// "0 bytes", "1.00 KB", "1024.00 MB": the size line of a file row.
QString formatFileSize(qint64 bytes);
// The short form of a failure for a toast: its text after the last ":".
QString failureText(const std::exception& e);
// What a picked file is by its extension (any case): sendingImage, sendingVideo,
// sendingFile, or none for anything else.
qint64 kindOfFile(const QString& path);

// One change of a feed's rows, so that a list can follow it without being reset.
struct RowEdit {
    enum Kind {
        reset,    // every row may have changed
        newest,   // `count` rows were put at the newest end (the first `count` of the list)
        older,    // `count` rows were put at the oldest end (the last `count`)
        updated,  // the row of message `id` is now the entry `index` of the list
        removed,  // the row of message `id` went
    };
    Kind kind = reset;
    int count = 0;
    qint64 id = 0;
    int index = -1;
};

// What an answer of the server was to (`ConversationFeedBase::actionAnswered`).
enum class FeedAction { react, deleteMessage, unpin, caseAction };

// The part of a conversation's message feed that does not depend on the kind of
// conversation: paging flags, the upload progress map and the signals the screens
// follow. Temporary ids come from one process-wide counter, so two rows never share one.
class ConversationFeedBase : public QObject {
    Q_OBJECT
  public:
    explicit ConversationFeedBase(QObject* parent = nullptr);

    qint64 conversationId() const { return _conversationId; }
    int page() const { return _page; }
    bool isLoading() const { return _isLoading; }
    bool isEmpty() const { return _isEmpty; }
    bool isError() const { return _isError; }
    bool hasReachedMax() const { return _hasReachedMax; }
    const QHash<QString, double>& uploadProgress() const { return _uploadProgress; }

    // A task that is already over (for callers that need one to hand back).
    static QCoro::Task<> done();

    // A new negative id, never handed out before in this process. -1 is what a row
    // without an id reads as: it is never handed out.
    static qint64 nextTemporaryId();

    // The session the feed works for: once it ends, answers are dropped and nothing is
    // sent or sent again (a sign-out never lets the next agent post these rows).
    void setSession(foundation::Ticket session) { _session = std::move(session); }
    bool sessionAlive() const { return !_session || bool(*_session); }
    // How long a text send may wait for its answer before its row shows as failed (the
    // shorter of kTextSendBound and the shared client's receive time-out unless set).
    static constexpr std::chrono::milliseconds kTextSendBound = std::chrono::seconds(15);
    std::chrono::milliseconds sendBound() const { return _sendBound; }
    void setSendBound(std::chrono::milliseconds bound) { _sendBound = bound; }
    // Whether `id` is a row of this feed still being sent or failed (a row the server
    // sent without an id is neither).
    bool isPending(qint64 id) const { return _pending.count(id) > 0; }

  Q_SIGNALS:
    // The rows changed as `edit` says; `changed` follows.
    void rowsEdited(const chatting::RowEdit& edit);
    // The messages or the paging flags changed.
    void changed();
    void progressChanged(const QString& path, double percent);
    // A failure the user must hear of.
    void toastRequested(const QString& text, bool longToast);
    // The server answered `action` on message `id`, well or not; `text` is what it said
    // of a refusal, empty when it said nothing or the request itself failed.
    void actionAnswered(chatting::FeedAction action, qint64 id, bool ok, const QString& text);
    // The conversation's own record changed (its header, its phones, its quota).
    void detailsChanged();
    // The conversation is no longer the agent's to show (it was taken over).
    void closeRequested();

  protected:
    void _setProgress(const QString& path, double percent);
    void _dropProgress(const QString& path);

    qint64 _conversationId = -1;
    int _page = 0;
    bool _isLoading = true;
    bool _isEmpty = false;
    bool _isError = false;
    bool _hasReachedMax = false;
    QHash<QString, double> _uploadProgress;
    std::optional<foundation::Ticket> _session;
    std::chrono::milliseconds _sendBound;
    std::unordered_set<qint64> _pending;
    // The conversation shown: a re-target makes every older answer stale.
    foundation::Generation _target;
    // The paging: a refresh (or a re-target) makes older pages stale; sends stay valid.
    foundation::Generation _pages;
};

// How the two kinds of conversation differ: what a temporary row holds and which
// requests of their repository carry pages and sends.
struct InternalFeedKind {
    using Message = core::ChatDetail;
    using Repository = InternalChatRepository;
    static constexpr bool toastsFailures = true;
    static qint64 conversationOf(const Message& m) { return m.internalChatId; }
    static Message temporary(qint64 conversationId, const FeedUser& user, qint64 type,
                             const QString& path, const QString& text);
    static bool serverFailed(const Message&) { return false; }

    static QCoro::Task<core::MetaListResponse<Message>> page(Repository& r, qint64 id,
                                                             qint64 page) {
        return r.getInternalChatDetail(id, page);
    }
    static QCoro::Task<Message> sendText(Repository& r, qint64 id, QString text,
                                         std::optional<qint64> replyTo) {
        return r.sendInternalMessage(id, std::move(text), replyTo);
    }
    static QCoro::Task<Message> sendImage(Repository& r, qint64 id, QString path,
                                          ProgressCallback progress) {
        return r.sendInternalImageMessage(std::move(path), id, std::move(progress));
    }
    static QCoro::Task<Message> sendFile(Repository& r, qint64 id, QString path,
                                         ProgressCallback progress) {
        return r.sendInternalFileMessage(std::move(path), id, std::move(progress));
    }
};

struct SocialFeedKind {
    using Message = core::ConversationDetail;
    using Repository = SocialChatRepository;
    static constexpr bool toastsFailures = false;
    static qint64 conversationOf(const Message& m) { return m.conversationId; }
    static Message temporary(qint64 conversationId, const FeedUser& user, qint64 type,
                             const QString& path, const QString& text);
    static bool serverFailed(const Message& m) {
        return m.id >= 0 && m.sendStatus.compare(QLatin1String("FAILED"), Qt::CaseInsensitive) == 0;
    }

    static QCoro::Task<core::MetaListResponse<Message>> page(Repository& r, qint64 id,
                                                             qint64 page) {
        return r.getConversationDetail(id, page);
    }
    static QCoro::Task<Message> sendText(Repository& r, qint64 id, QString text,
                                         std::optional<qint64> replyTo) {
        return r.sendSocialMessage(id, std::move(text), replyTo);
    }
    static QCoro::Task<Message> sendImage(Repository& r, qint64 id, QString path,
                                          ProgressCallback progress) {
        return r.sendSocialImageMessage(id, std::move(path), std::move(progress));
    }
    static QCoro::Task<Message> sendFile(Repository& r, qint64 id, QString path,
                                         ProgressCallback progress) {
        return r.sendSocialFileMessage(id, std::move(path), std::move(progress));
    }
};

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
    QCoro::Task<> sendText(QString text, std::optional<Message> replyTo) {
        text = text.trimmed();
        if (text.isEmpty() || !sessionAlive()) co_return;
        Message temp = Kind::temporary(_conversationId, user, core::MessageKind::text, {}, text);
        if (replyTo) {
            temp.quoted = *replyTo;
            temp.idQuotedReply = replyTo->id;
        }
        _pending.insert(temp.id);
        _messages.insert(_messages.begin(), temp);
        _rowsChanged(_newest(1));
        co_await _deliverText(temp);
    }

    // The composer's pictures with its text: the pictures show at once, the text goes
    // once (shown as newer than them), then the pictures one by one. A picture the
    // composer pasted is sent from a copy of this feed's own, kept until it is sent or
    // dismissed, so a failed row can always be sent again.
    QCoro::Task<> sendImages(QStringList files, QString text) {
        if (!sessionAlive()) co_return;
        QPointer<ConversationFeedBase> self(this);
        std::vector<Message> batch;
        for (int i = files.size() - 1; i >= 0; --i)
            batch.push_back(_temporaryMedia(core::MessageKind::sendingImage, _owned(files[i])));
        if (batch.empty()) co_return;
        _insertBatch(batch);
        if (!text.trimmed().isEmpty()) {
            co_await sendText(text, std::nullopt);
            if (!self) co_return;
        }
        for (const Message& m : batch) {
            co_await _upload(m);
            if (!self) co_return;
        }
    }

    // One file or video from the composer's buttons or a drop.
    QCoro::Task<> sendFile(QString path, bool isVideo) {
        if (!sessionAlive()) co_return;
        const qint64 type =
            isVideo ? core::MessageKind::sendingVideo : core::MessageKind::sendingFile;
        std::vector<Message> batch{_temporaryMedia(type, _owned(path))};
        _insertBatch(batch);
        co_await _upload(batch.front());
    }

    // Picked files of any kind: sorted by extension, shown at once, sent one by one in
    // the order shown (the last picked is the newest). Unknown kinds are skipped.
    QCoro::Task<> sendPicked(QStringList files) {
        if (!sessionAlive()) co_return;
        std::vector<Message> batch;
        for (int i = files.size() - 1; i >= 0; --i) {
            const qint64 type = kindOfFile(files[i]);
            if (type == core::MessageKind::none || !QFileInfo::exists(files[i])) continue;
            batch.push_back(_temporaryMedia(type, _owned(files[i])));
        }
        if (batch.empty()) co_return;
        QPointer<ConversationFeedBase> self(this);
        _insertBatch(batch);
        for (const Message& m : batch) {
            co_await _upload(m);
            if (!self) co_return;
        }
    }

    // Sends a failed row again. A row of this screen is sent again in place (it turns
    // back to sending and then into the stored message or a failed row again); a
    // stored message the server marked failed stays and is sent again as a new row of
    // its own kind. Nothing goes once the session that wrote it ended.
    QCoro::Task<> resend(qint64 id) {
        if (!sessionAlive()) co_return;
        Message* row = _find(id);
        if (!row) co_return;
        Message m = *row;
        if (Kind::serverFailed(m)) {
            co_await _resendStored(m);
            co_return;
        }
        if (!isPending(m.id) || !m.error) co_return;
        if (m.type == core::MessageKind::text) {
            m.error = false;
            m.loading = true;
            *row = m;
            _rowsChanged(_updated(m.id));
            co_await _deliverText(m);
            co_return;
        }
        const QString path = _localPath(m);
        if (path.isEmpty() || !QFileInfo::exists(path)) {
            // The feed's toasts read Vietnamese in every language.
            const auto& s = user_interface::ChattingStrings::vi();
            const QString& word = m.type == core::MessageKind::sendingImage   ? s.resendWordImage
                                  : m.type == core::MessageKind::sendingVideo ? s.resendWordVideo
                                                                              : s.resendWordFile;
            Q_EMIT toastRequested(s.resendMissingFile(word), false);
            co_return;
        }
        m.error = false;
        m.loading = true;
        *row = m;
        _rowsChanged(_updated(m.id));
        co_await _upload(m);
    }

    // Takes a failed row of this screen off the list (the user gave it up).
    void dismiss(qint64 id) {
        if (!isPending(id)) return;
        auto* row = _find(id);
        if (!row) return;
        _release(row->href);
        _pending.erase(id);
        _attempts.erase(id);
        std::erase_if(_messages, [id](const Message& m) { return m.id == id; });
        _rowsChanged(_removed(id));
    }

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
    static QString _owned(const QString& path) {
        if (!ChatTempFiles::owns(path)) return path;
        const QString copy = ChatTempFiles::copy(path, QString::fromUtf8("sending_"));
        return copy.isEmpty() ? path : copy;
    }
    static void _release(const QString& path) {
        if (!path.isEmpty() && ChatTempFiles::owns(path)) ChatTempFiles::release(path);
    }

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

    Message _temporaryMedia(qint64 type, const QString& path) {
        const QFileInfo info(path);
        return Kind::temporary(_conversationId, user, type, path, info.fileName());
    }

    void _insertBatch(const std::vector<Message>& batch) {
        for (const Message& m : batch) {
            _setProgress(m.href, 0);
            _pending.insert(m.id);
        }
        _messages.insert(_messages.begin(), batch.begin(), batch.end());
        _rowsChanged(_newest(int(batch.size())));
    }

    // Puts the stored message in the place of the temporary row `tempId`; when the stored
    // message already arrived live, the temporary row just goes.
    void _settle(qint64 tempId, const Message& stored) {
        _pending.erase(tempId);
        const bool shown = stored.id >= 0 && _find(stored.id) != nullptr;
        if (shown) {
            if (!_find(tempId)) return;
            std::erase_if(_messages, [tempId](const Message& m) { return m.id == tempId; });
            _rowsChanged(_removed(tempId));
        } else if (auto* row = _find(tempId)) {
            *row = stored;
            _rowsChanged(_updated(tempId, stored.id));
        }
    }

    void _fail(qint64 tempId) {
        auto* row = _find(tempId);
        if (!row) return;
        row->loading = false;
        row->error = true;
        _rowsChanged(_updated(tempId));
    }

    // The row of a send that passed its bound shows failed (with its resend) while the
    // request may still be answered.
    void _watchBound(qint64 tempId, const foundation::Ticket& target) {
        if (_sendBound.count() <= 0) return;
        QPointer<ConversationFeedBase> self(this);
        QTimer::singleShot(_sendBound, this, [this, self, tempId, target] {
            if (!self || !target) return;
            auto* row = _find(tempId);
            if (!row || !row->loading) return;
            _timedOut.insert(tempId);
            _fail(tempId);
            if (Kind::toastsFailures)
                Q_EMIT toastRequested(
                    user_interface::ChattingStrings::vi().sendMessageFailedPrefix +
                        user_interface::ChattingStrings::vi().serverTimedOut,
                    true);
        });
    }
    // Whether the answer of a send still belongs to its row: not when the row was given
    // up or sent again since it timed out.
    bool _answerFits(qint64 tempId, std::uint64_t attempt) const {
        auto it = _attempts.find(tempId);
        return it != _attempts.end() && it->second == attempt;
    }
    std::uint64_t _nextAttempt(qint64 tempId) {
        _timedOut.erase(tempId);
        return _attempts[tempId] = ++_attemptCounter;
    }

    QCoro::Task<> _deliverText(Message temp) {
        // A batch that outlived a re-target sends nothing into the new conversation.
        if (Kind::conversationOf(temp) != _conversationId) co_return;
        QPointer<ConversationFeedBase> self(this);
        const auto target = _target.current(this);
        const auto session = _session;
        const std::uint64_t attempt = _nextAttempt(temp.id);
        const std::optional<qint64> reply =
            temp.idQuotedReply >= 0 ? std::optional<qint64>(temp.idQuotedReply) : std::nullopt;
        _watchBound(temp.id, target);
        std::optional<Message> stored;
        QString error;
        try {
            stored = co_await Kind::sendText(*_repository, _conversationId, temp.content, reply);
        } catch (const std::exception& e) {
            error = failureText(e);
        } catch (...) {
            error = QString::fromUtf8("?");
        }
        if (!_alive(self, target, session) || !_answerFits(temp.id, attempt)) co_return;
        const bool timedOut = _timedOut.erase(temp.id) > 0;
        _attempts.erase(temp.id);
        if (stored) {
            _settle(temp.id, *stored);
            if (onSent) onSent(*stored);
            if (onTextSent) onTextSent();
        } else if (!timedOut) {
            _fail(temp.id);
            if (Kind::toastsFailures)
                Q_EMIT toastRequested(
                    user_interface::ChattingStrings::vi().sendMessageFailedPrefix + error, true);
        }
    }

    QCoro::Task<> _upload(Message temp) {
        if (Kind::conversationOf(temp) != _conversationId) co_return;
        QPointer<ConversationFeedBase> self(this);
        const auto target = _target.current(this);
        const auto session = _session;
        const QString path = temp.href;
        const bool image = temp.type == core::MessageKind::sendingImage;
        const std::uint64_t attempt = _nextAttempt(temp.id);
        _setProgress(path, 0);
        std::optional<Message> stored;
        QString error;
        if (!QFileInfo::exists(path)) {
            error = user_interface::ChattingStrings::vi().fileMissing(QFileInfo(path).fileName());
        } else {
            ProgressCallback progress = [self, path](double percent) {
                if (auto* base = self.data())
                    static_cast<ConversationFeed*>(base)->_setProgress(path, percent);
            };
            try {
                if (image)
                    stored =
                        co_await Kind::sendImage(*_repository, _conversationId, path, progress);
                else
                    stored = co_await Kind::sendFile(*_repository, _conversationId, path, progress);
            } catch (const std::exception& e) {
                error = failureText(e);
            } catch (...) {
                error = QString::fromUtf8("?");
            }
        }
        if (!self) co_return;
        _dropProgress(path);
        if (!_alive(self, target, session) || !_answerFits(temp.id, attempt)) co_return;
        _attempts.erase(temp.id);
        if (stored) {
            _release(path);
            _settle(temp.id, *stored);
            if (onSent) onSent(*stored);
        } else {
            _fail(temp.id);
            if (Kind::toastsFailures)
                Q_EMIT toastRequested(
                    (image ? user_interface::ChattingStrings::vi().sendImageFailedPrefix
                           : user_interface::ChattingStrings::vi().sendFileFailedPrefix) +
                        error,
                    true);
        }
    }

    // A stored message the server could not deliver: a text goes again as text; a
    // picture, file or video goes again as media from the file it came from, when that
    // file is still on this machine.
    QCoro::Task<> _resendStored(Message m) {
        if (m.type == core::MessageKind::text || m.type == core::MessageKind::notice ||
            m.type == core::MessageKind::none) {
            co_await sendText(m.content, std::nullopt);
            co_return;
        }
        const QString path = QUrl(m.href).isLocalFile() ? QUrl(m.href).toLocalFile() : m.href;
        if (path.isEmpty() || !QFileInfo(path).isAbsolute() || !QFileInfo::exists(path)) {
            Q_EMIT toastRequested(user_interface::ChattingStrings::vi().resendFileGone, false);
            co_return;
        }
        if (m.type == core::MessageKind::image) {
            QStringList files;
            files << path;
            co_await sendImages(files, QString());
        } else
            co_await sendFile(path, m.type == core::MessageKind::video);
    }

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
