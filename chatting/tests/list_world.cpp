/*
 * Sets up and tears down the process-wide stores and service locator around each test world,
 * pointing them at a temporary folder. It can also imitate an application restart and read or
 * write persisted entries directly.
 */
#include "list_world.h"

#include <boost/json/parse.hpp>

#include "foundation/di/locator.h"
#include "foundation/json/codec.h"
#include "foundation/store/key_value_box.h"
#include "foundation/store/persisted_state_store.h"
#include "foundation/store/preferences.h"

namespace {

void forgetStores() {
    foundation::PersistedStateStore::resetForTests();
    foundation::Preferences::resetForTests();
    foundation::KeyValueBox::resetForTests();
}

// Called from the first member that needs it, through a comma expression: `dir` is declared before
// `http`, so the folder exists, and the stores are pointed at it before the client is created.
QTemporaryDir& dataDir(QTemporaryDir& dir) {
    qputenv("PELM_DATA_DIR", dir.path().toUtf8());
    forgetStores();
    return dir;
}

}  // namespace

ListWorld::ListWorld()
    : http((dataDir(dir), std::make_shared<foundation::net::HttpClient>())),
      internal(core::ApiSource{http}),
      social(core::ApiSource{http}) {
    backend.addDefaultRoutes();
    foundation::Locator::instance().reset();
    foundation::Locator::instance().registerSingleton<foundation::net::HttpClient>(http);
    foundation::KeyValueBox::open(QStringLiteral("AuthCache"))
        .put("Url", boost::json::string(backend.domain().toStdString()));
}

ListWorld::~ListWorld() {
    foundation::Locator::instance().reset();
    forgetStores();
}

// The flush has to come first, as pending state would otherwise be dropped with the stores. The
// HTTP client and the locator stay as they are.
void ListWorld::restart() {
    foundation::PersistedStateStore::instance().flush();
    forgetStores();
    foundation::KeyValueBox::open(QStringLiteral("AuthCache"))
        .put("Url", boost::json::string(backend.domain().toStdString()));
}

// Reads through the store's current instance, not the file.
QByteArray ListWorld::storedEntry(std::string_view type) {
    const auto entry = foundation::PersistedStateStore::instance().read(type);
    if (!entry) return {};
    return QByteArray::fromStdString(foundation::json::serialize(*entry));
}

void ListWorld::storeEntry(std::string_view type, const QByteArray& json) {
    foundation::PersistedStateStore::instance().write(
        type, boost::json::parse(std::string_view(json.constData(), std::size_t(json.size()))));
}
