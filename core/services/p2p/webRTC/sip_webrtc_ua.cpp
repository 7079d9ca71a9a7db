/*
 * Turns calls on the user agent into JSON commands for a page channel, and the channel's reports
 * back into state, listener calls and signals. start() makes the channel; later commands pass
 * through _send(), and answers arrive in _onReport(), which looks up or creates the call by its
 * id. A request therefore changes no call state itself: the state moves when the matching report
 * is applied. Call objects sit in a map as guarded pointers and stay there after their end until a
 * report brings a new id.
 */
#include "core/services/p2p/webRTC/sip_webrtc_ua.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QJsonDocument>
#include <QTimer>
#include <algorithm>

#include "core/services/p2p/webRTC/sip_webrtc_channel.h"
#include "core/services/p2p/webRTC/sip_webrtc_page.h"
#include "foundation/log/categories.h"

namespace core {

namespace {

// Upper bound in milliseconds on how long start() waits for the started signal, so 5 s at most.
constexpr int startWaitMs = 5000;

// Matches the page's state names exactly, case included. A name outside the table gives none,
// which _onReport() takes as a reason to drop the report.
WebRtcCallState callStateOf(const QString& name) {
    static const QMap<QString, WebRtcCallState> states{
        {QStringLiteral("callInitiation"), WebRtcCallState::callInitiation},
        {QStringLiteral("connecting"), WebRtcCallState::connecting},
        {QStringLiteral("progress"), WebRtcCallState::progress},
        {QStringLiteral("stream"), WebRtcCallState::stream},
        {QStringLiteral("accepted"), WebRtcCallState::accepted},
        {QStringLiteral("confirmed"), WebRtcCallState::confirmed},
        {QStringLiteral("ended"), WebRtcCallState::ended},
        {QStringLiteral("failed"), WebRtcCallState::failed},
        {QStringLiteral("hold"), WebRtcCallState::hold},
        {QStringLiteral("unhold"), WebRtcCallState::unhold},
        {QStringLiteral("muted"), WebRtcCallState::muted},
        {QStringLiteral("unmuted"), WebRtcCallState::unmuted},
        {QStringLiteral("refer"), WebRtcCallState::refer},
    };
    return states.value(name, WebRtcCallState::none);
}

}  // namespace

// --- a call ----------------------------------------------------------------------

SipWebRTCCall::SipWebRTCCall(SipWebRTCUA* ua, QString id, WebRtcDirection direction)
    : WebRtcCall(ua), _ua(ua), _id(std::move(id)), _direction(direction) {}

// Common path of the call's requests. True means the command was handed to the user agent, not
// that the page carried it out. The operation and id are inserted last, so they replace entries of
// the same name in args.
bool SipWebRTCCall::_request(const QString& op, QJsonObject args) {
    if (!_ua || isEnded()) return false;
    args.insert(QStringLiteral("op"), op);
    args.insert(QStringLiteral("id"), _id);
    _ua->_send(args);
    return true;
}

bool SipWebRTCCall::answer(const QJsonObject& options) {
    (void)options;  // voice only, the user agent's media settings
    return _request(QStringLiteral("answer"));
}
bool SipWebRTCCall::hangup() { return _request(QStringLiteral("hangup")); }
bool SipWebRTCCall::hold() { return _request(QStringLiteral("hold")); }
bool SipWebRTCCall::unhold() { return _request(QStringLiteral("unhold")); }
bool SipWebRTCCall::mute() { return _request(QStringLiteral("mute")); }
bool SipWebRTCCall::unmute() { return _request(QStringLiteral("unmute")); }
bool SipWebRTCCall::requestStats() { return _request(QStringLiteral("stats")); }

// Refuses the whole string if one character is not a key, so nothing is sent in part: "12#" goes
// out, "12 3" does not because of the space. The separate empty test is needed since all_of is
// true for an empty range.
bool SipWebRTCCall::sendDTMF(const QString& tones) {
    static const QString keys =
        QStringLiteral("0123456789*#ABCDabcd,");  // check-style: not a colour
    if (tones.isEmpty() ||
        !std::all_of(tones.begin(), tones.end(), [](QChar c) { return keys.contains(c); }))
        return false;
    return _request(QStringLiteral("dtmf"), {{QStringLiteral("tones"), tones}});
}

// True says that the transfer was asked for; its outcome comes later through referFinished.
bool SipWebRTCCall::refer(const QString& target) {
    if (target.isEmpty()) return false;
    return _request(QStringLiteral("refer"), {{QStringLiteral("target"), target}});
}

bool SipWebRTCCall::setAudioOutput(const QString& deviceName) {
    return _request(QStringLiteral("audioOutput"), {{QStringLiteral("label"), deviceName}});
}

// Takes over what a report says about this call. An identity or name missing from a later report
// leaves the earlier one in place. Mute and hold have their own flags because _state holds just
// the latest event: after muted and then hold, _state is hold while _muted and _onHold are both
// true.
void SipWebRTCCall::_apply(const QJsonObject& report, WebRtcCallState state) {
    const QString identity = report.value(QStringLiteral("remoteIdentity")).toString();
    if (!identity.isEmpty()) _remoteIdentity = identity;
    const QString name = report.value(QStringLiteral("remoteDisplayName")).toString();
    if (!name.isEmpty()) _remoteDisplayName = name;
    if (state == WebRtcCallState::muted) _muted = true;
    if (state == WebRtcCallState::unmuted) _muted = false;
    if (state == WebRtcCallState::hold) _onHold = true;
    if (state == WebRtcCallState::unhold) _onHold = false;
    if (state == WebRtcCallState::ended || state == WebRtcCallState::failed)
        _endReason = callEndReasonOfWebCause(report.value(QStringLiteral("cause")).toString());
    _state = state;
}

// --- the user agent --------------------------------------------------------------

SipWebRTCUA::SipWebRTCUA(ChannelFactory factory, QObject* parent)
    : CallEngine(parent), _factory(std::move(factory)) {}

// Listeners are cleared before stop(), so a report that arrives during the teardown reaches none
// of them.
SipWebRTCUA::~SipWebRTCUA() {
    _listeners.clear();
    stop();
    // The page outlives its user agent a little: long enough to unregister and
    // close the WebSocket (or 1.5 s at most).
    if (SipWebRTCChannel* channel = _channel.data()) {
        // The old connection must go before the object does, and the new parent keeps the channel
        // from being deleted as a child of this user agent.
        disconnect(channel, nullptr, this, nullptr);
        channel->setParent(QCoreApplication::instance());
        // The channel is the context of both the connection and the timer, so neither fires once
        // it is gone. A disconnected report ends it early; otherwise the timer does.
        connect(channel, &SipWebRTCChannel::report, channel, [channel](const QJsonObject& r) {
            if (r.value(QStringLiteral("type")).toString() == QLatin1String("transport") &&
                r.value(QStringLiteral("state")).toString() == QLatin1String("disconnected"))
                channel->deleteLater();
        });
        QTimer::singleShot(1500, channel, &QObject::deleteLater);
    }
}

// The channel is made once and reused by later sessions, so its report signal is connected a
// single time. The wait ends on the started signal or on the timeout, and the caller is not told
// which. A report with ok false ends it too, since _onReport() emits started in both cases.
QCoro::Task<> SipWebRTCUA::start(SipWebRTCSettings settings) {
    QPointer<SipWebRTCUA> self(this);
    if (!_channel) {
        _channel = _factory ? _factory(this) : new SipWebRTCPage(this);
        connect(_channel, &SipWebRTCChannel::report, this, &SipWebRTCUA::_onReport);
    }
    // Cleared before the command goes out, so register_(), stop() and call() take effect again
    // without waiting for the page's answer.
    _stopped = false;
    ++_session;
    // The password goes to the page only; never into a log line.
    QJsonObject command{{QStringLiteral("op"), QStringLiteral("start")},
                        {QStringLiteral("ws"), settings.webSocketUrl},
                        {QStringLiteral("uri"), settings.uri},
                        {QStringLiteral("authUser"), settings.authorizationUser},
                        {QStringLiteral("password"), settings.password},
                        {QStringLiteral("dtmfRfc2833"), settings.dtmfRfc2833},
                        {QStringLiteral("stun"), settings.stunServer},
                        {QStringLiteral("audioProcessing"), settings.audioProcessing}};
    _send(command);
    co_await qCoro(this, &SipWebRTCUA::started, std::chrono::milliseconds(startWaitMs));
    if (!self) co_return;
}

void SipWebRTCUA::register_() {
    if (_channel && !_stopped) _send({{QStringLiteral("op"), QStringLiteral("register")}});
}

void SipWebRTCUA::unregister() {
    if (_channel && !_stopped) _send({{QStringLiteral("op"), QStringLiteral("unregister")}});
}

// Repeated calls send one command, which lets the destructor call it after dispose(). The channel
// is kept for the next start().
void SipWebRTCUA::stop() {
    if (!_channel || _stopped) return;
    _stopped = true;
    _send({{QStringLiteral("op"), QStringLiteral("stop")}});
}

// Tells that a session was asked for and not stopped; it does not wait for the page to confirm.
bool SipWebRTCUA::isStarted() const { return _channel && !_stopped; }
SipWebRTCChannel* SipWebRTCUA::channel() const { return _channel.data(); }

// Ended calls remain in the map for a while and a guarded pointer may be null, so both are
// filtered out here and in calls().
bool SipWebRTCUA::hasCall() const {
    return std::any_of(_calls.begin(), _calls.end(),
                       [](const QPointer<SipWebRTCCall>& c) { return c && !c->isEnded(); });
}

std::vector<SipWebRTCCall*> SipWebRTCUA::calls() const {
    std::vector<SipWebRTCCall*> live;
    for (const QPointer<SipWebRTCCall>& c : _calls)
        if (c && !c->isEnded()) live.push_back(c);
    return live;
}

// Needs a connected transport but does not look at the registration. True means the command was
// sent; the call object appears later, with the first report that carries its id.
bool SipWebRTCUA::call(const QString& target) {
    if (!_channel || _stopped || target.trimmed().isEmpty()) return false;
    if (_transport != WebRtcTransportState::connected) return false;
    _send({{QStringLiteral("op"), QStringLiteral("call")}, {QStringLiteral("target"), target}});
    return true;
}

// Null and duplicates are ignored, so a listener is told once per event. The pointers are not
// owned: a listener must be removed before it is destroyed.
void SipWebRTCUA::addListener(SipWebRTCUAListener* listener) {
    if (listener && std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end())
        _listeners.push_back(listener);
}

void SipWebRTCUA::removeListener(SipWebRTCUAListener* listener) {
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), listener), _listeners.end());
}

