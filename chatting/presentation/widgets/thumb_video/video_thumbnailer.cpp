#include "chatting/presentation/widgets/thumb_video/video_thumbnailer.h"

#include <libffmpegthumbnailer/videothumbnailerc.h>
extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <QCoroFuture>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include "chatting/presentation/widgets/temp_files.h"
#include "foundation/net/http_error.h"
#include "foundation/net/media_client.h"

namespace chatting {

namespace {
void quietLog(ThumbnailerLogLevel, const char*) {}
}  // namespace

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
    // the media library would print what it reads (addresses among it): keep it quiet
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)quiet;
    video_thumbnailer* t = video_thumbnailer_create();
    if (!t) return std::nullopt;
    video_thumbnailer_set_log_callback(t, quietLog);
    video_thumbnailer_set_size(t, std::max(0, r.maxWidth), std::max(0, r.maxHeight));
    t->thumbnail_image_type = r.format == Format::jpeg ? Jpeg : Png;
    t->thumbnail_image_quality = std::clamp(r.quality / 10, 0, 10);
    const int secs = std::max(0, r.timeMs) / 1000;
    const QByteArray seek = QStringLiteral("%1:%2:%3")
                                .arg(secs / 3600, 2, 10, QLatin1Char('0'))
                                .arg((secs / 60) % 60, 2, 10, QLatin1Char('0'))
                                .arg(secs % 60, 2, 10, QLatin1Char('0'))
                                .toLatin1();
    t->seek_time = const_cast<char*>(seek.constData());
    image_data* data = video_thumbnailer_create_image_data();
    const QByteArray path = QFile::encodeName(r.source);
    std::optional<QByteArray> out;
    if (video_thumbnailer_generate_thumbnail_to_buffer(t, path.constData(), data) == 0 &&
        data->image_data_size > 0)
        out =
            QByteArray(reinterpret_cast<const char*>(data->image_data_ptr), data->image_data_size);
    t->seek_time = nullptr;
    video_thumbnailer_destroy_image_data(data);
    video_thumbnailer_destroy(t);
    return out;
}

QCoro::Task<std::optional<QByteArray>> VideoThumbnailer::generateAsync(Request request) {
    auto future = QtConcurrent::run([request] { return generate(request); });
    co_return co_await future;
}

namespace {
int pastDeadline(void* opaque) {
    const auto* d = static_cast<const std::pair<QElapsedTimer, int>*>(opaque);
    return d->first.elapsed() > d->second ? 1 : 0;
}
}  // namespace

std::optional<qint64> VideoThumbnailer::duration(const QString& path, int timeoutMs) {
    // local files only: an absolute path is never read as a protocol prefix, and the
    // reader is held to plain files besides
    if (!path.startsWith(QLatin1Char('/'))) return std::nullopt;
    const QFileInfo info(path);
    if (!info.isAbsolute() || !info.isFile() || !info.isReadable()) return std::nullopt;
    av_log_set_level(AV_LOG_QUIET);
    std::pair<QElapsedTimer, int> deadline;
    deadline.first.start();
    deadline.second = timeoutMs;
    AVFormatContext* ctx = avformat_alloc_context();
    if (!ctx) return std::nullopt;
    ctx->interrupt_callback.callback = &pastDeadline;
    ctx->interrupt_callback.opaque = &deadline;
    const QByteArray file = QFile::encodeName(info.absoluteFilePath());
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int opened = avformat_open_input(&ctx, file.constData(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) return std::nullopt;  // the context is freed on failure
    std::optional<qint64> ms;
    if (avformat_find_stream_info(ctx, nullptr) >= 0) {
        bool hasVideo = false;
        for (unsigned i = 0; i < ctx->nb_streams; ++i)
            if (ctx->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) hasVideo = true;
        if (hasVideo && ctx->duration != AV_NOPTS_VALUE && ctx->duration >= 0)
            ms = ctx->duration / (AV_TIME_BASE / 1000);
    }
    avformat_close_input(&ctx);
    return ms;
}

QCoro::Task<std::optional<qint64>> VideoThumbnailer::durationAsync(QString path, int timeoutMs) {
    auto future = QtConcurrent::run([path, timeoutMs] { return duration(path, timeoutMs); });
    co_return co_await future;
}

VideoThumbLoader::VideoThumbLoader(QString videoUrl, int width, QObject* parent)
    : QObject(parent), _url(std::move(videoUrl)), _width(width) {}

void VideoThumbLoader::start() {
    _pending = 2;
    _loadQuickThumb();
    _loadHighQualityThumb();
}

void VideoThumbLoader::_take(const std::optional<QByteArray>& bytes) {
    if (!bytes) return;
    QImage img;
    if (!img.loadFromData(*bytes) || img.height() == 0) return;
    _image = img;
    _aspect = double(img.width()) / img.height();
    Q_EMIT pictureChanged();
}

void VideoThumbLoader::_finishOne() {
    if (--_pending == 0) Q_EMIT done();
}

QCoro::Task<> VideoThumbLoader::_loadQuickThumb() {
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
    if (!temp.isEmpty()) ChatTempFiles::release(temp);
    if (!self) co_return;
    _take(bytes);
    _finishOne();
}

QCoro::Task<> VideoThumbLoader::_loadHighQualityThumb() {
    QPointer<VideoThumbLoader> self = this;
    VideoThumbnailer::Request r;
    r.source = _url;
    r.maxWidth = _width * 2;
    r.timeMs = 1000;
    r.quality = 90;
    const auto bytes = co_await VideoThumbnailer::generateAsync(r);
    if (!self) co_return;
    _take(bytes);
    _finishOne();
}

}  // namespace chatting
