#pragma once

#include <QCoroTask>
#include <QPointer>

#include "foundation/async/guard.h"
#include "foundation/nav/modal_route.h"
#include "menu/presentation/widgets/profile_header.h"
#include "menu/utils/password_rules.h"

namespace foundation {
class ModalRoute;
}
namespace user_interface {
class BoxButton;
}

namespace menu {

class InputButtonCustom;

// The password change: full name, e-mail, new password, its confirmation and the
// old password. A tap into the e-mail or a password field asks the server to check
// the e-mail and the new password; "Update" checks the rules first, sends once,
// and after success keeps the saved account's password in step and ends the
// session, so the next sign-in uses the new password.
class UpdateUserInformation : public MenuPage {
    Q_OBJECT

  public:
    UpdateUserInformation(QString fullName, QString email, QWidget* parent = nullptr);

    InputButtonCustom* fullNameField() const { return _fullName; }
    InputButtonCustom* emailField() const { return _email; }
    InputButtonCustom* passwordField() const { return _password; }
    InputButtonCustom* confirmField() const { return _confirm; }
    InputButtonCustom* oldPasswordField() const { return _old; }
    user_interface::BoxButton* updateButton() const { return _update; }
    bool isSending() const { return _sending; }
    foundation::ModalRoute* resultSheet() const { return _sheet; }

    // The values as recorded.
    PasswordChangeForm form() const { return _form; }

    // "Update": checks the rules and sends the change once. (Not update(): that is
    // QWidget's repaint, which must never send a password change.)
    void submit();
    // "Đóng"/"Close" of the success sheet (and its corner picture): the session ends.
    void closeSuccess();

  private:
    QCoro::Task<> _check();
    QCoro::Task<> _send(PasswordChangeForm form);
    void _showRules(const PasswordRuleMessages& messages);
    void _showSheet(bool success, const QString& text);
    void _keepSavedAccount(const QString& password);
    void _setSending(bool sending);

    PasswordChangeForm _form;
    InputButtonCustom* _fullName = nullptr;
    InputButtonCustom* _email = nullptr;
    InputButtonCustom* _password = nullptr;
    InputButtonCustom* _confirm = nullptr;
    InputButtonCustom* _old = nullptr;
    user_interface::BoxButton* _update = nullptr;
    QWidget* _updateHolder = nullptr;
    bool _sending = false;
    foundation::Generation _checks;
    QPointer<foundation::ModalRoute> _sheet;
};

}  // namespace menu
