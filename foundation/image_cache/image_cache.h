#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <memory>
#include <optional>

#include "foundation/image_cache/image_cache_index.h"
#include "foundation/image_cache/media_source.h"

namespace foundation {

// The cached network image facility: each address is downloaded once through
// the MediaSource and kept on disk (index in SQLite, see ImageCacheIndex);
// decoded pictures are also kept in a small memory cache. Only http and https
// addresses are ever fetched.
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
    // Starts loading an address (disk, else network) unless it is in memory
    // or already loading. imageReady or imageFailed follows on a later turn.
    void request(const QString& url);
    // The bytes of an address: from disk, else fetched once and stored.
    // std::nullopt on any failure.
    QCoro::Task<std::optional<QByteArray>> bytes(QString url);

    ImageCacheIndex& index() { return _index; }
    int fetches() const { return _fetches; }

  Q_SIGNALS:
    void imageReady(const QString& url, const QImage& image);
    void imageFailed(const QString& url);

  private:
    QCoro::Task<> _load(QString url);
    std::optional<QByteArray> _readStored(const QString& url);
    void _store(const QString& url, const QByteArray& data);
    // Drops an address from the index and deletes its file.
    void _forget(const QString& url, const QString& file);
    qint64 _now() const;

    ImageCacheIndex _index;
    std::shared_ptr<MediaSource> _source;
    Options _options;
    QCache<QString, QImage> _memory;
    QSet<QString> _loading;
    int _fetches = 0;
};

}  // namespace foundation
