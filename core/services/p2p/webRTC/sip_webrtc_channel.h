#pragma once

#include <QJsonObject>
#include <QObject>

namespace core {

// The way to the SIP user agent of WebSocket accounts: commands out, reports in,
// both as JSON objects ({"op": …} and {"type": …}). Reports arrive on the UI
// thread. The hidden web page is the real one.
class SipWebRTCChannel : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    // Commands sent before the user agent is ready are queued and go out in order.
    virtual void send(const QJsonObject& command) = 0;

  Q_SIGNALS:
    void report(const QJsonObject& report);
};

}  // namespace core
