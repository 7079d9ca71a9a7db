/*
 * Carries the app from preload to the home page and hands a SIP account to the starter of its
 * protocol. Both preload outcomes end in _goHome; the failure path first tries the account it was
 * given, the success path starts no engine itself.
 */
#include "pelm/controllers/app_auth_controller.h"

#include "core/presentation/blocs/size_height_bloc.h"
#include "core/services/calls/call_engines.h"
#include "foundation/di/scope.h"
#include "foundation/log/categories.h"
#include "foundation/nav/navigator.h"
#include "pelm/presentation/screens/home/home.h"
#include "user_interface/utils/page_transition.h"

namespace pelm {

void AppAuthController::onGetSipAccountSuccess(const std::optional<core::SipAccount>& account) {
    if (!account) return;
    if (account->isWss()) {
        if (core::CallEngines::instance().webRtcMain) return;
        if (_startWebRtc)
            _startWebRtc(*account);
        else
            qCDebug(foundation::lcShell)
                << "No WebRTC engine in this build: the account stays idle";
    } else if (account->isTls()) {
        if (core::CallEngines::instance().tls) return;
        if (_startTls)
            _startTls(*account);
        else
            qCDebug(foundation::lcShell) << "No TLS engine in this build: the account stays idle";
    }
}

void AppAuthController::_goHome(QWidget* context) {
    auto* navigator = foundation::Navigator::of(context);
    if (!navigator) return;
    auto* route = new user_interface::PageTransition(
        new Home(navigator), user_interface::PageTransitionType::fade,
        foundation::RouteSettings{QStringLiteral("Home")});
    // noRoute() spares no page, so nothing is left below home to go back to.
    navigator->pushAndRemoveUntil(route, foundation::noRoute());
}

void AppAuthController::onPreloadSuccess(QWidget* context) {
    // Looked up before _goHome, which removes the pages that context may belong to. Outside a
    // scope the result is null and the event is skipped, but home still opens.
    auto* sizeHeight = foundation::Scope::maybeOf(context)
                           ? foundation::Scope::of(context).findOrBuild<core::SizeHeightBloc>()
                           : nullptr;
    _goHome(context);
    if (sizeHeight) sizeHeight->add(core::ShowSizeHeightEvent{});
}

void AppAuthController::onPreloadFail(QWidget* context,
                                      const std::optional<core::SipAccount>& account) {
    onGetSipAccountSuccess(account);
    _goHome(context);
}

}  // namespace pelm
