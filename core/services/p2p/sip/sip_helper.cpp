/*
 * Sends the app's wishes to the VoIP channel as named requests and turns the named reports that
 * come back into state changes for the listeners. start() has to run first, because it stores the
 * account without which register_() does nothing. Most requests leave through _send(), which only
 * logs a failure, so the real outcome is learnt from _onReport(). The current call is set and
 * cleared in _notifyCallStateListeners() alone, and the flags beside it are changed before that
 * pass because listeners read them during it. After stop(), the network report is the only one
 * still passed on.
 */
#include "core/services/p2p/sip/sip_helper.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <utility>

#include "core/config/env.h"
#include "core/services/p2p/sip/voip_channel.h"
#include "foundation/async/spawn.h"
#include "foundation/log/categories.h"

namespace core {

namespace {

// False for a connected call that was muted or held since, because those updates overwrite the
// state. The hold handling therefore looks at _connected as well.
bool isAcceptedOrConfirmed(const std::optional<SipCall>& call) {
    return call &&
           (call->state == CallSipState::accepted || call->state == CallSipState::confirmed);
}

}  // namespace

// Without a channel the helper still exists: _send() drops its requests, and call() reports the
// call as failed.
SIPHelper::SIPHelper(VoipChannel* channel, QObject* parent) : QObject(parent), _channel(channel) {
    if (!_channel) return;
    _channel->open();
    connect(_channel, &VoipChannel::report, this, &SIPHelper::_onReport);
    connect(_channel, &VoipChannel::engineLost, this, &SIPHelper::_onEngineLost);
}

SIPHelper::~SIPHelper() = default;

// --- operations ----------------------------------------------------------------

QCoro::Task<> SIPHelper::start(SipAccount account) {
    // The coroutine holds a bare `this`, and the helper may be deleted while a co_await is
    // pending. So `self` is asked after each wait before a member is touched.
    QPointer<SIPHelper> self(this);
    _transportState = TransportSipState::connecting;
    _notifyTransportStateListeners(_transportState);
    QJsonObject configs;
    try {
        if (!_channel) throw VoipChannelError("no engine");
        const QJsonValue none;
        const QJsonValue read = co_await _channel->invoke(QStringLiteral("getConfigs"), none);
        // What the engine returned is the base: the keys set below replace theirs and the others
        // go back as they were read. An answer that is no object gives an empty one, so then only
        // the keys below are sent.
        configs = read.toObject();
    } catch (const std::exception& e) {
        // On this path no account is stored and the transport state stays at connecting.
        if (self) qCDebug(foundation::lcCore) << "SIP engine configuration unreadable:" << e.what();
        co_return;
    }
    if (!self) co_return;
    // Stored before the configuration is written, so register_() has its account even when the
    // engine refuses the settings below.
    _sipAccount = account;
    QString stun = Env::stunServer();
    // The setting takes the server without its scheme: "stun:host" loses its first five characters
    // and becomes "host".
    if (stun.startsWith(QLatin1String("stun:"))) stun = stun.mid(5);
    configs.insert(QStringLiteral("isSTUNEnabled"), false);
    configs.insert(QStringLiteral("STUNServer"), stun);
    configs.insert(QStringLiteral("SipPort"), account.sipPort);
    configs.insert(QStringLiteral("SignalingTransport"), 3);
    configs.insert(QStringLiteral("ICEEnabled"), false);
    configs.insert(QStringLiteral("KeepAliveInterval"), 30);
    configs.insert(QStringLiteral("InviteTimeout"), 3000);
    configs.insert(QStringLiteral("HangupTimeout"), 3000);
    configs.insert(QStringLiteral("RegisterTimeout"), 3000);
    configs.insert(QStringLiteral("isUseSRTP"), false);
    try {
        const QJsonValue args = configs;
        co_await _channel->invoke(QStringLiteral("setConfigs"), args);
    } catch (const std::exception& e) {
        // A refusal is only logged; the start goes on and still reports connected.
        if (self) qCDebug(foundation::lcCore) << "SIP engine configuration refused:" << e.what();
    }
    if (!self) co_return;
    // An engine started anew has not heard of a device chosen earlier, so the choice is repeated
    // here. An empty id stands for the system's default and needs no request.
    if (!_audioOutput.isEmpty())
        _fireAndForget(QStringLiteral("setAudioOutput"), QString::fromUtf8(_audioOutput));
    // Connected means that the start has run through, not that the account is registered.
    // SipListener asks for this state before it registers again after an unregistered report.
    _transportState = TransportSipState::connected;
    _notifyTransportStateListeners(_transportState);
}

// "register" is a reserved word of C++.
void SIPHelper::register_() {
    // The values below carry no names, so their order is the contract with the engine. Server and
    // port travel as one text: "pbx" with port 5061 becomes "pbx:5061".
    if (!_sipAccount) return;
    const SipAccount& a = *_sipAccount;
    // Nothing of the account is logged.
    const QJsonArray args{a.sipServer + QLatin1Char(':') + QString::number(a.sipPort),
                          QString(),
                          a.username,
                          a.password,
                          a.authUsername,
                          a.username,
                          QStringLiteral("600")};
    _fireAndForget(QStringLiteral("register"), args);
}

// The status does not change here but when the engine's "unregistered" report arrives.
void SIPHelper::unregister() { _fireAndForget(QStringLiteral("unregister"), {}); }

// Places a call and tells the listeners about it only after the engine has answered the request:
// initiation when it took the call, failed when it threw or there is no channel.
QCoro::Task<> SIPHelper::call(QString number, bool isVideo) {
    (void)isVideo;  // calls are audio only
    QPointer<SIPHelper> self(this);
    _onCallBegins(false);
    _isOutgoing = true;
    // While this is set and no call is known, a "call_disconnected" report is kept in
    // _endedWhilePlacing. _onEnded() would swallow it for want of a current call, and the answer
    // handled afterwards would announce a call that is already over.
    _placing = true;
    _endedWhilePlacing.reset();
    bool handedOver = false;
    try {
        if (!_channel) throw VoipChannelError("no engine");
        co_await _channel->invoke(QStringLiteral("startAudioCall"), number);
        handedOver = true;
    } catch (const std::exception& e) {
        if (self) qCDebug(foundation::lcCore) << "SIP engine refused the call:" << e.what();
    }
    if (!self) co_return;
    _placing = false;
    if (handedOver && _endedWhilePlacing) {
        // Over before it was seen: only its end is told (ended, as any call
        // the engine took; why it ended is told beside it).
        _lastEndReason = *std::exchange(_endedWhilePlacing, std::nullopt);
        // _onEnded() cannot do this, as it stays silent without a current call. Reason and flag
        // are set before the pass because listeners read lastEndReason() inside it.
        _isOutgoing = false;
        _notifyCallStateListeners(SipCall{number, QString(), CallSipState::ended});
        co_return;
    }
    _notifyCallStateListeners(
        SipCall{number, QString(), handedOver ? CallSipState::initiation : CallSipState::failed});
}

// Ends the call for the listeners first and asks the engine afterwards. The engine's own
// "call_disconnected" then finds no current call, so the end is told once, with the reason none.
QCoro::Task<> SIPHelper::hangUp() {
    QPointer<SIPHelper> self(this);
    // Kept apart from the member because _onEnded() runs listeners that may delete the helper; the
    // request to the engine still goes out through this copy.
    QPointer<VoipChannel> channel = _channel;
    // The end is reported at once, before the engine confirms it.
    _onEnded();
    try {
        const QJsonValue none;
        if (channel) co_await channel->invoke(QStringLiteral("endCall"), none);
    } catch (const std::exception& e) {
        if (self) qCDebug(foundation::lcCore) << "SIP engine end call:" << e.what();
    }
}

QCoro::Task<> SIPHelper::pickUpCall(BeforeAnswer beforeAnswer) {
    QPointer<SIPHelper> self(this);
    // Set before the wait, so that a "call_connected" report arriving at any time from here on is
    // told as confirmed and not as accepted.
    _isPickedUp = true;
    if (beforeAnswer) co_await beforeAnswer();
    // `beforeAnswer` may take its time, and both the helper and the channel can be gone when it
    // returns.
    if (!self || !_channel) co_return;
    co_await _send(QStringLiteral("pickUpCall"), false);
}

void SIPHelper::mute() {
    // The flag follows the request and not an engine report, so a second mute() sends nothing.
    // Without a call the request still goes out, but no listener is told.
    if (_isMuted) return;
    _isMuted = true;
    _fireAndForget(QStringLiteral("mute"), true);
    if (_currentCall) {
        SipCall copy = *_currentCall;
        // This replaces accepted or confirmed as the state of the current call; from then on only
        // _connected remembers that the call is up.
        copy.state = CallSipState::muted;
        _notifyCallStateListeners(copy);
    }
}

void SIPHelper::unmute() {
    // The end of a call clears the flag as well, so unmute() after it sends nothing.
    if (!_isMuted) return;
    _isMuted = false;
    _fireAndForget(QStringLiteral("mute"), false);
    if (_currentCall) {
        SipCall copy = *_currentCall;
        copy.state = CallSipState::unMuted;
        _notifyCallStateListeners(copy);
    }
}

void SIPHelper::hold() {
    // _isHold is left alone here: it changes with the engine's "on_hold_state" report, since the
    // far end may still refuse.
    if (!_currentCall) return;
    _fireAndForget(QStringLiteral("hold"), true);
}

void SIPHelper::unhold() {
    if (!_currentCall) return;
    _fireAndForget(QStringLiteral("hold"), false);
}

bool SIPHelper::sendDtmf(const QString& key) {
    static const QString keys = QStringLiteral("0123456789*#ABCD");
    // The size is tested before at(0), which must not be called on an empty text. "12" fails on
    // its size and "a" on its case, as the comparison is case-sensitive.
    if (!_currentCall || key.size() != 1 || !keys.contains(key.at(0))) return false;
    _fireAndForget(QStringLiteral("sendDtmf"), key);
    return true;
}

QCoro::Task<bool> SIPHelper::transfer(QString target) {
    QPointer<SIPHelper> self(this);
    QPointer<VoipChannel> channel = _channel;
    target = target.trimmed();
    // The channel is invoked directly, not through _send(), because the caller needs to know
    // whether it failed; the test for an open channel is therefore repeated here. A target of
    // blanks only is empty once trimmed.
    if (!_currentCall || target.isEmpty() || !channel || !channel->isOpen()) co_return false;
    try {
        co_await channel->invoke(QStringLiteral("transfer"), target);
    } catch (const std::exception& e) {
        if (self) qCDebug(foundation::lcCore) << "SIP engine transfer:" << e.what();
        co_return false;
    }
    // No call state is touched here; the end of the transferred call is told when the engine
    // reports it.
    co_return true;
}

void SIPHelper::setAudioOutput(const QByteArray& deviceId) {
    // Kept even when the request below is dropped because the channel is closed; the next start()
    // sends it again.
    _audioOutput = deviceId;
    _fireAndForget(QStringLiteral("setAudioOutput"), QString::fromUtf8(deviceId));
}

void SIPHelper::stop(bool keepEngine) {
    if (_detached) return;
    _transportState = TransportSipState::disconnected;
    _notifyTransportStateListeners(_transportState);
    // Set after the listeners heard disconnected and before the unregister request, so the
    // engine's answer to that request no longer reaches them. A second stop() returns at the top.
    _detached = true;
    if (_channel) {
        // The unregistration goes out before the channel closes; the engine
        // waits a short, bounded moment for the answer and ends. A kept engine
        // forgets the account and stops its own tries.
        _fireAndForget(QStringLiteral("unregister"), {});
        if (!keepEngine) _channel->close();
    }
}

void SIPHelper::addSIPHelperListener(SIPHelperListener* listener) {
    if (!listener || std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end())
        return;
    _listeners.push_back(listener);
}

void SIPHelper::removeSIPHelperListener(SIPHelperListener* listener) {
    // May be called by a listener in the middle of a pass, since a pass walks its own copy and
    // asks _stillListening() before each call.
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), listener), _listeners.end());
}

