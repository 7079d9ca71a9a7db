#pragma once

#include <QCoroTask>
#include <QFileInfo>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

#include "chatting/data/remote/clients/chat_rest.h"
#include "chatting/presentation/widgets/temp_files.h"
#include "core/data/models/chat_detail.h"
#include "core/data/models/conversation_detail.h"
#include "core/data/models/message_kind.h"
#include "core/data/models/meta_list_response.h"
#include "foundation/async/guard.h"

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

// The part of a conversation's message feed that does not depend on the kind of
// conversation: paging flags, the upload progress map and the signals the screens
// follow. Temporary ids come from one process-wide counter, so two rows never share one.
class ConversationFeedBase : public QObject {
    Q_OBJECT
  public:
    explicit ConversationFeedBase(QObject* parent = nullptr) : QObject(parent) {}

    qint64 conversationId() const { return _conversationId; }
    int page() const { return _page; }
    bool isLoading() const { return _isLoading; }
    bool isEmpty() const { return _isEmpty; }
    bool isError() const { return _isError; }
    bool hasReachedMax() const { return _hasReachedMax; }
    const QHash<QString, double>& uploadProgress() const { return _uploadProgress; }

    // A new negative id, never handed out before in this process.
    static qint64 nextTemporaryId();

  Q_SIGNALS:
    // The rows changed as `edit` says; `changed` follows.
    void rowsEdited(const chatting::RowEdit& edit);
    // The messages or the paging flags changed.
    void changed();
    void progressChanged(const QString& path, double percent);
    // A failure the user must hear of.
    void toastRequested(const QString& text, bool longToast);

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
    // The conversation shown: a re-target makes every older answer stale.
    foundation::Generation _target;
    // The paging: a refresh (or a re-target) makes older pages stale; sends stay valid.
    foundation::Generation _pages;
};

// How the two kinds of conversation differ in what a temporary row holds.
struct InternalFeedKind {
    using Message = core::ChatDetail;
    static constexpr bool toastsFailures = true;
    static qint64 conversationOf(const Message& m) { return m.internalChatId; }
    static Message temporary(qint64 conversationId, const FeedUser& user, qint64 type,
                             const QString& path, const QString& text);
    static bool serverFailed(const Message&) { return false; }
};

struct SocialFeedKind {
    using Message = core::ConversationDetail;
    static constexpr bool toastsFailures = false;
    static qint64 conversationOf(const Message& m) { return m.conversationId; }
    static Message temporary(qint64 conversationId, const FeedUser& user, qint64 type,
                             const QString& path, const QString& text);
    static bool serverFailed(const Message& m) {
        return m.id >= 0 && m.sendStatus.compare(QLatin1String("FAILED"), Qt::CaseInsensitive) == 0;
    }
};

// One open conversation's messages, newest first, and everything that changes them:
// pages from the backend (first page, older pages), live messages, and optimistic
// sends with their progress, failure and resend. The screens of both kinds of
// conversation draw it and feed it their user's actions.
//
// Every answer carries the target it was asked for: one that arrives after a re-target,
// a refresh or the end of the session is dropped, never merged. Rows hold each id once.
template <class Kind>
class ConversationFeed : public ConversationFeedBase {
  public:
    using Message = typename Kind::Message;
    using Page = core::MetaListResponse<Message>;

    struct Backend {
        std::function<QCoro::Task<Page>(qint64 conversationId, qint64 page)> page;
        std::function<QCoro::Task<Message>(qint64 conversationId, QString text,
                                           std::optional<qint64> replyTo)>
            sendText;
        std::function<QCoro::Task<Message>(qint64 conversationId, QString path,
                                           ProgressCallback progress)>
            sendImage;
        std::function<QCoro::Task<Message>(qint64 conversationId, QString path,
                                           ProgressCallback progress)>
            sendFile;
        // The session of the list holder above the screen: false once signed out.
        std::function<bool()> sessionAlive;
    };

    explicit ConversationFeed(Backend backend, QObject* parent = nullptr)
        : ConversationFeedBase(parent), _backend(std::move(backend)) {}

    // Called after every change of the rows (the screens keep their caches with it).
    std::function<void(qint64 conversationId, const std::deque<Message>&)> onRowsChanged;
    // A message the backend stored for a send of this screen.
    std::function<void(const Message&)> onSent;
    FeedUser user;

