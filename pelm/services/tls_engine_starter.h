#pragma once

#include "core/data/models/sip_account.h"
#include "core/services/p2p/sip/sip_listener.h"

namespace pelm {

// Starts the VoIP engine of a TLS account through core::SipApi, with the call
// handling wired to the shell: the root navigator, the core controller's
// openers, the session store's call values, the toast and the language. The
// one place where the engine is created from the SIP account.
void startTlsEngine(const core::SipAccount& account);

// The shell's side of the call handling, shared by both engines.
core::SipCallHooks shellCallHooks();

}  // namespace pelm