// For callers that cannot wait: a failure ends as a log line in _send() and is not returned.
void SIPHelper::_fireAndForget(QString method, QJsonValue args) {
    foundation::spawn(_send(std::move(method), std::move(args)));
}

// Takes its arguments by value because the coroutine can outlive the caller's own. After the wait
// it uses only its locals, so it may finish when the helper is already gone.
QCoro::Task<> SIPHelper::_send(QString method, QJsonValue args) {
    QPointer<VoipChannel> channel = _channel;
    if (!channel || !channel->isOpen()) co_return;
    try {
        co_await channel->invoke(method, args);
    } catch (const std::exception& e) {
        qCDebug(foundation::lcCore) << "SIP engine" << method << "failed:" << e.what();
    }
}

// --- reports ---------------------------------------------------------------------

void SIPHelper::_onReport(const QString& name, const QJsonValue& args) {
    // Stands before the test for _detached because onNetworkReachability() also comes this way,
    // and the network can change while the engine is stopped.
    if (name == QLatin1String("network_status")) {
        _notifyNetworkStateListeners(args.toBool());
        return;
    }
    if (_detached) return;
    if (name == QLatin1String("registered")) {
        _registerStatus = SipRegisterStatus::registered;
        _notifyRegistrationStateListeners(_registerStatus);
    } else if (name == QLatin1String("registration_failed")) {
        _registerStatus = SipRegisterStatus::failed;
        _notifyRegistrationStateListeners(_registerStatus);
    } else if (name == QLatin1String("unregistered")) {
        _registerStatus = SipRegisterStatus::unregistered;
        _notifyRegistrationStateListeners(_registerStatus);
    } else if (name == QLatin1String("incoming_call")) {
        // An empty array yields an undefined value and so an empty contact; the call is still
        // announced, with no number and no name.
        const QString contact = args.toArray().at(0).toString();
        _onCallBegins(true);
        // Set before the pass: SipListener asks isIncoming() during the report to decide whether
        // to alert the agent.
        _isIncoming = true;
        _notifyCallStateListeners(SipCall{StringUtil::minifySipContact(contact),
                                          StringUtil::getNameSipContact(contact),
                                          CallSipState::initiation});
    } else if (name == QLatin1String("call_connected")) {
        const QString contact = args.toString();
        // Read before the flags are cleared below. A call answered through pickUpCall() becomes
        // confirmed, any other, such as an outgoing one the far end took, accepted.
        const CallSipState state = _isPickedUp ? CallSipState::confirmed : CallSipState::accepted;
        _connected = true;
        _isOutgoing = _isIncoming = _isPickedUp = false;
        _notifyCallStateListeners(SipCall{StringUtil::minifySipContact(contact),
                                          StringUtil::getNameSipContact(contact), state});
    } else if (name == QLatin1String("call_disconnected")) {
        if (_placing && !_currentCall) {
            _endedWhilePlacing = callEndReasonOfEngine(args.toString());
            return;
        }
        _onEnded(callEndReasonOfEngine(args.toString()));
    } else if (name == QLatin1String("incoming_refused_busy")) {
        const QString caller = StringUtil::minifySipContact(args.toString());
        QPointer<SIPHelper> self(this);
        // The refused caller never becomes the current call, so the live call and its flags stay
        // as they are.
        for (SIPHelperListener* listener : _passCopy()) {
            if (!self) return;
            if (_stillListening(listener)) listener->callRefusedBusy(caller);
        }
    } else if (name == QLatin1String("hold_refused")) {
        // The call is as it was before the request; the engine's hold state
        // report follows.
        const bool wantedHold = args.toString() != QLatin1String("resume");
        if (!_currentCall) return;
        SipCall copy = *_currentCall;
        // A call that is held already, also by the far end, gets no unHold, since it is still on
        // hold. Any argument other than "resume" counts as a refused hold.
        if (wantedHold && !_isHold) {
            copy.state = CallSipState::unHold;  // the hold button goes back
            _notifyCallStateListeners(copy);
        }
        QPointer<SIPHelper> self(this);
        for (SIPHelperListener* listener : _passCopy()) {
            if (!self) return;
            if (_stillListening(listener)) listener->holdRefused(copy, wantedHold);
        }
    } else if (name == QLatin1String("on_hold_state")) {
        const QString hold = args.toString();
        if (hold == QLatin1String("local_hold") || hold == QLatin1String("remote_hold")) {
            // Both sides' holds set the same flag, so isHold() does not tell who holds the call.
            _isHold = true;
            if (!_currentCall) {
                qCDebug(foundation::lcCore) << "SIP hold report without a call";
                return;
            }
            SipCall copy = *_currentCall;
            copy.state = CallSipState::hold;
            _notifyCallStateListeners(copy);
        } else if (hold == QLatin1String("active")) {
            if (!_currentCall) {
                qCDebug(foundation::lcCore) << "SIP hold report without a call";
                _isHold = false;
                return;
            }
            // A connected call that was not held stays as it is (a muted
            // call's state is "muted", yet it is still connected).
            if ((_connected || isAcceptedOrConfirmed(_currentCall)) && !_isHold) return;
            SipCall copy = *_currentCall;
            // Past the test above, the call is either held or not yet connected. A held one is
            // told as unHold; an unconnected one as progress while a direction flag is set, else
            // as stream. An outgoing call that is still ringing thus gives progress.
            copy.state = _isHold                        ? CallSipState::unHold
                         : (_isOutgoing || _isIncoming) ? CallSipState::progress
                                                        : CallSipState::stream;
            // Cleared after the state was chosen from it, and before the pass, so a listener that
            // asks isHold() gets the new answer.
            _isHold = false;
            _notifyCallStateListeners(copy);
        }
    }
    // "message_received", "message_status", "dtmf_received" and others: ignored.
}

