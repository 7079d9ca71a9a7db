#include "core/services/p2p/sip/sip_api.h"

#include <QCoreApplication>
#include <QNetworkInformation>
#include <algorithm>

#include "core/constants/global_vars.h"
#include "core/presentation/blocs/preloads_bloc.h"
#include "core/services/calls/call_engines.h"
#include "core/services/p2p/sip/tls_call_engine.h"
#include "core/services/p2p/sip/voip_engine_process.h"
#include "foundation/async/spawn.h"
#include "foundation/log/categories.h"
#include "foundation/time/clock.h"

namespace core {

SipApi::SipApi(QObject* parent) : QObject(parent) {}

SipApi::~SipApi() {
    ++_generation;
    if (_listener) _listener->dispose();
    _dropHelper();
}

SipApi& SipApi::instance() {
    static auto* api = new SipApi(QCoreApplication::instance());
    return *api;
}

qint64 SipApi::retryDelayMs() const {
    return std::min<qint64>(300000, 5000LL << std::min(std::max(_failures - 1, 0), 6));
}

QCoro::Task<> SipApi::init() {
    const std::optional<SipAccount> account = PreloadsBloc::storedSipAccount();
    if (!account || account->isEmpty()) co_return;
    co_await initWith(*account);
}

QCoro::Task<> SipApi::initWith(SipAccount account) {
    QPointer<SipApi> self(this);
    ++_generation;
    _retryPending = false;
    // An engine kept from a failed registration serves the same account only.
    if (!_helper && _account && *_account != account) _closeEngine();
    _account = account;
    if (!_channel) _channel = _factory ? _factory(this) : new VoipEngineProcess(this);
    const bool kept = !_helper && _channel->isOpen();
    if (!_helper) {
        _helper = new SIPHelper(_channel, this);
        if (!CallEngines::instance().tls) {
            // Ours as a child too: when the app ends, no later turn of the
            // event loop comes to carry out a deleteLater.
            _engine = new TlsCallEngine(this);
            CallEngines::instance().tls = _engine;
        }
        if (auto* info = QNetworkInformation::instance()) {
            connect(
                info, &QNetworkInformation::reachabilityChanged, _helper,
                [helper = _helper.data()](QNetworkInformation::Reachability r) {
                    helper->onNetworkReachability(r == QNetworkInformation::Reachability::Online);
                });
        }
        Q_EMIT engineChanged();
    }
    QPointer<SIPHelper> helper = _helper;
    co_await helper->start(account);
    if (!self || !helper || helper != _helper) co_return;
    if (kept && helper->transportState() != TransportSipState::connected) {
        // The kept engine did not answer: a new one, as after a sign-in.
        qCDebug(foundation::lcCore) << "SIP engine kept from the last try did not answer";
        _channel->close();
        _channel->open();
        co_await helper->start(account);
        if (!self || !helper || helper != _helper) co_return;
    }
    // The listener is made also when the start gave up.
    if (_listener) _listener->deleteLater();
    helper->addSIPHelperListener(this);
    _listener = new SipListener(
        helper, _hooks, [this](bool failed) { _onListenerDisposed(failed); }, this);
}

QCoro::Task<> SipApi::dispose() {
    ++_generation;
    _retryPending = false;
    _failures = 0;
    if (_listener) _listener->dispose();
    _dropHelper();
    _closeEngine();
    co_return;
}

void SipApi::registrationStateChanged(SipRegisterStatus status) {
    if (status == SipRegisterStatus::registered) _failures = 0;
}

void SipApi::_onListenerDisposed(bool failed) {
    if (_listener) _listener->deleteLater();
    _listener = nullptr;
    _dropHelper();
    if (failed) _scheduleRetry();
    // The engine waits for the retry only.
    if (!_retryPending) _closeEngine();
}

void SipApi::_closeEngine() {
    if (_channel) _channel->close();
}

void SipApi::_dropHelper() {
    if (!_helper) return;
    _helper->removeSIPHelperListener(this);
    _helper->stop();
    _helper->deleteLater();
    _helper = nullptr;
    // The engine's entry goes with it, unless CallEngines let go of it already
    // (it deletes what it disposes of).
    if (_engine && CallEngines::instance().tls == _engine) {
        CallEngines::instance().tls = nullptr;
        _engine->deleteLater();
    }
    _engine = nullptr;
    Q_EMIT engineChanged();
}

// Never a tight loop: each failure in a row doubles the wait.
void SipApi::_scheduleRetry() {
    ++_failures;
    if (!_account) return;
    _retryPending = true;
    const quint64 generation = ++_generation;
    qCDebug(foundation::lcCore) << "SIP registration failed; next try in" << retryDelayMs() << "ms";
    foundation::after(retryDelayMs(), this, [this, generation] {
        if (generation != _generation || !_retryPending || !_account || _helper) return;
        _retryPending = false;
        foundation::spawn(initWith(*_account));
    });
}

}  // namespace core

#include "moc_sip_api.cpp"
