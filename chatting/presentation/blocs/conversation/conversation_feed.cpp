/*
 * Holds the parts of the conversation feed that do not depend on its template: text formatting,
 * file sorting, temporary ids, upload progress, and the rows shown while a send is under way. The
 * two `temporary` builders share `stampTemporary` for the common fields, then add what their own
 * message type needs. Ids come from one process-wide counter, while progress is kept per feed,
 * keyed by file path.
 */
#include "chatting/presentation/blocs/conversation/conversation_feed.h"

#include <QDateTime>
#include <atomic>

#include "foundation/di/locator.h"
#include "foundation/net/http_client.h"

namespace chatting {

// Units are powers of 1024 and stop at MB: 1023 gives "1023 bytes", 1536 gives "1.50 KB", and 3
// GiB gives "3072.00 MB".
QString formatFileSize(qint64 bytes) {
    if (bytes < 1024) return QString::number(bytes) + QStringLiteral(" bytes");
    if (bytes < 1024 * 1024) return QString::number(double(bytes) / 1024.0, 'f', 2) + " KB";
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 2) + " MB";
}

// Keeps only what follows the last colon, so "a: b: c" becomes "c"; a text ending in a colon gives
// an empty string.
QString failureText(const std::exception& e) {
    const QString text = QString::fromUtf8(e.what());
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    return (colon < 0 ? text : text.mid(colon + 1)).trimmed();
}

// Goes by the last extension alone, in any letter case, without opening the file: "A.JPG" is an
// image, while "a.tar.gz" is looked up as "gz" and yields `none`.
qint64 kindOfFile(const QString& path) {
    static const QStringList images{"jpg", "jpeg", "png", "gif", "bmp", "webp", "heic"};
    static const QStringList videos{"mp4", "mov", "wmv", "avi", "mkv", "flv", "mpg", "mpeg"};
    static const QStringList files{"ipa",  "apk", "aab", "pdf", "doc",  "docx", "dot",
                                   "dotx", "rar", "zip", "xls", "xlsx", "csv",  "txt"};
    const QString ext = QFileInfo(path).suffix().toLower();
    if (images.contains(ext)) return core::MessageKind::sendingImage;
    if (videos.contains(ext)) return core::MessageKind::sendingVideo;
    if (files.contains(ext)) return core::MessageKind::sendingFile;
    return core::MessageKind::none;
}

ConversationFeedBase::ConversationFeedBase(QObject* parent) : QObject(parent) {
    auto& locator = foundation::Locator::instance();
    // Without a registered client the default options supply the timeout, so a feed can be built
    // before or without one.
    const std::chrono::milliseconds receive =
        locator.isRegistered<foundation::net::HttpClient>()
            ? locator.shared<foundation::net::HttpClient>()->options().receiveTimeout
            : foundation::net::HttpOptions{}.receiveTimeout;
    // A text is short: an agent who waits longer than this for it hears that it failed
    // and can send it again (a late answer still settles the row).
    _sendBound = std::min(receive, kTextSendBound);
}

QCoro::Task<> ConversationFeedBase::done() { co_return; }

// Yields -2, -3, -4 and so on. It starts below -1 because `open` takes only ids under -1 as rows
// sent from here; the atomic keeps ids distinct across feeds and threads.
qint64 ConversationFeedBase::nextTemporaryId() {
    static std::atomic<qint64> next{-2};
    return next.fetch_sub(1);
}

void ConversationFeedBase::_setProgress(const QString& path, double percent) {
    if (path.isEmpty()) return;
    _uploadProgress.insert(path, percent);
    Q_EMIT progressChanged(path, percent);
}

void ConversationFeedBase::_dropProgress(const QString& path) {
    // -1 lies outside the percentages and tells listeners the entry is gone; it is emitted only if
    // there was one.
    if (_uploadProgress.remove(path) > 0) Q_EMIT progressChanged(path, -1);
}

namespace {

qint64 nowSeconds() { return QDateTime::currentSecsSinceEpoch(); }

core::FileName fileNameOf(const QString& path) {
    const QFileInfo info(path);
    core::FileName f;
    f.dirname = info.path();
    f.basename = info.fileName();
    // The dot belongs to the extension, and a name without a suffix gets none: "b.tar.gz" splits
    // into "b.tar" and ".gz".
    f.extension = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
    f.filename = info.completeBaseName();
    return f;
}

// What every message sent from here starts with, whatever its conversation's kind.
template <class Message>
void stampTemporary(Message& m, const FeedUser& user, qint64 type, const QString& text) {
    // If this row is later reopened from a cache, `open` sees the flag with the id below -1 and
    // shows the row as failed.
    m.loading = true;
    m.id = ConversationFeedBase::nextTemporaryId();
    m.senderName = user.fullName;
    m.user.id = user.id;
    m.user.username = user.username;
    m.user.fullName = user.fullName;
    m.createdAtTimestamp = nowSeconds();
    m.type = type;
    m.content = text;
}

}  // namespace

core::ChatDetail InternalFeedKind::temporary(qint64 conversationId, const FeedUser& user,
                                             qint64 type, const QString& path,
                                             const QString& text) {
    core::ChatDetail m;
    stampTemporary(m, user, type, text);
    m.internalChatId = conversationId;
    m.senderId = user.id;
    if (type != core::MessageKind::text) {
        // The local path stands in `href`, where `_localPath` looks first.
        m.href = path;
        // A video's path is no picture, so its thumbnail stays unset.
        if (type != core::MessageKind::sendingVideo) m.thumb = path;
        if (type != core::MessageKind::sendingImage) {
            m.fileName = fileNameOf(path);
            m.size = formatFileSize(QFileInfo(path).size());
        }
    }
    return m;
}

// Unlike the internal kind, the sender id is text, `fileName` is a plain name, and a video also
// gets its path as `thumb`.
core::ConversationDetail SocialFeedKind::temporary(qint64 conversationId, const FeedUser& user,
                                                   qint64 type, const QString& path,
                                                   const QString& text) {
    core::ConversationDetail m;
    stampTemporary(m, user, type, text);
    m.conversationId = conversationId;
    m.senderId = QString::number(user.id);
    if (type != core::MessageKind::text) {
        m.href = path;
        m.thumb = path;
        m.fileName = QFileInfo(path).fileName();
        if (type != core::MessageKind::sendingImage)
            m.size = formatFileSize(QFileInfo(path).size());
    }
    return m;
}

}  // namespace chatting

#include "moc_conversation_feed.cpp"