// Compares addresses without dereferencing, so it may be asked about a listener that was removed
// and deleted during a pass.
bool SipWebRTCUA::_stillListening(SipWebRTCUAListener* listener) const {
    return std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end();
}

// Each pass runs over a copy: a listener may add or remove listeners (itself
// too) while it is told; one removed meanwhile is not told.
template <class Fn>
void SipWebRTCUA::_notify(Fn fn) {
    // A listener may delete the user agent, so this guard is tested before _listeners is read
    // again. With A and B in the copy, B is skipped if A removes it, and a C that A adds waits for
    // the next event.
    QPointer<SipWebRTCUA> self(this);
    const std::vector<SipWebRTCUAListener*> pass = _listeners;
    for (SipWebRTCUAListener* listener : pass) {
        if (!self) return;
        if (_stillListening(listener)) fn(listener);
    }
}

void SipWebRTCUA::_send(QJsonObject command) {
    if (_channel) _channel->send(command);
}

// Dispatches on the report's type; an unknown type is ignored. States are stored before anyone is
// told, so a listener that asks the user agent back sees the new value.
void SipWebRTCUA::_onReport(const QJsonObject& report) {
    const QString type = report.value(QStringLiteral("type")).toString();
    const QString state = report.value(QStringLiteral("state")).toString();
    if (type == QLatin1String("started")) {
        if (!report.value(QStringLiteral("ok")).toBool())
            qCWarning(foundation::lcCore) << "The SIP user agent did not start";
        Q_EMIT started();
    } else if (type == QLatin1String("transport")) {
        // Any state other than connecting or connected counts as disconnected.
        const WebRtcTransportState next =
            state == QLatin1String("connecting")  ? WebRtcTransportState::connecting
            : state == QLatin1String("connected") ? WebRtcTransportState::connected
                                                  : WebRtcTransportState::disconnected;
        _transport = next;
        _notify([next](SipWebRTCUAListener* l) { l->transportStateChanged(next); });
    } else if (type == QLatin1String("registration")) {
        // Any state other than registered or unregistered counts as a failed registration.
        const WebRtcRegistrationState next =
            state == QLatin1String("registered")     ? WebRtcRegistrationState::registered
            : state == QLatin1String("unregistered") ? WebRtcRegistrationState::unregistered
                                                     : WebRtcRegistrationState::registrationFailed;
        _registration = next;
        if (next == WebRtcRegistrationState::registrationFailed)
            qCInfo(foundation::lcCore) << "SIP registration over WebSocket failed:"
                                       << report.value(QStringLiteral("cause")).toString();
        _notify([next](SipWebRTCUAListener* l) { l->registrationStateChanged(next); });
    } else if (type == QLatin1String("call")) {
        const QString id = report.value(QStringLiteral("id")).toString();
        const WebRtcCallState next = callStateOf(state);
        if (id.isEmpty() || next == WebRtcCallState::none) return;
        QPointer<SipWebRTCCall> call = _calls.value(id);
        if (!call) {
            // Calls that ended go when a new one begins.
            for (auto it = _calls.begin(); it != _calls.end();) {
                // Deletion is deferred because code further up the stack may still be using the
                // ended call. erase() returns the next entry, so the iterator is advanced by hand
                // only for calls that stay.
                if (!*it || (*it)->isEnded()) {
                    if (*it) (*it)->deleteLater();
                    it = _calls.erase(it);
                } else {
                    ++it;
                }
            }
            // A report without a direction makes an outgoing call.
            const bool incoming =
                report.value(QStringLiteral("direction")).toString() == QLatin1String("incoming");
            call = new SipWebRTCCall(
                this, id, incoming ? WebRtcDirection::incoming : WebRtcDirection::outgoing);
            _calls.insert(id, call);
        }
        if (call->isEnded()) return;  // nothing follows the end of a call
        call->_apply(report, next);
        // A listener or slot may delete the call, so the guard is tested before each use. The
        // order is listeners, then the call's own signal, then the engine's.
        QPointer<SipWebRTCCall> held = call;
        _notify([held, next](SipWebRTCUAListener* l) {
            if (held) l->callStateChanged(held, next);
        });
        if (held) Q_EMIT held->stateChanged(next);
        if (held) Q_EMIT webRtcCallStateChanged(held, next);
    } else if (type == QLatin1String("stats")) {
        // An unknown id finds a null pointer and the report is dropped. Ended calls are not
        // filtered here, so late figures still reach a call that is in the map; the two branches
        // below work alike.
        if (QPointer<SipWebRTCCall> call =
                _calls.value(report.value(QStringLiteral("id")).toString()))
            Q_EMIT call->statsReported(report);
    } else if (type == QLatin1String("audioOutput")) {
        if (QPointer<SipWebRTCCall> call =
                _calls.value(report.value(QStringLiteral("id")).toString()))
            Q_EMIT call->audioOutputChanged(report.value(QStringLiteral("ok")).toBool());
    } else if (type == QLatin1String("referResult")) {
        if (QPointer<SipWebRTCCall> call =
                _calls.value(report.value(QStringLiteral("id")).toString()))
            Q_EMIT call->referFinished(report.value(QStringLiteral("ok")).toBool());
    } else if (type == QLatin1String("busy")) {
        // A refused caller gets no call object, so the map and the live call stay untouched.
        const QString caller = report.value(QStringLiteral("remoteIdentity")).toString();
        _notify([caller](SipWebRTCUAListener* l) { l->callRefusedBusy(caller); });
    } else if (type == QLatin1String("error")) {
        Q_EMIT pageError(report);
    }
}

}  // namespace core

#include "moc_sip_webrtc_ua.cpp"
