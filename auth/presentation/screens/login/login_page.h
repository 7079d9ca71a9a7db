#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "auth/data/models/saved_account.h"
#include "auth/presentation/blocs/authentication/authentication_state.h"
#include "core/presentation/blocs/preloads_bloc.h"

class QComboBox;
class QLabel;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace foundation {
class ModalRoute;
}

namespace user_interface {
class SolidButtonWidget;
class TextFieldWidget;
class MeasureSizeWidget;
}  // namespace user_interface

namespace auth {

enum class LoginTypeEnum { manual, selectAccount };

class LoginView;

// The sign-in page: the background, the language switch, the sign-in card at
// the bottom and the red ribbon with the logo hanging over the card.
class LoginPage : public QWidget {
    Q_OBJECT

  public:
    explicit LoginPage(QWidget* parent = nullptr);

    LoginView* view() const { return _view; }
    QComboBox* languageSwitch() const { return _language; }
    int cardHeight() const { return _cardHeight; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void _layout();

    // The red ribbon with the logo at its lower end, over the card's top edge.
    class Ribbon : public QWidget {
      public:
        using QWidget::QWidget;

      protected:
        void paintEvent(QPaintEvent* event) override;
    };

    LoginView* _view = nullptr;
    Ribbon* _ribbon = nullptr;
    QWidget* _card = nullptr;
    QComboBox* _language = nullptr;
    QWidget* _languagePill = nullptr;
    QWidget* _logo = nullptr;
    QPixmap _background;
    QPixmap _scaledBackground;
    int _cardHeight = 0;
};

// The sign-in form and every reaction to sign-in, provisioning and preload.
class LoginView : public QWidget {
    Q_OBJECT

  public:
    explicit LoginView(std::function<void(QSize)> onCardSize, QWidget* parent = nullptr);
    ~LoginView() override;

    void manualLogin(const QString& username, const QString& password, AuthenticationTypeEnum type);
    void saveAccountLogin(const SavedAccount& account);
    void provisionByCode(const QString& code);
    void getInfo();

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

  private:
    void _showLoadingDialog(const QString& message);
    void _closeLoadingDialog();
    void _closeIfLoading();
    void _showError(const QString& message);
    void _setLoading(bool loading);
    void _authListener(const AuthenticationState& state);
    void _preloadsListener(const core::PreloadsState& state);
    void _saveDecision(const AuthenticationLoaded& state);
    void _rebuildBody();
    void _rebuildButton();
    void _retranslate();
    std::vector<SavedAccount> _accountsOfUrl() const;

    std::function<void(QSize)> _onCardSize;
    bool _isLoading = false;
    LoginTypeEnum _mode = LoginTypeEnum::manual;
    // The password of the sign-in in progress, as typed (the save question
    // keeps it; never written anywhere but the credential store).
    QString _typedPassword;

    QLabel* _title = nullptr;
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
};

}  // namespace auth
