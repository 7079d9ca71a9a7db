/*
 * Answers picture requests by key without blocking: a request is served from memory when possible,
 * otherwise the key's prefix selects a download, a background decode or a video still, and the
 * caller gets a loading status. When that work ends, the result or the failure is recorded first
 * and `changed` is emitted after, so a listener that asks again finds the new state. The set of
 * loading keys keeps repeated requests from starting the same work twice, and the set of failed
 * keys stops retries. Scaled pixmaps are derived from the decoded pictures and are dropped
 * whenever a new picture is stored for their key.
 */
#include "chatting/presentation/widgets/items/bubble_media.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include "chatting/presentation/widgets/thumb_video/video_thumbnailer.h"
#include "foundation/image_cache/image_cache.h"

namespace chatting {

namespace {

// The size is read before any pixels are decoded, so a huge picture is refused without allocating
// it. 20000 x 20000 is exactly the limit and passes; the cast to qint64 keeps the product from
// overflowing int. When the format reports no size, neither bound applies.
QImage readBounded(QImageReader& reader) {
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid()) {
        if (qint64(size.width()) * size.height() > 400LL * 1000 * 1000) return {};
        // Only shrinks: 4000 x 3000 is decoded as 800 x 600, while 640 x 480 keeps its size. The
        // target box is square, so a rotation applied by the auto transform cannot exceed it.
        if (std::max(size.width(), size.height()) > BubbleMedia::maxDecodedSide)
            reader.setScaledSize(size.scaled(BubbleMedia::maxDecodedSide,
                                             BubbleMedia::maxDecodedSide, Qt::KeepAspectRatio));
    }
    QImage img = reader.read();
    return img;
}

}  // namespace

// Both caches count cost in KiB: 256 MiB for decoded pictures and 8 MiB for scaled pixmaps. Each
// insert must pass its cost in the same unit.
BubbleMedia::BubbleMedia(QObject* parent)
    : QObject(parent), _images(256LL * 1024 * 1024 / 1024), _scaled(8 * 1024) {}

QImage BubbleMedia::decodeBounded(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return readBounded(reader);
}

// Runs on a worker thread, so it must not touch members of an instance. Missing files and
// directories give a null image, as do files over the size limit.
QImage BubbleMedia::decodeFileBounded(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > maxLocalBytes) return {};
    QImageReader reader(path);
    return readBounded(reader);
}

BubbleResources BubbleMedia::resources() {
    BubbleResources r;
    // The closures can outlive this object, so they hold a guarded pointer and then answer with a
    // loading picture or a null pixmap. The emotes are copied, so a later setEmotes doesn't reach
    // resources already handed out.
    QPointer<BubbleMedia> self = this;
    r.picture = [self](const QString& key) { return self ? self->picture(key) : BubblePicture{}; };
    r.covering = [self](const QString& key, QSize size) {
        return self ? self->covering(key, size) : QPixmap();
    };
    r.emotes = _emotes;
    return r;
}

void BubbleMedia::setBytes(const QString& key, const QByteArray& bytes) {
    // Setting the same bytes again keeps the decoded picture and any recorded failure; different
    // bytes clear both, so the next request decodes anew.
    if (_bytes.value(key) == bytes) return;
    _bytes.insert(key, bytes);
    _images.remove(key);
    _failedKeys.remove(key);
}

