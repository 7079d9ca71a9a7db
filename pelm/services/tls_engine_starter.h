#pragma once

#include "core/data/models/sip_account.h"

namespace pelm {

// Starts the VoIP engine of a TLS account through core::SipApi, with the call
// handling wired to the shell: the root navigator, the core controller's
// openers, the session store's call values, the toast and the language. The
// one place where the engine is created from the SIP account.
void startTlsEngine(const core::SipAccount& account);

}  // namespace pelm
