/*
 * Turns the main user agent's reports into call state, alerts, screens and registration changes.
 * Call reports pass through callStateChanged(), which counts begun calls in _callSerial so that
 * delayed steps can tell whether a newer one has started. An accept or reject made before the call
 * is known waits in the GlobalVars flags until a call report applies it. Registration, network and
 * lifecycle changes share _lifecycleState, _connected and _isForeground, which help decide when
 * the agent registers or unregisters. _dispose() ends all of this once and tells the owner last.
 */
#include "core/services/p2p/webRTC/sip_webrtc_listener.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QNetworkInformation>

#include "core/constants/global_vars.h"
#include "core/presentation/blocs/current_call_bloc.h"
#include "core/presentation/localization/core_texts.h"
#include "foundation/time/clock.h"

namespace core {

namespace {

bool isEnd(WebRtcCallState s) {
    return s == WebRtcCallState::ended || s == WebRtcCallState::failed;
}
bool isConnected(WebRtcCallState s) {
    return s == WebRtcCallState::accepted || s == WebRtcCallState::confirmed;
}

// On the desktop a window behind another still takes calls: only a hidden or
// suspended application counts as out of the foreground (as for the TLS engine).
SipWebRTCListener::Lifecycle lifecycleOf(Qt::ApplicationState state) {
    switch (state) {
        case Qt::ApplicationHidden:
            return SipWebRTCListener::Lifecycle::inactive;
        case Qt::ApplicationSuspended:
            return SipWebRTCListener::Lifecycle::paused;
        default:
            return SipWebRTCListener::Lifecycle::resumed;
    }
}

}  // namespace

SipWebRTCListener::SipWebRTCListener(SipWebRTCUA* ua, SipWebRTCHooks hooks,
                                     std::function<void(bool failed)> onDisposed, QObject* parent)
    : QObject(parent), _ua(ua), _hooks(std::move(hooks)), _onDisposed(std::move(onDisposed)) {
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    _lifecycleState = gui && lifecycleOf(QGuiApplication::applicationState()) != Lifecycle::resumed
                          ? Lifecycle::inactive
                          : Lifecycle::resumed;
    // No registration here: the user agent registers when its transport connects.
    if (_ua) _ua->addListener(this);
    if (gui)
        connect(gui, &QGuiApplication::applicationStateChanged, this,
                &SipWebRTCListener::_onApplicationState);
    if (auto* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this,
                [this] { didChangeAppLifecycleState(Lifecycle::detached); });
    // Qt gives null here until a backend is loaded; _connected then keeps its starting value,
    // true, unless onData() is called from elsewhere.
    if (auto* info = QNetworkInformation::instance())
        _network = connect(info, &QNetworkInformation::reachabilityChanged, this,
                           [this](QNetworkInformation::Reachability r) {
                               // A local or site network without internet access counts as
                               // connected; Disconnected and Unknown do not.
                               onData(r == QNetworkInformation::Reachability::Online ||
                                      r == QNetworkInformation::Reachability::Local ||
                                      r == QNetworkInformation::Reachability::Site);
                           });
}

SipWebRTCListener::~SipWebRTCListener() {
    // Plain deletion does not run _onDisposed; only _dispose() does.
    if (_ua) _ua->removeListener(this);
}

CurrentCallBloc* SipWebRTCListener::_bloc() const {
    return _hooks.currentCall ? _hooks.currentCall() : nullptr;
}

void SipWebRTCListener::callStateChanged(SipWebRTCCall* call, WebRtcCallState state) {
    if (!call) return;
    // The hooks run outside code that may delete this listener or the call, so both are guarded
    // from here on.
    QPointer<SipWebRTCListener> self(this);
    QPointer<SipWebRTCCall> held(call);
    // One call at a time: another call's reports while one is live never take
    // its place nor close its screen (the page refuses such a call as busy;
    // one that still gets through is hung up).
    if (_lastCall && _lastCall != call && _inCall && !isEnd(_lastState)) {
        if (!isEnd(state)) call->hangup();
        return;
    }
    // S: the holder as it is before this report's own update.
    CurrentCallBloc* bloc = _bloc();
    const CallLoaded* loaded = bloc ? std::get_if<CallLoaded>(&bloc->state()) : nullptr;
    const bool wasLoaded = loaded != nullptr;
    // Timer and mute state are copied now, since the load added further down may replace the state
    // they come from.
    const auto oldTimer = loaded ? loaded->timer : nullptr;
    const bool oldMuted = loaded ? loaded->isMuted : false;

    if (state == WebRtcCallState::callInitiation && _hooks.bringWindowForward)
        _hooks.bringWindowForward();
    if (!self || !held) return;

    // A call begins with its first report that is not an end, or when the same object reports
    // again after an end. The first call raises _callSerial from 0 to 1, its later reports keep 1,
    // and the next call gets 2.
    const bool begins = !isEnd(state) && (_lastCall != call || isEnd(_lastState));
    if (begins) ++_callSerial;
    const quint64 serial = _callSerial;
    _lastCall = call;
    _lastState = state;
    if (isEnd(state)) {
        _inCall = false;
        if (_registered() && !_isForeground) _ua->unregister();
    } else {
        _inCall = true;
    }

    // Rejected before its first report: hang up at once. The screen stays shut
    // for it, which the flag alone no longer tells once it is cleared here.
    bool rejected = false;
    if (GlobalVars::isCallRejected) {
        rejected = true;
        call->hangup();
        // Cleared at once, or the next call would be hung up as well.
        GlobalVars::isCallRejected = false;
        if (_registered() && _lifecycleState == Lifecycle::inactive) _ua->unregister();
    }
    const bool storedAccepted = _hooks.storedCallState && _hooks.storedCallState();
    // An accept given before the call arrived is carried out here. The flag stays set until a
    // connected report clears it below, so reports in between ask again.
    if (!rejected && (GlobalVars::isCallAccepted || storedAccepted) && !isConnected(call->state()))
        call->answer({});

    const bool isMuted = state == WebRtcCallState::muted     ? true
                         : state == WebRtcCallState::unmuted ? false
                                                             : oldMuted;
    if (bloc) {
        // The accepted and confirmed reports each hand over a new stopwatch, while mute and hold
        // reports below pass the old one on so that the measured time runs through.
        if (isConnected(state)) {
            bloc->add(CurrentCallLoad{call, std::nullopt, std::make_shared<foundation::StopWatch>(),
                                      isMuted});
        } else if (wasLoaded && oldTimer &&
                   (state == WebRtcCallState::muted || state == WebRtcCallState::unmuted ||
                    state == WebRtcCallState::hold || state == WebRtcCallState::unhold)) {
            bloc->add(CurrentCallLoad{call, std::nullopt, oldTimer, isMuted});
        } else {
            bloc->add(CurrentCallLoad{call, std::nullopt, nullptr, isMuted});
        }
    }
    if (isConnected(state)) {
        // The accept has been carried out; a flag left set would answer the following call by
        // itself.
        GlobalVars::isCallAccepted = false;
        GlobalVars::isCallRejected = false;
        if (_hooks.clearCallState) _hooks.clearCallState();
        if (_hooks.stopAlert) _hooks.stopAlert();
    }
    if (begins && !rejected && !isConnected(state) &&
        call->direction() == WebRtcDirection::incoming && _hooks.alertIncoming) {
        _hooks.alertIncoming(call->remoteDisplayName(), call->remoteIdentity());
        if (!self) return;
    }

    if (!isEnd(state)) {
        const bool plain = !_hooks.rootCanPop || !_hooks.rootCanPop();
        if (plain && !rejected && !GlobalVars::isCallRejected && !wasLoaded &&
            _screenSerial != serial && _hooks.openWebRtcCallScreen) {
            // Marked before the hook runs: a call gets one screen, and closing it does not make a
            // later report open it again. With serial 1 and _screenSerial 0 it opens; the next
            // report finds 1 and 1.
            _screenSerial = serial;
            _hooks.openWebRtcCallScreen(call);
        }
        return;
    }

    // The end of the call.
    const CallEndReason reason = call->endReason();
    const bool incoming = call->direction() == WebRtcDirection::incoming;
    // Reason and direction are read before this because the call may be gone afterwards. The test
    // turns false once a newer call has begun; a false result from runCallEnd() skips the toast
    // and the unregistering below.
    if (!runCallEnd(_hooks, bloc, state == WebRtcCallState::ended, this,
                    [this, serial] { return serial == _callSerial; }))
        return;
    toastCallEnd(_hooks, reason, incoming);
    if (_registered() && _lifecycleState == Lifecycle::inactive) _ua->unregister();
}

void SipWebRTCListener::registrationStateChanged(WebRtcRegistrationState state) {
    CurrentCallBloc* bloc = _bloc();
    const bool loaded = bloc && bloc->hasLiveCall();
    // A failure or loss of registration is acted on only in the foreground, with a network and
    // without a live call. Unregistering on purpose in the background is therefore not undone
    // here.
    if (_lifecycleState == Lifecycle::resumed && _connected && !loaded) {
        if (state == WebRtcRegistrationState::registrationFailed) {
            _dispose(true);
            return;
        }
        if (state == WebRtcRegistrationState::unregistered && _ua && _ua->isConnected() &&
            !_ua->isRegistered())
            _ua->register_();
    }
    if (state == WebRtcRegistrationState::registered && !loaded) {
        const quint64 serial = _callSerial;
        // An accept or reject may have been meant for a call that never came. If no call has begun
        // within 4000 ms of registering, the flags and the target are dropped so that they do not
        // act on a later call.
        foundation::after(idleRegistrationMs, this, [this, serial] {
            if (!_ua || _ua->hasCall() || serial != _callSerial) return;
            GlobalVars::isCallAccepted = false;
            GlobalVars::isCallRejected = false;
            GlobalVars::currentTargetPhone.reset();
            GlobalVars::currentTargetName.reset();
            if (_hooks.clearCallState) _hooks.clearCallState();
            if (_registered() && _lifecycleState == Lifecycle::inactive) _ua->unregister();
        });
    }
}

void SipWebRTCListener::callRefusedBusy(const QString& caller) {
    toastMissedWhileBusy(_hooks, caller);
}

void SipWebRTCListener::onData(bool connected) {
    // A repeated report would otherwise show the message again.
    if (connected == _connected) return;
    _connected = connected;
    const bool vi = !_hooks.isVietnamese || _hooks.isVietnamese();
    if (connected) {
        if (_lifecycleState == Lifecycle::resumed && _ua && !_ua->isRegistered()) _ua->register_();
        if (_hooks.toast) _hooks.toast(CoreTexts::forLanguage(vi).internetConnected, false);
    } else if (_hooks.toast) {
        _hooks.toast(CoreTexts::forLanguage(vi).noInternetConnection, true);
    }
}

void SipWebRTCListener::_onApplicationState(Qt::ApplicationState state) {
    didChangeAppLifecycleState(lifecycleOf(state));
}

void SipWebRTCListener::didChangeAppLifecycleState(Lifecycle state) {
    _lifecycleState = state;
    if (!_ua) return;
    switch (state) {
        // The last call is tried first; if it is gone or refuses, the call held by the bloc is
        // hung up instead.
        case Lifecycle::detached:
            if (_inCall) {
                if (!(_lastCall && _lastCall->hangup())) {
                    CurrentCallBloc* bloc = _bloc();
                    const CallLoaded* loaded =
                        bloc ? std::get_if<CallLoaded>(&bloc->state()) : nullptr;
                    if (loaded && loaded->webRtcCall)
                        if (auto* c = qobject_cast<SipWebRTCCall*>(loaded->webRtcCall.data()))
                            c->hangup();
                }
            }
            break;
        case Lifecycle::resumed:
            // _isForeground changes once per move, so inactive followed by paused sends one
            // registration, not two.
            if (!_isForeground) {
                _isForeground = true;
                _ua->register_();
            }
            break;
        case Lifecycle::inactive:
        case Lifecycle::paused:
            // The registration is refreshed, never dropped, when the window goes back.
            if (_isForeground) {
                _isForeground = false;
                _ua->register_();
            }
            break;
        case Lifecycle::hidden:
            break;
    }
}

void SipWebRTCListener::onDidAcceptIncomingCall() {
    GlobalVars::isCallAccepted = true;
    GlobalVars::isCallRejected = false;
    // Without a call yet, the flag above does the work when callStateChanged() next runs.
    if (_lastCall && !isConnected(_lastCall->state())) _lastCall->answer({});
}

void SipWebRTCListener::onDidRejectIncomingCall() {
    GlobalVars::isCallAccepted = false;
    GlobalVars::isCallRejected = true;
    bool hungUp = false;
    if (_lastCall && !_lastCall->isEnded()) hungUp = _lastCall->hangup();
    if (!hungUp) {
        CurrentCallBloc* bloc = _bloc();
        const CallLoaded* loaded = bloc ? std::get_if<CallLoaded>(&bloc->state()) : nullptr;
        if (loaded && loaded->webRtcCall)
            if (auto* c = qobject_cast<SipWebRTCCall*>(loaded->webRtcCall.data()))
                hungUp = c->hangup();
    }
    // The flag stays set if nothing could be hung up, so the next reported call is rejected on its
    // first report.
    if (hungUp) {
        GlobalVars::isCallRejected = false;
        if (_registered() &&
            (_lifecycleState == Lifecycle::inactive || _lifecycleState == Lifecycle::paused))
            _ua->unregister();
    }
}

void SipWebRTCListener::dispose() { _dispose(false); }

void SipWebRTCListener::_dispose(bool failed) {
    if (_disposed) return;
    _disposed = true;
    // Detached before the hooks run, so no further report arrives; with _ua null, a delayed step
    // still waiting does nothing.
    if (_ua) _ua->removeListener(this);
    _ua = nullptr;
    disconnect(QCoreApplication::instance(), nullptr, this, nullptr);
    if (_network) disconnect(_network);
    if (_hooks.stopAlert) _hooks.stopAlert();
    if (_hooks.clearCallState) _hooks.clearCallState();
    if (_hooks.clearNotificationId) _hooks.clearNotificationId();
    if (_onDisposed) _onDisposed(failed);
}

}  // namespace core

#include "moc_sip_webrtc_listener.cpp"
