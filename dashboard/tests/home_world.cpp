/*
 * Builds and takes down the surroundings of the dashboard tab. The constructor stores the login,
 * registers the secure store and connectivity with the process-wide locator, builds the auth
 * repository, and provides the holders on the host's scope. `open` then adds a Dashboard to the
 * host's layout, and the destructor removes it before it empties the locator.
 */
#include "dashboard/tests/home_world.h"

#include <QVBoxLayout>
#include <boost/json.hpp>

#include "auth/data/local/auth_hive_service_imp.h"
#include "auth/data/repositories/auth_repository_imp.h"
#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "core/core_providers.h"
#include "dashboard/dashboard_module.h"
#include "dashboard/presentation/screens/dashboard/dashboard.h"
#include "foundation/di/locator.h"
#include "foundation/store/secure_store.h"
#include "user_interface/utils/toast.h"

HomeWorld::HomeWorld(const QByteArray& permissions) {
    const QByteArray fixture = testing::FakeBackend::fixture(QStringLiteral("auth/login.json"));
    auto login = boost::json::parse(fixture.toStdString()).as_object();
    // An empty array keeps the fixture's permissions; other content replaces them as a whole.
    if (!permissions.isEmpty())
        login["permissions"] = boost::json::parse(permissions.toStdString());
    boost::json::object entry;
    entry["information"] = login;
    testing::ApiWorld::store("AuthenticationBloc",
                             QByteArray::fromStdString(boost::json::serialize(entry)));
    auto& locator = foundation::Locator::instance();
    // Registered ahead of the providers below, so a holder that looks these up while being built
    // finds them.
    locator.registerSingleton<foundation::SecureStore>(secure);
    locator.registerSingleton<core::Connectivity>(connectivity);
    local = std::make_shared<auth::AuthHiveServiceImp>(*secure);
    authRepository = std::make_shared<auth::AuthRepositoryImp>(*local, *api.http());
    host.resize(800, 900);
    auto& scope = foundation::Scope::attach(&host);
    scope.provide(core::coreRepositoryProviders());
    scope.provide(core::coreBlocProviders());
    scope.provide(foundation::Provider::of<auth::AuthenticationBloc>(
        [this](QWidget*) { return std::make_unique<auth::AuthenticationBloc>(*authRepository); }));
    scope.provide(dashboard::DashboardModule::instance().repositoryProviders());
    scope.provide(dashboard::DashboardModule::instance().blocProviders());
    user_interface::MyToast::create(&host);
}

dashboard::Dashboard* HomeWorld::open() {
    // A second home (after a sign-out) goes into the same layout.
    auto* layout = qobject_cast<QVBoxLayout*>(host.layout());
    // A fresh host has no layout, and the cast of null gives null, so the first call makes one.
    if (!layout) {
        layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // The member `dashboard` does not hide the namespace here, since a name before `::` is looked
    // up among namespaces and types only.
    dashboard = new dashboard::Dashboard(&host);
    layout->addWidget(dashboard);
    host.show();
    return dashboard;
}

HomeWorld::~HomeWorld() {
    // Left to its parent `host`, the dashboard would end only after the locator had been reset.
    delete dashboard;
    foundation::Locator::instance().reset();
}
