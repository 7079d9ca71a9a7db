#pragma once

#include <QObject>
#include <QString>

#include "auth/presentation/blocs/authentication/authentication_state.h"

namespace auth {

class LoginView;

// Provisioning from the sign-in card: the code sheet, the QR scanner page and
// the reactions to the provisioning states, up to the sign-in with the
// provisioned account (which the view runs).
class ProvisioningFlow : public QObject {
    Q_OBJECT

  public:
    explicit ProvisioningFlow(LoginView* view);

    void openProvisionCodeSheet();
    void openQrScanner();
    void provisionByCode(const QString& code);

    // Handles a provisioning state; false for every other state.
    bool handle(const AuthenticationState& state);

    // Asks for the account at a provisioning address, cancellable from its dialog.
    void provisionByUrl(const QString& url);

  private:
    LoginView* _view;
};

}  // namespace auth
