/*
 * Ties the core providers, string table and service registration into one module object. Start-up
 * goes through newInstance, which registers the controller before handing out the module. Later
 * callers use instance, which throws as long as the locator holds no controller.
 */
#include "core/core_module.h"

#include <stdexcept>

#include "core/core_providers.h"
#include "core/data/injection/core_injection.h"
#include "foundation/di/locator.h"

namespace core {

namespace {

class CoreModuleImp final : public CoreModule {
  public:
    std::vector<foundation::Provider> blocProviders() const override { return coreBlocProviders(); }
    std::vector<foundation::Provider> repositoryProviders() const override {
        return coreRepositoryProviders();
    }
    const LocalizationsDelegate* localizationsDelegate() const override {
        static const LocalizationsDelegate delegate("core");
        return &delegate;
    }
    QCoro::Task<> inject() override { co_await CoreInjection::instance().inject(); }
};

CoreModuleImp& module() {
    // Built at the first call; both entry points return this same object, which does not hold the
    // controller itself.
    static CoreModuleImp instance;
    return instance;
}

}  // namespace

CoreModule& CoreModule::newInstance(std::shared_ptr<CoreController> controller) {
    foundation::Locator::instance().registerSingleton<CoreController>(std::move(controller));
    return module();
}

CoreModule& CoreModule::instance() {
    if (!foundation::Locator::instance().isRegistered<CoreController>())
        throw std::logic_error("Core Controller not set");
    return module();
}

}  // namespace core
