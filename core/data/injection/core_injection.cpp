/*
 * Registers the core module's services in the shared locator, local ones first because the
 * repository's factory looks up the local service.
 */
#include "core/data/injection/core_injection.h"

#include "core/data/local/core_hive_service_imp.h"
#include "core/data/repositories/global_repository_imp.h"
#include "foundation/di/locator.h"
#include "foundation/store/data_dir.h"
#include "foundation/store/persisted_state_store.h"

namespace core {

CoreInjection& CoreInjection::instance() {
    static CoreInjection injection;
    return injection;
}

QCoro::Task<> CoreInjection::inject() {
    // Awaited, so the local service is registered and its box is open before the repository
    // becomes available.
    co_await _injectLocal();
    _injectRemote();
}

QCoro::Task<> CoreInjection::_injectLocal() {
    auto& locator = foundation::Locator::instance();
    // The storage of every persisted state holder, in the data folder.
    foundation::dataDir();
    foundation::PersistedStateStore::instance();

    locator.registerSingleton<CoreLocalService>(std::make_shared<CoreHiveServiceImp>(
        QStringLiteral("GlobalCache"), QStringLiteral("fCMToken"), QStringLiteral("splashIndex")));
    // The service's getters throw until this has run.
    co_await locator.get<CoreLocalService>().initialize();
}

void CoreInjection::_injectRemote() {
    // The factory runs at the first lookup and hands the repository shared ownership of the local
    // service.
    foundation::Locator::instance().registerLazySingleton<GlobalRepository>([] {
        return std::make_shared<GlobalRepositoryImp>(
            foundation::Locator::instance().shared<CoreLocalService>());
    });
}

}  // namespace core
