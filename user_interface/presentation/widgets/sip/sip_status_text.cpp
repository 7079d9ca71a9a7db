/*
 * Shows the state of the switchboard account as a widget and lets a tap renew its registration.
 * The engines' callbacks are translated into the banner's own transport and registration values,
 * stored in the base class, and followed by a repaint. Painting and taps read those values
 * together with the preloaded account and settings through input(), and sipBannerLook decides what
 * is shown. The TLS banner moves to a new engine when it is told of one, while the WebSocket
 * banner keeps the user agent it found at construction. makeSipStatusBanner picks between the two
 * by the account's protocol.
 */
#include "user_interface/presentation/widgets/sip/sip_status_text.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "core/base/core_controller.h"
#include "core/presentation/blocs/preloads_bloc.h"
#include "core/services/calls/call_engines.h"
#include "core/services/p2p/sip/sip_api.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"

namespace user_interface {

namespace {

core::SIPHelper* tlsEngine() { return core::SipApi::instance().helper(); }
core::SipWebRTCUA* webRtcEngine() {
    // The cast gives null when there is no main engine or when it is of another class, so callers
    // have to test the result.
    return qobject_cast<core::SipWebRTCUA*>(core::CallEngines::instance().webRtcMain.data());
}

// Only the centre of `box` matters: the signs have fixed pixel sizes and are not clipped to it.
// The pen and brush are left changed, so the caller sets its own before it draws on.
void paintIndicator(QPainter& p, SipBannerLook::Indicator kind, const QColor& colour,
                    const QRectF& box) {
    using I = SipBannerLook::Indicator;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const QPointF c = box.center();
    switch (kind) {
        case I::none:
            return;
        case I::circle:
            p.drawEllipse(c, 9, 9);
            return;
        case I::dots:
            // Centres at -6, 0 and 6 with a radius of 2.5 make a row 17 pixels wide.
            for (int i = -1; i <= 1; ++i) p.drawEllipse(c + QPointF(i * 6, 0), 2.5, 2.5);
            return;
        case I::doNotDisturb:
            p.drawEllipse(c, 11, 11);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(c.x() - 6, c.y() - 1.5, 12, 3));
            return;
        case I::forward: {
            QPainterPath arrow;
            arrow.moveTo(c + QPointF(-9, 4));
            arrow.lineTo(c + QPointF(3, 4));
            arrow.lineTo(c + QPointF(3, 9));
            arrow.lineTo(c + QPointF(10, 0));
            arrow.lineTo(c + QPointF(3, -9));
            arrow.lineTo(c + QPointF(3, -4));
            arrow.lineTo(c + QPointF(-9, -4));
            arrow.closeSubpath();
            p.drawPath(arrow);
            return;
        }
    }
}

}  // namespace

// --- the shared banner ---------------------------------------------------------

SipStatusBanner::SipStatusBanner(SipStatusTextType type, QWidget* parent)
    : QWidget(parent), _type(type) {
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    // Its texts follow the text size.
    connect(&FontSizeValue::instance(), &FontSizeValue::changed, this, [this] {
        // The size hint of type main grows with the text size, so the layout has to ask for it
        // again; a repaint alone would keep the old height.
        updateGeometry();
        update();
    });
    // Rebuilds on every preload state.
    QTimer::singleShot(0, this, [this] {
        // The lookup waits for the event loop, so the widget can be placed in its parent before
        // its scope is sought. With `this` as the timer's context, nothing runs if the banner is
        // destroyed first.
        if (core::PreloadsBloc* preloads = _preloads())
            preloads->listen(this, [this](const auto&) { update(); });
        update();
    });
}

// Null when the widget has no scope; input() then reports no account and leaves the call settings
// at their defaults.
core::PreloadsBloc* SipStatusBanner::_preloads() const {
    foundation::Scope* scope = foundation::Scope::maybeOf(this);
    return scope ? scope->findOrBuild<core::PreloadsBloc>() : nullptr;
}

