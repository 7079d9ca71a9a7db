/*
 * Sets up the sign-in data layer for tests and takes it down again. The constructor points the
 * data folder and the provisioning address at test ones through the environment, then leaves the
 * building to restart(), which first calls stop(). The temporary folder and the secure store are
 * left alone by both, so what was saved carries over.
 */
#include "auth_world.h"

#include <QtTest>

#include "foundation/store/key_value_box.h"
#include "foundation/store/persisted_state_store.h"
#include "testing/await.h"

namespace {
// Every store forgets what it holds in memory, as at the end of a run.
void forgetStores() {
    foundation::KeyValueBox::resetForTests();
    foundation::PersistedStateStore::resetForTests();
}
}  // namespace

AuthWorld::AuthWorld() {
    qputenv("PELM_DATA_DIR", QFile::encodeName(_dir.path()));
    forgetStores();
    backend.addDefaultRoutes();
    qputenv("PELM_PROVISION_SERVICE_URL",
            backend.url(QStringLiteral("/pelm/auto-provision")).toUtf8());
    restart();
}

// Reverse of the build order in restart(): the interceptor and the repository were given
// references to the objects released after them.
void AuthWorld::stop() {
    interceptor.reset();
    repository.reset();
    local.reset();
    http.reset();
    forgetStores();
}

AuthWorld::~AuthWorld() {
    stop();
    qunsetenv("PELM_DATA_DIR");
}

void AuthWorld::restart() {
    stop();
    http = std::make_unique<foundation::net::HttpClient>();
    local = std::make_unique<auth::AuthHiveServiceImp>(secure);
    testing::await(local->initialize());
    repository = std::make_unique<auth::AuthRepositoryImp>(*local, *http);
    interceptor = std::make_shared<auth::AuthInterceptor>(*http, *repository);
    http->interceptors().append(interceptor);
}

void AuthWorld::signIn(const QString& password) {
    auto out =
        testing::await(repository->login(QStringLiteral("lan.nguyen"), password, backend.domain()));
    QVERIFY(out.ok());
}
