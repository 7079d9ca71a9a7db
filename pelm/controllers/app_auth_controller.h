#pragma once

#include <functional>

#include "auth/domain/auth_controller.h"

namespace pelm {

// What follows the preload of the splash and sign-in screens: the SIP engine of
// the agent's account, and the home window.
class AppAuthController : public auth::AuthController {
  public:
    // Starts the engine of the account's protocol once (WebSocket or TLS); an
    // engine that runs already is left alone.
    void onGetSipAccountSuccess(const std::optional<core::SipAccount>& account) override;
    // Home replaces every page of the navigator of `context`, fading in; the
    // bottom bar area shows.
    void onPreloadSuccess(QWidget* context) override;
    // The engine of the last known account, then home.
    void onPreloadFail(QWidget* context, const std::optional<core::SipAccount>& account) override;

    // How an engine is started for an account (the engines register themselves
    // when they are built); by default no engine exists and nothing starts.
    using EngineStarter = std::function<void(const core::SipAccount&)>;
    void setWebRtcStarter(EngineStarter starter) { _startWebRtc = std::move(starter); }
    void setTlsStarter(EngineStarter starter) { _startTls = std::move(starter); }

  private:
    void _goHome(QWidget* context);

    EngineStarter _startWebRtc;
    EngineStarter _startTls;
};

}  // namespace pelm
