/*
 * Builds and tears down the surroundings of a data-layer test: a private data folder, emptied
 * process-wide stores, and a fake server whose address is saved where the stored server address is
 * kept.
 */
#include "testing/api_world.h"

#include "foundation/di/locator.h"
#include "foundation/json/codec.h"
#include "foundation/store/key_value_box.h"
#include "foundation/store/persisted_state_store.h"
#include "foundation/store/preferences.h"

namespace testing {

namespace {
// Drops what the stores hold in the process but leaves their files, so the next access reads the
// disk.
void forgetStores() {
    foundation::PersistedStateStore::resetForTests();
    foundation::Preferences::resetForTests();
    foundation::KeyValueBox::resetForTests();
}
}  // namespace

ApiWorld::ApiWorld() {
    // Must come before a store is opened, or it would use another folder.
    qputenv("PELM_DATA_DIR", _dir.path().toUtf8());
    forgetStores();
    _backend = std::make_unique<testing::FakeBackend>();
    _backend->addDefaultRoutes();
    _http = std::make_shared<foundation::net::HttpClient>();
    foundation::Locator::instance().reset();
    foundation::Locator::instance().registerSingleton<foundation::net::HttpClient>(_http);
    // Needs the backend created above, as the address comes from it.
    foundation::KeyValueBox::open(QStringLiteral("AuthCache"))
        .put("Url", boost::json::string(_backend->domain().toStdString()));
}

ApiWorld::~ApiWorld() {
    foundation::Locator::instance().reset();
    forgetStores();
}

void ApiWorld::restart() {
    // Written out first, because the reset would lose pending changes.
    foundation::PersistedStateStore::instance().flush();
    forgetStores();
}

void ApiWorld::store(std::string_view type, const QByteArray& json) {
    foundation::PersistedStateStore::instance().write(type, foundation::json::parse(json));
    foundation::PersistedStateStore::instance().flush();
}

QByteArray ApiWorld::stored(std::string_view type) {
    // Nothing stored under this type gives an empty array.
    const auto entry = foundation::PersistedStateStore::instance().read(type);
    return entry ? QByteArray::fromStdString(foundation::json::serialize(*entry)) : QByteArray();
}

}  // namespace testing