// Built anew at each call, so a paint or a tap sees the preloaded data of that moment. Only the
// transport and registration are remembered by the banner.
SipBannerInput SipStatusBanner::input() const {
    SipBannerInput in;
    in.transport = _transport;
    in.registration = _registration;
    in.language = ModuleLocalization::of(this).tableLanguage;
    if (core::PreloadsBloc* preloads = _preloads()) {
        const auto& data = preloads->data();
        // The account and the call settings are read independently: do not disturb can be reported
        // without an account.
        if (data.sip && !data.sip->isEmpty()) {
            in.account = true;
            in.alias = data.sip->alias;
            in.protocol = data.sip->protocol;
        }
        if (data.callSetting) {
            const core::Setting& s = *data.callSetting;
            in.doNotDisturb = s.dnd.type == QLatin1String("active");
            // One target is enough, but the switch has to be on too: with failOverGsm 0 the
            // targets are ignored, and with 1 and just forwardWhenBusy set the result is true.
            in.forwarding = s.failOverGsm != 0 &&
                            (!s.forwardAll.isEmpty() || !s.forwardNoAnswer.isEmpty() ||
                             !s.forwardWhenUnavailable.isEmpty() || !s.forwardWhenBusy.isEmpty() ||
                             !s.forwardWhenCongestion.isEmpty());
        }
    }
    return in;
}

// Takes a full snapshot of an engine, where the two setters below change one half and keep the
// other. The look is not stored, so a repaint is all that a change needs.
void SipStatusBanner::_setStates(SipBannerTransport transport, SipBannerRegistration registration) {
    _transport = transport;
    _registration = registration;
    update();
}
// The registration keeps its last value: after a drop it may still be registered, and
// sipBannerLook shows the banner as broken because it tests the transport as well.
void SipStatusBanner::_setTransport(SipBannerTransport transport) {
    _transport = transport;
    update();
}
void SipStatusBanner::_setRegistration(SipBannerRegistration registration) {
    _registration = registration;
    update();
}

QSize SipStatusBanner::sizeHint() const {
    switch (_type) {
        case SipStatusTextType::main:
            return {360, int(FontSizeValue::scaled(96))};
        case SipStatusTextType::hint:
            // 69 is the 32 of the line plus the 37 that paintEvent leaves above it for the handle;
            // the two have to change together.
            return {320, _showHandle ? 69 : 32};
        case SipStatusTextType::statusOnly:
            return {28, 28};
    }
    return {};
}

void SipStatusBanner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Read once, so that the account check, the alias and the look come from the same state.
    const SipBannerInput in = input();
    const SipBannerLook l = sipBannerLook(_type, in);
    if (_type == SipStatusTextType::statusOnly) {
        paintIndicator(p, l.indicator, l.indicatorColor, rect());
        return;
    }
    if (_type == SipStatusTextType::hint) {
        qreal top = 0;
        if (_showHandle) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(colors::black115));
            p.drawRoundedRect(QRectF(width() / 2.0 - 22.5, 0, 45, 5), 5, 5);
            // Moves the line below the handle and takes the same amount off its height.
            top = 37;
        }
        QFont f = font();
        f.setPixelSize(int(FontSizeValue::scaled(18)));
        f.setWeight(QFont::Medium);
        p.setFont(f);
        // The line is laid out from the right edge: the measured text first, then a gap of 8, then
        // the 24-wide indicator box. At width 320 a text 100 wide starts at 220 and the box spans
        // 188 to 212.
        const qreal textWidth = QFontMetricsF(f).horizontalAdvance(l.text);
        const QRectF line(0, top, width(), height() - top);
        const QRectF text(line.right() - textWidth, line.top(), textWidth, line.height());
        paintIndicator(p, l.indicator, l.indicatorColor,
                       QRectF(text.left() - 8 - 24, line.top(), 24, line.height()));
        p.setPen(l.textColor);
        p.drawText(text, Qt::AlignVCenter | Qt::AlignRight, l.text);
        return;
    }
    if (!in.account) return;  // main: empty without an account
    // mouseReleaseEvent repeats this block and the square below to find taps on the indicator, so
    // the numbers in both places have to stay equal.
    const QRectF block = QRectF(rect()).adjusted(12, 12, -12, -8);
    QFont alias = font();
    alias.setPixelSize(int(FontSizeValue::scaled(38)));
    alias.setBold(true);
    p.setFont(alias);
    p.setPen(Qt::black);
    // The 60 on the right keeps the text clear of the 44-wide square with 16 between them. At
    // width 360 the block ends at 348, the square starts at 304 and the text ends at 288.
    const QRectF text = block.adjusted(16, 16, -60, 0);
    p.drawText(text, Qt::AlignLeft | Qt::AlignTop, in.alias);
    QFont status = font();
    status.setPixelSize(int(FontSizeValue::scaled(12)));
    p.setFont(status);
    p.setPen(l.textColor);
    // The offset scales with the text size as the alias font does, so the status line stays below
    // the alias when the text grows.
    p.drawText(text.adjusted(0, int(FontSizeValue::scaled(42)), 0, 0), Qt::AlignLeft | Qt::AlignTop,
               l.text);
    const QRectF square(block.right() - 44, block.top(), 44, 44);
    paintIndicator(p, l.indicator, l.indicatorColor, square);
    // The second sign shares the first one's centre and is painted over it. A circle gets a
    // translucent halo of radius 16 under its solid disc of radius 9; dots go through
    // paintIndicator, which draws nothing for none.
    if (l.second == SipBannerLook::Indicator::circle) {
        QColor halo = l.secondColor;
        halo.setAlpha(70);
        p.setBrush(halo);
        p.setPen(Qt::NoPen);
        p.drawEllipse(square.center(), 16, 16);
        p.setBrush(l.secondColor);
        p.drawEllipse(square.center(), 9, 9);
    } else {
        paintIndicator(p, l.second, l.secondColor, square);
    }
}

