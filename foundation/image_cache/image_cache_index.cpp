/*
 * Keeps a SQLite table of downloaded files keyed by address and turns database trouble into cache
 * misses. _open checks the file and its schema version before creating what is absent; if that
 * fails, _rebuild clears the cache's own files, tries again and then falls back to an in-memory
 * database. Operations prepare a Statement on the shared _db and pass SQLite's result code to
 * _failed, which decides between carrying on, giving up on this one call and rebuilding. A rebuild
 * replaces _db in the middle of a call, so a lookup reports a miss once _failed returns true.
 */
#include "foundation/image_cache/image_cache_index.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>

namespace foundation {

namespace {
Q_LOGGING_CATEGORY(lcIndex, "pelm.foundation.imagecache", QtInfoMsg)

constexpr int kSchemaVersion = 1;

// A prepared statement that finalises itself.
class Statement {
  public:
    // With a null db nothing is prepared: _stmt stays null and _rc stays SQLITE_MISUSE, so ok() is
    // false and callers need no separate check first.
    Statement(sqlite3* db, const char* sql) {
        if (db) _rc = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Meaningful only before step(), which overwrites _rc with SQLITE_ROW or SQLITE_DONE.
    bool ok() const { return _stmt && _rc == SQLITE_OK; }
    int rc() const { return _rc; }
    void bind(int i, const QString& v) {
        const QByteArray u = v.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because u is destroyed
        // when bind returns, before step() runs.
        sqlite3_bind_text(_stmt, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    void bind(int i, qint64 v) { sqlite3_bind_int64(_stmt, i, v); }
    int step() { return _rc = sqlite3_step(_stmt); }
    QString text(int col) const {
        // The text is fetched before its byte count, so that the count is that of the UTF-8 form.
        // An SQL NULL gives a null QString.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, col));
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(_stmt, col)) : QString();
    }
    qint64 integer(int col) const { return sqlite3_column_int64(_stmt, col); }

  private:
    sqlite3_stmt* _stmt = nullptr;
    int _rc = SQLITE_MISUSE;
};

// Reads by position: a SELECT passed here must list url, file, size, stored_at, last_used in that
// order.
ImageCacheIndex::Entry readEntry(const Statement& s) {
    return {s.text(0), s.text(1), s.integer(2), s.integer(3), s.integer(4)};
}
}  // namespace

bool ImageCacheIndex::isPictureFileName(const QString& name) {
    // Lowercase hex only, 64 digits. The database's own name does not match, which is why _rebuild
    // tests for it separately.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    return hex.match(name).hasMatch();
}

ImageCacheIndex::ImageCacheIndex(const QString& folder) : _folder(folder) {
    // No folder (a cache location that could not be had): kept in memory, never in the
    // working directory.
    if (_folder.isEmpty()) {
        qCWarning(lcIndex) << "the image cache has no folder; keeping its index in memory";
        // Has to be set before _open, which chooses between the file path and :memory: by this
        // flag.
        _inMemory = true;
        if (!_open()) _close();
        return;
    }
    // The result is not checked here: if the folder cannot be made, opening the database in it
    // fails and _rebuild ends up in memory.
    QDir().mkpath(_folder);
    if (!_open()) _rebuild("the index could not be opened");
}

ImageCacheIndex::~ImageCacheIndex() { _close(); }

void ImageCacheIndex::_close() {
    // The v2 close accepts a connection that still has live statements and frees it when the last
    // one is finalised. That matters because _open and _failed can get here while a Statement is
    // still in scope.
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

bool ImageCacheIndex::_exec(const char* sql) {
    if (!_db) return false;
    return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool ImageCacheIndex::_open() {
    const QString path =
        _inMemory ? QStringLiteral(":memory:") : QDir(_folder).filePath(databaseName());
    if (sqlite3_open_v2(path.toUtf8().constData(), &_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, so it must be closed
        // here too.
        _close();
        return false;
    }
    // Waits up to 2000 ms for another connection's lock before a call gives up with SQLITE_BUSY.
    sqlite3_busy_timeout(_db, 2000);
    {
        Statement check(_db, "PRAGMA quick_check");
        // A sound database answers with a single row reading "ok"; otherwise the rows describe the
        // damage.
        if (!check.ok() || check.step() != SQLITE_ROW || check.text(0) != QLatin1String("ok")) {
            _close();
            return false;
        }
    }
    int version = -1;
    {
        Statement v(_db, "PRAGMA user_version");
        if (!v.ok() || v.step() != SQLITE_ROW) {
            _close();
            return false;
        }
        version = int(v.integer(0));
    }
    // A newly created database reports 0. The version is written last below, so a setup cut short
    // still reads 0 and is repeated, which IF NOT EXISTS allows. The literal 1 written there must
    // change together with kSchemaVersion, or the next start would reject its own index.
    if (version != 0 && version != kSchemaVersion) {
        _close();
        return false;  // an index from some other program or version: start again
    }
    // A cache needs no flush to disk per write: an index damaged by a power
    // cut is rebuilt like any other damaged one.
    const bool ok = _exec("PRAGMA journal_mode=DELETE") && _exec("PRAGMA synchronous=OFF") &&
                    _exec(
                        "CREATE TABLE IF NOT EXISTS entries ("
                        " url TEXT PRIMARY KEY NOT NULL,"
                        " file TEXT NOT NULL,"
                        " size INTEGER NOT NULL,"
                        " stored_at INTEGER NOT NULL,"
                        " last_used INTEGER NOT NULL)") &&
                    _exec("CREATE INDEX IF NOT EXISTS entries_last_used ON entries(last_used)") &&
                    _exec("PRAGMA user_version=1");
    if (!ok) {
        _close();
        return false;
    }
    return true;
}

void ImageCacheIndex::_rebuild(const char* why) {
    // Logged before _close because `why` may be sqlite3_errmsg's text, which belongs to the
    // connection.
    qCWarning(lcIndex) << "rebuilding the image cache index:" << why;
    ++_rebuilds;
    _close();
    QDir dir(_folder);
    // Nothing knows which address a picture file belongs to any more: the pictures this
    // cache wrote (named by their address's hash) and the database go; whatever else lies
    // in the folder is not the cache's and stays.
    const auto files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    // The prefix test also catches SQLite's side files, such as index.sqlite-journal, which must
    // not be applied to the new database.
    for (const QString& f : files)
        if (isPictureFileName(f) || f.startsWith(databaseName())) QFile::remove(dir.filePath(f));
    if (_open()) return;
    qCWarning(lcIndex) << "the image cache index cannot be created on disk; keeping it in memory";
    // This flag is not cleared again, so the index stays in memory for the rest of this object's
    // life.
    _inMemory = true;
    if (!_open()) _close();  // no index at all: every lookup misses
}

// True (after rebuilding) when rc says the database is unusable.
bool ImageCacheIndex::_failed(int rc) {
    // The low byte is the primary code; extended codes add detail above it. For example 266, a
    // read error, is 10 + 256, and 266 & 0xff gives 10, SQLITE_IOERR.
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return false;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_ERROR:
        case SQLITE_SCHEMA:
            _rebuild(_db ? sqlite3_errmsg(_db) : "no database");
            return true;
        default:
            return true;  // busy or locked: this operation fails, the index stays
    }
}

std::optional<ImageCacheIndex::Entry> ImageCacheIndex::find(const QString& url, qint64 now) {
    std::optional<Entry> found;
    {
        Statement s(_db,
                    "SELECT url, file, size, stored_at, last_used FROM entries WHERE url = ?1");
        if (!s.ok()) {
            if (_db) _failed(s.rc());
            return std::nullopt;
        }
        s.bind(1, url);
        const int rc = s.step();
        // No row means SQLITE_DONE, which _failed does not count as a failure: found stays empty
        // and is returned as a plain miss.
        if (rc == SQLITE_ROW)
            found = readEntry(s);
        else if (_failed(rc))
            return std::nullopt;
    }
    if (found) {
        Statement u(_db, "UPDATE entries SET last_used = ?1 WHERE url = ?2");
        if (u.ok()) {
            u.bind(1, now);
            u.bind(2, url);
            // A rebuild here has deleted the picture files, so the entry just read would name a
            // file that is gone.
            if (_failed(u.step())) return std::nullopt;
            found->lastUsed = now;
        }
    }
    return found;
}

// A known address keeps its one row and has the other four columns replaced. False means that the
// entry was not recorded, possibly because the whole index was rebuilt.
bool ImageCacheIndex::put(const Entry& e) {
    Statement s(
        _db,
        "INSERT INTO entries(url, file, size, stored_at, last_used) VALUES(?1, ?2, ?3, ?4, ?5)"
        " ON CONFLICT(url) DO UPDATE SET file = excluded.file, size = excluded.size,"
        " stored_at = excluded.stored_at, last_used = excluded.last_used");
    if (!s.ok()) {
        if (_db) _failed(s.rc());
        return false;
    }
    s.bind(1, e.url);
    s.bind(2, e.file);
    s.bind(3, e.size);
    s.bind(4, e.storedAt);
    s.bind(5, e.lastUsed);
    return !_failed(s.step());
}

void ImageCacheIndex::remove(const QString& url) {
    Statement s(_db, "DELETE FROM entries WHERE url = ?1");
    if (!s.ok()) {
        if (_db) _failed(s.rc());
        return;
    }
    s.bind(1, url);
    // Deleting an unknown address is no failure: the statement still ends in SQLITE_DONE.
    _failed(s.step());
}

// Runs a query that yields one number; any failure reads as 0, so after one evictTo sees a total
// of 0.
qint64 ImageCacheIndex::_scalar(const char* sql) {
    Statement s(_db, sql);
    if (!s.ok()) {
        if (_db) _failed(s.rc());
        return 0;
    }
    const int rc = s.step();
    if (rc == SQLITE_ROW) return s.integer(0);
    _failed(rc);
    return 0;
}

qint64 ImageCacheIndex::totalSize() {
    // SUM over an empty table is NULL, which COALESCE turns into 0.
    return _scalar("SELECT COALESCE(SUM(size), 0) FROM entries");
}

int ImageCacheIndex::count() { return int(_scalar("SELECT COUNT(*) FROM entries")); }

QList<ImageCacheIndex::Entry> ImageCacheIndex::evictTo(qint64 maxBytes) {
    QList<Entry> dropped;
    qint64 total = totalSize();
    if (total <= maxBytes) return dropped;
    {
        Statement s(_db,
                    "SELECT url, file, size, stored_at, last_used FROM entries"
                    " ORDER BY last_used ASC, stored_at ASC");
        if (!s.ok()) return dropped;
        // Takes entries from the oldest use onward. With a limit of 100 and sizes 40, 50 and 30,
        // the total of 120 falls to 80 after the first, and the walk stops there.
        while (total > maxBytes) {
            const int rc = s.step();
            if (rc != SQLITE_ROW) {
                // After a failure nothing has been removed by this call yet, so the collected
                // entries are discarded and not reported as dropped.
                if (_failed(rc)) return {};
                break;
            }
            Entry e = readEntry(s);
            total -= e.size;
            dropped << e;
        }
    }
    // Rows are deleted after the SELECT is finalised, so the table does not change under its
    // cursor.
    for (const Entry& e : dropped) remove(e.url);
    return dropped;
}

}  // namespace foundation
