/*
 * Carries the helper's updates into the app: the current-call holder, the call screen, alerts,
 * toasts and the global call flags. Each new call gets a serial number, and delayed steps carry it
 * along so that they do not act on a newer call. Registration follows the application's state: it
 * is asked for in front and given up in the background once no call needs it. A failed
 * registration in front, online and without a call ends the listener through _dispose(), which
 * stops the helper and tells the owner. The hooks are optional and tested before use.
 */
#include "core/services/p2p/sip/sip_listener.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include "core/constants/global_vars.h"
#include "core/presentation/blocs/current_call_bloc.h"
#include "core/presentation/localization/core_texts.h"
#include "foundation/async/spawn.h"
#include "foundation/log/categories.h"
#include "foundation/time/clock.h"

namespace core {

namespace {

// Both states end a call, but runCallEnd() asks for a rating only after ended.
bool isEnd(CallSipState s) { return s == CallSipState::ended || s == CallSipState::failed; }
bool isConnected(CallSipState s) {
    return s == CallSipState::accepted || s == CallSipState::confirmed;
}

// On the desktop a window in the background still takes calls: only a hidden
// or suspended application counts as inactive.
SipListener::Lifecycle lifecycleOf(Qt::ApplicationState state) {
    return state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended
               ? SipListener::Lifecycle::inactive
               : SipListener::Lifecycle::resumed;
}

}  // namespace

// Tidies up after a call. The hooks run outside code that may destroy the listener; the result is
// then false and the caller must not touch its members any more.
bool runCallEnd(const SipCallHooks& hooks, CurrentCallBloc* bloc, bool ended, QObject* listener,
                std::function<bool()> stillCurrent) {
    QPointer<QObject> self(listener);
    if (hooks.stopAlert) hooks.stopAlert();
    if (hooks.rootCanPop && hooks.rootCanPop() && hooks.rootPop) hooks.rootPop();
    if (!self) return false;
    if (bloc) bloc->add(CurrentCallReset{});
    if (ended && hooks.storedNotificationId) {
        if (const auto id = hooks.storedNotificationId(); id && !id->isEmpty()) {
            if (hooks.openRating) hooks.openRating(*id);
            if (hooks.clearNotificationId) hooks.clearNotificationId();
        }
    }
    if (!self) return false;
    // This flag and the stored call state cleared below each make callStateChanged() answer a call
    // by itself, so both must go before the next call comes.
    GlobalVars::isCallAccepted = false;
    GlobalVars::currentTargetPhone.reset();
    if (hooks.clearCallState) hooks.clearCallState();
    if (hooks.clearNotificationId) hooks.clearNotificationId();
    // The name and the rejected flag outlive the call by this delay. Without a `stillCurrent`
    // function they are cleared in any case.
    foundation::after(kClearAfterEndMs, listener, [stillCurrent = std::move(stillCurrent)] {
        // A newer call keeps what its screens have set.
        if (stillCurrent && !stillCurrent()) return;
        GlobalVars::currentTargetName.reset();
        GlobalVars::isCallRejected = false;
    });
    return true;
}

void toastCallEnd(const SipCallHooks& hooks, CallEndReason reason, bool incoming) {
    if (!hooks.toast) return;
    // Without the language hook the text is Vietnamese.
    const bool vi = !hooks.isVietnamese || hooks.isVietnamese();
    const QString text = callEndText(reason, incoming, vi);
    // A reason that has no text shows nothing.
    if (!text.isEmpty()) hooks.toast(text, true);
}

void toastMissedWhileBusy(const SipCallHooks& hooks, const QString& caller) {
    if (!hooks.toast) return;
    // Without the masking hook the number is shown as it came.
    const QString shown = hooks.maskNumber ? hooks.maskNumber(caller) : caller;
    hooks.toast(missedWhileBusyText(shown, !hooks.isVietnamese || hooks.isVietnamese()), true);
}

// Has nothing to wait for, so pickUpCall() goes straight on to the engine.
QCoro::Task<> SipListener::_acceptIOSNoticeCall() { co_return; }

SipListener::SipListener(SIPHelper* helper, SipCallHooks hooks,
                         std::function<void(bool failed)> onDisposed, QObject* parent)
    : QObject(parent),
      _helper(helper),
      _hooks(std::move(hooks)),
      _onDisposed(std::move(onDisposed)) {
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // Without a GUI application no state changes can be heard, so the listener counts as resumed
    // for good unless told otherwise through didChangeAppLifecycleState().
    _lifecycleState = gui ? lifecycleOf(QGuiApplication::applicationState()) : Lifecycle::resumed;
    if (_helper) {
        // Started in the background, it leaves the registration to didChangeAppLifecycleState().
        if (_lifecycleState == Lifecycle::resumed && !_helper->isRegistered()) _helper->register_();
        _helper->addSIPHelperListener(this);
    }
    if (gui)
        connect(gui, &QGuiApplication::applicationStateChanged, this,
                &SipListener::_onApplicationState);
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &SipListener::detached);
}

