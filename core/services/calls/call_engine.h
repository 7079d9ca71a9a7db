#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

namespace core {

// The states of a call of the WebSocket user agent, as its reports name them.
enum class WebRtcCallState {
    none,
    callInitiation,
    connecting,
    progress,
    stream,
    accepted,
    confirmed,
    ended,
    failed,
    hold,
    unhold,
    muted,
    unmuted,
    refer,
};
enum class WebRtcDirection { incoming, outgoing };

// A call of the WebSocket user agent, as the shell's views read and drive it.
// Every request returns false when nothing was sent (the call is over, its
// engine is gone, or the engine does not offer it); the outcome arrives later as
// stateChanged.
class WebRtcCall : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    // The caller's display name as the far end sent it; empty on a call the agent placed.
    virtual QString remoteDisplayName() const = 0;
    // The user part of the far end's SIP address (normally the number); "" when absent.
    virtual QString remoteIdentity() const { return {}; }
    virtual WebRtcCallState state() const { return WebRtcCallState::none; }
    virtual WebRtcDirection direction() const { return WebRtcDirection::outgoing; }
    // Ends this call (declines it while it rings). Engines that cannot do it keep
    // this default, which does nothing.
    virtual void hangUp() {}
    virtual bool answer(const QJsonObject& options = {}) {
        (void)options;
        return false;
    }
    virtual bool hold() { return false; }
    virtual bool unhold() { return false; }
    virtual bool mute() { return false; }
    virtual bool unmute() { return false; }
    // Sends exactly `tones` as key tones (one key per press).
    virtual bool sendDTMF(const QString& tones) {
        (void)tones;
        return false;
    }
    // A blind transfer of this call to `target` (a number or a SIP alias); its
    // outcome arrives as referFinished once the far end says it.
    virtual bool refer(const QString& target) {
        (void)target;
        return false;
    }
    // Plays the call's audio on the system's output device named `deviceName` (an
    // empty name: the system's default); the outcome arrives as audioOutputChanged.
    virtual bool setAudioOutput(const QString& deviceName) {
        (void)deviceName;
        return false;
    }

  Q_SIGNALS:
    void stateChanged(core::WebRtcCallState state);
    // False when the engine could not play the call on the device asked for (the
    // audio stays where it was).
    void audioOutputChanged(bool ok);
    // The transfer asked with refer: taken by the far end and answered by the
    // target (true), or refused or failed (false).
    void referFinished(bool ok);
};

// One SIP engine as the rest of the app drives it. The engine over TLS and the
// WebSocket user agent both implement it; the running ones are held by
// CallEngines. The app deletes an engine after dispose().
class CallEngine : public QObject {
    Q_OBJECT
  public:
    enum class Kind { tls, webRtc };

    using QObject::QObject;

    virtual Kind kind() const = 0;
    // Places a voice-only call to `number`; false when the engine refused it at once.
    virtual bool makeCall(const QString& number) = 0;
    // Ends the engine's live call, if any; the end arrives as a call state later.
    virtual void hangUp() {}
    // Stops the engine: it unregisters and closes its transport.
    virtual void dispose() = 0;

  Q_SIGNALS:
    // Every state a call of a WebSocket user agent reports, after its listeners heard it.
    void webRtcCallStateChanged(core::WebRtcCall* call, core::WebRtcCallState state);
};

}  // namespace core