BubblePicture BubbleMedia::picture(const QString& key) {
    if (QImage* img = _images.object(key)) return {BubblePicture::Status::ready, *img};
    if (_failedKeys.contains(key)) return {BubblePicture::Status::failed, {}};
    if (key.startsWith(QLatin1String("net:"))) {
        const QString url = key.mid(4);
        foundation::ImageCache* cache = foundation::ImageCache::instance();
        // Network pictures stay in the shared image cache and are not copied into _images, which
        // is why the ready handler below only announces the key: the next request finds the
        // picture here.
        if (auto img = cache->cachedImage(url)) return {BubblePicture::Status::ready, *img};
        if (!foundation::ImageCache::isFetchable(QUrl(url))) {
            _failedKeys.insert(key);
            return {BubblePicture::Status::failed, {}};
        }
        if (!_loading.contains(key)) {
            _loading.insert(key);
            // One handle per picture on its way; it goes with its answer.
            auto* request = cache->load(url, this);
            connect(request, &foundation::ImageRequest::ready, this,
                    [this, key, request](const QImage&) {
                        request->deleteLater();
                        if (_loading.remove(key)) Q_EMIT changed(key);
                    });
            connect(request, &foundation::ImageRequest::failed, this, [this, key, request] {
                request->deleteLater();
                if (_loading.remove(key)) _failed(key);
            });
        }
        return {};
    }
    if (_loading.contains(key)) return {};
    if (key.startsWith(QLatin1String("file:"))) {
        _loading.insert(key);
        _decodeFile(key, key.mid(5));
    } else if (key.startsWith(QLatin1String("bytes:"))) {
        // This failure is not recorded, so the key works as soon as setBytes supplies its data.
        if (!_bytes.contains(key)) return {BubblePicture::Status::failed, {}};
        _loading.insert(key);
        _decodeBytes(key, _bytes.value(key));
    } else if (key.startsWith(QLatin1String("video:"))) {
        _loading.insert(key);
        auto* loader = new VideoThumbLoader(key.mid(6), 200, this);
        _videos.insert(key, loader);
        // A still is stored as soon as the loader reports one, and requests are then served from
        // _images even while the loader is running.
        connect(loader, &VideoThumbLoader::pictureChanged, this, [this, key, loader] {
            _dropScaled(key);
            _images.insert(key, new QImage(loader->image()),
                           int(std::max<qint64>(1, loader->image().sizeInBytes() / 1024)));
            Q_EMIT changed(key);
        });
        connect(loader, &VideoThumbLoader::done, this, [this, key, loader] {
            _loading.remove(key);
            // Finishing counts as a failure only if the loader holds no picture. The loader is
            // deleted later because this runs inside its own signal.
            if (loader->image().isNull()) _failed(key);
            _videos.remove(key);
            loader->deleteLater();
        });
        loader->start();
    } else {
        return {BubblePicture::Status::failed, {}};
    }
    return {};
}

QPixmap BubbleMedia::covering(const QString& key, QSize size) {
    if (size.isEmpty()) return {};
    const QString cacheKey = key + QLatin1Char('@') + QString::number(size.width()) +
                             QLatin1Char('x') + QString::number(size.height());
    if (QPixmap* hit = _scaled.object(cacheKey)) return *hit;
    const BubblePicture pic = picture(key);
    if (pic.status != BubblePicture::Status::ready || pic.image.isNull()) return {};
    // Scales until both sides cover the box, then cuts the centre: 400 x 200 for a 100 x 100 box
    // becomes 200 x 100, cropped from x = 50.
    const QImage filled =
        pic.image.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QRect crop((filled.width() - size.width()) / 2, (filled.height() - size.height()) / 2,
                     size.width(), size.height());
    auto* pm = new QPixmap(QPixmap::fromImage(filled.copy(crop)));
    // The copy must be taken before the insert: the cache takes ownership and deletes the pixmap
    // at once if its cost exceeds the whole cache.
    const QPixmap out = *pm;
    _scaled.insert(cacheKey, pm,
                   int(std::max<qint64>(1, qint64(size.width()) * size.height() * 4 / 1024)));
    return out;
}

// Key and path are taken by value because the coroutine goes on after its caller has returned. The
// object may be destroyed during the wait, so `self` is checked before any member is used.
QCoro::Task<> BubbleMedia::_decodeFile(QString key, QString path) {
    QPointer<BubbleMedia> self = this;
    auto future = QtConcurrent::run([path] { return decodeFileBounded(path); });
    const QImage img = co_await future;
    if (!self) co_return;
    _loading.remove(key);
    if (img.isNull())
        _failed(key);
    else
        _ready(key, img);
}

QCoro::Task<> BubbleMedia::_decodeBytes(QString key, QByteArray bytes) {
    QPointer<BubbleMedia> self = this;
    auto future = QtConcurrent::run([bytes] { return decodeBounded(bytes); });
    const QImage img = co_await future;
    if (!self) co_return;
    _loading.remove(key);
    if (img.isNull())
        _failed(key);
    else
        _ready(key, img);
}

void BubbleMedia::_ready(const QString& key, const QImage& image) {
    _dropScaled(key);
    _images.insert(key, new QImage(image), int(std::max<qint64>(1, image.sizeInBytes() / 1024)));
    Q_EMIT changed(key);
}

void BubbleMedia::_dropScaled(const QString& key) {
    // The '@' ends the key, so dropping "bytes:1" leaves "bytes:12@40x40" alone.
    const QString prefix = key + QLatin1Char('@');
    const auto keys = _scaled.keys();
    for (const QString& k : keys)
        if (k.startsWith(prefix)) _scaled.remove(k);
}

void BubbleMedia::_failed(const QString& key) {
    _failedKeys.insert(key);
    Q_EMIT changed(key);
}

}  // namespace chatting

#include "moc_bubble_media.cpp"
