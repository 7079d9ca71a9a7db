#pragma once

#include "core/services/calls/call_engine.h"

namespace core {

// The engine over TLS (SipApi and its SIPHelper) seen through the call-engine
// contract; put in CallEngines::tls when the engine starts.
class TlsCallEngine : public CallEngine {
    Q_OBJECT
  public:
    using CallEngine::CallEngine;

    Kind kind() const override { return Kind::tls; }
    bool makeCall(const QString& number) override;
    void hangUp() override;
    void dispose() override;
};

}  // namespace core
