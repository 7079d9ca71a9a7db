#pragma once

#include <QWidget>
#include <memory>

#include "core/services/connectivity.h"
#include "foundation/di/scope.h"
#include "foundation/store/memory_secure_store.h"
#include "testing/api_world.h"

namespace auth {
class AuthHiveServiceImp;
class AuthRepositoryImp;
}  // namespace auth

namespace dashboard {
class Dashboard;
}

// What a dashboard screen test runs in: the fake backend as the stored server, the agent
// of the fixtures signed in (with `permissions` when given, else the fixture's), the
// holders of the app and the dashboard above a window 800 wide, and (on open()) the
// dashboard tab inside it.
struct HomeWorld {
    explicit HomeWorld(const QByteArray& permissions = {});
    ~HomeWorld();

    template <class T>
    T* holder() {
        return foundation::Scope::of(&host).findOrBuild<T>();
    }
    dashboard::Dashboard* open();

    testing::ApiWorld api;
    std::shared_ptr<core::FixedConnectivity> connectivity =
        std::make_shared<core::FixedConnectivity>(true);
    std::shared_ptr<foundation::MemorySecureStore> secure =
        std::make_shared<foundation::MemorySecureStore>();
    std::shared_ptr<auth::AuthHiveServiceImp> local;
    std::shared_ptr<auth::AuthRepositoryImp> authRepository;
    QWidget host;
    dashboard::Dashboard* dashboard = nullptr;
};