void SipStatusBanner::mouseReleaseEvent(QMouseEvent* event) {
    if (!input().account) return;  // taps do nothing without an account
    const QRectF block = QRectF(rect()).adjusted(12, 12, -12, -8);
    const QRectF square(block.right() - 44, block.top(), 44, 44);
    // The position counts only for type main; the other types report false wherever they are
    // tapped.
    _tapped(_type == SipStatusTextType::main && square.contains(event->position()));
}

// Shows the message and nothing more; the _tapped overrides renew the registration themselves.
void SipStatusBanner::_retry() {
    MyToast::show(ModuleLocalization::of(this).reconnecting, MyToastType::success,
                  MyToastDurationType::Short);
}

// --- TLS -----------------------------------------------------------------------

SipStatusText::SipStatusText(SipStatusTextType type, QWidget* parent)
    : SipStatusBanner(type, parent) {
    // The signal covers engines that come or go later, and the queued call below picks up the one
    // already running.
    connect(&core::SipApi::instance(), &core::SipApi::engineChanged, this, &SipStatusText::_bind);
    QTimer::singleShot(0, this, &SipStatusText::_bind);
}

// Can run any number of times: the listener is moved only when the engine differs, old one first,
// while the states are read again at each call. Without that reading, a newly bound engine would
// show the old one's state until its next event.
void SipStatusText::_bind() {
    core::SIPHelper* now = tlsEngine();
    if (now != _helper) {
        if (_helper) _helper->removeSIPHelperListener(this);
        _helper = now;
        if (_helper) _helper->addSIPHelperListener(this);
    }
    if (!_helper) {
        // The registration is left as it was, since a disconnected transport is enough for the
        // look to count as broken.
        _setTransport(SipBannerTransport::disconnected);
        return;
    }
    const auto r = _helper->registerStatus();
    _setStates(_helper->transportState() == core::TransportSipState::connected
                   ? SipBannerTransport::connected
                   : SipBannerTransport::disconnected,
               r == core::SipRegisterStatus::registered     ? SipBannerRegistration::registered
               : r == core::SipRegisterStatus::failed       ? SipBannerRegistration::failed
               : r == core::SipRegisterStatus::unregistered ? SipBannerRegistration::unregistered
                                                            : SipBannerRegistration::none);
}

SipStatusText::~SipStatusText() {
    // Takes the banner off the engine's listeners before it is gone. The QPointer is null if the
    // engine was destroyed first, and then there is nothing to leave.
    if (_helper) _helper->removeSIPHelperListener(this);
}

// A status other than these three becomes none, which shows amber over a connected transport, the
// same as unregistered.
void SipStatusText::registrationStateChanged(core::SipRegisterStatus status) {
    _setRegistration(
        status == core::SipRegisterStatus::registered     ? SipBannerRegistration::registered
        : status == core::SipRegisterStatus::failed       ? SipBannerRegistration::failed
        : status == core::SipRegisterStatus::unregistered ? SipBannerRegistration::unregistered
                                                          : SipBannerRegistration::none);
}

void SipStatusText::transportStateChanged(core::TransportSipState state) {
    _setTransport(state == core::TransportSipState::connecting  ? SipBannerTransport::connecting
                  : state == core::TransportSipState::connected ? SipBannerTransport::connected
                  : state == core::TransportSipState::disconnected
                      ? SipBannerTransport::disconnected
                      : SipBannerTransport::none);
}

// The place of the tap makes no difference here. The protocol is read at the time of the tap and
// compared exactly, in lower case; one that is neither wss nor tls does nothing.
void SipStatusText::_tapped(bool) {
    const QString protocol = input().protocol;
    if (protocol == QLatin1String("wss")) {
        _retry();
        if (core::SipWebRTCUA* ua = webRtcEngine()) {
            ua->unregister();
            ua->register_();
        }
    } else if (protocol == QLatin1String("tls")) {
        _retry();
        // Three cases: a connected engine unregisters first, an engine without a connection
        // registers directly, and with no engine at all a new start is launched.
        if (_helper && _helper->transportState() == core::TransportSipState::connected) {
            // The engine's listener registers again when the unregistration arrives.
            _helper->unregister();
        } else if (_helper) {
            _helper->register_();  // no connection to unregister on: register anew
        } else {
            // The engine was dropped after a failure: start it again now.
            foundation::spawn(core::SipApi::instance().init());
        }
    }
}

