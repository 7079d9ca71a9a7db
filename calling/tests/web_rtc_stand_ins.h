#pragma once

#include <QStringList>

#include "core/services/calls/call_engine.h"

// A call of a WebSocket user agent that says what it was asked, for the screens
// and the tab that drive calls through the engine contract. The real user agent
// against a switchboard is proven in core's WSS world.
class StandInWebRtcCall : public core::WebRtcCall {
  public:
    StandInWebRtcCall(core::WebRtcDirection direction, QString identity, QString name)
        : _direction(direction), _identity(std::move(identity)), _name(std::move(name)) {}

    QString remoteDisplayName() const override { return _name; }
    QString remoteIdentity() const override { return _identity; }
    core::WebRtcCallState state() const override { return _state; }
    core::WebRtcDirection direction() const override { return _direction; }
    void hangUp() override { asked << QStringLiteral("hangup"); }
    bool answer(const QJsonObject&) override { return _ask(QStringLiteral("answer")); }
    bool hold() override { return _ask(QStringLiteral("hold")); }
    bool unhold() override { return _ask(QStringLiteral("unhold")); }
    bool mute() override { return _ask(QStringLiteral("mute")); }
    bool unmute() override { return _ask(QStringLiteral("unmute")); }
    bool sendDTMF(const QString& tones) override { return _ask(QStringLiteral("dtmf ") + tones); }
    bool refer(const QString& target) override { return _ask(QStringLiteral("refer ") + target); }
    bool setAudioOutput(const QString& name) override {
        return _ask(QStringLiteral("audio ") + name);
    }

    // The engine learns the other party's number (it reports it with a state).
    void setIdentity(QString identity) { _identity = std::move(identity); }
    // The engine reports a new state of the call.
    void report(core::WebRtcCallState state) {
        _state = state;
        Q_EMIT stateChanged(state);
    }

    QStringList asked;

  private:
    bool _ask(const QString& what) {
        asked << what;
        return true;
    }

    core::WebRtcDirection _direction;
    QString _identity;
    QString _name;
    core::WebRtcCallState _state = core::WebRtcCallState::callInitiation;
};

// The WebSocket user agent as the tab hears it: it only reports call states.
class StandInWebRtcEngine : public core::CallEngine {
  public:
    Kind kind() const override { return Kind::webRtc; }
    bool makeCall(const QString&) override { return true; }
    void dispose() override {}
    void report(core::WebRtcCall* call, core::WebRtcCallState state) {
        Q_EMIT webRtcCallStateChanged(call, state);
    }
};