// The engine died: whatever it had registered is gone with it, and so is its call.
void SIPHelper::_onEngineLost() {
    if (_detached) return;
    // The call's end is told before the lost registration, because SipListener does not register
    // again while its holder has a live call.
    if (_currentCall) _onEnded();
    // Only a registration that existed can be lost; a failed or absent one is not reported a
    // second time. The transport state stays connected, which lets SipListener answer the report
    // with register_().
    if (_registerStatus == SipRegisterStatus::registered) {
        _registerStatus = SipRegisterStatus::unregistered;
        _notifyRegistrationStateListeners(_registerStatus);
    }
}

// Until this point the reason and direction of the previous call stay readable. It has to run
// before the first report of the new call.
void SIPHelper::_onCallBegins(bool incoming) {
    _callIncoming = incoming;
    _lastEndReason = CallEndReason::none;
    _connected = false;
}

// Every end the engine reports is "ended" (a call declined, busy or unanswered
// too: the bubble and the screen say the call is over, and a call that came
// through a call notification asks for its rating); only a call the engine
// refused at once is "failed". Why it ended is kept for the agent's message.
void SIPHelper::_onEnded(CallEndReason reason) {
    // The flags are reset even when no call is known, so this part stands before the early return.
    _connected = false;
    _isOutgoing = false;
    _isIncoming = false;
    // The next call starts with the microphone on and not held, as the engine
    // starts it (else the mute button of that call would do nothing once).
    _isMuted = false;
    _isHold = false;
    if (!_currentCall) return;  // a second end of the same call is silent
    // Stored before the pass, in which SipListener reads it for the agent's message.
    _lastEndReason = reason;
    // A new SipCall is built because the pass first resets _currentCall; a reference into it would
    // dangle.
    _notifyCallStateListeners(
        SipCall{_currentCall->number, _currentCall->name, CallSipState::ended});
}

