#pragma once

#include <QPointer>

#include "core/services/calls/call_engine.h"

namespace core {

// The running SIP engines of the process: the one over TLS and the main and the
// second WebSocket user agent, each null while stopped. An engine puts itself
// here when it starts; sign-out disposes of them all.
class CallEngines {
  public:
    static CallEngines& instance();

    QPointer<CallEngine> tls;
    QPointer<CallEngine> webRtcMain;
    QPointer<CallEngine> webRtcSecond;

    // The engine that places the calls of an account: the main WebSocket user
    // agent for a WebSocket account, else the engine over TLS; null while it
    // does not run.
    CallEngine* forAccount(bool isWss) const;

    // Stops and deletes every running engine, the user agents first.
    void disposeAll();
};

}  // namespace core
