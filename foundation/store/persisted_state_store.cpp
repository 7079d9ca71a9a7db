#include "foundation/store/persisted_state_store.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>
#include <stdexcept>

#include "foundation/store/data_dir.h"
#include "foundation/store/json_file.h"
#include "foundation/store/store_log.h"

namespace foundation {

namespace {

std::unique_ptr<PersistedStateStore>& storeInstance() {
    static std::unique_ptr<PersistedStateStore> store;
    return store;
}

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
    if (!QFileInfo(_folder).isDir() &&
        ::mkdir(QFile::encodeName(_folder).constData(), S_IRWXU) != 0 &&
        !QFileInfo(_folder).isDir())
        qCWarning(lcStore) << "cannot create the folder of persisted states" << _folder;
    hookQuit();
}

PersistedStateStore::~PersistedStateStore() = default;

QString PersistedStateStore::filePath(std::string_view type) const {
    return _folder + u'/' + checkedType(type) + QStringLiteral(".json");
}

std::optional<boost::json::value> PersistedStateStore::read(std::string_view type) const {
    if (auto it = _entries.find(type); it != _entries.end()) return it->second;
    std::optional<boost::json::value> value = json_file::read(filePath(type));
    _entries.emplace(std::string(type), value);
    return value;
}

const std::optional<boost::json::value>* PersistedStateStore::held(std::string_view type) const {
    checkedType(type);
    const auto it = _entries.find(type);
    return it == _entries.end() ? nullptr : &it->second;
}

void PersistedStateStore::adopt(std::string_view type, std::optional<boost::json::value> value) {
    checkedType(type);
    if (_entries.find(type) == _entries.end())
        _entries.emplace(std::string(type), std::move(value));
}

void PersistedStateStore::write(std::string_view type, boost::json::value value) {
    checkedType(type);
    auto it = _entries.find(type);
    if (it == _entries.end())
        it = _entries.emplace(std::string(type), std::nullopt).first;
    else if (it->second && *it->second == value && !_dirty.contains(type))
        return;  // the same state is already on disk
    it->second = std::move(value);
    _dirty.emplace(type);
    schedule();
}

void PersistedStateStore::remove(std::string_view type) {
    checkedType(type);
    _entries.insert_or_assign(std::string(type), std::nullopt);
    _dirty.emplace(type);
    schedule();
}

void PersistedStateStore::flush() {
    std::set<std::string, std::less<>> dirty;
    dirty.swap(_dirty);
    for (const std::string& type : dirty) {
        const std::optional<boost::json::value>& value = _entries.at(type);
        const QString path = filePath(type);
        const bool ok = value ? json_file::write(path, *value) : json_file::remove(path);
        if (!ok)
            qCWarning(lcStore) << "persisted state" << QString::fromStdString(type)
                               << "kept in memory only: its file cannot be written";
    }
}

void PersistedStateStore::schedule() {
    hookQuit();
    if (_scheduled) return;
    _scheduled = true;
    QMetaObject::invokeMethod(
        &_context,
        [this] {
            _scheduled = false;
            flush();
        },
        Qt::QueuedConnection);
}

void PersistedStateStore::hookQuit() {
    if (_quitHooked || !QCoreApplication::instance()) return;
    _quitHooked = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &_context,
                     [this] { flush(); });
}

void PersistedStateStore::resetForTests() { storeInstance().reset(); }

}  // namespace foundation