// --- fan-out ----------------------------------------------------------------------

bool SIPHelper::_stillListening(SIPHelperListener* listener) const {
    // Compares addresses only and never follows the pointer, which may belong to a destroyed
    // listener.
    return std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end();
}

// Each pass walks the set as it was at its start; a listener removed during the
// pass is skipped (it may be gone), one added joins from the next pass.
void SIPHelper::_notifyCallStateListeners(const SipCall& call) {
    // Updated before anyone is told, so currentCall() agrees with the report. `call` must not
    // refer into _currentCall, which is emptied here while the loop below still needs it.
    if (call.state == CallSipState::ended || call.state == CallSipState::failed)
        _currentCall.reset();
    else
        _currentCall = call;
    QPointer<SIPHelper> self(this);
    // The loop owns the copy, so it stays valid when a listener deletes the helper; the test of
    // `self` then ends the pass before a member is used.
    for (SIPHelperListener* listener : _passCopy()) {
        if (!self) return;
        if (_stillListening(listener)) listener->callStateChanged(call, call.state);
    }
}

void SIPHelper::_notifyRegistrationStateListeners(SipRegisterStatus status) {
    QPointer<SIPHelper> self(this);
    for (SIPHelperListener* listener : _passCopy()) {
        if (!self) return;
        if (_stillListening(listener)) listener->registrationStateChanged(status);
    }
}

