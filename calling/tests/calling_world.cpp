/*
 * Sets up and tears down the test world, resetting the stores on both sides so no state passes
 * between tests, and builds sample call logs.
 */
#include "calling_world.h"

#include "calling/data/models/my_call.h"
#include "foundation/json/codec.h"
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
    // Set before the reset, so stores opened afterwards find the private folder.
    qputenv("PELM_DATA_DIR", dir.path().toUtf8());
    freshStates();
    backend.addDefaultRoutes();
}

CallingWorld::~CallingWorld() { freshStates(); }

void freshStates() {
    foundation::KeyValueBox::resetForTests();
    foundation::PersistedStateStore::resetForTests();
}

boost::json::array storedCalls(int calls) {
    boost::json::array list;
    list.reserve(std::size_t(calls));
    for (int i = 0; i < calls; ++i) {
        calling::MyCall c;
        // For three calls the dates are 1798761600, 1798761000 and 1798760400, and the numbers end
        // in 0, 1 and 2.
        c.callDate = 1798761600 - qint64(i) * 600;
        c.dial = QStringLiteral("09%1").arg(81230000 + i);
        list.push_back(foundation::json::encode(c));
    }
    return list;
}
