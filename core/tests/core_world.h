#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

#include "core/data/remote/api_source.h"
#include "core/services/connectivity.h"
#include "foundation/store/memory_secure_store.h"
#include "testing/fake_backend.h"
#include "testing/state_log.h"

// What a test of the core state holders runs in: a data folder of its own, a
// fresh set of stores, an in-memory secure store and a plain HTTP client in the
// service locator, and the fake backend (with every default route) whose domain
// is the stored one.
class CoreWorld {
  public:
    CoreWorld();
    ~CoreWorld();

    testing::FakeBackend& backend() { return *_backend; }
    foundation::MemorySecureStore& secure() { return *_secure; }
    core::ApiSource api() const;

    void storeDomain(const std::optional<QString>& domain);
    void storePushToken(const QString& token);

    // As a new run of the app: the stores read the disk again; the data folder and
    // the secure store (the OS credential store) stay.
    void restart();

    // The stored entry of a persisted holder as compact JSON text, or "" for none.
    static QByteArray storedEntry(std::string_view type);

  private:
    void registerServices();

    QTemporaryDir _dir;
    std::shared_ptr<foundation::MemorySecureStore> _secure;
    std::shared_ptr<foundation::net::HttpClient> _http;
    std::unique_ptr<testing::FakeBackend> _backend;
};

using testing::StateLog;

// A holder with an offline copy on its repository, as the app wires it: the
// repository on the fake backend and a connectivity fixed to online or offline.
// `fetch()` sends `Fetch` and waits for its loading and answer states.
template <class Repository, class Bloc, class Fetch>
struct FetchingHolder {
    explicit FetchingHolder(CoreWorld& world, bool online = true)
        : connectivity(std::make_shared<core::FixedConnectivity>(online)),
          repository(world.api()),
          bloc(repository, connectivity),
          log(bloc) {}
    void fetch() {
        const auto before = log.count();
        bloc.add(Fetch{});
        QTRY_VERIFY_WITH_TIMEOUT(log.count() >= before + 2, 5000);
    }
    std::shared_ptr<core::FixedConnectivity> connectivity;
    Repository repository;
    Bloc bloc;
    StateLog<Bloc> log;
};
