#include "foundation/image_cache/image_cache.h"

#include <qcoro/qcorotimer.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

#include "foundation/async/spawn.h"
#include "foundation/image_cache/net_media_source.h"
#include "foundation/time/clock.h"

namespace foundation {

namespace {
Q_LOGGING_CATEGORY(lcCache, "pelm.foundation.imagecache")

QPointer<ImageCache>& current() {
    static QPointer<ImageCache> c;
    return c;
}

QString fileNameFor(const QString& url) {
    return QString::fromLatin1(
        QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex());
}
// Only names this cache made are ever read or deleted, whatever the index says.
bool ownFileName(const QString& name) {
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    return hex.match(name).hasMatch();
}
void removeOwnFile(const QString& folder, const QString& name) {
    if (ownFileName(name)) QFile::remove(QDir(folder).filePath(name));
}
}  // namespace

ImageCache::ImageCache(const QString& folder, std::shared_ptr<MediaSource> source, QObject* parent)
    : ImageCache(folder, std::move(source), Options{}, parent) {}

ImageCache::ImageCache(const QString& folder, std::shared_ptr<MediaSource> source, Options options,
                       QObject* parent)
    : QObject(parent), _index(folder), _source(std::move(source)), _options(options) {
    _memory.setMaxCost(qMax<qint64>(1, _options.maxMemoryBytes / 1024));  // cost in KiB
}

ImageCache::~ImageCache() = default;

ImageCache* ImageCache::instance() {
    // The app's cache is made on first use, over the media client.
    static bool made = false;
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

void ImageCache::_forget(const QString& url, const QString& file) {
    removeOwnFile(_index.folder(), file);
    _index.remove(url);
}

std::optional<QByteArray> ImageCache::_readStored(const QString& url) {
    const auto entry = _index.find(url, _now());
    if (!entry) return std::nullopt;
    if (!ownFileName(entry->file)) {
        _index.remove(url);
        return std::nullopt;
    }
    if (_now() - entry->storedAt > _options.maxAgeMs) {
        _forget(url, entry->file);
        return std::nullopt;
    }
    QFile f(QDir(_index.folder()).filePath(entry->file));
    if (!f.open(QIODevice::ReadOnly)) {
        _index.remove(url);  // the file went away: fetch again
        return std::nullopt;
    }
    QByteArray data = f.readAll();
    f.close();
    if (data.size() != entry->size) {
        _forget(url, entry->file);
        return std::nullopt;
    }
    return data;
}

void ImageCache::_store(const QString& url, const QByteArray& data) {
    const QString name = fileNameFor(url);
    QSaveFile f(QDir(_index.folder()).filePath(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        qCWarning(lcCache) << "could not store a downloaded picture";
        return;
    }
    const qint64 now = _now();
    if (!_index.put({url, name, data.size(), now, now})) return;
    for (const auto& gone : _index.evictTo(_options.maxDiskBytes))
        removeOwnFile(_index.folder(), gone.file);
}

QCoro::Task<std::optional<QByteArray>> ImageCache::bytes(QString url) {
    if (auto stored = _readStored(url)) co_return stored;
    const QUrl address(url, QUrl::StrictMode);
    if (!isFetchable(address) || !_source) co_return std::nullopt;
    QPointer<ImageCache> self(this);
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
    _store(url, data);
    co_return data;
}

void ImageCache::request(const QString& url) {
    if (_memory.contains(url) || _loading.contains(url)) return;
    _loading.insert(url);
    spawn(_load(url));
}

QCoro::Task<> ImageCache::_load(QString url) {
    QPointer<ImageCache> self(this);
    std::optional<QByteArray> data;
    try {
        // Let the caller connect before anything is announced.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        if (!self) co_return;
        data = co_await bytes(url);
    } catch (...) {
        data.reset();
    }
    if (!self) co_return;
    _loading.remove(url);
    QImage image;
    if (data) image = QImage::fromData(*data);
    if (image.isNull()) {
        if (data) {
            // Not a picture: do not keep serving it.
            if (const auto e = _index.find(url, _now())) _forget(url, e->file);
        }
        Q_EMIT imageFailed(url);
        co_return;
    }
    _memory.insert(url, new QImage(image), qMax<qint64>(1, image.sizeInBytes() / 1024));
    Q_EMIT imageReady(url, image);
}

}  // namespace foundation
