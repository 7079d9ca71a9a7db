#include "calling_world.h"

#include "foundation/store/key_value_box.h"
#include "foundation/store/persisted_state_store.h"

namespace {
core::ApiSource apiOf(std::shared_ptr<foundation::net::HttpClient> http, QString domain) {
    return core::ApiSource{std::move(http), [domain] { return std::optional<QString>(domain); }};
}
}  // namespace

CallingWorld::CallingWorld()
    : http(std::make_shared<foundation::net::HttpClient>()),
      repository(apiOf(http, backend.domain())) {
    qputenv("PELM_DATA_DIR", dir.path().toUtf8());
    freshStates();
    backend.addDefaultRoutes();
}

CallingWorld::~CallingWorld() { freshStates(); }

void freshStates() {
    foundation::KeyValueBox::resetForTests();
    foundation::PersistedStateStore::resetForTests();
}
