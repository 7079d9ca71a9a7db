// Video stills and lengths on ffmpegthumbnailer and libavformat, loaded on first
// use (chatting::videoStills()). It links those libraries and Qt Core alone.

#include <libffmpegthumbnailer/videothumbnailerc.h>
extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <QElapsedTimer>
#include <QObject>
#include <algorithm>
#include <utility>

#include "chatting/presentation/widgets/thumb_video/video_stills.h"

namespace {

// Silences the thumbnailer's own messages, which come through this callback and not through
// FFmpeg's log level.
void quietLog(ThumbnailerLogLevel, const char*) {}

// Polled by libavformat during blocking work; a nonzero result aborts it. The comparison is
// strict: with a limit of 500 ms, a poll at 500 goes on and one at 501 aborts.
int pastDeadline(void* opaque) {
    const auto* d = static_cast<const std::pair<QElapsedTimer, int>*>(opaque);
    return d->first.elapsed() > d->second ? 1 : 0;
}

}  // namespace

class VideoStillsModule : public QObject, public chatting::VideoStills {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PelmVideoStills_iid)
    Q_INTERFACES(chatting::VideoStills)

  public:
    VideoStillsModule() {
        // The library would print what it reads (addresses among it): keep it quiet.
        av_log_set_level(AV_LOG_QUIET);
    }

    std::optional<QByteArray> still(const QByteArray& source, bool png, int maxWidth, int maxHeight,
                                    const QByteArray& seek, int quality) override {
        video_thumbnailer* t = video_thumbnailer_create();
        if (!t) return std::nullopt;
        video_thumbnailer_set_log_callback(t, quietLog);
        video_thumbnailer_set_size(t, std::max(0, maxWidth), std::max(0, maxHeight));
        t->thumbnail_image_type = png ? Png : Jpeg;
        // A quality outside the range is pulled to its nearer end, so 85 becomes 10.
        t->thumbnail_image_quality = std::clamp(quality, 0, 10);
        // seek_time is a mutable char pointer, so it gets a local copy, which has to live until
        // the thumbnail is made.
        QByteArray seekTime = seek;
        t->seek_time = seekTime.data();
        image_data* data = video_thumbnailer_create_image_data();
        std::optional<QByteArray> out;
        // The bytes are copied into out before the library's buffer is destroyed below. A failed
        // run and an empty picture both leave out without a value.
        if (video_thumbnailer_generate_thumbnail_to_buffer(t, source.constData(), data) == 0 &&
            data->image_data_size > 0)
            out = QByteArray(reinterpret_cast<const char*>(data->image_data_ptr),
                             data->image_data_size);
        // Cleared so that the struct holds no pointer into seekTime, which this function owns,
        // when it is destroyed.
        t->seek_time = nullptr;
        video_thumbnailer_destroy_image_data(data);
        video_thumbnailer_destroy(t);
        return out;
    }

    std::optional<qint64> duration(const QByteArray& file, int timeoutMs) override {
        // One deadline spans both opening and probing. It is declared before ctx and outlives it,
        // since the callback reads it through a plain pointer.
        std::pair<QElapsedTimer, int> deadline;
        deadline.first.start();
        deadline.second = timeoutMs;
        // Allocated by hand because the interrupt callback must be in place before
        // avformat_open_input() starts to read.
        AVFormatContext* ctx = avformat_alloc_context();
        if (!ctx) return std::nullopt;
        ctx->interrupt_callback.callback = &pastDeadline;
        ctx->interrupt_callback.opaque = &deadline;
        AVDictionary* options = nullptr;
        // Limits libavformat to local files, so a playlist that names a network source is not
        // followed.
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        const int opened = avformat_open_input(&ctx, file.constData(), nullptr, &options);
        // Opening leaves the entries it did not use in the dictionary, so it is freed on success
        // and failure alike.
        av_dict_free(&options);
        if (opened < 0) return std::nullopt;  // the context is freed on failure
        std::optional<qint64> ms;
        if (avformat_find_stream_info(ctx, nullptr) >= 0) {
            bool hasVideo = false;
            for (unsigned i = 0; i < ctx->nb_streams; ++i)
                if (ctx->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) hasVideo = true;
            // The length is in units of 1/AV_TIME_BASE second, that is microseconds: 12345678 /
            // 1000 gives 12345 ms, the rest cut off. A file without video or with an unknown
            // length yields no value.
            if (hasVideo && ctx->duration != AV_NOPTS_VALUE && ctx->duration >= 0)
                ms = ctx->duration / (AV_TIME_BASE / 1000);
        }
        avformat_close_input(&ctx);
        return ms;
    }
};

#include "video_stills_module.moc"
