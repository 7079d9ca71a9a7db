#include "foundation/store/persisted_state_store.h"

#include "foundation/store/data_dir.h"
#include "foundation/store/json_file.h"
#include "foundation/store/store_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <memory>
#include <stdexcept>

#include <sys/stat.h>

namespace foundation {

namespace {

std::unique_ptr<PersistedStateStore>& storeInstance()
{
    static std::unique_ptr<PersistedStateStore> store;
    return store;
}

QString checkedType(std::string_view type)
{
    const QString name = QString::fromUtf8(type.data(), qsizetype(type.size()));
    if (!json_file::isPlainName(name))
        throw std::invalid_argument("not a plain state type name: " + std::string(type));
    return name;
}

}  // namespace

PersistedStateStore& PersistedStateStore::instance()
{
    auto& store = storeInstance();
    if (!store)
        store.reset(new PersistedStateStore());
    return *store;
}

PersistedStateStore::PersistedStateStore()
    : m_folder(dataDir() + QStringLiteral("/states"))
{
    if (!QFileInfo(m_folder).isDir()
        && ::mkdir(QFile::encodeName(m_folder).constData(), S_IRWXU) != 0 && !QFileInfo(m_folder).isDir())
        qCWarning(lcStore) << "cannot create the folder of persisted states" << m_folder;
    hookQuit();
}

PersistedStateStore::~PersistedStateStore() = default;

QString PersistedStateStore::filePath(std::string_view type) const
{
    return m_folder + u'/' + checkedType(type) + QStringLiteral(".json");
}

std::optional<boost::json::value> PersistedStateStore::read(std::string_view type) const
{
    if (auto it = m_entries.find(type); it != m_entries.end())
        return it->second;
    std::optional<boost::json::value> value = json_file::read(filePath(type));
    m_entries.emplace(std::string(type), value);
    return value;
}

void PersistedStateStore::write(std::string_view type, boost::json::value value)
{
    checkedType(type);
    auto it = m_entries.find(type);
    if (it == m_entries.end())
        it = m_entries.emplace(std::string(type), std::nullopt).first;
    else if (it->second && *it->second == value && !m_dirty.contains(type))
        return;  // the same state is already on disk
    it->second = std::move(value);
    m_dirty.emplace(type);
    schedule();
}

void PersistedStateStore::remove(std::string_view type)
{
    checkedType(type);
    m_entries.insert_or_assign(std::string(type), std::nullopt);
    m_dirty.emplace(type);
    schedule();
}

void PersistedStateStore::flush()
{
    std::set<std::string, std::less<>> dirty;
    dirty.swap(m_dirty);
    for (const std::string& type : dirty) {
        const std::optional<boost::json::value>& value = m_entries.at(type);
        const QString path = filePath(type);
        const bool ok = value ? json_file::write(path, *value) : json_file::remove(path);
        if (!ok)
            qCWarning(lcStore) << "persisted state" << QString::fromStdString(type)
                               << "kept in memory only: its file cannot be written";
    }
}

void PersistedStateStore::schedule()
{
    hookQuit();
    if (m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(
        &m_context,
        [this] {
            m_scheduled = false;
            flush();
        },
        Qt::QueuedConnection);
}

void PersistedStateStore::hookQuit()
{
    if (m_quitHooked || !QCoreApplication::instance())
        return;
    m_quitHooked = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &m_context,
                     [this] { flush(); });
}

void PersistedStateStore::resetForTests()
{
    storeInstance().reset();
}

}  // namespace foundation
