#pragma once

#include <QObject>
#include <QString>

namespace core {

// A call of the WebSocket user agent, as the shell's views read it.
class WebRtcCall : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    // The caller's display name as the far end sent it; empty on a call the agent placed.
    virtual QString remoteDisplayName() const = 0;
    // Ends this call (declines it while it rings). Engines that cannot do it keep
    // this default, which does nothing.
    virtual void hangUp() {}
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
};

}  // namespace core
