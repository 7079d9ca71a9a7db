#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "core/services/p2p/sip/sip_listener.h"
#include "core/services/p2p/webRTC/sip_webrtc_ua.h"

namespace core {

// What the call handling of the WebSocket user agent reaches outside core: the
// hooks of the TLS engine's handling plus its own screen.
struct SipWebRTCHooks : SipCallHooks {
    // Pushes the WebSocket in-call screen (the controller checks the foreground).
    std::function<void(WebRtcCall*)> openWebRtcCallScreen;
};

// The app-wide listener of the main WebSocket user agent: call reports become the
// current-call state, the in-call screen and the rating page; registration,
// connectivity and lifecycle changes decide when it registers. It never stops the
// user agent (SipWebRTCApi does). Delayed steps run on the process clock.
class SipWebRTCListener : public QObject, public SipWebRTCUAListener {
    Q_OBJECT

  public:
    enum class Lifecycle { resumed, inactive, paused, hidden, detached };

    // `onDisposed` runs once when the listener is done; `failed` tells a
    // registration failure (the user agent is then started again).
    SipWebRTCListener(SipWebRTCUA* ua, SipWebRTCHooks hooks,
                      std::function<void(bool failed)> onDisposed, QObject* parent = nullptr);
    ~SipWebRTCListener() override;

    void callStateChanged(SipWebRTCCall* call, WebRtcCallState state) override;
    void registrationStateChanged(WebRtcRegistrationState state) override;
    void callRefusedBusy(const QString& caller) override;
    // The connectivity checker's report.
    void onData(bool connected);
    void didChangeAppLifecycleState(Lifecycle state);
    // The agent accepted / rejected the incoming call outside the in-call screen.
    void onDidAcceptIncomingCall();
    void onDidRejectIncomingCall();
    void dispose();

    Lifecycle lifecycleState() const { return _lifecycleState; }
    bool isForeground() const { return _isForeground; }
    bool inCall() const { return _inCall; }
    SipWebRTCCall* lastCall() const { return _lastCall; }
    bool isDisposed() const { return _disposed; }

    static constexpr int clearAfterEndMs = kClearAfterEndMs;
    static constexpr int idleRegistrationMs = 4000;

  private:
    void _dispose(bool failed);
    CurrentCallBloc* _bloc() const;
    bool _registered() const { return _ua && _ua->isRegistered(); }
    void _onApplicationState(Qt::ApplicationState state);

    QPointer<SipWebRTCUA> _ua;
    SipWebRTCHooks _hooks;
    std::function<void(bool)> _onDisposed;
    Lifecycle _lifecycleState = Lifecycle::resumed;
    QPointer<SipWebRTCCall> _lastCall;
    WebRtcCallState _lastState = WebRtcCallState::none;
    bool _connected = true;
    bool _isForeground = true;
    bool _inCall = false;
    bool _disposed = false;
    quint64 _callSerial = 0;
    quint64 _screenSerial = 0;
    QMetaObject::Connection _network;
};

}  // namespace core
