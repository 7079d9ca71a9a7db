/*
 * Runs two user agents for the stored account: a long-lived main one and a short-lived second one
 * that ends a single call. init() leads to initWith(), which starts the main agent and then gives
 * it a fresh listener; when that listener ends with a failure, _onListenerDisposed() schedules
 * initWith() again. end() starts the second agent, whose listener takes it down through
 * _disposeSecond(). Code that resumes after a wait first checks the generation number or its
 * guarded pointers, since dispose() may have run meanwhile.
 */
#include "core/services/p2p/webRTC/sip_webrtc_api.h"

#include <QCoreApplication>
#include <algorithm>

#include "core/config/env.h"
#include "core/presentation/blocs/preloads_bloc.h"
#include "core/services/calls/call_engines.h"
#include "foundation/async/spawn.h"
#include "foundation/log/categories.h"
#include "foundation/time/clock.h"

namespace core {

// --- the second user agent's listener ------------------------------------------

SipWebRTCEndListener::SipWebRTCEndListener(SipWebRTCApi* api) : QObject(api), _api(api) {}

void SipWebRTCEndListener::callStateChanged(SipWebRTCCall* call, WebRtcCallState state) {
    (void)state;
    if (call) call->hangup();  // a refusal is of no interest here
    // The report comes from the second user agent itself, so both it and this listener are only
    // marked for deletion and live until control is back in the event loop.
    dispose();
}

void SipWebRTCEndListener::registrationStateChanged(WebRtcRegistrationState state) {
    if (state != WebRtcRegistrationState::registered) return;
    foundation::after(idleMs, this, [this] {
        // A call that is present at this point keeps the agent; its next state report then ends
        // both.
        if (_api && _api->_second && !_api->_second->hasCall()) dispose();
    });
}

void SipWebRTCEndListener::dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_api) _api->_disposeSecond();
    deleteLater();
}

// --- the api ---------------------------------------------------------------------

SipWebRTCApi::SipWebRTCApi(QObject* parent) : QObject(parent) {}

SipWebRTCApi::~SipWebRTCApi() {
    ++_generation;
    // The listener calls back into _onListenerDisposed(false), which schedules no new start.
    if (_listener) _listener->dispose();
    if (_ua) _ua->removeListener(this);
}

SipWebRTCApi& SipWebRTCApi::instance() {
    static auto* api = new SipWebRTCApi(QCoreApplication::instance());
    return *api;
}

qint64 SipWebRTCApi::retryDelayMs() const {
    // _failures counts failed registrations in a row: 1 gives 0 ms, 2 gives 5000, 3 gives 10000, 7
    // gives 160000. From 8 on the shift stays at 6, and its 320000 is cut to 300000.
    if (_failures <= 1) return 0;
    return std::min<qint64>(300000, 5000LL << std::min(_failures - 2, 6));
}

SipWebRTCSettings SipWebRTCApi::mainSettings(const SipAccount& account) {
    SipWebRTCSettings s;
    s.webSocketUrl = account.wsServer;
    s.uri = QStringLiteral("sip:") + account.username + QLatin1Char('@') + account.sipServer;
    s.authorizationUser = account.authUsername;
    s.password = account.password;
    s.dtmfRfc2833 = true;
    s.stunServer = Env::stunServer();
    return s;
}

SipWebRTCSettings SipWebRTCApi::secondSettings(const SipAccount& account) {
    SipWebRTCSettings s = mainSettings(account);
    s.dtmfRfc2833 = false;  // the user agent's default, SIP INFO
    return s;
}

QCoro::Task<> SipWebRTCApi::init() {
    const std::optional<SipAccount> account = PreloadsBloc::storedSipAccount();
    if (!account || account->isEmpty()) co_return;
    co_await initWith(*account);
}