// --- WebSocket -------------------------------------------------------------------

SipWebRTCStatusText::SipWebRTCStatusText(SipWebRTCStatusTextType type, bool showHandle,
                                         QWidget* parent)
    : SipStatusBanner(type, parent), _ua(webRtcEngine()) {
    // The handle flag belongs to the base class, so it is set here and not in the initializer
    // list. sizeHint and paintEvent both depend on it.
    _showHandle = showHandle;
    // Listening starts at once, before the queued reading below, so a change between the two is
    // not missed; the reading then stores the agent's current state.
    if (_ua) _ua->addListener(this);
    QTimer::singleShot(0, this, [this] {
        // Tested again inside the queued call, because the agent may have been destroyed since
        // construction, which clears the QPointer.
        if (!_ua) {
            _setTransport(SipBannerTransport::disconnected);
            return;
        }
        // Other states become notReported here and none in registrationStateChanged. The look is
        // the same for both, as it tests only for registered and failed.
        const auto r = _ua->registrationState();
        _setStates(
            _ua->isConnected() ? SipBannerTransport::connected : SipBannerTransport::disconnected,
            r == core::WebRtcRegistrationState::registered ? SipBannerRegistration::registered
            : r == core::WebRtcRegistrationState::registrationFailed ? SipBannerRegistration::failed
            : r == core::WebRtcRegistrationState::unregistered
                ? SipBannerRegistration::unregistered
                : SipBannerRegistration::notReported);
    });
}

SipWebRTCStatusText::~SipWebRTCStatusText() {
    if (_ua) _ua->removeListener(this);
}

void SipWebRTCStatusText::registrationStateChanged(core::WebRtcRegistrationState state) {
    _setRegistration(
        state == core::WebRtcRegistrationState::registered ? SipBannerRegistration::registered
        : state == core::WebRtcRegistrationState::registrationFailed ? SipBannerRegistration::failed
        : state == core::WebRtcRegistrationState::unregistered ? SipBannerRegistration::unregistered
                                                               : SipBannerRegistration::none);
}

void SipWebRTCStatusText::transportStateChanged(core::WebRtcTransportState state) {
    _setTransport(state == core::WebRtcTransportState::connecting  ? SipBannerTransport::connecting
                  : state == core::WebRtcTransportState::connected ? SipBannerTransport::connected
                  : state == core::WebRtcTransportState::disconnected
                      ? SipBannerTransport::disconnected
                      : SipBannerTransport::none);
}

void SipWebRTCStatusText::_tapped(bool onIndicator) {
    // Type statusOnly retries on any tap, type main only on the indicator square, and type hint
    // never. The remaining taps go to the controller's onCallSetting, or do nothing when the
    // locator has no controller.
    const bool retry = _type != SipStatusTextType::main || onIndicator;
    if (_type == SipStatusTextType::hint || !retry) {
        if (auto* controller = foundation::Locator::instance().tryGet<core::CoreController>())
            controller->onCallSetting(this);
        return;
    }
    _retry();
    if (_ua) {
        // Unregistering has to come first; in the reverse order the last request sent would end
        // the registration.
        _ua->unregister();
        _ua->register_();
    }
}

// Chooses once, from the account as it is now: a later change of protocol does not swap the
// banner. The result is null without a parent, a scope, a preloaded account or one of the two
// protocols, so the caller has to check it. Otherwise the parent owns the new widget.
QWidget* makeSipStatusBanner(SipStatusTextType type, QWidget* parent) {
    foundation::Scope* scope = parent ? foundation::Scope::maybeOf(parent) : nullptr;
    core::PreloadsBloc* preloads = scope ? scope->findOrBuild<core::PreloadsBloc>() : nullptr;
    // The conditional yields an optional by value, so this is a copy of the account, kept alive by
    // the reference until the function returns.
    const auto& sip = preloads ? preloads->data().sip : std::nullopt;
    if (sip && sip->isTls()) return new SipStatusText(type, parent);
    if (sip && sip->isWss()) return new SipWebRTCStatusText(type, false, parent);
    return nullptr;
}

}  // namespace user_interface

#include "moc_sip_status_text.cpp"
