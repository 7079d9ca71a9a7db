#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include "auth/presentation/blocs/authentication/authentication_state.h"
#include "core/data/models/language.h"
#include "foundation/nav/modal_route.h"
#include "menu/presentation/widgets/profile_header.h"

class QComboBox;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace core {
class CustomNavigatorObserver;
}
namespace foundation {
class Navigator;
class ModalRoute;
}  // namespace foundation
namespace user_interface {
class BoxButton;
}

namespace menu {

// The entry view of the menu tab: the tab's own navigator, whose first page is
// the menu screen.
class Menu : public QWidget {
    Q_OBJECT

  public:
    explicit Menu(QWidget* parent = nullptr);
    ~Menu() override;

    foundation::Navigator* navigator() const { return _navigator; }

  private:
    foundation::Navigator* _navigator = nullptr;
    core::CustomNavigatorObserver* _observer = nullptr;
};

// The menu screen: the user and the server, the language and the text size, the
// utilities, and sign-out. Sign-out always ends the session on this device, also
// when the server cannot be reached; the shell's sign-out resets follow and the
// sign-in page replaces the home window.
class MenuMain : public MenuPage {
    Q_OBJECT

  public:
    static constexpr double kMinFontSize = 15;
    static constexpr double kMaxFontSize = 20;

    explicit MenuMain(QWidget* parent = nullptr);

    QLabel* serverValue() const { return _server; }
    QComboBox* languageChoice() const { return _language; }
    QToolButton* minusButton() const { return _minus; }
    QToolButton* plusButton() const { return _plus; }
    QLabel* fontSizeValue() const { return _fontValue; }
    QWidget* callSettingsRow() const { return _callSettings; }
    QWidget* legacyHomeRow() const { return _legacyHome; }
    user_interface::BoxButton* logoutButton() const { return _logout; }
    ProfileHeader* header() const { return _header; }

    void changeLanguage(core::LanguageType type);
    void openUpdateAvatar();
    void openUpdateUserInformation();
    void openConvertBase64();
    void openLegacyHome();
    void sendDebugLog();
    // The confirmation, then (on accept) the sign-out.
    void logout();
    void confirmLogout();
    // A push message the user tapped: an internal chat ("internal_chat_id") opens in
    // its tab for a user with the internal right, a customer conversation
    // ("conversation_id") in the customer chat tab for one with the social right.
    // Ids must be decimal integers; anything else is ignored.
    void handleMessageOpenedApp(const QVariantMap& data);

  private:
    void _build();
    void _refreshTexts();
    void _refreshFontSize();
    void _fitLanguageList();
    void _refreshUtilities();
    void _refreshLogout();
    void _listener(const auth::AuthenticationState& state);
    QCoro::Task<> _saveLocale(core::LanguageType type);
    QCoro::Task<> _sendDebugLog();

    ProfileHeader* _header = nullptr;
    QLabel* _serverLabel = nullptr;
    QLabel* _server = nullptr;
    QLabel* _languageLabel = nullptr;
    QComboBox* _language = nullptr;
    QLabel* _fontLabel = nullptr;
    QToolButton* _minus = nullptr;
    QToolButton* _plus = nullptr;
    QLabel* _fontValue = nullptr;
    QVBoxLayout* _utilities = nullptr;
    QWidget* _callSettings = nullptr;
    QWidget* _legacyHome = nullptr;
    QWidget* _logoutHolder = nullptr;
    user_interface::BoxButton* _logout = nullptr;
    QPointer<foundation::ModalRoute> _confirmation;
    bool _signedOut = false;
    bool _logoutUnconfirmed = false;
};

}  // namespace menu
