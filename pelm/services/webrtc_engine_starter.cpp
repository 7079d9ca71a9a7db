/*
 * Starts the WebRTC calling engine once, reusing the shell's common call hooks and adding one that
 * opens its own call screen.
 */
#include "pelm/services/webrtc_engine_starter.h"

#include "core/base/core_controller.h"
#include "core/services/p2p/webRTC/sip_webrtc_api.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "pelm/services/tls_engine_starter.h"

namespace pelm {

void startWebRtcEngine(const core::SipAccount& account) {
    core::SipWebRTCApi& api = core::SipWebRTCApi::instance();
    if (api.ua()) return;
    core::SipWebRTCHooks hooks;
    // The cast assigns only the base part; the WebRTC hook is set separately below.
    static_cast<core::SipCallHooks&>(hooks) = shellCallHooks();
    hooks.openWebRtcCallScreen = [](core::WebRtcCall* call) {
        if (auto* controller = foundation::Locator::instance().tryGet<core::CoreController>())
            controller->onWebRTCCallIncoming(call);
    };
    api.setHooks(std::move(hooks));
    foundation::spawn(api.initWith(account));
}

}  // namespace pelm
