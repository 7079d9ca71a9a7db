/*
 * Shows the account's alias and the connection status of a calling engine, and tries to reconnect
 * on a click. The two subclasses each follow one engine, TLS or WebSocket, as its listener and
 * translate its states into the shared rules enums. _setStates stores the pair and asks for a
 * repaint, which builds a fresh input() from the stored states, the language and the preloaded
 * data. When the engine is replaced, _follow moves the listener over and reads the new engine's
 * state at once.
 */
#include "dashboard/presentation/widgets/sip/sip_status_banners.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "core/presentation/blocs/preloads_bloc.h"
#include "core/services/calls/call_engines.h"
#include "core/services/p2p/sip/sip_api.h"
#include "core/services/p2p/webRTC/sip_webrtc_api.h"
#include "foundation/di/scope.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

namespace {

// The four translators below keep the banner's rules free of engine types; a state not named in a
// switch becomes none.
rules::Transport fromTls(core::TransportSipState s) {
    switch (s) {
        case core::TransportSipState::connecting:
            return rules::Transport::connecting;
        case core::TransportSipState::connected:
            return rules::Transport::connected;
        case core::TransportSipState::disconnected:
            return rules::Transport::disconnected;
        default:
            return rules::Transport::none;
    }
}

rules::Registration fromTls(core::SipRegisterStatus s) {
    switch (s) {
        case core::SipRegisterStatus::registered:
            return rules::Registration::registered;
        case core::SipRegisterStatus::failed:
            return rules::Registration::failed;
        case core::SipRegisterStatus::unregistered:
            return rules::Registration::unregistered;
        default:
            return rules::Registration::none;
    }
}

rules::Transport fromWss(core::WebRtcTransportState s) {
    switch (s) {
        case core::WebRtcTransportState::connecting:
            return rules::Transport::connecting;
        case core::WebRtcTransportState::connected:
            return rules::Transport::connected;
        case core::WebRtcTransportState::disconnected:
            return rules::Transport::disconnected;
        default:
            return rules::Transport::none;
    }
}

rules::Registration fromWss(core::WebRtcRegistrationState s) {
    switch (s) {
        case core::WebRtcRegistrationState::registered:
            return rules::Registration::registered;
        case core::WebRtcRegistrationState::registrationFailed:
            return rules::Registration::failed;
        case core::WebRtcRegistrationState::unregistered:
            return rules::Registration::unregistered;
        default:
            return rules::Registration::none;
    }
}

core::SipWebRTCUA* webRtcEngine() {
    // Gives null both when no main engine is set and when it is of another type.
    return qobject_cast<core::SipWebRTCUA*>(core::CallEngines::instance().webRtcMain.data());
}

}  // namespace

// --- shared ---------------------------------------------------------------------

SipStatusBanner::SipStatusBanner(rules::BannerKind kind, QWidget* parent)
    : QWidget(parent), _kind(kind) {
    setObjectName(QStringLiteral("SipStatusBanner"));
    setCursor(Qt::PointingHandCursor);
    if (core::PreloadsBloc* preloads = _preloads())
        preloads->listen(this, [this](const core::PreloadsState&) { update(); });
    user_interface::CurrentLanguage::listen(this, [this](user_interface::Language) { update(); });
    // The text size alters sizeHint() as well as the painting, so the layout has to be told too.
    connect(&user_interface::FontSizeValue::instance(), &user_interface::FontSizeValue::changed,
            this, [this] {
                updateGeometry();
                update();
            });
}

core::PreloadsBloc* SipStatusBanner::_preloads() const {
    // The search starts at the parent, and without a scope the result is null, which callers must
    // check.
    foundation::Scope* scope = foundation::Scope::maybeOf(parentWidget());
    return scope ? scope->findOrBuild<core::PreloadsBloc>() : nullptr;
}

