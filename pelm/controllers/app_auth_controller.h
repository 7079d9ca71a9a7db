#pragma once

#include "auth/domain/auth_controller.h"

namespace pelm {

// The shell's hand-over after the preload that the splash and sign-in screens
// start. Its operations are filled in together with those screens and the home
// window.
class AppAuthController : public auth::AuthController {
  public:
    void onGetSipAccountSuccess(const std::optional<core::SipAccount>&) override {}
    void onPreloadSuccess(QWidget*) override {}
    void onPreloadFail(QWidget*, const std::optional<core::SipAccount>&) override {}
};

}  // namespace pelm
