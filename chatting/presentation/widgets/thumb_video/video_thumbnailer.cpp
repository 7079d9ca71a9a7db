/*
 * Makes still pictures of videos and reads their length through a decoding module loaded on first
 * use, and builds on that a loader that can show a rough picture early. Sources are checked before
 * the module is asked for, so a rejected one loads nothing. The async variants run the same static
 * functions on the Qt thread pool. The loader runs two picture jobs side by side; both end in
 * _take() and _finishOne(), and the shared _pending count tells when the second one is over.
 */
#include "chatting/presentation/widgets/thumb_video/video_thumbnailer.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <mutex>

#include "chatting/presentation/widgets/temp_files.h"
#include "chatting/presentation/widgets/thumb_video/video_stills.h"
#include "foundation/launch/lazy_module.h"
#include "foundation/log/categories.h"
#include "foundation/net/http_error.h"
#include "foundation/net/media_client.h"

namespace chatting {

// The outcome of the first call is kept for the whole run: after a failure `tried` stays set and
// later calls return null without loading again. The mutex covers the load itself, so a second
// thread waits for the result instead of finding `tried` set and `stills` not yet filled.
VideoStills* videoStills() {
    // Stills are made on worker threads: the first one to ask loads the module.
    static std::mutex mutex;
    static foundation::LazyModule module(QStringLiteral("libpelm_video_stills.so"));
    static VideoStills* stills = nullptr;
    static bool tried = false;
    std::lock_guard lock(mutex);
    if (tried) return stills;
    tried = true;
    stills = module.get<VideoStills>();
    if (!stills) {
        qCWarning(foundation::lcChatting) << "No video stills:" << module.errorString();
        return nullptr;
    }
    // Its root object belongs to the application, whichever thread loaded it.
    if (auto* root = dynamic_cast<QObject*>(stills);
        root && QCoreApplication::instance() &&
        root->thread() != QCoreApplication::instance()->thread())
        root->moveToThread(QCoreApplication::instance()->thread());
    return stills;
}

bool VideoThumbnailer::acceptsSource(const QString& source) {
    if (source.isEmpty()) return false;
    const QUrl url(source);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return url.isValid() && !url.host().isEmpty();
    // a plain path: no scheme, no protocol prefix of the media library
    if (source.contains(QLatin1Char(':')) && !source.startsWith(QLatin1Char('/'))) return false;
    const QFileInfo info(source);
    return info.isAbsolute() && info.isFile() && info.isReadable();
}

std::optional<QByteArray> VideoThumbnailer::generate(const Request& r) {
    if (!acceptsSource(r.source)) return std::nullopt;
    VideoStills* stills = videoStills();
    if (!stills) return std::nullopt;
    // Only whole seconds reach the decoder: 3725000 ms becomes "01:02:05", 500 ms becomes
    // "00:00:00", and a negative time counts as 0.
    const int secs = std::max(0, r.timeMs) / 1000;
    const QByteArray seek = QStringLiteral("%1:%2:%3")
                                .arg(secs / 3600, 2, 10, QLatin1Char('0'))
                                .arg((secs / 60) % 60, 2, 10, QLatin1Char('0'))
                                .arg(secs % 60, 2, 10, QLatin1Char('0'))
                                .toLatin1();
    // Integer division maps 0 to 100 onto the module's 0 to 10: 75 gives 7, and 120 is held at 10.
    return stills->still(QFile::encodeName(r.source), r.format == Format::png, r.maxWidth,
                         r.maxHeight, seek, std::clamp(r.quality / 10, 0, 10));
}

QCoro::Task<std::optional<QByteArray>> VideoThumbnailer::generateAsync(Request request) {
    // The job holds its own copy of the request, so it does not depend on the caller's still being
    // there.
    auto future = QtConcurrent::run([request] { return generate(request); });
    co_return co_await future;
}

std::optional<qint64> VideoThumbnailer::duration(const QString& path, int timeoutMs) {
    // local files only: an absolute path is never read as a protocol prefix, and the
    // reader is held to plain files besides
    if (!path.startsWith(QLatin1Char('/'))) return std::nullopt;
    const QFileInfo info(path);
    if (!info.isAbsolute() || !info.isFile() || !info.isReadable()) return std::nullopt;
    VideoStills* stills = videoStills();
    if (!stills) return std::nullopt;
    return stills->duration(QFile::encodeName(info.absoluteFilePath()), timeoutMs);
}

QCoro::Task<std::optional<qint64>> VideoThumbnailer::durationAsync(QString path, int timeoutMs) {
    auto future = QtConcurrent::run([path, timeoutMs] { return duration(path, timeoutMs); });
    co_return co_await future;
}

VideoThumbLoader::VideoThumbLoader(QString videoUrl, int width, QObject* parent)
    : QObject(parent), _url(std::move(videoUrl)), _width(width) {}

void VideoThumbLoader::start() {
    // Set before either job starts, because a QCoro task runs at once up to its first suspension.
    // The count is overwritten, not added to, so start() needs both jobs of an earlier call to
    // have ended.
    _pending = 2;
    _loadQuickThumb();
    _loadHighQualityThumb();
}

// Missing or undecodable bytes leave the picture already shown in place. The height test also
// keeps the division below from dividing by zero.
void VideoThumbLoader::_take(const std::optional<QByteArray>& bytes) {
    if (!bytes) return;
    QImage img;
    if (!img.loadFromData(*bytes) || img.height() == 0) return;
    _image = img;
    _aspect = double(img.width()) / img.height();
    Q_EMIT pictureChanged();
}

// Each job must come here exactly once while the loader lives, with or without a picture, or
// done() is never emitted.
void VideoThumbLoader::_finishOne() {
    if (--_pending == 0) Q_EMIT done();
}

QCoro::Task<> VideoThumbLoader::_loadQuickThumb() {
    // The loader may be deleted during any co_await; until `self` has been tested again, only
    // locals may be touched.
    QPointer<VideoThumbLoader> self = this;
    QString source = _url;
    QString temp;
    if (_url.startsWith(QLatin1String("http"))) {
        QByteArray head;
        try {
            auto client = foundation::net::MediaClient::shared();
            const auto got = co_await client->getFirst(QUrl(_url), previewBytes, true);
            head = got.body;
        } catch (const foundation::net::HttpError&) {
        }
        if (!self) co_return;
        // A failed or empty download ends only this job; the better picture is still on its way.
        if (head.isEmpty()) {
            _finishOne();
            co_return;
        }
        temp = ChatTempFiles::write(QStringLiteral("temp_"), QStringLiteral(".mp4"), head);
        if (temp.isEmpty()) {
            _finishOne();
            co_return;
        }
        source = temp;
    }
    VideoThumbnailer::Request r;
    r.source = source;
    r.maxWidth = _width;
    r.timeMs = 500;
    r.quality = 50;
    const auto bytes = co_await VideoThumbnailer::generateAsync(r);
    // Comes before the test of `self`, so the temporary file is released even when the loader is
    // gone.
    if (!temp.isEmpty()) ChatTempFiles::release(temp);
    if (!self) co_return;
    _take(bytes);
    _finishOne();
}

QCoro::Task<> VideoThumbLoader::_loadHighQualityThumb() {
    QPointer<VideoThumbLoader> self = this;
    VideoThumbnailer::Request r;
    r.source = _url;
    // Twice the asked width: a loader made for 200 requests 400 here, against 200 for the quick
    // picture.
    r.maxWidth = _width * 2;
    r.timeMs = 1000;
    r.quality = 90;
    const auto bytes = co_await VideoThumbnailer::generateAsync(r);
    if (!self) co_return;
    _take(bytes);
    _finishOne();
}

}  // namespace chatting

#include "moc_video_thumbnailer.cpp"