SipListener::~SipListener() {
    // The helper keeps bare pointers, so the listener has to leave its list before it goes. After
    // _dispose() this has been done and _helper is null.
    if (_helper) _helper->removeSIPHelperListener(this);
}

bool SipListener::_isLoaded() const {
    CurrentCallBloc* bloc = _hooks.currentCall ? _hooks.currentCall() : nullptr;
    return bloc && bloc->hasLiveCall();
}

bool SipListener::_registered() const { return _helper && _helper->isRegistered(); }

void SipListener::callStateChanged(const SipCall& call, CallSipState state) {
    // S: the holder as it is before this report's own update.
    CurrentCallBloc* bloc = _hooks.currentCall ? _hooks.currentCall() : nullptr;
    // Read now because the add() further down replaces this state; the running timer and the mute
    // flag are carried over from here. In any state but CallLoaded there is no timer and the call
    // counts as not muted.
    const CallLoaded* loaded = bloc ? std::get_if<CallLoaded>(&bloc->state()) : nullptr;
    const bool wasLoaded = loaded != nullptr;
    const auto oldTimer = loaded ? loaded->timer : nullptr;
    const bool oldMuted = loaded ? loaded->isMuted : false;

    // A call begins with its first report after an end (or the very first).
    const bool begins = !isEnd(state) && (!_lastCall || isEnd(_lastCall->state));
    // Initiation, accepted and muted of one call share a serial, say 1; the first report after its
    // end makes it 2. An end with no call before it starts none and leaves the number as it is.
    if (begins) ++_callSerial;
    const quint64 serial = _callSerial;
    _lastCall = call;
    // The alert and window hooks below may destroy the listener.
    QPointer<SipListener> self(this);

    if (GlobalVars::isCallRejected) {
        foundation::after(rejectHangUpDelayMs, this, [this, serial] {
            // By the time the delay is over, another call may have begun, and it must not be hung
            // up in place of the rejected one.
            if (serial != _callSerial || !_helper) return;
            foundation::spawn(_helper->hangUp());
            GlobalVars::isCallRejected = false;
            if (_registered() && _lifecycleState == Lifecycle::inactive) _helper->unregister();
        });
    }
    const bool storedAccepted = _hooks.storedCallState && _hooks.storedCallState();
    // The agent's acceptance can be known from the flag or from the stored state; either one is
    // enough.
    if (GlobalVars::isCallAccepted || storedAccepted) {
        foundation::after(pickUpDelayMs, this, [this, serial, state] {
            if (serial != _callSerial || !_helper) return;
            // `state` is the one of the report that set the delay: a report that the call is
            // connected or over asks for no answer.
            if (isConnected(state) || isEnd(state)) return;
            foundation::spawn(_helper->pickUpCall(&SipListener::_acceptIOSNoticeCall));
        });
    }

    // Only the two mute reports change the value; a muted call that is put on hold stays muted in
    // the holder.
    const bool isMuted = state == CallSipState::muted     ? true
                         : state == CallSipState::unMuted ? false
                                                          : oldMuted;
    if (bloc) {
        // Connecting starts a new stopwatch. Mute and hold reports hand the old one on, so a call
        // muted after 40 s counts on from 40 and not from zero. Other reports carry no timer.
        if (isConnected(state)) {
            bloc->add(
                CurrentCallLoad{nullptr, call, std::make_shared<foundation::StopWatch>(), isMuted});
        } else if (wasLoaded && oldTimer &&
                   (state == CallSipState::muted || state == CallSipState::unMuted ||
                    state == CallSipState::hold || state == CallSipState::unHold)) {
            bloc->add(CurrentCallLoad{nullptr, call, oldTimer, isMuted});
        } else {
            bloc->add(CurrentCallLoad{nullptr, call, nullptr, isMuted});
        }
    }
    if (isConnected(state)) {
        // The acceptance has done its work; left standing, it would answer the next call unasked.
        GlobalVars::isCallAccepted = false;
        GlobalVars::isCallRejected = false;
        if (_hooks.clearCallState) _hooks.clearCallState();
        if (_hooks.stopAlert) _hooks.stopAlert();
    }
    // A ringing incoming call: the window comes forward and the agent hears and
    // sees it, once per call.
    if (begins && !isConnected(state) && _helper && _helper->isIncoming() &&
        !GlobalVars::isCallRejected) {
        if (_hooks.bringWindowForward) _hooks.bringWindowForward();
        if (_hooks.alertIncoming) _hooks.alertIncoming(call.name, call.number);
        if (!self) return;
    }

    if (!isEnd(state)) {
        // Something that can be popped on the root means a screen is already open, and no second
        // one is put on top. Without the hook the root counts as free.
        const bool plain = !_hooks.rootCanPop || !_hooks.rootCanPop();
        // Once per call: the holder may not have taken the first report yet.
        if (plain && !GlobalVars::isCallRejected && !wasLoaded && _screenSerial != serial &&
            _hooks.openCallScreen) {
            // Noted before the screen opens, so that a further report arriving meanwhile does not
            // open another.
            _screenSerial = serial;
            _hooks.openCallScreen(call);
        }
        return;
    }

    // The end of the call.
    const CallEndReason reason = _helper ? _helper->lastEndReason() : CallEndReason::none;
    // Direction and reason are read before runCallEnd(), because a call begun from one of its
    // hooks would reset both in the helper.
    const bool incoming = _helper && _helper->lastCallIncoming();
    if (!runCallEnd(_hooks, bloc, state == CallSipState::ended, this,
                    [this, serial] { return serial == _callSerial; }))
        return;
    toastCallEnd(_hooks, reason, incoming);
    // In the background the registration was kept only for the call, so it is given up now.
    if (_registered() && _lifecycleState == Lifecycle::inactive) _helper->unregister();
}

