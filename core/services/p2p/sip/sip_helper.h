#pragma once

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

#include "core/data/models/sip_account.h"
#include "core/data/models/sip_call.h"
#include "core/services/calls/call_end_reason.h"

namespace core {

class VoipChannel;

enum class SipRegisterStatus { none, registered, failed, unregistered };
enum class TransportSipState { none, connecting, connected, disconnected };

// What a listener of the TLS engine hears; every operation does nothing by default.
class SIPHelperListener {
  public:
    virtual ~SIPHelperListener() = default;
    virtual void callStateChanged(const SipCall& call, CallSipState state) {
        (void)call, (void)state;
    }
    virtual void registrationStateChanged(SipRegisterStatus status) { (void)status; }
    virtual void networkStateChanged(bool isActive) { (void)isActive; }
    virtual void transportStateChanged(TransportSipState state) { (void)state; }
    // The far end refused to put the call on hold (`wantedHold`) or to take it
    // back; the call stays as it was and its state follows.
    virtual void holdRefused(const SipCall& call, bool wantedHold) { (void)call, (void)wantedHold; }
    // A call came in during the live one and was refused as busy; `caller` is
    // its number ("" when absent).
    virtual void callRefusedBusy(const QString& caller) { (void)caller; }
};

// The app's side of the VoIP engine of TLS accounts: writes its configuration,
// registers, places, answers, mutes and ends calls, keeps the registration and
// transport states and the current call, and turns every report of the engine
// into an update for its listeners. All on the UI thread.
class SIPHelper : public QObject {
    Q_OBJECT

  public:
    // `channel` (not owned) must outlive the helper.
    explicit SIPHelper(VoipChannel* channel, QObject* parent = nullptr);
    ~SIPHelper() override;

    QCoro::Task<> start(SipAccount account);
    void register_();
    void unregister();
    QCoro::Task<> call(QString number, bool isVideo = false);
    QCoro::Task<> hangUp();
    using BeforeAnswer = std::function<QCoro::Task<>()>;
    QCoro::Task<> pickUpCall(BeforeAnswer beforeAnswer);
    void mute();
    void unmute();
    // Puts the call on hold (the far end hears nothing) and takes it back; the
    // engine's hold report follows the far end's answer. Nothing without a call.
    void hold();
    void unhold();
    // Sends one key ("0"–"9", "*", "#", "A"–"D") as a tone; anything else, or
    // no call, sends nothing and returns false.
    bool sendDtmf(const QString& key);
    // Blind transfer of the connected call to `target` (a number or an
    // extension): true once the far end accepted it, and the call then ends
    // here. False when the engine or the far end refused it.
    QCoro::Task<bool> transfer(QString target);
    // The output device of the call's audio (an id of QMediaDevices'
    // outputs, "" for the system's default); kept for later calls and for a
    // restarted engine.
    void setAudioOutput(const QByteArray& deviceId);
    const QByteArray& audioOutput() const { return _audioOutput; }
    // Stops hearing the engine and unregisters; the channel is closed (the
    // engine ends) unless `keepEngine`: after a failed registration the engine
    // itself is sound and its owner gives it the account again.
    void stop(bool keepEngine = false);

    // A listener is heard from the next notification pass on; the set keeps
    // insertion order and no duplicates.
    void addSIPHelperListener(SIPHelperListener* listener);
    void removeSIPHelperListener(SIPHelperListener* listener);

    SipRegisterStatus registerStatus() const { return _registerStatus; }
    TransportSipState transportState() const { return _transportState; }
    const std::optional<SipCall>& currentCall() const { return _currentCall; }
    const std::optional<SipAccount>& sipAccount() const { return _sipAccount; }
    bool isHold() const { return _isHold; }
    bool isMuted() const { return _isMuted; }
    bool isOutgoing() const { return _isOutgoing; }
    bool isIncoming() const { return _isIncoming; }
    bool isPickedUp() const { return _isPickedUp; }
    bool isRegistered() const { return _registerStatus == SipRegisterStatus::registered; }
    // Why the last call ended (none for an ordinary end), and whether it came
    // in; readable from its end report until the next call begins. A call that
    // never connected and ends with a reason is reported failed, not ended.
    CallEndReason lastEndReason() const { return _lastEndReason; }
    bool lastCallIncoming() const { return _callIncoming; }

    // The network as the operating system sees it (fed by whoever watches it);
    // handled like the engine's own network report.
    void onNetworkReachability(bool isActive) {
        _onReport(QStringLiteral("network_status"), isActive);
    }

  private:
    void _onReport(const QString& name, const QJsonValue& args);
    void _onEngineLost();
    void _onEnded(CallEndReason reason = CallEndReason::none);
    void _onCallBegins(bool incoming);
    void _fireAndForget(QString method, QJsonValue args);
    QCoro::Task<> _send(QString method, QJsonValue args);
    void _notifyCallStateListeners(const SipCall& call);
    void _notifyRegistrationStateListeners(SipRegisterStatus status);
    void _notifyNetworkStateListeners(bool isActive);
    void _notifyTransportStateListeners(TransportSipState state);
    // A copy of the listeners for one pass, and whether one is still listening.
    std::vector<SIPHelperListener*> _passCopy() const { return _listeners; }
    bool _stillListening(SIPHelperListener* listener) const;

    QPointer<VoipChannel> _channel;
    std::optional<SipCall> _currentCall;
    std::optional<SipAccount> _sipAccount;
    SipRegisterStatus _registerStatus = SipRegisterStatus::none;
    TransportSipState _transportState = TransportSipState::none;
    bool _isHold = false;
    bool _isMuted = false;
    bool _isOutgoing = false;
    bool _isIncoming = false;
    bool _isPickedUp = false;
    bool _connected = false;     // the current call has connected
    bool _callIncoming = false;  // the current (or last) call came in
    CallEndReason _lastEndReason = CallEndReason::none;
    // The engine's end of a call can come before its answer to the request
    // that placed it (both in one read): kept until that answer is handled.
    bool _placing = false;
    std::optional<CallEndReason> _endedWhilePlacing;
    bool _detached = false;  // stop(): registration and call reports are no longer heard
    QByteArray _audioOutput;
    std::vector<SIPHelperListener*> _listeners;
};

// The engine's SIP contact texts.
struct StringUtil {
    // The number of a contact: the user part of its address, without "(", ")",
    // " ", "-", "+" and ","; a text without ":"…"@" is cleaned as a whole.
    static QString minifySipContact(const QString& contact);
    // The text between the first and the last double quote; "" without two.
    static QString getNameSipContact(const QString& contact);
};

}  // namespace core
