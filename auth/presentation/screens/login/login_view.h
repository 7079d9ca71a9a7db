#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "auth/data/models/saved_account.h"
#include "auth/presentation/blocs/authentication/authentication_state.h"
#include "core/presentation/blocs/preloads_bloc.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QShortcut;

namespace foundation {
class ModalRoute;
namespace net {
class CancelToken;
}
}  // namespace foundation

namespace user_interface {
class LoadingDialog;
class SolidButtonWidget;
class TextFieldWidget;
}  // namespace user_interface

namespace auth {

enum class LoginTypeEnum { manual, selectAccount };

class ProvisioningFlow;

// The sign-in form (server address, user name and password, or the saved
// accounts of the address) and every reaction to sign-in and preload. The
// provisioning road and the save question live in their own classes.
class LoginView : public QWidget {
    Q_OBJECT

  public:
    explicit LoginView(std::function<void(QSize)> onCardSize, QWidget* parent = nullptr);
    ~LoginView() override;

    void manualLogin(const QString& username, const QString& password, AuthenticationTypeEnum type);
    void saveAccountLogin(const SavedAccount& account);
    void provisionByCode(const QString& code);
    void getInfo();
    // Gives up the sign-in in progress (Esc on its dialog): its request is
    // cancelled and the form is back, without a message.
    void cancelSignIn();

    bool isLoading() const { return _isLoading; }
    LoginTypeEnum mode() const { return _mode; }

    user_interface::TextFieldWidget* urlField() const { return _url; }
    user_interface::TextFieldWidget* usernameField() const { return _username; }
    user_interface::TextFieldWidget* passwordField() const { return _password; }
    user_interface::SolidButtonWidget* loginButton() const { return _loginButton; }
    QWidget* provisionCodeButton() const { return _sms; }
    QWidget* qrButton() const { return _qr; }
    // The mode switch ("Saved account" / "Other account"), or null when not shown.
    QPushButton* modeButton() const { return _modeButton; }
    QList<QWidget*> accountCards() const;

    void onLoginTapped();
    void openProvisionCodeSheet();
    void openQrScanner();

    // The loading dialogs of this screen: one at a time, closed by their own
    // route only. beginLoading sets isLoading; endLoading clears it.
    user_interface::LoadingDialog* beginLoading(const QString& message);
    void endLoading();
    // A new cancel token for the request about to be sent (the earlier one is let go);
    // cancelSignIn() cancels it.
    QPointer<foundation::net::CancelToken> renewCancel();
    // beginLoading with the "Esc to cancel" hint: Esc cancels the current token.
    user_interface::LoadingDialog* beginCancellableLoading(const QString& message);
    // The failure dialog; null when it could not open.
    foundation::ModalRoute* showError(const QString& message);

  private:
    void _returnToPassword(bool selectAll);
    user_interface::LoadingDialog* _showLoadingDialog(const QString& message);
    void _closeLoadingDialog();
    void _setLoading(bool loading);
    void _authListener(const AuthenticationState& state);
    void _preloadsListener(const core::PreloadsState& state);
    QString _signInFailureText(const AuthError& error) const;
    void _buildForm();
    void _buildButtons();
    void _rebuildBody();
    void _fillKeptUsername(const std::vector<SavedAccount>& withPasswords);
    void _rebuildButton();
    void _retranslate();
    std::vector<SavedAccount> _accountsOfUrl() const;

    std::function<void(QSize)> _onCardSize;
    bool _isLoading = false;
    bool _usernameFilled = false;  // the kept user name was put in once
    LoginTypeEnum _mode = LoginTypeEnum::manual;
    // The password of the sign-in in progress, as typed (the save question
    // keeps it; never written anywhere but the credential store).
    QString _typedPassword;
    ProvisioningFlow* _provisioning = nullptr;

    QLabel* _title = nullptr;
    QLabel* _urlLabel = nullptr;
    QLabel* _usernameLabel = nullptr;
    QLabel* _passwordLabel = nullptr;
    user_interface::TextFieldWidget* _url = nullptr;
    user_interface::TextFieldWidget* _username = nullptr;
    user_interface::TextFieldWidget* _password = nullptr;
    QWidget* _manualBody = nullptr;
    QWidget* _selectBody = nullptr;
    QHBoxLayout* _cardsRow = nullptr;
    QPushButton* _modeButton = nullptr;
    QPushButton* _savedButton = nullptr;
    QPushButton* _otherButton = nullptr;
    QWidget* _savedGap = nullptr;
    QHBoxLayout* _buttonRow = nullptr;
    user_interface::SolidButtonWidget* _loginButton = nullptr;
    QWidget* _sms = nullptr;
    QWidget* _qr = nullptr;
    QList<QPointer<QWidget>> _cards;
    QPointer<foundation::ModalRoute> _loadingRoute;
    QPointer<foundation::net::CancelToken> _signInCancel;
};

}  // namespace auth
