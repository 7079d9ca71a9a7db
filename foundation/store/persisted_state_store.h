#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <boost/json/value.hpp>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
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
//
// The files are written on one worker thread of the store, in the order the
// changes were made: serialising an entry, checking that it reads back and
// writing it never runs on the user-interface thread. A holder with a large
// state hands writeLater() the making of the entry itself, which then runs
// there as well; of several such writes of one type still waiting, only the
// newest runs.
//
// Called from the user-interface thread only.
//
// An entry may also be made as its JSON text (a long list that makes its text
// itself): readers that want the value parse it. Such a text is held only until
// it is on disk; from then on its file serves it (a long list's text is tens of
// megabytes, and its holder reads it from there when it restores or writes).
class PersistedStateStore {
  public:
    using Entry = std::shared_ptr<const boost::json::value>;
    using Text = std::shared_ptr<const std::string>;
    // Makes an entry on the store's worker; nullopt leaves the last entry in place.
    using Producer = std::function<std::optional<boost::json::value>()>;
    // Makes an entry's JSON text on the worker; null leaves the last entry in
    // place. The text must read back (see json::readsBack): it is not checked.
    using TextProducer = std::function<Text()>;
    // An entry as held in memory: its value or its text (neither: removed).
    struct Held {
        Entry value;
        Text text;
        explicit operator bool() const { return value || text; }
    };

    static PersistedStateStore& instance();

    // A type name that is not plain (letters, digits, '_', '-', '.') throws
    // std::invalid_argument.
    std::optional<boost::json::value> read(std::string_view type) const;
    void write(std::string_view type,
               boost::json::value value);  // coalesced to the next loop turn, atomic on disk
    // A write whose entry `produce` makes on the worker (it must touch nothing
    // but what it holds). Readers of the type wait for it; a write or removal
    // of the type made after it supersedes it. `done`, when given, is called on
    // this thread once the job is over (not when `context` is gone by then).
    void writeLater(std::string_view type, Producer produce, QObject* context = nullptr,
                    std::function<void()> done = {});
    // writeLater for an entry made as text.
    void writeTextLater(std::string_view type, TextProducer produce, QObject* context = nullptr,
                        std::function<void()> done = {});
    void remove(std::string_view type);
    // Writes every pending change now, and waits until it is on disk.
    void flush();
    // Waits until the worker has nothing left to do.
    void waitForWorker() const { _worker.waitForDone(); }

    // For a reader on another thread: the entry as this store holds it in
    // memory (read or written in this process; a null pointer when it was
    // removed), or nullopt when the file decides (not touched yet, or a text entry
    // that is on disk). An entry held as text is parsed for it.
    std::optional<Entry> held(std::string_view type) const;
    // The same, as the store holds it: value or text.
    std::optional<Held> heldAsIs(std::string_view type) const;
    // The file of an entry; json_file::read may read it on any thread.
    QString entryPath(std::string_view type) const { return filePath(type); }
    // What such a reader found in the file, kept as the entry unless the store
    // holds one by now (a later write wins).
    void adopt(std::string_view type, std::optional<boost::json::value> value);
    // A reader found the file unreadable: the type reads as no entry from now on
    // (unless the store holds one by now).
    void adoptUnreadable(std::string_view type);

    // Changes not yet handed to the worker.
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
    struct Slot {
        bool known = false;   // read or written in this process
        Entry value;          // null, and no text: no entry
        Text text;            // the entry as JSON text, when it is held so
        bool onDisk = false;  // a text entry put on disk and no longer held: the file decides
        quint64 serial = 0;   // of the newest change
        int producing = 0;    // writeLater jobs of the type not finished yet
    };

    PersistedStateStore();
    QString filePath(std::string_view type) const;
    void schedule();
    void hookQuit();
    void handOver();
    void waitFor(std::string_view type) const;
    void startJob(std::string_view type, std::function<Held()> produce, QObject* context,
                  std::function<void()> done);
    void produceJob(const std::string& type, quint64 serial, const std::function<Held()>& produce,
                    const QString& path);
    // True once the entry is on disk (or removed from it).
    bool writeJob(const std::string& type, const Held& entry, const QString& path);

    QString _folder;
    mutable std::mutex _mutex;  // guards _slots
    mutable std::map<std::string, Slot, std::less<>> _slots;
    std::set<std::string, std::less<>> _dirty;
    // The text last put on disk per type, as a hash (the worker's own).
    std::map<std::string, std::size_t, std::less<>> _written;
    QObject _context;
    bool _scheduled = false;
    bool _quitHooked = false;
    // Last: destroyed first, waiting for the jobs that use the members above.
    mutable QThreadPool _worker;
};

}  // namespace foundation
