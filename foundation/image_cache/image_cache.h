#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <memory>
#include <optional>

#include "foundation/image_cache/image_cache_index.h"
#include "foundation/image_cache/media_source.h"

namespace foundation {

// One load of one picture, for the widget that asked (ImageCache::load). Exactly
// one of ready() or failed() follows, on a later event-loop turn, to this handle
// alone. Deleting the handle (or the owner it was made for) drops the interest:
// nothing is delivered to it any more.
class ImageRequest : public QObject {
    Q_OBJECT
  public:
    const QString& url() const { return _url; }
    bool isFinished() const { return _finished; }
    // The decoded picture once ready() came; null before it and after failed().
    const QImage& image() const { return _image; }

  Q_SIGNALS:
    void ready(const QImage& image);
    void failed();

  private:
    friend class ImageCache;
    ImageRequest(QString url, QObject* owner) : QObject(owner), _url(std::move(url)) {}
    void _finish(const QImage& image);

    QString _url;
    QImage _image;
    bool _finished = false;
};

// The cached network image facility: each address is downloaded once through
// the MediaSource and kept on disk (index in SQLite, see ImageCacheIndex);
// decoded pictures are also kept in a small memory cache. Only http and https
// addresses are ever fetched. The index, the files and the decoding live on a
// worker thread of the cache's own: the user-interface thread never waits for
// the disk, SQLite or a decoder.
//
//     auto* picture = cache->load(url, this);     // owned by `this`
//     connect(picture, &ImageRequest::ready, this, [this](const QImage& img) { ... });
//     connect(picture, &ImageRequest::failed, this, [this] { ... });
class ImageCache : public QObject {
    Q_OBJECT
  public:
    struct Options {
        qint64 maxDiskBytes = 200LL * 1024 * 1024;
        qint64 maxAgeMs = 30LL * 24 * 3600 * 1000;
        qint64 maxMemoryBytes = 64LL * 1024 * 1024;
    };

    ImageCache(const QString& folder, std::shared_ptr<MediaSource> source,
               QObject* parent = nullptr);
    ImageCache(const QString& folder, std::shared_ptr<MediaSource> source, Options options,
               QObject* parent = nullptr);
    ~ImageCache() override;

    // The process-wide cache the views use: the one set, else (once) one made
    // in defaultFolder() over MediaSource::instance().
    static ImageCache* instance();
    static void setInstance(ImageCache* cache);
    // The folder the app's cache lives in.
    static QString defaultFolder();

    static bool isFetchable(const QUrl& url);

    // A decoded picture already in memory.
    std::optional<QImage> cachedImage(const QString& url) const;
    // Loads an address (memory, else disk, else network) for `owner`; see
    // ImageRequest. Requests of one address made while it loads share one download.
    ImageRequest* load(const QString& url, QObject* owner);
    // The bytes of an address: from disk, else fetched once and stored.
    // std::nullopt on any failure.
    QCoro::Task<std::optional<QByteArray>> bytes(QString url);

    // The index, once the worker is idle (tests and tools; the cache itself
    // touches it on its worker only).
    ImageCacheIndex& index();
    int fetches() const { return _fetches; }
    // The addresses still loading (tests: a load cut off by the process's end never finishes).
    int loadsInFlight() const { return int(_waiting.size()); }

  private:
    QCoro::Task<> _load(QString url);
    void _deliver(const QString& url, const QImage& image);
    // Run on the worker.
    std::optional<QByteArray> _readStored(const QString& url, qint64 now);
    void _store(const QString& url, const QByteArray& data, qint64 now);
    void _forget(const QString& url);
    ImageCacheIndex& _indexOnWorker();
    qint64 _now() const;

    QString _folder;
    std::shared_ptr<MediaSource> _source;
    Options _options;
    QCache<QString, QImage> _memory;
    QHash<QString, QList<QPointer<ImageRequest>>> _waiting;
    int _fetches = 0;
    std::unique_ptr<ImageCacheIndex> _index;  // made and used on the worker
    QThreadPool _worker;                      // one thread; goes first, waiting for its jobs
};

}  // namespace foundation
