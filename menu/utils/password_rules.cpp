/*
 * Tests each field on its own, so a form with several faults gets all its messages at once; the
 * full name has no rule.
 */
#include "menu/utils/password_rules.h"

#include "user_interface/presentation/localization/menu_strings.h"

namespace menu {

PasswordRuleMessages checkPasswordChange(const PasswordChangeForm& form,
                                         const user_interface::MenuStrings& strings) {
    PasswordRuleMessages m;
    if (form.email.trimmed().isEmpty()) m.email = strings.pleaseInput;
    if (form.password.isEmpty()) m.password = strings.pleaseEnterANewPassword;
    // Emptiness is tested first: two empty passwords are equal, yet the confirmation still gets
    // its message.
    if (form.confirmPassword.isEmpty())
        m.confirmPassword = strings.pleaseConfirmThePassword;
    else if (form.confirmPassword != form.password)
        m.confirmPassword = strings.passwordsDoNotMatch;
    if (form.oldPassword.isEmpty()) m.oldPassword = strings.pleaseEnterTheOldPassword;
    return m;
}

}  // namespace menu