// The account is taken by value so that this coroutine has its own copy across the wait, even if
// _account changes.
QCoro::Task<> SipWebRTCApi::initWith(SipAccount account) {
    QPointer<SipWebRTCApi> self(this);
    // A retry timer still running holds the old number and does nothing when it fires.
    ++_generation;
    _retryPending = false;
    _account = account;
    if (!_ua) {
        _ua = new SipWebRTCUA(_factory, this);
        _ua->addListener(this);
        CallEngines::instance().webRtcMain = _ua.data();
        Q_EMIT engineChanged();
    }
    QPointer<SipWebRTCUA> ua = _ua;
    const SipWebRTCSettings settings = mainSettings(account);
    co_await ua->start(settings);
    // While the start was awaited this object may have gone, or dispose() may have dropped the
    // agent; then no listener may be made for the old one.
    if (!self || !ua || ua != _ua) co_return;
    // The listener is made also when the start gave up.
    if (_listener) {
        _listener->dispose();
        _listener->deleteLater();
    }
    _listener = new SipWebRTCListener(
        ua, _hooks, [this](bool failed) { _onListenerDisposed(failed); }, this);
}

void SipWebRTCApi::registrationStateChanged(WebRtcRegistrationState state) {
    if (state == WebRtcRegistrationState::registered) _failures = 0;
}

// A failed registration starts the user agent again: at once the first time,
// then after a growing delay, never in a tight loop.
void SipWebRTCApi::_onListenerDisposed(bool failed) {
    if (_listener) _listener->deleteLater();
    _listener = nullptr;
    if (!failed || !_account) return;
    ++_failures;
    _retryPending = true;
    const quint64 generation = ++_generation;
    qCDebug(foundation::lcCore) << "WebSocket SIP registration failed; next start in"
                                << retryDelayMs() << "ms";
    foundation::after(retryDelayMs(), this, [this, generation] {
        if (generation != _generation || !_retryPending || !_account || !_ua) return;
        _retryPending = false;
        foundation::spawn(initWith(*_account));
    });
}

void SipWebRTCApi::dispose() {
    ++_generation;
    _retryPending = false;
    _failures = 0;
    if (_listener) {
        _listener->dispose();
        _listener->deleteLater();
    }
    _listener = nullptr;
    if (_ua) {
        // Cleared only if it still points to this agent, so that an entry set by others stays.
        if (CallEngines::instance().webRtcMain == _ua) CallEngines::instance().webRtcMain = nullptr;
        _ua->removeListener(this);
        _ua->stop();
        _ua->deleteLater();
    }
    _ua = nullptr;
    if (_endListener) _endListener->dispose();
    Q_EMIT engineChanged();
}

QCoro::Task<> SipWebRTCApi::end() {
    QPointer<SipWebRTCApi> self(this);
    if (_ua && _ua->isRegistered()) co_return;  // the main one takes the call itself
    // The same test as init(): an empty account starts nothing.
    const std::optional<SipAccount> account = PreloadsBloc::storedSipAccount();
    if (!account || account->isEmpty()) co_return;
    if (!_second) {
        _second = new SipWebRTCUA(_factory, this);
        CallEngines::instance().webRtcSecond = _second.data();
    }
    QPointer<SipWebRTCUA> second = _second;
    const SipWebRTCSettings settings = secondSettings(*account);
    co_await second->start(settings);
    if (!self || !second || second != _second) co_return;
    second->register_();
    if (!_endListener) {
        _endListener = new SipWebRTCEndListener(this);
        second->addListener(_endListener);
    }
}

void SipWebRTCApi::_disposeSecond() {
    if (_second) {
        if (CallEngines::instance().webRtcSecond == _second)
            CallEngines::instance().webRtcSecond = nullptr;
        // Removed before the stop, so that reports caused by stopping do not reach the listener.
        // It deletes itself in its own dispose().
        if (_endListener) _second->removeListener(_endListener);
        _second->stop();
        _second->deleteLater();
    }
    _second = nullptr;
    _endListener = nullptr;
}

}  // namespace core

#include "moc_sip_webrtc_api.cpp"
