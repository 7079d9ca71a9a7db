#pragma once

#include "user_interface/presentation/localization/strings_table.h"

namespace user_interface {

// Texts of sign-in, provisioning and saved accounts, in the order the table declares them.
// Rows that embed values hold a pattern (%1, %2 ...) and have a method that fills it.
#define PELM_AUTH_STRINGS(ROW)                   \
    ROW(id)                                      \
    ROW(activateAccountSuccessfully)             \
    ROW(cancel)                                  \
    ROW(confirm)                                 \
    ROW(enterProvisionCode)                      \
    ROW(invalidQrDataOrNotFound)                 \
    ROW(loadingProvisionCodeInformation)         \
    ROW(loadingUserInformation)                  \
    ROW(loadingUserInformationFromProvisionCode) \
    ROW(login)                                   \
    ROW(loginFailed)                             \
    ROW(loginInProgress)                         \
    ROW(sessionExpired)                          \
    ROW(otherAccount)                            \
    ROW(password)                                \
    ROW(provisionCode)                           \
    ROW(provisionCodeInvalid)                    \
    ROW(saveTheAccount)                          \
    ROW(savedAccount)                            \
    ROW(saveAccountHint)                         \
    ROW(accountChangedPattern)                   \
    ROW(updateTheAccount)                        \
    ROW(username)                                \
    ROW(youCanNowLoginWithThis)                  \
    ROW(signInNoConnection)                      \
    ROW(signInUntrustedCertificate)              \
    ROW(signInNoAnswer)                          \
    ROW(escToCancel)                             \
    ROW(passwordsNotKept)                        \
    ROW(keyringNotOpened)

struct AuthStrings {
    PELM_STRINGS_TABLE(AuthStrings, PELM_AUTH_STRINGS)

    QString accountChanged(const QString& username) const {
        return accountChangedPattern.arg(username);
    }
};

}  // namespace user_interface

namespace auth {

// How the auth module's views read their texts: `ModuleLocalization::of(this).row`.
using ModuleLocalization = user_interface::LocalizationFacade<user_interface::AuthStrings>;

}  // namespace auth
