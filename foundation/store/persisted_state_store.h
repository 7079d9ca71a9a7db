#pragma once

#include <QObject>
#include <QString>
#include <boost/json/value.hpp>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace foundation {

// The stored states of the persisted state holders: one entry per holder type
// name ("PreloadsBloc"), each in its own JSON file "<type>.json" in the folder
// "states" of dataDir(). An entry is read from disk once, on first use, then
// served from memory. Writes and removals are visible to readers at once; the
// disk follows on the next event-loop turn, coalesced (several writes of one
// turn cost one atomic file write per type), at flush(), and when the
// application is about to quit. A torn or foreign file reads as no entry.
// Secrets never belong in an entry: they go to the SecureStore.
// Used on the user-interface thread only.
class PersistedStateStore {
  public:
    static PersistedStateStore& instance();

    // A type name that is not plain (letters, digits, '_', '-', '.') throws
    // std::invalid_argument.
    std::optional<boost::json::value> read(std::string_view type) const;
    void write(std::string_view type,
               boost::json::value value);  // coalesced to the next loop turn, atomic on disk
    void remove(std::string_view type);
    // Writes every pending change now.
    void flush();

    // For a reader on another thread. The entry as this store holds it in
    // memory (read or written in this process), or nullptr when it has not
    // been touched yet and the file decides.
    const std::optional<boost::json::value>* held(std::string_view type) const;
    // The file of an entry; json_file::read may read it on any thread.
    QString entryPath(std::string_view type) const { return filePath(type); }
    // What such a reader found in the file, kept as the entry unless the store
    // holds one by now (a later write wins).
    void adopt(std::string_view type, std::optional<boost::json::value> value);

    bool hasPendingWrites() const { return !_dirty.empty(); }
    QString folder() const { return _folder; }

    // Forgets the instance and any change not yet flushed, as a process that
    // ended before its next loop turn would. The next instance() reads the disk
    // again (under the PELM_DATA_DIR of that moment). Tests only.
    static void resetForTests();

    PersistedStateStore(const PersistedStateStore&) = delete;
    PersistedStateStore& operator=(const PersistedStateStore&) = delete;
    ~PersistedStateStore();

  private:
    PersistedStateStore();
    QString filePath(std::string_view type) const;
    void schedule();
    void hookQuit();

    QString _folder;
    mutable std::map<std::string, std::optional<boost::json::value>, std::less<>> _entries;
    std::set<std::string, std::less<>> _dirty;
    QObject _context;
    bool _scheduled = false;
    bool _quitHooked = false;
};

}  // namespace foundation
