// SQLite is loaded with the first image cache index opened, not at start: the first
// window reads no cached picture. The sqlite3_* functions the index calls are defined
// here (seen by nothing outside this library) and reach SQLite once it is loaded;
// without it they fail as SQLite reports a failure, and the cache runs without its index.

#include <sqlite3.h>

#include "foundation/launch/lazy_library.h"

namespace foundation {

namespace {

void* libsqlite() {
    static void* const handle = openLazyLibrary({"libsqlite3.so.0", "libsqlite3.so"}, "SQLite");
    return handle;
}

}  // namespace

}  // namespace foundation

PELM_LAZY_FUNCTION(foundation::libsqlite, int, sqlite3_open_v2,
                   (const char* filename, sqlite3** ppDb, int flags, const char* zVfs),
                   (filename, ppDb, flags, zVfs), SQLITE_CANTOPEN)
PELM_LAZY_FUNCTION(foundation::libsqlite, int, sqlite3_close_v2, (sqlite3 * db), (db), SQLITE_OK)
PELM_LAZY_FUNCTION(foundation::libsqlite, int, sqlite3_busy_timeout, (sqlite3 * db, int ms),
                   (db, ms), SQLITE_ERROR)
PELM_LAZY_FUNCTION(foundation::libsqlite, const char*, sqlite3_errmsg, (sqlite3 * db), (db),
                   "SQLite missing")
PELM_LAZY_FUNCTION(foundation::libsqlite, int, sqlite3_exec,
                   (sqlite3 * db, const char* sql, int (*callback)(void*, int, char**, char**),
                    void* arg, char** errmsg),
                   (db, sql, callback, arg, errmsg), SQLITE_ERROR)
PELM_LAZY_FUNCTION(foundation::libsqlite, int, sqlite3_prepare_v2,
                   (sqlite3 * db, const char* zSql, int nByte, sqlite3_stmt** ppStmt,
                    const char** pzTail),
                   (db, zSql, nByte, ppStmt, pzTail), SQLITE_ERROR)
PELM_LAZY_FUNCTION(foundation::libsqlite, int, sqlite3_finalize, (sqlite3_stmt * stmt), (stmt),
                   SQLITE_OK)
PELM_LAZY_FUNCTION(foundation::libsqlite, int, sqlite3_bind_text,
                   (sqlite3_stmt * stmt, int i, const char* text, int n, void (*destroy)(void*)),
                   (stmt, i, text, n, destroy), SQLITE_ERROR)
PELM_LAZY_FUNCTION(foundation::libsqlite, int, sqlite3_bind_int64,
                   (sqlite3_stmt * stmt, int i, sqlite3_int64 v), (stmt, i, v), SQLITE_ERROR)
PELM_LAZY_FUNCTION(foundation::libsqlite, int, sqlite3_step, (sqlite3_stmt * stmt), (stmt),
                   SQLITE_ERROR)
PELM_LAZY_FUNCTION(foundation::libsqlite, const unsigned char*, sqlite3_column_text,
                   (sqlite3_stmt * stmt, int col), (stmt, col), nullptr)
PELM_LAZY_FUNCTION(foundation::libsqlite, int, sqlite3_column_bytes, (sqlite3_stmt * stmt, int col),
                   (stmt, col), 0)
PELM_LAZY_FUNCTION(foundation::libsqlite, sqlite3_int64, sqlite3_column_int64,
                   (sqlite3_stmt * stmt, int col), (stmt, col), 0)
