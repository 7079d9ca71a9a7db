#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "core/data/models/sip_account.h"
#include "core/services/calls/call_engine.h"
#include "core/services/p2p/sip/sip_helper.h"
#include "core/services/p2p/sip/sip_listener.h"
#include "core/services/p2p/sip/voip_channel.h"

namespace core {

// Starts the VoIP engine of a TLS account and stops it again. It holds the one
// SIPHelper (and its TlsCallEngine in CallEngines) and the SipListener of the last
// start. A failed registration stops the helper; it is started again after a
// growing delay (5 s, 10 s … at most 5 min) until a registration succeeds or
// dispose() is called. The engine's process stays up across such a failure and
// the next start registers through it; it ends on dispose() and on a start with
// another account. One that died meanwhile was replaced by the channel, and one
// that no longer answers is replaced at the next start.
class SipApi : public QObject, public SIPHelperListener {
    Q_OBJECT

  public:
    using ChannelFactory = std::function<VoipChannel*(QObject* parent)>;

    explicit SipApi(QObject* parent = nullptr);
    ~SipApi() override;

    // The app-wide instance.
    static SipApi& instance();

    // How the engine is reached (the engine process by default) and what the
    // call handling reaches outside core. Set before init().
    void setChannelFactory(ChannelFactory factory) { _factory = std::move(factory); }
    void setHooks(SipCallHooks hooks) { _hooks = std::move(hooks); }

    // Starts the engine for the stored account (PreloadsBloc's "sip"); nothing
    // without one. Callers call it while no SIPHelper exists.
    QCoro::Task<> init();
    // The same for a given account.
    QCoro::Task<> initWith(SipAccount account);
    QCoro::Task<> dispose();

    SIPHelper* helper() const { return _helper; }
    SipListener* listener() const { return _listener; }
    VoipChannel* channel() const { return _channel; }
    // The delay before the next start after a failed registration.
    qint64 retryDelayMs() const;
    bool retryPending() const { return _retryPending; }

    void registrationStateChanged(SipRegisterStatus status) override;

  Q_SIGNALS:
    // The engine was started or stopped.
    void engineChanged();

  private:
    void _onListenerDisposed(bool failed);
    void _scheduleRetry();
    void _dropHelper();
    void _closeEngine();

    ChannelFactory _factory;
    SipCallHooks _hooks;
    QPointer<VoipChannel> _channel;
    QPointer<SIPHelper> _helper;
    QPointer<CallEngine> _engine;
    QPointer<SipListener> _listener;
    std::optional<SipAccount> _account;
    int _failures = 0;
    bool _retryPending = false;
    quint64 _generation = 0;
};

}  // namespace core
