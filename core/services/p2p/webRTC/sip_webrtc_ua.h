#pragma once

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "core/services/calls/call_end_reason.h"
#include "core/services/calls/call_engine.h"

namespace core {

class SipWebRTCChannel;
class SipWebRTCUA;

enum class WebRtcTransportState { none, connecting, connected, disconnected };
enum class WebRtcRegistrationState { none, registered, unregistered, registrationFailed };

// One call of the WebSocket user agent. Its requests go to the user agent; the
// state changes come back as reports (to the user agent's listeners and as
// stateChanged). The object lives until its user agent goes or a later call
// replaces it after it ended.
class SipWebRTCCall : public WebRtcCall {
    Q_OBJECT

  public:
    SipWebRTCCall(SipWebRTCUA* ua, QString id, WebRtcDirection direction);

    const QString& id() const { return _id; }
    WebRtcCallState state() const override { return _state; }
    WebRtcDirection direction() const override { return _direction; }
    // The user part of the remote SIP address ("" when absent).
    QString remoteIdentity() const override { return _remoteIdentity; }
    QString remoteDisplayName() const override { return _remoteDisplayName; }
    bool isEnded() const {
        return _state == WebRtcCallState::ended || _state == WebRtcCallState::failed;
    }
    bool isMuted() const { return _muted; }
    bool isOnHold() const { return _onHold; }
    // Why the call ended, once it has (none for an ordinary end).
    CallEndReason endReason() const { return _endReason; }

    // False when the call is over or its user agent is gone (nothing is sent).
    bool answer(const QJsonObject& options = {}) override;
    bool hangup();
    void hangUp() override { hangup(); }
    bool hold() override;
    bool unhold() override;
    bool mute() override;
    bool unmute() override;
    // Sends exactly `tones` (one key per press).
    bool sendDTMF(const QString& tones) override;
    bool refer(const QString& target) override;
    // The page's audio element plays on the web engine's output of that label.
    bool setAudioOutput(const QString& deviceName) override;
    // Asks the page for its media figures; they arrive as statsReported.
    bool requestStats();

  Q_SIGNALS:
    // inboundLevel 0…1 (the level of what the far end sends), packet counts.
    void statsReported(const QJsonObject& stats);

  private:
    friend class SipWebRTCUA;
    bool _request(const QString& op, QJsonObject args = {});
    void _apply(const QJsonObject& report, WebRtcCallState state);

    QPointer<SipWebRTCUA> _ua;
    QString _id;
    WebRtcDirection _direction;
    WebRtcCallState _state = WebRtcCallState::none;
    QString _remoteIdentity;
    QString _remoteDisplayName;
    bool _muted = false;
    bool _onHold = false;
    CallEndReason _endReason = CallEndReason::none;
};

// What a listener of the user agent hears; every operation does nothing by default.
class SipWebRTCUAListener {
  public:
    virtual ~SipWebRTCUAListener() = default;
    virtual void callStateChanged(SipWebRTCCall* call, WebRtcCallState state) {
        (void)call, (void)state;
    }
    virtual void registrationStateChanged(WebRtcRegistrationState state) { (void)state; }
    virtual void transportStateChanged(WebRtcTransportState state) { (void)state; }
    // A call came in during a live one and was refused as busy (486); `caller`
    // is the user part of its address ("" when absent).
    virtual void callRefusedBusy(const QString& caller) { (void)caller; }
};

// The settings a user agent starts with.
struct SipWebRTCSettings {
    QString webSocketUrl;
    QString uri;
    QString authorizationUser;
    QString password;
    // Telephone events in the media (RFC 2833), else SIP INFO.
    bool dtmfRfc2833 = true;
    QString stunServer;
    // Echo cancellation, noise suppression and gain control on the microphone.
    bool audioProcessing = true;
};

// The SIP user agent over WebSocket with WebRTC media, as the app drives it.
// Everything runs on the UI thread.
class SipWebRTCUA : public CallEngine {
    Q_OBJECT

  public:
    using ChannelFactory = std::function<SipWebRTCChannel*(QObject* parent)>;

    // The channel (the hidden page by default) is made at the first start.
    explicit SipWebRTCUA(ChannelFactory factory = {}, QObject* parent = nullptr);
    ~SipWebRTCUA() override;

    // Opens the WebSocket and registers when it connects; a running session is
    // stopped first. Returns once the user agent has taken the settings (or
    // after a bounded wait).
    QCoro::Task<> start(SipWebRTCSettings settings);
    void register_();
    void unregister();
    void stop();

    bool isRegistered() const { return _registration == WebRtcRegistrationState::registered; }
    bool isConnected() const { return _transport == WebRtcTransportState::connected; }
    WebRtcRegistrationState registrationState() const { return _registration; }
    WebRtcTransportState transportState() const { return _transport; }
    bool hasCall() const;
    std::vector<SipWebRTCCall*> calls() const;
    bool isStarted() const;

    // Places a voice-only call; false when there is no session to carry it.
    bool call(const QString& target);

    void addListener(SipWebRTCUAListener* listener);
    void removeListener(SipWebRTCUAListener* listener);

    Kind kind() const override { return Kind::webRtc; }
    bool makeCall(const QString& number) override { return call(number); }
    void dispose() override { stop(); }

    SipWebRTCChannel* channel() const;

  Q_SIGNALS:
    void started();
    // A report of the page that no state carries (errors), for diagnostics.
    void pageError(const QJsonObject& report);

  private:
    friend class SipWebRTCCall;
    void _send(QJsonObject command);
    void _onReport(const QJsonObject& report);
    template <class Fn>
    void _notify(Fn fn);
    bool _stillListening(SipWebRTCUAListener* listener) const;

    ChannelFactory _factory;
    QPointer<SipWebRTCChannel> _channel;
    WebRtcRegistrationState _registration = WebRtcRegistrationState::none;
    WebRtcTransportState _transport = WebRtcTransportState::none;
    QMap<QString, QPointer<SipWebRTCCall>> _calls;
    std::vector<SipWebRTCUAListener*> _listeners;
    bool _stopped = false;
    quint64 _session = 0;
};

}  // namespace core
