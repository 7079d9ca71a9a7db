#pragma once

#include <QList>
#include <QString>
#include <optional>

struct sqlite3;

namespace foundation {

// The on-disk index of the downloaded-image cache: one SQLite database in the
// cache folder, mapping an address to the file that holds its bytes. The index
// survives restarts; a database that cannot be opened or fails its integrity
// check is deleted and rebuilt empty (the picture files it pointed at are
// deleted with it, since nothing knows their addresses any more). A failure of
// SQLite at any later point rebuilds it the same way; the cache then simply
// misses. One thread at a time uses it: the ImageCache's worker.
class ImageCacheIndex {
  public:
    struct Entry {
        QString url;
        QString file;         // file name inside the cache folder
        qint64 size = 0;      // bytes
        qint64 storedAt = 0;  // ms since the epoch
        qint64 lastUsed = 0;  // ms since the epoch
        bool operator==(const Entry&) const = default;
    };

    explicit ImageCacheIndex(const QString& folder);
    ~ImageCacheIndex();
    ImageCacheIndex(const ImageCacheIndex&) = delete;
    ImageCacheIndex& operator=(const ImageCacheIndex&) = delete;

    static QString databaseName() { return QStringLiteral("index.sqlite"); }
    // Whether `name` is one the cache gives a picture (the hash of its address): only
    // such files are ever read or deleted, whatever the index says.
    static bool isPictureFileName(const QString& name);

    QString folder() const { return _folder; }
    // Looks an address up and marks it used at `now` (ms since the epoch).
    std::optional<Entry> find(const QString& url, qint64 now);
    bool put(const Entry& entry);
    void remove(const QString& url);
    qint64 totalSize();
    int count();
    // Drops least recently used entries until the total is at most maxBytes;
    // returns the dropped entries so their files can be removed.
    QList<Entry> evictTo(qint64 maxBytes);

    // How many times the database had to be rebuilt since this object was made.
    int rebuilds() const { return _rebuilds; }
    bool isOpen() const { return _db != nullptr; }

  private:
    bool _open();
    void _close();
    void _rebuild(const char* why);
    bool _exec(const char* sql);
    bool _failed(int rc);
    qint64 _scalar(const char* sql);

    QString _folder;
    sqlite3* _db = nullptr;
    int _rebuilds = 0;
    bool _inMemory = false;
};

}  // namespace foundation