// Built anew on each call, so a repaint is enough to show changed preloads or another language.
// Without preloads the account and call setting keep their defaults.
rules::BannerInput SipStatusBanner::input() const {
    rules::BannerInput in;
    in.transport = _transport;
    in.registration = _registration;
    in.language = user_interface::languageOf(this);
    if (core::PreloadsBloc* preloads = _preloads()) {
        in.account = preloads->data().sip;
        in.callSetting = preloads->data().callSetting;
    }
    return in;
}

void SipStatusBanner::_setStates(rules::Transport transport, rules::Registration registration) {
    _transport = transport;
    _registration = registration;
    update();
}

namespace {
// Both lines follow the text size; at the default size they are 25 and 10.
QFont aliasFont() {
    return user_interface::interFont(user_interface::FontSizeValue::scaled(25), 500);
}
QFont statusFont(int weight) {
    return user_interface::interFont(user_interface::FontSizeValue::scaled(10), weight);
}
}  // namespace

QSize SipStatusBanner::sizeHint() const {
    const QFontMetrics alias(aliasFont());
    const QFontMetrics status(statusFont(500));
    const QString name = input().account ? input().account->alias : QString();
    // The wider of the two lines sets the width: 90 and 70 give 90 + 60 = 150. Painting keeps 50
    // of those 60 pixels free on the right.
    const int width =
        std::max(alias.horizontalAdvance(name), status.horizontalAdvance(statusText()));
    return {width + 60, alias.height() + int(user_interface::FontSizeValue::scaled(12))};
}

void SipStatusBanner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const rules::BannerInput in = input();
    const QRect area = rect().adjusted(0, 0, -50, 0);
    p.setFont(aliasFont());
    p.setPen(Qt::black);
    // The alias starts lower than the status, which is drawn at the very top of the same area;
    // sizeHint() adds the height for this shift.
    p.drawText(area.adjusted(0, int(user_interface::FontSizeValue::scaled(10)), 0, 0),
               Qt::AlignRight | Qt::AlignTop, in.account ? in.account->alias : QString());
    p.setFont(statusFont(600));
    p.setPen(statusColour());
    p.drawText(area, Qt::AlignRight | Qt::AlignTop, statusText());
}

void SipStatusBanner::mouseReleaseEvent(QMouseEvent* event) {
    // Acts on release, and only inside the banner, so dragging off before letting go cancels the
    // retry.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) retry();
}

// --- TLS ------------------------------------------------------------------------

SipStatusTLS::SipStatusTLS(QWidget* parent) : SipStatusBanner(rules::BannerKind::tls, parent) {
    setObjectName(QStringLiteral("SipStatusTLS"));
    connect(&core::SipApi::instance(), &core::SipApi::engineChanged, this, [this] { _follow(); });
    // The signal tells only of later changes; an engine that already exists is picked up here.
    _follow();
}

SipStatusTLS::~SipStatusTLS() {
    // The engine must not go on calling a banner that is being destroyed.
    if (_helper) _helper->removeSIPHelperListener(this);
}

void SipStatusTLS::_follow() {
    core::SIPHelper* helper = core::SipApi::instance().helper();
    // Leaving early for the same engine avoids adding this banner as a listener twice.
    if (helper == _helper) return;
    // Has to happen before _helper is overwritten, while the old engine can still be reached.
    if (_helper) _helper->removeSIPHelperListener(this);
    _helper = helper;
    if (!_helper) {
        // No engine gives the registration its own value, unset, distinct from the none that
        // fromTls returns for other states.
        _setStates(rules::Transport::none, rules::Registration::unset);
        return;
    }
    _helper->addSIPHelperListener(this);
    // Listeners hear changes only from here on, so the present state is read once. It goes
    // straight to _setStates, so following an engine that is already registered shows no toast.
    _setStates(_helper->transportState() == core::TransportSipState::connected
                   ? rules::Transport::connected
                   : rules::Transport::disconnected,
               fromTls(_helper->registerStatus()));
}