void SipListener::registrationStateChanged(SipRegisterStatus status) {
    const bool loaded = _isLoaded();
    // In the background, offline or during a call, a failure is left alone; coming back to the
    // front or online registers again.
    if (_lifecycleState == Lifecycle::resumed && _internetStatus && !loaded) {
        if (status == SipRegisterStatus::failed) {
            // The owner may delete the listener in its callback, so nothing may follow this call.
            _dispose(true);
            return;
        }
        // Covers a registration lost while the helper is still started, as after the engine died.
        if (status == SipRegisterStatus::unregistered && _helper &&
            _helper->transportState() == TransportSipState::connected && !_helper->isRegistered())
            _helper->register_();
    }
    if (status == SipRegisterStatus::registered && !loaded) {
        const quint64 serial = _callSerial;
        foundation::after(idleRegistrationMs, this, [this, serial] {
            // With no call since the registration, the flags and the target are leftovers that
            // would otherwise act on the next call. The serial also catches a call that came and
            // ended during the delay.
            if (!_helper || _helper->currentCall() || serial != _callSerial) return;
            GlobalVars::isCallAccepted = false;
            GlobalVars::isCallRejected = false;
            GlobalVars::currentTargetPhone.reset();
            GlobalVars::currentTargetName.reset();
            if (_hooks.clearCallState) _hooks.clearCallState();
            if (_registered() && _lifecycleState == Lifecycle::inactive) _helper->unregister();
        });
    }
}

void SipListener::holdRefused(const SipCall&, bool wantedHold) {
    if (_hooks.toast)
        _hooks.toast(holdRefusedText(wantedHold, !_hooks.isVietnamese || _hooks.isVietnamese()),
                     true);
}

void SipListener::networkStateChanged(bool isActive) {
    // A repeated report is dropped, so the agent sees one toast per change.
    if (isActive == _internetStatus) return;
    const bool vi = !_hooks.isVietnamese || _hooks.isVietnamese();
    if (isActive) {
        if (_lifecycleState == Lifecycle::resumed && _helper && !_helper->isRegistered())
            _helper->register_();
        if (_hooks.toast) _hooks.toast(CoreTexts::forLanguage(vi).internetConnected, false);
    } else if (_hooks.toast) {
        _hooks.toast(CoreTexts::forLanguage(vi).noInternetConnection, true);
    }
    _internetStatus = isActive;
}

void SipListener::_onApplicationState(Qt::ApplicationState state) {
    didChangeAppLifecycleState(lifecycleOf(state));
}

void SipListener::didChangeAppLifecycleState(Lifecycle state) {
    const Lifecycle before = _lifecycleState;
    // Going to the background does not unregister here; that is left to the end of a call or the
    // idle delay after a registration.
    _lifecycleState = state;
    // Back in front with no registration: register again.
    if (before != Lifecycle::resumed && state == Lifecycle::resumed && _helper &&
        !_helper->isRegistered() && _internetStatus)
        _helper->register_();
}

void SipListener::detached() { dispose(); }

void SipListener::dispose() { _dispose(false); }

void SipListener::_dispose(bool failed) {
    // Quitting, a failed registration and the owner can each lead here; only the first one counts.
    if (_disposed) return;
    _disposed = true;
    QPointer<SIPHelper> helper = _helper;
    if (helper) {
        // Removed before stop(), so its disconnected report does not come back to this listener.
        helper->removeSIPHelperListener(this);
        // A failed registration leaves the engine running for the next start
        // (its owner ends it when no start follows).
        helper->stop(/*keepEngine=*/failed);
    }
    // The pending hang-up, pick-up and idle steps test this pointer first and then do nothing.
    _helper = nullptr;
    disconnect(QCoreApplication::instance(), nullptr, this, nullptr);
    if (_hooks.stopAlert) _hooks.stopAlert();
    if (_hooks.clearCallState) _hooks.clearCallState();
    if (_hooks.clearNotificationId) _hooks.clearNotificationId();
    // Comes last because the owner may delete the listener in it.
    if (_onDisposed) _onDisposed(failed);
}

}  // namespace core

#include "moc_sip_listener.cpp"
