#pragma once

#include <QTemporaryDir>
#include <memory>

#include "auth/data/local/auth_hive_service_imp.h"
#include "auth/data/remote/auth_interceptor.h"
#include "auth/data/repositories/auth_repository_imp.h"
#include "foundation/net/http_client.h"
#include "foundation/store/memory_secure_store.h"
#include "testing/fake_backend.h"

// The sign-in data layer wired as the app wires it, against the fake backend, in
// a data folder of its own. restart() builds everything again over the same data
// folder and credential store, as a new run of the app would.
class AuthWorld {
  public:
    AuthWorld();
    ~AuthWorld();

    void restart();
    void stop();
    // Signs in through the repository with the fixture's answer.
    void signIn(const QString& password = QStringLiteral("Mật khẩu 123"));

    QString dataDir() const { return _dir.path(); }

    QTemporaryDir _dir;
    testing::FakeBackend backend;
    foundation::MemorySecureStore secure;
    std::unique_ptr<foundation::net::HttpClient> http;
    std::unique_ptr<auth::AuthHiveServiceImp> local;
    std::unique_ptr<auth::AuthRepositoryImp> repository;
    std::shared_ptr<auth::AuthInterceptor> interceptor;
};
