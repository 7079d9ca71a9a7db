#pragma once

#include <QString>

namespace user_interface {
struct MenuStrings;
}

namespace menu {

// The five values of a password change, as typed (passwords are never trimmed).
struct PasswordChangeForm {
    QString fullName;
    QString email;
    QString password;
    QString confirmPassword;
    QString oldPassword;
};

// The message of each field whose rule fails; empty where the field is fine.
struct PasswordRuleMessages {
    QString email;
    QString password;
    QString confirmPassword;
    QString oldPassword;

    bool passes() const {
        return email.isEmpty() && password.isEmpty() && confirmPassword.isEmpty() &&
               oldPassword.isEmpty();
    }
};

// The rules a change must pass before it is sent: an e-mail, a new password, its
// confirmation equal to it, and the old password.
PasswordRuleMessages checkPasswordChange(const PasswordChangeForm& form,
                                         const user_interface::MenuStrings& strings);

}  // namespace menu
