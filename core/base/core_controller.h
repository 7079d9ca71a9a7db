#pragma once

class QWidget;

namespace core {

// The shell's cross-module operations (open a direct chat, open a customer
// conversation, open ticket details, call settings, incoming calls, logout),
// implemented by the shell's AppCoreController and registered in the service
// locator before any module's inject runs. The operations arrive with the
// screens they open.
class CoreController {
  public:
    virtual ~CoreController() = default;

    // After sign-out: disposes of the SIP engines and resets the state holders
    // of the signed-in agent. `context` lies inside the home window.
    virtual void onLogOut(QWidget* context) { (void)context; }
};

}  // namespace core
