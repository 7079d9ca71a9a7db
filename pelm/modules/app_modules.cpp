/*
 * Assembles the application's module list and runs start-up across it. initEnv() makes the
 * controllers first, because the core and auth modules are created with them, then fills the list
 * that inject() and localizationsDelegates() walk in order.
 */
#include "pelm/modules/app_modules.h"

#include <exception>

#include "auth/auth_module.h"
#include "calling/calling_module.h"
#include "chatting/chatting_module.h"
#include "core/core_module.h"
#include "dashboard/dashboard_module.h"
#include "menu/menu_module.h"
#include "notifications/notifications_module.h"
#include "pelm/controllers/app_auth_controller.h"
#include "pelm/controllers/app_core_controller.h"
#include "pelm/services/tls_engine_starter.h"
#include "pelm/services/webrtc_engine_starter.h"

namespace pelm {

// A second call would append seven more entries, and inject() would start those too.
void AppModules::initEnv() {
    auto controller = std::make_shared<AppCoreController>();
    core::BaseModule& coreModule = core::CoreModule::newInstance(controller);
    auto authController = std::make_shared<AppAuthController>();
    // Both starters are set before the auth module is given the controller.
    authController->setTlsStarter(&startTlsEngine);
    authController->setWebRtcStarter(&startWebRtcEngine);
    core::BaseModule& authModule = auth::AuthModule::newInstance(authController);
    append(coreModule);
    append(authModule);
    append(calling::CallingModule::instance());
    append(chatting::ChattingModule::instance());
    append(dashboard::DashboardModule::instance());
    append(menu::MenuModule::instance());
    append(notifications::NotificationsModule::instance());
}

QCoro::Task<> AppModules::inject() {
    std::vector<QCoro::Task<>> running;
    running.reserve(_modules.size());
    for (core::BaseModule* module : _modules) running.push_back(module->inject());
    std::exception_ptr first;
    // The tasks are already under way, so awaiting them in turn does not serialise them.
    for (auto& task : running) {
        try {
            co_await task;
        } catch (...) {
            // First in module order, not in time: if calling fails before auth does, auth's
            // exception is still the one rethrown. Later ones are dropped.
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

// Modules without a table are skipped: five tables among seven modules give seven entries with the
// two fixed ones.
std::vector<const core::LocalizationsDelegate*> AppModules::localizationsDelegates() const {
    std::vector<const core::LocalizationsDelegate*> delegates;
    for (const core::BaseModule* module : _modules)
        if (const auto* delegate = module->localizationsDelegate()) delegates.push_back(delegate);
    // The interface kit has no module object: its table follows the modules',
    // and the calendar view's texts come last.
    static const core::LocalizationsDelegate kit("user_interface");
    // Static, like the kit's, because the returned list holds their addresses.
    static const core::LocalizationsDelegate calendar("calendar");
    delegates.push_back(&kit);
    delegates.push_back(&calendar);
    return delegates;
}

}  // namespace pelm