void SIPHelper::_notifyNetworkStateListeners(bool isActive) {
    QPointer<SIPHelper> self(this);
    for (SIPHelperListener* listener : _passCopy()) {
        if (!self) return;
        if (_stillListening(listener)) listener->networkStateChanged(isActive);
    }
}

void SIPHelper::_notifyTransportStateListeners(TransportSipState state) {
    QPointer<SIPHelper> self(this);
    for (SIPHelperListener* listener : _passCopy()) {
        if (!self) return;
        if (_stillListening(listener)) listener->transportStateChanged(state);
    }
}

// --- contact texts -------------------------------------------------------------------

QString StringUtil::minifySipContact(const QString& contact) {
    QString text = contact.trimmed();
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    // Takes what lies between the first ":" and the first "@". In "sip:+84-90@host" they stand at
    // 3 and 10, so mid(4, 6) gives "+84-90", and the loop below leaves "8490".
    if (colon >= 0 && at >= 0 && colon < at) text = text.mid(colon + 1, at - colon - 1);
    static const QString removed = QStringLiteral("() -+,");
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!removed.contains(c)) out.append(c);
    return out;
}

QString StringUtil::getNameSipContact(const QString& contact) {
    const qsizetype first = contact.indexOf(QLatin1Char('"'));
    const qsizetype last = contact.lastIndexOf(QLatin1Char('"'));
    // One lone quote makes both positions equal and gives no name. For "Desk" in quotes at the
    // start they are 0 and 5, so mid(1, 4) returns Desk.
    if (first < 0 || last <= first) return {};
    return contact.mid(first + 1, last - first - 1);
}

}  // namespace core

#include "moc_sip_helper.cpp"