    // Newest first. A deque: the newest end is where sends and live messages go.
    const std::deque<Message>& messages() const { return _messages; }

    // Points the feed at a conversation. `cached` is shown at once; when `cacheIsCurrent`
    // (its newest message is the conversation's last one) nothing is asked, else the
    // first page is asked and replaces it.
    QCoro::Task<> open(qint64 conversationId, std::vector<Message> cached, bool cacheIsCurrent) {
        _target.invalidate();
        _pages.invalidate();
        _conversationId = conversationId;
        _messages.assign(std::make_move_iterator(cached.begin()),
                         std::make_move_iterator(cached.end()));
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

    // The first page again (a live reload or the retry of a failed first page).
    QCoro::Task<> refresh() { co_await _load(true); }
    // The next older page, unless one is under way or the last was reached.
    QCoro::Task<> loadMore() {
        if (_isLoading || _hasReachedMax) co_return;
        co_await _load(false);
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

    // Changes one row locally (an edit kept on this screen only).
    bool replaceContent(qint64 id, const QString& content) {
        auto* m = _find(id);
        if (!m) return false;
        m->content = content;
        _rowsChanged(_updated(id));
        return true;
    }

    // Sends a text as a temporary row at the newest end, then puts the stored message in
    // its place, or marks it failed.
    QCoro::Task<> sendText(QString text, std::optional<Message> replyTo) {
        text = text.trimmed();
        if (text.isEmpty()) co_return;
        Message temp = Kind::temporary(_conversationId, user, core::MessageKind::text, {}, text);
        if (replyTo) {
            temp.quoted = *replyTo;
            temp.idQuotedReply = replyTo->id;
        }
        _messages.insert(_messages.begin(), temp);
        _rowsChanged(_newest(1));
        co_await _deliverText(temp);
    }

    // The composer's pictures with its text: the pictures show at once, the text goes
    // once (shown as newer than them), then the pictures one by one. A picture the
    // composer pasted is sent from a copy of this feed's own, kept until it is sent or
    // dismissed, so a failed row can always be sent again.
    QCoro::Task<> sendImages(QStringList files, QString text) {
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
        const qint64 type =
            isVideo ? core::MessageKind::sendingVideo : core::MessageKind::sendingFile;
        std::vector<Message> batch{_temporaryMedia(type, _owned(path))};
        _insertBatch(batch);
        co_await _upload(batch.front());
    }

    // Picked files of any kind: sorted by extension, shown at once, sent one by one in
    // the order shown (the last picked is the newest). Unknown kinds are skipped.
    QCoro::Task<> sendPicked(QStringList files) {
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
    // its own kind.
    QCoro::Task<> resend(qint64 id) {
        Message* row = _find(id);
        if (!row) co_return;
        Message m = *row;
        if (Kind::serverFailed(m)) {
            co_await _resendStored(m);
            co_return;
        }
        if (m.id >= 0 || !m.error) co_return;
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
            const char* word = m.type == core::MessageKind::sendingImage   ? "ảnh"
                               : m.type == core::MessageKind::sendingVideo ? "video"
                                                                           : "file";
            Q_EMIT toastRequested(QString::fromUtf8("Không thể gửi lại %1: File không tồn tại")
                                      .arg(QString::fromUtf8(word)),
                                  false);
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
        if (id >= 0) return;
        auto* row = _find(id);
        if (!row) return;
        _release(row->href);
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

  private:
    Message* _find(qint64 id) {
        auto it = std::find_if(_messages.begin(), _messages.end(),
                               [id](const Message& m) { return m.id == id; });
        return it == _messages.end() ? nullptr : &*it;
    }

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

    // Static on purpose: after an await the feed may be gone, so nothing of it is read
    // until `self` says it lives.
    static bool _alive(const QPointer<ConversationFeedBase>& self, const foundation::Ticket& target,
                       const std::function<bool()>& session) {
        return self && target && (!session || session());
    }

    Message _temporaryMedia(qint64 type, const QString& path) {
        const QFileInfo info(path);
        return Kind::temporary(_conversationId, user, type, path, info.fileName());
    }

    void _insertBatch(const std::vector<Message>& batch) {
        for (const Message& m : batch) _setProgress(m.href, 0);
        _messages.insert(_messages.begin(), batch.begin(), batch.end());
        _rowsChanged(_newest(int(batch.size())));
    }

    // Puts the stored message in the place of the temporary row `tempId`; when the stored
    // message already arrived live, the temporary row just goes.
    void _settle(qint64 tempId, const Message& stored) {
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

    QCoro::Task<> _deliverText(Message temp) {
        // A batch that outlived a re-target sends nothing into the new conversation.
        if (Kind::conversationOf(temp) != _conversationId) co_return;
        QPointer<ConversationFeedBase> self(this);
        const auto target = _target.current(this);
        const std::function<bool()> session = _backend.sessionAlive;
        const std::optional<qint64> reply =
            temp.idQuotedReply >= 0 ? std::optional<qint64>(temp.idQuotedReply) : std::nullopt;
        std::optional<Message> stored;
        QString error;
        try {
            stored = co_await _backend.sendText(_conversationId, temp.content, reply);
        } catch (const std::exception& e) {
            error = failureText(e);
        } catch (...) {
            error = QString::fromUtf8("?");
        }
        if (!_alive(self, target, session)) co_return;
        if (stored) {
            _settle(temp.id, *stored);
            if (onSent) onSent(*stored);
        } else {
            _fail(temp.id);
            if (Kind::toastsFailures)
                Q_EMIT toastRequested(QString::fromUtf8("Lỗi gửi tin nhắn: ") + error, true);
        }
    }

    QCoro::Task<> _upload(Message temp) {
        if (Kind::conversationOf(temp) != _conversationId) co_return;
        QPointer<ConversationFeedBase> self(this);
        const auto target = _target.current(this);
        const std::function<bool()> session = _backend.sessionAlive;
        const QString path = temp.href;
        const bool image = temp.type == core::MessageKind::sendingImage;
        _setProgress(path, 0);
        std::optional<Message> stored;
        QString error;
        if (!QFileInfo::exists(path)) {
            error = QString::fromUtf8("Tệp %1 không tồn tại").arg(QFileInfo(path).fileName());
        } else {
            ProgressCallback progress = [self, path](double percent) {
                if (auto* base = self.data())
                    static_cast<ConversationFeed*>(base)->_setProgress(path, percent);
            };
            try {
                if (image)
                    stored = co_await _backend.sendImage(_conversationId, path, progress);
                else
                    stored = co_await _backend.sendFile(_conversationId, path, progress);
            } catch (const std::exception& e) {
                error = failureText(e);
            } catch (...) {
                error = QString::fromUtf8("?");
            }
        }
        if (!self) co_return;
        _dropProgress(path);
        if (!_alive(self, target, session)) co_return;
        if (stored) {
            _release(path);
            _settle(temp.id, *stored);
            if (onSent) onSent(*stored);
        } else {
            _fail(temp.id);
            if (Kind::toastsFailures)
                Q_EMIT toastRequested((image ? QString::fromUtf8("Lỗi gửi ảnh: ")
                                             : QString::fromUtf8("Lỗi gửi tệp: ")) +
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
            Q_EMIT toastRequested(
                QString::fromUtf8("Không thể gửi lại: tệp không còn trên máy này"), false);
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
        const std::function<bool()> session = _backend.sessionAlive;
        const qint64 conversationId = _conversationId;
        const int asked = refresh ? 1 : _page + 1;
        _isLoading = true;
        _isEmpty = false;
        _isError = false;
        Q_EMIT changed();
        std::optional<Page> answer;
        try {
            answer = co_await _backend.page(conversationId, asked);
        } catch (...) {
        }
        if (!_alive(self, target, session) || !conversation) co_return;
        _isLoading = false;
        if (!answer) {
            _isError = true;
            Q_EMIT changed();
            co_return;
        }
        const bool empty = !answer->data || answer->data->empty();
        if (refresh) {
            // The first page replaces what was shown, except rows still being sent.
            std::deque<Message> kept;
            for (const Message& m : _messages)
                if (m.id < 0) kept.push_back(m);
            _messages = std::move(kept);
            _page = 0;
            _hasReachedMax = false;
        }
        if (empty) {
            _isEmpty = true;
            if (refresh)
                _rowsChanged({});
            else
                Q_EMIT changed();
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

    Backend _backend;
    std::deque<Message> _messages;
};

using InternalConversationFeed = ConversationFeed<InternalFeedKind>;
using SocialConversationFeed = ConversationFeed<SocialFeedKind>;

}  // namespace chatting
