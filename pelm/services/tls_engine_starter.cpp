/*
 * Gives the call engines their way into the shell and starts the TLS engine with it. The hooks
 * capture nothing: navigators, the session and the controller are looked up at the moment a hook
 * runs, so hooks installed early still work once those exist. startTlsEngine hands the hooks over
 * first and then launches the asynchronous start without waiting for it.
 */
#include "pelm/services/tls_engine_starter.h"

#include <QApplication>

#include "auth/domain/repositories/auth_repository.h"
#include "calling/services/incoming_call_alert.h"
#include "calling/utils/hide_phone.h"
#include "core/base/core_controller.h"
#include "core/constants/navigation_keys.h"
#include "core/presentation/blocs/current_call_bloc.h"
#include "core/presentation/blocs/language_bloc.h"
#include "core/services/p2p/sip/sip_api.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "pelm/presentation/window/main_window.h"
#include "user_interface/utils/toast.h"

namespace pelm {

namespace {

QWidget* rootNavigator() { return core::NavigationKeys::navState().navigator(); }

// Null when there is no root navigator or no scope is found from it, so callers must check the
// result.
template <class T>
T* rootHolder() {
    QWidget* root = rootNavigator();
    foundation::Scope* scope = root ? foundation::Scope::maybeOf(root) : nullptr;
    return scope ? scope->findOrBuild<T>() : nullptr;
}

auth::AuthRepository* session() {
    return foundation::Locator::instance().tryGet<auth::AuthRepository>();
}

}  // namespace

core::SipCallHooks shellCallHooks() {
    core::SipCallHooks h;
    h.currentCall = [] { return rootHolder<core::CurrentCallBloc>(); };
    h.rootCanPop = [] {
        auto* nav = core::NavigationKeys::navState().navigatorAs<foundation::Navigator>();
        return nav && nav->canPop();
    };
    h.rootPop = [] {
        if (auto* nav = core::NavigationKeys::navState().navigatorAs<foundation::Navigator>())
            nav->pop();
    };
    // Without a registered controller nothing opens and no error is raised; the rating hook below
    // behaves alike but targets the main navigator.
    h.openCallScreen = [](const core::SipCall& call) {
        if (auto* controller = foundation::Locator::instance().tryGet<core::CoreController>())
            controller->onSipCallIncoming(rootNavigator(), call);
    };
    h.openRating = [](const QString& id) {
        if (auto* controller = foundation::Locator::instance().tryGet<core::CoreController>())
            controller->onSipCallRating(core::NavigationKeys::mainNavState().navigator(), id);
    };
    // No session, no stored value and a stored false all read as false; only a stored true counts.
    h.storedCallState = [] {
        auto* s = session();
        return s && s->callState().value_or(false);
    };
    // Started but not awaited: the hook returns without waiting for the save to finish.
    h.clearCallState = [] {
        if (auto* s = session()) foundation::spawn(s->saveCallState());
    };
    h.storedNotificationId = []() -> std::optional<QString> {
        auto* s = session();
        return s ? s->currentIdNotification() : std::nullopt;
    };
    h.clearNotificationId = [] {
        if (auto* s = session()) foundation::spawn(s->saveCurrentIdNotification(std::nullopt));
    };
    h.toast = [](const QString& text, bool failure) {
        user_interface::MyToast::show(text, failure ? user_interface::MyToastType::fail
                                                    : user_interface::MyToastType::success);
    };
    h.bringWindowForward = [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<MainWindow*>(w);
            if (!window) continue;
            // Changing a window flag hides a visible window in Qt, so this must come before
            // bringToFront, which shows it again.
            if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
                window->setWindowFlag(Qt::WindowStaysOnTopHint, false);
            window->bringToFront();  // restored when minimised or hidden in the tray
        }
    };
    h.alertIncoming = [](const QString& name, const QString& number) {
        calling::IncomingCallAlert::instance().start(name, number);
    };
    h.stopAlert = [] { calling::IncomingCallAlert::instance().stop(); };
    h.maskNumber = [](const QString& number) {
        return calling::hidePhone(number, calling::hideOptionsOf(rootNavigator()));
    };
    // With no language holder to ask, the answer is Vietnamese.
    h.isVietnamese = [] {
        auto* language = rootHolder<core::LanguageBloc>();
        return !language || language->languageType() == core::LanguageType::vi;
    };
    return h;
}

// An existing helper means the engine was started already: a second call returns at once and its
// account is ignored.
void startTlsEngine(const core::SipAccount& account) {
    core::SipApi& api = core::SipApi::instance();
    if (api.helper()) return;
    api.setHooks(shellCallHooks());
    foundation::spawn(api.initWith(account));
}

}  // namespace pelm
