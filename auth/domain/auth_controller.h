#pragma once

#include <optional>

#include "core/data/models/sip_account.h"

class QWidget;

namespace auth {

// What follows the preload that the splash and sign-in screens start; the
// application shell implements it (AppAuthController) and hands it to
// AuthModule::newInstance. The auth services never call it themselves.
class AuthController {
  public:
    virtual ~AuthController() = default;

    virtual void onGetSipAccountSuccess(const std::optional<core::SipAccount>& account) = 0;
    virtual void onPreloadSuccess(QWidget* context) = 0;
    virtual void onPreloadFail(QWidget* context,
                               const std::optional<core::SipAccount>& account) = 0;
};

}  // namespace auth
