/*
 * Keeps no state of its own: requests go through the SipApi singleton as spawned coroutines, so
 * callers get no word of their outcome.
 */
#include "core/services/p2p/sip/tls_call_engine.h"

#include "core/services/p2p/sip/sip_api.h"
#include "foundation/async/spawn.h"

namespace core {

bool TlsCallEngine::makeCall(const QString& number) {
    SIPHelper* helper = SipApi::instance().helper();
    // Trimming serves only this blank test; " 101 " is passed on with its spaces.
    if (!helper || !helper->isRegistered() || number.trimmed().isEmpty()) return false;
    foundation::spawn(helper->call(number));
    return true;
}

void TlsCallEngine::hangUp() {
    if (SIPHelper* helper = SipApi::instance().helper()) foundation::spawn(helper->hangUp());
}

void TlsCallEngine::dispose() { foundation::spawn(SipApi::instance().dispose()); }

}  // namespace core

#include "moc_tls_call_engine.cpp"
