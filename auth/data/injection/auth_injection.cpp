#include "auth/data/injection/auth_injection.h"

#include "auth/data/local/auth_hive_service_imp.h"
#include "auth/data/remote/auth_interceptor.h"
#include "auth/data/repositories/auth_repository_imp.h"
#include "auth/presentation/blocs/saved_accounts/saved_accounts_bloc.h"
#include "core/services/secrets.h"
#include "foundation/di/locator.h"
#include "foundation/net/http_client.h"
#include "foundation/store/keychain_secure_store.h"

namespace auth {

AuthInjection& AuthInjection::instance() {
    static AuthInjection injection;
    return injection;
}

QCoro::Task<> AuthInjection::inject() {
    co_await _injectLocalService();
    // No wait from here on: nobody can look up the shared client before it has
    // its interceptor.
    _injectApiService();
    _injectRemoteService();
}

QCoro::Task<> AuthInjection::_injectLocalService() {
    auto& locator = foundation::Locator::instance();
    if (!locator.isRegistered<foundation::SecureStore>())
        locator.registerSingleton<foundation::SecureStore>(
            std::make_shared<foundation::KeychainSecureStore>());
    auto& secure = locator.get<foundation::SecureStore>();
    // Read once the first window is up, when the splash asks for them (ready()):
    // the session's token and the core secrets. Saved-account passwords come
    // after them, in one batch (SavedAccountsBloc).
    QStringList keys{QString::fromLatin1(AuthHiveServiceImp::tokenSecretKey)};
    keys.append(core::persistedSecretKeys());
    secure.setStartUpKeys(std::move(keys));
    SavedAccountsBloc::useSecureStore(&secure);
    auto local = std::make_shared<AuthHiveServiceImp>(secure);
    locator.registerSingleton<AuthLocalService>(local);
    co_await local->initialize();
}

void AuthInjection::_injectApiService() {
    auto& locator = foundation::Locator::instance();
    foundation::net::HttpOptions options;  // base "", connect time-out 120 s
    locator.registerSingleton<foundation::net::HttpOptions>(
        std::make_shared<foundation::net::HttpOptions>(options));
    locator.registerSingleton<foundation::net::HttpClient>(
        std::make_shared<foundation::net::HttpClient>(options));
}

void AuthInjection::_injectRemoteService() {
    auto& locator = foundation::Locator::instance();
    locator.registerLazySingleton<AuthRepository>([] {
        auto& l = foundation::Locator::instance();
        return std::make_shared<AuthRepositoryImp>(l.get<AuthLocalService>(),
                                                   l.get<foundation::net::HttpClient>());
    });
    locator.registerLazySingleton<AuthInterceptor>([] {
        auto& l = foundation::Locator::instance();
        return std::make_shared<AuthInterceptor>(l.get<foundation::net::HttpClient>(),
                                                 l.get<AuthRepository>());
    });
    locator.get<foundation::net::HttpClient>().interceptors().append(
        locator.shared<AuthInterceptor>());
}

}  // namespace auth
