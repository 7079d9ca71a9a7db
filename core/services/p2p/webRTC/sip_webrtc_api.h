#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <optional>

#include "core/data/models/sip_account.h"
#include "core/services/p2p/webRTC/sip_webrtc_listener.h"
#include "core/services/p2p/webRTC/sip_webrtc_ua.h"

namespace core {

class SipWebRTCApi;

// Listens to the second, short-lived user agent: it hangs up the first call it
// hears of (the call the agent rejected from a notification) and goes away; with
// no call it goes 2400 ms after registering.
class SipWebRTCEndListener : public QObject, public SipWebRTCUAListener {
    Q_OBJECT

  public:
    static constexpr int idleMs = 2400;

    explicit SipWebRTCEndListener(SipWebRTCApi* api);
    void callStateChanged(SipWebRTCCall* call, WebRtcCallState state) override;
    void registrationStateChanged(WebRtcRegistrationState state) override;
    void dispose();

  private:
    QPointer<SipWebRTCApi> _api;
    bool _disposed = false;
};

// Starts and stops the user agents of a WebSocket account: the main one
// (init/dispose, also in CallEngines::webRtcMain) with its SipWebRTCListener,
// and the second one (end, in CallEngines::webRtcSecond). A failed registration
// starts the main one again after a growing delay (0 s, 5 s, 10 s … at most
// 5 min); a registration resets the delay.
class SipWebRTCApi : public QObject, public SipWebRTCUAListener {
    Q_OBJECT

  public:
    explicit SipWebRTCApi(QObject* parent = nullptr);
    ~SipWebRTCApi() override;

    static SipWebRTCApi& instance();

    // How a user agent reaches its page (the hidden web page by default) and
    // what the call handling reaches outside core. Set before init().
    void setChannelFactory(SipWebRTCUA::ChannelFactory factory) { _factory = std::move(factory); }
    void setHooks(SipWebRTCHooks hooks) { _hooks = std::move(hooks); }

    // The main user agent for the stored account; nothing without one.
    QCoro::Task<> init();
    QCoro::Task<> initWith(SipAccount account);
    // The second user agent for the stored account, unless the main one is registered.
    QCoro::Task<> end();
    void dispose();

    SipWebRTCUA* ua() const { return _ua; }
    SipWebRTCUA* secondUa() const { return _second; }
    SipWebRTCListener* listener() const { return _listener; }
    qint64 retryDelayMs() const;
    bool retryPending() const { return _retryPending; }

    // The settings of each user agent for an account.
    static SipWebRTCSettings mainSettings(const SipAccount& account);
    static SipWebRTCSettings secondSettings(const SipAccount& account);

    void registrationStateChanged(WebRtcRegistrationState state) override;

  Q_SIGNALS:
    void engineChanged();

  private:
    friend class SipWebRTCEndListener;
    void _onListenerDisposed(bool failed);
    void _disposeSecond();

    SipWebRTCUA::ChannelFactory _factory;
    SipWebRTCHooks _hooks;
    QPointer<SipWebRTCUA> _ua;
    QPointer<SipWebRTCUA> _second;
    QPointer<SipWebRTCListener> _listener;
    QPointer<SipWebRTCEndListener> _endListener;
    std::optional<SipAccount> _account;
    int _failures = 0;
    bool _retryPending = false;
    quint64 _generation = 0;
};

}  // namespace core