// Toasts only on the step into connected and registered. Connected while unregistered, then
// registered, shows it once; a second registered report finds wasHealthy true and stays silent.
void SipStatusTLS::_toastWhenHealthy(bool wasHealthy) {
    const bool healthy = _transport == rules::Transport::connected &&
                         _registration == rules::Registration::registered;
    if (healthy && !wasHealthy)
        user_interface::MyToast::show(ModuleLocalization::of(this).connectedToTheCallCenter);
}

void SipStatusTLS::registrationStateChanged(core::SipRegisterStatus status) {
    // Read before _setStates replaces the old pair, otherwise the change could not be noticed.
    const bool was = _transport == rules::Transport::connected &&
                     _registration == rules::Registration::registered;
    _setStates(_transport, fromTls(status));
    _toastWhenHealthy(was);
}

void SipStatusTLS::transportStateChanged(core::TransportSipState state) {
    const bool was = _transport == rules::Transport::connected &&
                     _registration == rules::Registration::registered;
    // Only the transport is new; the registration last reported is kept, so either callback can
    // complete the healthy pair.
    _setStates(fromTls(state), _registration);
    _toastWhenHealthy(was);
}

void SipStatusTLS::retry() {
    // Asks for the preloaded information again; the banner listens to that bloc and repaints when
    // it reports.
    if (core::PreloadsBloc* preloads = _preloads()) preloads->add(core::GetInformationEvent{});
    user_interface::MyToast::show(
        user_interface::UserInterfaceStrings::forLanguage(user_interface::languageOf(this))
            .reconnecting);
    if (_helper) _helper->register_();
    // A line that was healthy all along makes no step for _toastWhenHealthy to notice, so the
    // confirmation is given here.
    if (_transport == rules::Transport::connected &&
        _registration == rules::Registration::registered)
        user_interface::MyToast::show(ModuleLocalization::of(this).connectedToTheCallCenter);
}

// --- WebSocket ------------------------------------------------------------------

SipStatusWss::SipStatusWss(QWidget* parent) : SipStatusBanner(rules::BannerKind::wss, parent) {
    setObjectName(QStringLiteral("SipStatusWss"));
    connect(&core::SipWebRTCApi::instance(), &core::SipWebRTCApi::engineChanged, this,
            [this] { _follow(); });
    _follow();
}

SipStatusWss::~SipStatusWss() {
    // As with the TLS banner, the listener has to go before the object does.
    if (_ua) _ua->removeListener(this);
}

// Same steps as the TLS version, but the engine comes from webRtcEngine(), so a main engine of
// another type counts as no engine.
void SipStatusWss::_follow() {
    core::SipWebRTCUA* ua = webRtcEngine();
    if (ua == _ua) return;
    if (_ua) _ua->removeListener(this);
    _ua = ua;
    if (!_ua) {
        _setStates(rules::Transport::none, rules::Registration::unset);
        return;
    }
    _ua->addListener(this);
    _setStates(_ua->isConnected() ? rules::Transport::connected : rules::Transport::disconnected,
               fromWss(_ua->registrationState()));
}

void SipStatusWss::registrationStateChanged(core::WebRtcRegistrationState state) {
    // Unlike the TLS banner, a change here shows no toast, only the new status.
    _setStates(_transport, fromWss(state));
}

void SipStatusWss::transportStateChanged(core::WebRtcTransportState state) {
    _setStates(fromWss(state), _registration);
}

void SipStatusWss::retry() {
    user_interface::MyToast::show(
        user_interface::UserInterfaceStrings::forLanguage(user_interface::languageOf(this))
            .reconnecting);
    // Makes sure the calls below reach the current engine and not one followed earlier.
    _follow();
    // Without an engine the click ends with the toast alone.
    if (!_ua) return;
    // The old registration is dropped first, so register_() asks for a new one.
    _ua->unregister();
    _ua->register_();
}

}  // namespace dashboard
