/*
 * Puts a temporary row into the list at once, sends its content, then turns the row into the
 * stored message or marks it failed. The public senders build rows and insert them, and
 * _deliverText or _upload carries each one to the repository. Both take a fresh attempt number and
 * copies of the target and session before awaiting, and drop an answer that no longer fits them.
 * _pending, _attempts and _timedOut are keyed by temporary id and tie a row to its running
 * request. A failed row stays pending, which is what lets resend and dismiss act on it.
 */
#pragma once

// The sending half of ConversationFeed (included by conversation_feed.h): temporary rows
// at the newest end, their uploads and bounds, and what a failure or a resend does.

#include "chatting/presentation/blocs/conversation/conversation_feed.h"

namespace chatting {

template <class Kind>
QCoro::Task<> ConversationFeed<Kind>::sendText(QString text, std::optional<Message> replyTo) {
    text = text.trimmed();
    // Text of blanks alone trims to nothing and leaves no row behind.
    if (text.isEmpty() || !sessionAlive()) co_return;
    Message temp = Kind::temporary(_conversationId, user, core::MessageKind::text, {}, text);
    if (replyTo) {
        temp.quoted = *replyTo;
        temp.idQuotedReply = replyTo->id;
    }
    // Marked pending before the change is announced, so a listener that asks isPending gets the
    // right answer.
    _pending.insert(temp.id);
    _messages.insert(_messages.begin(), temp);
    _rowsChanged(_newest(1));
    co_await _deliverText(temp);
}

template <class Kind>
QCoro::Task<> ConversationFeed<Kind>::sendImages(QStringList files, QString text) {
    if (!sessionAlive()) co_return;
    QPointer<ConversationFeedBase> self(this);
    std::vector<Message> batch;
    // Built backwards because the batch goes in at the newest end: picks a, b, c become c, b, a,
    // which leaves c as the newest row. The uploads follow the batch order too, so c goes first.
    for (int i = files.size() - 1; i >= 0; --i)
        batch.push_back(_temporaryMedia(core::MessageKind::sendingImage, _owned(files[i])));
    if (batch.empty()) co_return;
    _insertBatch(batch);
    // The caption travels as a separate text message. It is inserted after the pictures, so it
    // sits newer than they do, and its delivery ends before the first upload starts.
    if (!text.trimmed().isEmpty()) {
        co_await sendText(text, std::nullopt);
        // The feed may have been destroyed during the await. The batch lives in the coroutine's
        // own frame, but the next _upload needs a living feed.
        if (!self) co_return;
    }
    for (const Message& m : batch) {
        co_await _upload(m);
        if (!self) co_return;
    }
}

template <class Kind>
QCoro::Task<> ConversationFeed<Kind>::sendFile(QString path, bool isVideo) {
    // A missing file is not checked for here: its row appears, and _upload then marks it failed.
    if (!sessionAlive()) co_return;
    const qint64 type = isVideo ? core::MessageKind::sendingVideo : core::MessageKind::sendingFile;
    std::vector<Message> batch{_temporaryMedia(type, _owned(path))};
    _insertBatch(batch);
    co_await _upload(batch.front());
}

template <class Kind>
QCoro::Task<> ConversationFeed<Kind>::sendPicked(QStringList files) {
    if (!sessionAlive()) co_return;
    std::vector<Message> batch;
    for (int i = files.size() - 1; i >= 0; --i) {
        const qint64 type = kindOfFile(files[i]);
        // Unknown kinds and vanished files are skipped silently; the rest of the pick still goes
        // out.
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

// Takes one of two paths: a stored message that the server reports as failed is sent as a new
// message, while a failed temporary row is retried in place under its old id.
template <class Kind>
QCoro::Task<> ConversationFeed<Kind>::resend(qint64 id) {
    if (!sessionAlive()) co_return;
    Message* row = _find(id);
    if (!row) co_return;
    // Works on a copy, because the pointer leads into _messages and may dangle once the rows
    // change during an await.
    Message m = *row;
    if (Kind::serverFailed(m)) {
        co_await _resendStored(m);
        co_return;
    }
    // A row still on its way has no error set, so a second tap does not send it twice.
    if (!isPending(m.id) || !m.error) co_return;
    if (m.type == core::MessageKind::text) {
        m.error = false;
        // _watchBound ignores rows that are not loading, so this has to be set before the delivery
        // starts.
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

// Removes a temporary row without cancelling its request. With the entry in _attempts gone,
// _answerFits turns down the answer that may still arrive.
template <class Kind>
void ConversationFeed<Kind>::dismiss(qint64 id) {
    if (!isPending(id)) return;
    auto* row = _find(id);
    if (!row) return;
    // Must come before the erase below, which destroys the row that holds the path.
    _release(row->href);
    _pending.erase(id);
    _attempts.erase(id);
    std::erase_if(_messages, [id](const Message& m) { return m.id == id; });
    _rowsChanged(_removed(id));
}

// Gives the row its own copy of a file that ChatTempFiles owns, so releasing it after the upload
// leaves the original alone. Other paths are used as they are, and so is the original when copying
// fails.
template <class Kind>
QString ConversationFeed<Kind>::_owned(const QString& path) {
    if (!ChatTempFiles::owns(path)) return path;
    const QString copy = ChatTempFiles::copy(path, QString::fromUtf8("sending_"));
    return copy.isEmpty() ? path : copy;
}

// Files outside ChatTempFiles, such as one picked from the user's folders, are left untouched.
template <class Kind>
void ConversationFeed<Kind>::_release(const QString& path) {
    if (!path.isEmpty() && ChatTempFiles::owns(path)) ChatTempFiles::release(path);
}

template <class Kind>
typename ConversationFeed<Kind>::Message ConversationFeed<Kind>::_temporaryMedia(
    qint64 type, const QString& path) {
    const QFileInfo info(path);
    // The bare file name becomes the row's text: /tmp/a/cat.png reads cat.png.
    return Kind::temporary(_conversationId, user, type, path, info.fileName());
}

// Keeps the batch order, so its first entry becomes the newest row, and announces the whole batch
// as one change.
template <class Kind>
void ConversationFeed<Kind>::_insertBatch(const std::vector<Message>& batch) {
    for (const Message& m : batch) {
        _setProgress(m.href, 0);
        _pending.insert(m.id);
    }
    _messages.insert(_messages.begin(), batch.begin(), batch.end());
    _rowsChanged(_newest(int(batch.size())));
}

// Replaces a temporary row by its stored message without ever showing that message twice. If row
// -7 was stored as 50 and 50 is not listed, -7 becomes 50 in place; if 50 is already listed, -7 is
// removed.
template <class Kind>
void ConversationFeed<Kind>::_settle(qint64 tempId, const Message& stored) {
    _pending.erase(tempId);
    const bool shown = stored.id >= 0 && _find(stored.id) != nullptr;
    if (shown) {
        if (!_find(tempId)) return;
        std::erase_if(_messages, [tempId](const Message& m) { return m.id == tempId; });
        _rowsChanged(_removed(tempId));
    } else if (auto* row = _find(tempId)) {
        *row = stored;
        // The row has changed its id, so the edit needs the old one as well as the new one.
        _rowsChanged(_updated(tempId, stored.id));
    }
}

// Leaves the id in _pending, so the row can still be resent or dismissed. A row that is already
// gone is ignored.
template <class Kind>
void ConversationFeed<Kind>::_fail(qint64 tempId) {
    auto* row = _find(tempId);
    if (!row) return;
    row->loading = false;
    row->error = true;
    _rowsChanged(_updated(tempId));
}

template <class Kind>
void ConversationFeed<Kind>::_watchBound(qint64 tempId, const foundation::Ticket& target) {
    // A bound of zero or less switches the watch off.
    if (_sendBound.count() <= 0) return;
    QPointer<ConversationFeedBase> self(this);
    QTimer::singleShot(_sendBound, this, [this, self, tempId, target] {
        if (!self || !target) return;
        auto* row = _find(tempId);
        // A row that was settled, dismissed or already marked failed needs nothing more.
        if (!row || !row->loading) return;
        // Remembered so that a late error does not raise a second toast. The attempt stays valid,
        // so a late success can still settle the row.
        _timedOut.insert(tempId);
        _fail(tempId);
        if (Kind::toastsFailures)
            Q_EMIT toastRequested(user_interface::ChattingStrings::vi().sendMessageFailedPrefix +
                                      user_interface::ChattingStrings::vi().serverTimedOut,
                                  true);
    });
}

template <class Kind>
bool ConversationFeed<Kind>::_answerFits(qint64 tempId, std::uint64_t attempt) const {
    auto it = _attempts.find(tempId);
    return it != _attempts.end() && it->second == attempt;
}

// Numbers come from one rising counter, and a retry overwrites the row's entry. If row -7 went out
// as attempt 3 and again as 4, the answer to 3 no longer fits.
template <class Kind>
std::uint64_t ConversationFeed<Kind>::_nextAttempt(qint64 tempId) {
    _timedOut.erase(tempId);
    return _attempts[tempId] = ++_attemptCounter;
}

template <class Kind>
QCoro::Task<> ConversationFeed<Kind>::_deliverText(Message temp) {
    // A batch that outlived a re-target sends nothing into the new conversation.
    if (Kind::conversationOf(temp) != _conversationId) co_return;
    QPointer<ConversationFeedBase> self(this);
    // Taken before the await, so that the answer is judged by the conversation and session it was
    // asked in.
    const auto target = _target.current(this);
    const auto session = _session;
    const std::uint64_t attempt = _nextAttempt(temp.id);
    // A negative quoted id means that the message replies to nothing.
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
    // _alive goes first because _answerFits reads members, which is only possible while the feed
    // exists.
    if (!_alive(self, target, session) || !_answerFits(temp.id, attempt)) co_return;
    // The erase count tells whether the bound had passed: 1 if it had, 0 if not.
    const bool timedOut = _timedOut.erase(temp.id) > 0;
    _attempts.erase(temp.id);
    if (stored) {
        // After a time-out this overwrites the failed row with the stored message, its error flag
        // included.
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

// Sends one media row and reports its progress by path. Unlike a text, it gets no time bound.
template <class Kind>
QCoro::Task<> ConversationFeed<Kind>::_upload(Message temp) {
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
    // The file may have vanished since the row was made; this ends as an ordinary failure, without
    // a request.
    if (!QFileInfo::exists(path)) {
        error = user_interface::ChattingStrings::vi().fileMissing(QFileInfo(path).fileName());
    } else {
        // The callback holds a guarded pointer, since the repository may call it after the feed is
        // gone.
        ProgressCallback progress = [self, path](double percent) {
            if (auto* base = self.data())
                static_cast<ConversationFeed*>(base)->_setProgress(path, percent);
        };
        try {
            if (image)
                stored = co_await Kind::sendImage(*_repository, _conversationId, path, progress);
            else
                stored = co_await Kind::sendFile(*_repository, _conversationId, path, progress);
        } catch (const std::exception& e) {
            error = failureText(e);
        } catch (...) {
            error = QString::fromUtf8("?");
        }
    }
    if (!self) co_return;
    // Done before the staleness checks, so an upload whose answer is dropped leaves no progress
    // entry behind.
    _dropProgress(path);
    if (!_alive(self, target, session) || !_answerFits(temp.id, attempt)) co_return;
    _attempts.erase(temp.id);
    if (stored) {
        // The file is released on success alone; a failed row keeps it for a resend.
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

// Sends the content again as a new message and leaves the failed one in the list.
template <class Kind>
QCoro::Task<> ConversationFeed<Kind>::_resendStored(Message m) {
    if (m.type == core::MessageKind::text || m.type == core::MessageKind::notice ||
        m.type == core::MessageKind::none) {
        // The quote of the failed message is not carried over.
        co_await sendText(m.content, std::nullopt);
        co_return;
    }
    // The address may be a file URL or a plain path. A web address stays as it is, fails the
    // absolute-path test below and ends in the toast.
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

}  // namespace chatting
