/*
 * Opens the in-call screen for either call engine, the rating page and the call settings sheet,
 * and closes the page that started a call once that call is over. Both call openers refuse a
 * finished call, find a navigator, refuse a second in-call screen, then build the screen with its
 * engine's controls and state before it is pushed. Customer lookups run detached and hold the
 * screen weakly, so it may close while one is pending. For a WebSocket call, engine reports and
 * live call events share one last-looked-up number, which keeps them from requesting the same
 * customer twice in a row.
 */
#include "calling/presentation/screens/call_processing/call_screens.h"

#include <QRegularExpression>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "calling/data/repositories/calling_repository_imp.h"
#include "calling/presentation/screens/call_processing/call_processing.h"
#include "calling/presentation/screens/call_rating/call_rating.h"
#include "calling/presentation/widgets/bottom_sheet/call_setting_sheets.h"
#include "core/constants/global_vars.h"
#include "core/constants/navigation_keys.h"
#include "core/presentation/blocs/current_call_bloc.h"
#include "core/presentation/blocs/mqtt_bloc.h"
#include "core/services/p2p/sip/sip_api.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "user_interface/utils/page_transition.h"

namespace calling {

namespace {

// The app-wide navigator key wins and `context` is only the fallback, so a caller that passes null
// depends on the key alone.
foundation::Navigator* rootNavigator(QWidget* context) {
    if (auto* nav = core::NavigationKeys::navState().navigatorAs<foundation::Navigator>())
        return nav;
    return context ? foundation::Navigator::of(context, true) : nullptr;
}

// Null when there is no widget or no scope around it. Unlike the lookups in followLiveCallEvents,
// this one may build the bloc.
core::CurrentCallBloc* currentCall(QWidget* where) {
    auto* scope = where ? foundation::Scope::maybeOf(where) : nullptr;
    return scope ? scope->findOrBuild<core::CurrentCallBloc>() : nullptr;
}

// Checks the whole route stack, not just the top, so an in-call screen covered by another page
// still counts. The openers ask before they create a widget, which leaves nothing to clean up on
// refusal.
bool alreadyShown(foundation::Navigator* nav) {
    for (foundation::Route* r : nav->routes())
        if (auto* page = qobject_cast<foundation::PageRoute*>(r))
            if (qobject_cast<CallProcessing*>(page->page())) return true;
    return false;
}

// Looks the other party up among the customers; a failure leaves the screen as it is.
QCoro::Task<> lookUpCustomer(QPointer<CallProcessing> screen, QString number) {
    const auto phone = CallingRepository::phoneNumberOf(number.trimmed());
    if (!phone) co_return;  // not a number: no request
    CallingRepositoryImp repository;
    try {
        const core::CustomerDetailModel1 found = co_await repository.getCustomerDetail(*phone);
        // The screen can be destroyed during the await, so the weak pointer is tested again before
        // it is used.
        if (!screen || !found.data) co_return;
        screen->setCustomerData(*found.data);
    } catch (...) {
    }
}

bool isMobile(const QString& number) {
    // Either prefix, then one of the listed digits, then exactly eight more: 0912345678 and
    // +84912345678 match, while 84912345678 and extension 101 do not. Spaces are not trimmed here.
    static const QRegularExpression mobile(QStringLiteral("^(?:\\+84|0)(3|5|7|8|9)\\d{8}$"));
    return mobile.match(number).hasMatch();
}

// The number of a WebSocket call that is a customer to look up: the other party's
// identity when it is a mobile number, else the mobile number this app dialled.
// An extension or a colleague's alias is no customer.
QString customerNumberOf(const core::WebRtcCall& call) {
    const QString identity = call.remoteIdentity();
    if (isMobile(identity)) return identity;
    const auto& target = core::GlobalVars::currentTargetName;
    if (target && isMobile(*target)) return *target;
    return {};
}

// A live call event of the signed-in agent can name the call's customer (a call
// through the switchboard shows its trunk as the party): the summary follows that
// number. Events of other agents, or with no signed-in agent, are ignored.
void followLiveCallEvents(CallProcessing* screen, std::shared_ptr<QString> lookedUp) {
    auto* scope = foundation::Scope::maybeOf(screen);
    auto* mqtt = scope ? scope->findBuilt<core::MQTTBloc>() : nullptr;
    if (!mqtt) return;
    QPointer<auth::AuthenticationBloc> auth(scope->findBuilt<auth::AuthenticationBloc>());
    QPointer<CallProcessing> held(screen);
    // The shared pointer is captured by value, so the last number outlives the opener that created
    // it and stays common to both sources.
    mqtt->listen(screen, [held, auth, lookedUp](const core::MQTTState& state) {
        const auto* event = std::get_if<core::MQTTMessageCall>(&state);
        if (!held || !auth || !event || !event->model.data.data) return;
        const qint64 agent =
            std::visit([](const auto& st) { return qint64(st.information.id); }, auth->state());
        if (agent < 0 || event->model.userId != agent) return;
        const QString phone = event->model.data.data->phone;
        // A repeated event stops here. The new number is stored before the request starts, so the
        // same event arriving while the lookup is pending sends no second one.
        if (!isMobile(phone) || phone == *lookedUp) return;
        *lookedUp = phone;
        foundation::spawn(lookUpCustomer(held, phone));
    });
}

// Binds the current-call holder before the page is shown. The result is always true, so the
// openers can return it as their own success.
bool push(foundation::Navigator* nav, CallProcessing* screen) {
    screen->setCurrentCall(currentCall(nav));
    nav->push(new user_interface::PageTransition(
        screen, user_interface::PageTransitionType::fade,
        foundation::RouteSettings{QStringLiteral("CallProcessing")}));
    return true;
}

}  // namespace

bool CallScreens::openSipCall(QWidget* context, const core::SipCall& call) {
    using S = core::CallSipState;
    if (call.state == S::failed || call.state == S::ended) return false;
    auto* nav = rootNavigator(context);
    if (!nav || alreadyShown(nav)) return false;
    core::SIPHelper* helper = core::SipApi::instance().helper();
    // Without a helper the call is treated as outgoing.
    const bool incoming = helper && helper->isIncoming();
    auto* screen = new CallProcessing(CallControls::forSipHelper(helper), call.number, call.name,
                                      incoming, nav);
    screen->setState(call.state);
    foundation::spawn(lookUpCustomer(screen, call.number));
    return push(nav, screen);
}

bool CallScreens::openWebRtcCall(core::WebRtcCall* call) {
    using W = core::WebRtcCallState;
    if (!call || call->state() == W::ended || call->state() == W::failed) return false;
    auto* nav = rootNavigator(nullptr);
    if (!nav || alreadyShown(nav)) return false;
    // Incoming alone is not enough: an incoming call that is already accepted or confirmed opens
    // as a running call, not as one waiting for an answer.
    const bool ringing = call->direction() == core::WebRtcDirection::incoming &&
                         call->state() != W::accepted && call->state() != W::confirmed;
    const QString number = call->remoteIdentity();
    auto* screen = new CallProcessing(CallControls::forWebRtc(call),
                                      number.isEmpty() ? customerNumberOf(*call) : number,
                                      call->remoteDisplayName(), ringing, nav);
    if (const auto state = CallProcessing::sipStateOf(call->state())) screen->setState(*state);
    // With the screen as the connection's context, Qt drops the connection when the screen is
    // destroyed, so the raw pointer in the lambda stays valid. The state connection below relies
    // on the same rule.
    QObject::connect(call, &core::WebRtcCall::audioOutputChanged, screen, [screen](bool ok) {
        if (!ok) screen->reportAudioOutputFailed();
    });
    // The customer of the call, looked up again when the engine's reports bring
    // another number (an outgoing call's first report can come without one).
    auto lookedUp = std::make_shared<QString>(customerNumberOf(*call));
    if (!lookedUp->isEmpty()) foundation::spawn(lookUpCustomer(screen, *lookedUp));
    QPointer<core::WebRtcCall> held(call);
    // The screen follows the call's own reports (connected, held, muted, ended).
    QObject::connect(call, &core::WebRtcCall::stateChanged, screen,
                     [screen, held, lookedUp](W state) {
                         if (held) {
                             screen->setRemoteNumber(held->remoteIdentity());
                             const QString customer = customerNumberOf(*held);
                             if (!customer.isEmpty() && customer != *lookedUp) {
                                 *lookedUp = customer;
                                 foundation::spawn(lookUpCustomer(screen, customer));
                             }
                         }
                         // A state without a counterpart leaves the screen's state unchanged.
                         if (const auto s = CallProcessing::sipStateOf(state)) screen->setState(*s);
                     });
    followLiveCallEvents(screen, lookedUp);
    return push(nav, screen);
}

bool CallScreens::openRating(QWidget* context, const QString& notificationId) {
    foundation::Navigator* nav =
        core::NavigationKeys::mainNavState().navigatorAs<foundation::Navigator>();
    if (!nav && context) nav = foundation::Navigator::of(context);
    if (!nav) return false;
    // This coroutine captures nothing and takes the id by value: parameters live in the coroutine
    // frame across the await, whereas captures would die with the lambda object. The repository is
    // resolved when an answer is sent, not when the page opens.
    auto send = [](auth::NotificationCallAction action, QString id) -> QCoro::Task<bool> {
        auto* auth = foundation::Locator::instance().tryGet<auth::AuthRepository>();
        if (!auth) co_return false;
        co_return co_await auth->notificationCallback(action, std::move(id));
    };
    auto* page = new CallRating(notificationId, send, nav);
    QPointer<foundation::Navigator> where(nav);
    QObject::connect(page, &CallRating::finished, nav, [where] {
        if (where && where->canPop()) where->pop();
    });
    nav->push(new user_interface::PageTransition(
        page, user_interface::PageTransitionType::fade,
        foundation::RouteSettings{QStringLiteral("CallRating")}));
    return true;
}

// Must be called while the call is live, since any state other than CallLoaded ends it without a
// watch.
void CallScreens::closeOpenerAfterCall(QPointer<QWidget> opener) {
    auto* current = currentCall(opener);
    if (!opener || !current) return;
    const auto close = [opener] {
        foundation::Route* route = opener ? foundation::Navigator::routeOf(opener) : nullptr;
        if (!route || !route->isActive() || !route->navigator()) return;
        // Closes the opener only while it is the top page; if something else covers it by then, it
        // stays open.
        if (route->navigator()->currentRoute() != route) return;
        foundation::Navigator::closeRouteOf(opener);
    };
    // Left while no call is live: nothing to follow.
    if (!std::holds_alternative<core::CallLoaded>(current->state())) return;
    // The frame resets the current call right after its pop: wait for that state.
    auto* watch = new QObject(opener);
    // Another CallLoaded keeps the watch waiting; the first other state closes the opener and
    // retires the watch. Deletion is deferred because this callback is still running on the
    // watch's behalf.
    current->listen(watch, [watch, close](const core::CurrentCallState& state) {
        if (std::holds_alternative<core::CallLoaded>(state)) return;
        close();
        watch->deleteLater();
    });
}

bool CallScreens::openCallSetting(QWidget* context) {
    return MyCallingBottomSheet::showCallSetting(context) != nullptr;
}

}  // namespace calling
