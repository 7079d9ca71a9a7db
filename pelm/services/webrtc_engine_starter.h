#pragma once

#include "core/data/models/sip_account.h"

namespace pelm {

// Starts the WebSocket user agent of a WebSocket account through
// core::SipWebRTCApi (its hidden page is made then, not before), with the call
// handling wired to the shell like the TLS engine's, plus the WebSocket in-call
// screen and the window brought forward for a new call.
void startWebRtcEngine(const core::SipAccount& account);

}  // namespace pelm
