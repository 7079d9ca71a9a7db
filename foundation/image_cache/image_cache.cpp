/*
 * Serves pictures by address from three levels: decoded images in memory, files on disk with an
 * SQLite index, and a MediaSource for downloads. load() returns a request at once and lets
 * requests for one address share a single _load(), which gets the data through bytes(), decodes it
 * and answers them all through _deliver(). The disk, index and decoding work of a load runs as
 * jobs on the one-thread _worker, in the order they were queued. After a wait the coroutines check
 * a QPointer to the cache, because it may have been destroyed meanwhile.
 */
#include "foundation/image_cache/image_cache.h"

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include "foundation/async/spawn.h"
#include "foundation/image_cache/net_media_source.h"
#include "foundation/time/clock.h"

namespace foundation {

namespace {
Q_LOGGING_CATEGORY(lcCache, "pelm.foundation.imagecache", QtInfoMsg)

QPointer<ImageCache>& current() {
    static QPointer<ImageCache> c;
    return c;
}

QString fileNameFor(const QString& url) {
    // The hash gives an address of any length a fixed name of 64 hex digits, free of characters a
    // file system could refuse.
    return QString::fromLatin1(
        QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex());
}
void removeOwnFile(const QString& folder, const QString& name) {
    if (ImageCacheIndex::isPictureFileName(name)) QFile::remove(QDir(folder).filePath(name));
}
}  // namespace

ImageCache::ImageCache(const QString& folder, std::shared_ptr<MediaSource> source, QObject* parent)
    : ImageCache(folder, std::move(source), Options{}, parent) {}

ImageCache::ImageCache(const QString& folder, std::shared_ptr<MediaSource> source, Options options,
                       QObject* parent)
    : QObject(parent), _folder(folder), _source(std::move(source)), _options(options) {
    _memory.setMaxCost(qMax<qint64>(1, _options.maxMemoryBytes / 1024));  // cost in KiB
    // One thread: the index's SQLite connection is used by one thread at a time,
    // and reads and writes of one address keep their order.
    _worker.setMaxThreadCount(1);
    _worker.setExpiryTimeout(-1);
}

// Queued jobs hold a bare this, so they must finish before the members go.
ImageCache::~ImageCache() { _worker.waitForDone(); }

// A null image means failure. The flag is set before emitting, so a slot that leads back here
// cannot cause a second answer.
void ImageRequest::_finish(const QImage& image) {
    if (_finished) return;
    _finished = true;
    _image = image;
    if (image.isNull())
        Q_EMIT failed();
    else
        Q_EMIT ready(image);
}

ImageCache* ImageCache::instance() {
    // The app's cache is made on first use, over the media client.
    static bool made = false;
    // made stays true, so once the default cache has been destroyed with the application it is not
    // built again. A cache given to setInstance() beforehand is used in its place.
    if (!current() && !made && QCoreApplication::instance()) {
        made = true;
        current() =
            new ImageCache(defaultFolder(), MediaSource::instance(), QCoreApplication::instance());
    }
    return current().data();
}
void ImageCache::setInstance(ImageCache* cache) { current() = cache; }

QString ImageCache::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/images");
}

bool ImageCache::isFetchable(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

qint64 ImageCache::_now() const { return Clock::instance().now().toMSecsSinceEpoch(); }

std::optional<QImage> ImageCache::cachedImage(const QString& url) const {
    if (const QImage* img = _memory.object(url)) return *img;
    return std::nullopt;
}

ImageCacheIndex& ImageCache::_indexOnWorker() {
    if (!_index) _index = std::make_unique<ImageCacheIndex>(_folder);
    return *_index;
}

ImageCacheIndex& ImageCache::index() {
    // Blocks until the queued jobs are done, so the worker is not using the index when it is
    // handed out and earlier stores are visible.
    _worker.waitForDone();
    return _indexOnWorker();
}

void ImageCache::_forget(const QString& url) {
    ImageCacheIndex& index = _indexOnWorker();
    if (const auto e = index.find(url, _now())) removeOwnFile(_folder, e->file);
    index.remove(url);
}

std::optional<QByteArray> ImageCache::_readStored(const QString& url, qint64 now) {
    ImageCacheIndex& index = _indexOnWorker();
    const auto entry = index.find(url, now);
    if (!entry) return std::nullopt;
    // A file with a name that fails this test is neither opened nor deleted; only its row goes.
    if (!ImageCacheIndex::isPictureFileName(entry->file)) {
        index.remove(url);
        return std::nullopt;
    }
    // An entry exactly maxAgeMs old is still served; one millisecond more removes file and row,
    // and bytes() turns to the source.
    if (now - entry->storedAt > _options.maxAgeMs) {
        removeOwnFile(_folder, entry->file);
        index.remove(url);
        return std::nullopt;
    }
    QFile f(QDir(_folder).filePath(entry->file));
    if (!f.open(QIODevice::ReadOnly)) {
        index.remove(url);  // the file went away: fetch again
        return std::nullopt;
    }
    QByteArray data = f.readAll();
    f.close();
    if (data.size() != entry->size) {
        removeOwnFile(_folder, entry->file);
        index.remove(url);
        return std::nullopt;
    }
    return data;
}

void ImageCache::_store(const QString& url, const QByteArray& data, qint64 now) {
    ImageCacheIndex& index = _indexOnWorker();
    const QString name = fileNameFor(url);
    QSaveFile f(QDir(_folder).filePath(name));
    // QSaveFile writes to a temporary file that commit() renames, so a failed write leaves an
    // earlier file untouched.
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        qCWarning(lcCache) << "could not store a downloaded picture";
        return;
    }
    if (!index.put({url, name, data.size(), now, now})) return;
    for (const auto& gone : index.evictTo(_options.maxDiskBytes)) removeOwnFile(_folder, gone.file);
}

