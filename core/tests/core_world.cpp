/*
 * Builds and tears down the surroundings of a core test. The constructor names the data folder in
 * an environment variable, drops the store instances so that they open again from there, and fills
 * the service locator; the destructor undoes this in time. restart() repeats the middle part
 * alone, which is how a test sees what outlives a run.
 */
#include "core_world.h"

#include <QtTest>

#include "foundation/di/locator.h"
#include "foundation/json/codec.h"
#include "foundation/net/http_client.h"
#include "foundation/store/key_value_box.h"
#include "foundation/store/persisted_state_store.h"
#include "foundation/store/preferences.h"

namespace {

void forgetStores() {
    foundation::PersistedStateStore::resetForTests();
    foundation::Preferences::resetForTests();
    foundation::KeyValueBox::resetForTests();
}

}  // namespace

CoreWorld::CoreWorld() : _secure(std::make_shared<foundation::MemorySecureStore>()) {
    // Comes before the stores are dropped and before storeDomain() opens a box, so that the box is
    // read from this test's folder.
    qputenv("PELM_DATA_DIR", _dir.path().toUtf8());
    forgetStores();
    _backend = std::make_unique<testing::FakeBackend>();
    _backend->addDefaultRoutes();
    _http = std::make_shared<foundation::net::HttpClient>();
    registerServices();
    storeDomain(_backend->domain());
}

CoreWorld::~CoreWorld() {
    // The body runs before the members are destroyed, so the stores are dropped while the
    // temporary folder still exists.
    foundation::Locator::instance().reset();
    forgetStores();
}

void CoreWorld::registerServices() {
    auto& locator = foundation::Locator::instance();
    // Emptied first because restart() registers a second time. The same _secure goes back in, so
    // the secrets kept there outlive the restart.
    locator.reset();
    locator.registerSingleton<foundation::SecureStore>(_secure);
    locator.registerSingleton<foundation::net::HttpClient>(_http);
}

core::ApiSource CoreWorld::api() const { return core::ApiSource{_http}; }

void CoreWorld::storeDomain(const std::optional<QString>& domain) {
    auto& box = foundation::KeyValueBox::open(QStringLiteral("AuthCache"));
    if (domain)
        box.put("Url", boost::json::string(domain->toStdString()));
    else
        box.remove("Url");
}

void CoreWorld::storePushToken(const QString& token) {
    foundation::KeyValueBox::open(QStringLiteral("GlobalCache"))
        .put("fCMToken", boost::json::string(token.toStdString()));
}

void CoreWorld::restart() {
    // Flushed before the instances are dropped, so that states still held in memory are on disk
    // for the next run.
    foundation::PersistedStateStore::instance().flush();
    forgetStores();
    registerServices();
}

QByteArray CoreWorld::storedEntry(std::string_view type) {
    const auto entry = foundation::PersistedStateStore::instance().read(type);
    if (!entry) return {};
    return QByteArray::fromStdString(foundation::json::serialize(*entry));
}
