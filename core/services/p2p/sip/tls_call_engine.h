#pragma once

#include "core/services/calls/call_engine.h"

namespace core {

// The engine over TLS as the rest of the app drives it: calls go to the running
// SIPHelper of SipApi. SipApi puts one in CallEngines while its engine runs.
class TlsCallEngine : public CallEngine {
    Q_OBJECT
  public:
    using CallEngine::CallEngine;

    Kind kind() const override { return Kind::tls; }
    // Refused at once while the engine is not registered.
    bool makeCall(const QString& number) override;
    void dispose() override;
};

}  // namespace core
