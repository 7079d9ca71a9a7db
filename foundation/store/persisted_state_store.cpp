/*
 * Holds JSON entries in memory slots, one per type, and brings their files up to date on a
 * one-thread pool. Two paths lead to a file: write() and remove() change the slot at once, mark
 * the type dirty and let schedule() queue handOver(), which copies the slots into worker jobs;
 * writeLater() and writeTextLater() go through startJob() to the worker, where produceJob() fills
 * the slot. Both end in writeJob(). The slots are shared between threads under _mutex, while
 * _dirty belongs to the calling thread and _written to the worker. A serial per type decides which
 * change is the newest.
 */
#include "foundation/store/persisted_state_store.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <memory>
#include <stdexcept>

#include "foundation/store/data_dir.h"
#include "foundation/store/json_file.h"
#include "foundation/store/store_log.h"

namespace foundation {

namespace {

// Held by pointer so that resetForTests() can drop the store and the next instance() can make
// another.
std::unique_ptr<PersistedStateStore>& storeInstance() {
    static std::unique_ptr<PersistedStateStore> store;
    return store;
}

// The name becomes part of a file path, so it is checked before a path or a slot is made from it.
QString checkedType(std::string_view type) {
    const QString name = QString::fromUtf8(type.data(), qsizetype(type.size()));
    if (!json_file::isPlainName(name))
        throw std::invalid_argument("not a plain state type name: " + std::string(type));
    return name;
}

}  // namespace

PersistedStateStore& PersistedStateStore::instance() {
    auto& store = storeInstance();
    if (!store) store.reset(new PersistedStateStore());
    return *store;
}

PersistedStateStore::PersistedStateStore() : _folder(dataDir() + QStringLiteral("/states")) {
    // The folder is made for its owner alone. The second isDir() accepts a folder that another
    // process made between the first check and mkdir; a real failure is logged and the store
    // carries on.
    if (!QFileInfo(_folder).isDir() &&
        ::mkdir(QFile::encodeName(_folder).constData(), S_IRWXU) != 0 &&
        !QFileInfo(_folder).isDir())
        qCWarning(lcStore) << "cannot create the folder of persisted states" << _folder;
    // One thread: the files change in the order their entries did.
    _worker.setMaxThreadCount(1);
    _worker.setObjectName(QStringLiteral("PersistedStateStore"));
    hookQuit();
}

// Waits for the jobs already queued. Types still in _dirty are not written here: that takes a
// flush() beforehand.
PersistedStateStore::~PersistedStateStore() { _worker.waitForDone(); }

QString PersistedStateStore::filePath(std::string_view type) const {
    return _folder + u'/' + checkedType(type) + QStringLiteral(".json");
}

// Plain writes are in the slot at once, so waiting is needed only while a producer is unfinished.
// The lock is released first: produceJob() needs _mutex to finish, and waiting with it held would
// deadlock.
void PersistedStateStore::waitFor(std::string_view type) const {
    bool producing = false;
    {
        std::lock_guard lock(_mutex);
        const auto it = _slots.find(type);
        producing = it != _slots.end() && it->second.producing > 0;
    }
    if (producing) _worker.waitForDone();
}

std::optional<boost::json::value> PersistedStateStore::read(std::string_view type) const {
    const QString path = filePath(type);
    waitFor(type);
    Text text;
    bool onDisk = false;
    {
        std::lock_guard lock(_mutex);
        if (auto it = _slots.find(type); it != _slots.end() && it->second.known) {
            if (it->second.value) return *it->second.value;
            onDisk = it->second.onDisk;
            // Known, with nothing held and nothing on disk: the entry was removed, or looked for
            // earlier and not found. The file is not tried again.
            if (!it->second.text && !onDisk) return std::nullopt;
            text = it->second.text;
        }
    }
    if (text) return json_file::parseText(*text, path);
    // A text entry on disk is parsed from its file (outside the lock), and not kept.
    if (onDisk) return json_file::read(path);
    std::optional<boost::json::value> value = json_file::read(path);
    std::lock_guard lock(_mutex);
    Slot& slot = _slots[std::string(type)];
    // The file was read without the lock, so the slot is checked again: an entry stored in it
    // meanwhile stays.
    if (!slot.known) {
        slot.known = true;
        slot.value = value ? std::make_shared<const boost::json::value>(*value) : nullptr;
    }
    return value;
}

std::optional<PersistedStateStore::Entry> PersistedStateStore::held(std::string_view type) const {
    const auto entry = heldAsIs(type);
    if (!entry) return std::nullopt;
    // An empty outer optional means that the file decides, a null Entry that there is no entry. A
    // text that does not parse also ends as a null Entry.
    if (entry->value || !entry->text) return entry->value;
    auto value = json_file::parseText(*entry->text, filePath(type));
    return value ? std::make_shared<const boost::json::value>(std::move(*value)) : Entry();
}

std::optional<PersistedStateStore::Held> PersistedStateStore::heldAsIs(
    std::string_view type) const {
    checkedType(type);
    waitFor(type);
    std::lock_guard lock(_mutex);
    const auto it = _slots.find(type);
    if (it == _slots.end() || !it->second.known || it->second.onDisk) return std::nullopt;
    return Held{it->second.value, it->second.text};
}

// Neither the serial nor _dirty changes: the value came from the file, so nothing has to be
// written back. A nullopt still marks the slot known, which spares later reads the file.
void PersistedStateStore::adopt(std::string_view type, std::optional<boost::json::value> value) {
    checkedType(type);
    std::lock_guard lock(_mutex);
    Slot& slot = _slots[std::string(type)];
    if (slot.known) return;
    slot.known = true;
    if (value) slot.value = std::make_shared<const boost::json::value>(std::move(*value));
}

void PersistedStateStore::adoptUnreadable(std::string_view type) {
    checkedType(type);
    std::lock_guard lock(_mutex);
    Slot& slot = _slots[std::string(type)];
    if (slot.known) return;
    slot.known = true;
}

void PersistedStateStore::write(std::string_view type, boost::json::value value) {
    checkedType(type);
    {
        std::lock_guard lock(_mutex);
        Slot& slot = _slots[std::string(type)];
        slot.known = true;
        slot.value = std::make_shared<const boost::json::value>(std::move(value));
        slot.text.reset();
        slot.onDisk = false;
        // Makes a producer job queued earlier stale: if that job took serial 4, this write makes
        // it 5, and produceJob() drops the job's result.
        ++slot.serial;
    }
    _dirty.emplace(type);
    schedule();
}

void PersistedStateStore::remove(std::string_view type) {
    checkedType(type);
    {
        std::lock_guard lock(_mutex);
        Slot& slot = _slots[std::string(type)];
        // The slot stays, known and empty. Erasing it would send the next read() to the file,
        // which exists until the worker deletes it.
        slot.known = true;
        slot.value.reset();
        slot.text.reset();
        slot.onDisk = false;
        ++slot.serial;
    }
    _dirty.emplace(type);
    schedule();
}

void PersistedStateStore::writeLater(std::string_view type, Producer produce, QObject* context,
                                     std::function<void()> done) {
    startJob(
        type,
        [produce = std::move(produce)] {
            std::optional<boost::json::value> made = produce();
            // An empty Held tells produceJob() to change nothing, so a producer cannot remove an
            // entry by returning nullopt.
            return made ? Held{std::make_shared<const boost::json::value>(std::move(*made)), {}}
                        : Held{};
        },
        context, std::move(done));
}

void PersistedStateStore::writeTextLater(std::string_view type, TextProducer produce,
                                         QObject* context, std::function<void()> done) {
    startJob(
        type,
        [produce = std::move(produce)] {
            return Held{{}, produce()};
        },
        context, std::move(done));
}

void PersistedStateStore::startJob(std::string_view type, std::function<Held()> produce,
                                   QObject* context, std::function<void()> done) {
    const QString path = filePath(type);
    quint64 serial = 0;
    {
        std::lock_guard lock(_mutex);
        Slot& slot = _slots[std::string(type)];
        serial = ++slot.serial;
        ++slot.producing;
    }
    // A change of this type not handed over yet is older than this one: it is
    // written first, in order.
    if (_dirty.contains(type)) handOver();
    hookQuit();
    // The end of the job is posted to the store's own object and the context is
    // looked at there, on its own thread: posted from the worker to the context itself,
    // it could land on an object that thread is deleting at that moment.
    QPointer<QObject> notify(context);
    _worker.start([this, type = std::string(type), serial, produce = std::move(produce), path,
                   notify, done = std::move(done)] {
        produceJob(type, serial, produce, path);
        // Reached also when the producer failed or its result was superseded: done reports the end
        // of the job, not a file written.
        if (done)
            QMetaObject::invokeMethod(
                &_context,
                [notify, done] {
                    if (notify) done();
                },
                Qt::QueuedConnection);
    });
}

void PersistedStateStore::produceJob(const std::string& type, quint64 serial,
                                     const std::function<Held()>& produce, const QString& path) {
    Held made;
    try {
        made = produce();
    } catch (const std::exception& e) {
        qCWarning(lcStore) << "persisted state" << QString::fromStdString(type)
                           << "not written:" << e.what();
    } catch (...) {
        qCWarning(lcStore) << "persisted state" << QString::fromStdString(type) << "not written";
    }
    {
        std::lock_guard lock(_mutex);
        Slot& slot = _slots[type];
        // Counted down after a throwing producer too, since the exceptions end above. A count left
        // over would make each later read of the type wait for the worker.
        --slot.producing;
        // A write or removal made after this one was asked for has the last word.
        if (!made || slot.serial != serial) return;
        slot.known = true;
        slot.value = made.value;
        slot.text = made.text;
        slot.onDisk = false;
    }
    // Only a text is let go; a value stays in memory. After a failed write the text stays as well,
    // since the file does not have it.
    if (!writeJob(type, made, path) || !made.text) return;
    // On disk: the text is no longer held, unless a newer change came meanwhile.
    std::lock_guard lock(_mutex);
    Slot& slot = _slots[type];
    if (slot.serial == serial && slot.text == made.text) {
        slot.text.reset();
        slot.onDisk = true;
    }
}

bool PersistedStateStore::writeJob(const std::string& type, const Held& entry,
                                   const QString& path) {
    if (!entry) {
        // A hash kept past the removal would describe a file that is gone.
        _written.erase(type);
        if (json_file::remove(path)) return true;
        qCWarning(lcStore) << "persisted state" << QString::fromStdString(type)
                           << "removed in memory only: its file cannot be deleted";
        return false;
    }
    // No lock here: _written is used only on the single worker thread.
    const auto unchanged = _written.contains(type) ? std::optional(_written[type]) : std::nullopt;
    const auto result = entry.value ? json_file::writeChecked(path, *entry.value, unchanged)
                                    : json_file::writeTextChecked(path, *entry.text, unchanged);
    if (result.hash)
        _written[type] = *result.hash;
    else
        _written.erase(type);
    if (!result.ok)
        qCWarning(lcStore) << "persisted state" << QString::fromStdString(type)
                           << "kept in memory only: its file cannot be written";
    return result.ok;
}

void PersistedStateStore::handOver() {
    std::set<std::string, std::less<>> dirty;
    // Two writes of one type in a turn leave one name in the set and the second value in the slot,
    // so one job is queued.
    dirty.swap(_dirty);
    for (const std::string& type : dirty) {
        Held entry;
        {
            std::lock_guard lock(_mutex);
            const Slot& slot = _slots.at(type);
            // Both pointers null means removal to writeJob(). A text slot already on disk has both
            // null too, which is why startJob() hands over a pending change of its type before
            // queueing its own job.
            entry = Held{slot.value, slot.text};
        }
        _worker.start([this, type, entry, path = filePath(type)] { writeJob(type, entry, path); });
    }
}

void PersistedStateStore::flush() {
    handOver();
    // Waits for producer jobs as well. Their done callbacks are only queued by then and run when
    // the event loop gets to them.
    _worker.waitForDone();
}

void PersistedStateStore::schedule() {
    hookQuit();
    if (_scheduled) return;
    _scheduled = true;
    QMetaObject::invokeMethod(
        &_context,
        [this] {
            // Cleared first, so that the next change can queue a new call. If flush() came
            // earlier, _dirty is empty and this turn hands over nothing.
            _scheduled = false;
            handOver();
        },
        Qt::QueuedConnection);
}

void PersistedStateStore::hookQuit() {
    // The store may be made before the application object, so later changes and jobs try again
    // until the connection exists; the flag keeps it to one.
    if (_quitHooked || !QCoreApplication::instance()) return;
    _quitHooked = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &_context,
                     [this] { flush(); });
}

// The destructor finishes the jobs already handed over; a handOver() still queued for _context is
// dropped with it.
void PersistedStateStore::resetForTests() { storeInstance().reset(); }

}  // namespace foundation