QCoro::Task<std::optional<QByteArray>> ImageCache::bytes(QString url) {
    QPointer<ImageCache> self(this);
    const qint64 now = _now();
    QFuture<std::optional<QByteArray>> stored =
        QtConcurrent::run(&_worker, [this, url, now] { return _readStored(url, now); });
    std::optional<QByteArray> found = co_await stored;
    if (!self) co_return std::nullopt;
    if (found) co_return found;
    const QUrl address(url, QUrl::StrictMode);
    if (!isFetchable(address) || !_source) co_return std::nullopt;
    std::shared_ptr<MediaSource> source = _source;  // kept alive across the wait
    ++_fetches;
    QByteArray data;
    try {
        data = co_await source->fetch(address, 30000);
    } catch (const std::exception& e) {
        qCInfo(lcCache) << "picture download failed:" << e.what();
        co_return std::nullopt;
    } catch (...) {
        co_return std::nullopt;
    }
    if (!self) co_return std::nullopt;
    // Written behind the caller's back: the bytes are returned at once.
    _worker.start([this, url, data, stamp = _now()] { _store(url, data, stamp); });
    co_return data;
}

ImageRequest* ImageCache::load(const QString& url, QObject* owner) {
    auto* handle = new ImageRequest(url, owner);
    if (const QImage* img = _memory.object(url)) {
        const QImage image = *img;
        QPointer<ImageRequest> target(handle);
        // The answer is held back until the event loop runs again, so the caller can connect to
        // ready() first.
        QTimer::singleShot(0, handle, [target, image] {
            if (target) target->_finish(image);
        });
        return handle;
    }
    auto& waiting = _waiting[url];
    waiting.append(handle);
    // Only the first request starts a load; later ones join the list until _deliver() takes it.
    if (waiting.size() == 1) spawn(_load(url));
    return handle;
}

void ImageCache::_deliver(const QString& url, const QImage& image) {
    // Taken out before anyone is told: a slot that calls load() for the same address starts a new
    // list instead of changing this one.
    const QList<QPointer<ImageRequest>> waiting = _waiting.take(url);
    for (const auto& handle : waiting)
        if (handle) handle->_finish(image);
}

QCoro::Task<> ImageCache::_load(QString url) {
    QPointer<ImageCache> self(this);
    std::optional<QByteArray> data;
    try {
        // Nothing is announced in the turn of the request.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        if (!self) co_return;
        data = co_await bytes(url);
    } catch (...) {
        data.reset();
    }
    if (!self) co_return;
    QImage image;
    if (data && !data->isEmpty()) {
        QFuture<QImage> decoded =
            QtConcurrent::run(&_worker, [bytes = *data] { return QImage::fromData(bytes); });
        image = co_await decoded;
        if (!self) co_return;
    }
    if (image.isNull()) {
        // Not a picture: do not keep serving it.
        if (data) _worker.start([this, url] { _forget(url); });
        _deliver(url, QImage());
        co_return;
    }
    // The cost is in KiB, at least 1: 1920 x 1080 pixels of 4 bytes are 8294400 bytes, so 8100.
    // QCache owns the copy and deletes it at once if its cost exceeds the limit, so the delivery
    // below uses image instead.
    _memory.insert(url, new QImage(image), qMax<qint64>(1, image.sizeInBytes() / 1024));
    _deliver(url, image);
}

}  // namespace foundation

#include "moc_image_cache.cpp"
