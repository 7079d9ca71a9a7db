/*
 * Defines the states that AuthenticationBloc moves through, one struct per step of sign-in, user
 * refresh, logout and provisioning, joined in one variant. Each state carries the account and its
 * permission flags, so a change of step doesn't lose them: the bloc copies both from the current
 * state into the next and then sets what the step changed. Readers that don't care about the step
 * reach both through informationOf and checkerOf.
 */
#pragma once

#include <memory>
#include <variant>

#include "auth/data/models/authentication.h"
#include "auth/data/models/permissions_checker.h"
#include "core/data/remote/app_exception.h"

namespace auth {

enum class AuthenticationTypeEnum { account, provisionCode };

// A failure carried by a state. Two are equal when their text forms are.
struct AuthError {
    // Shared, so copying a state copies the pointer and not the exception; null means no failure
    // is set.
    std::shared_ptr<const core::AppException> error;

    // Gives an empty string for a null error, so two unset errors compare equal, and two
    // separately created exceptions with the same text do too.
    QString text() const { return error ? error->toText() : QString(); }
    bool operator==(const AuthError& other) const { return text() == other.text(); }
};

// The member names matter: informationOf, checkerOf and the bloc's _next read them by name from
// whichever state is held. The last member has no semicolon because the line using the macro
// supplies it.
#define PELM_AUTH_STATE_BASE    \
    Authentication information; \
    PermissionsChecker checker

// First in the variant, so a default-constructed AuthenticationState holds this one.
struct AuthenticationInitial {
    PELM_AUTH_STATE_BASE;
    bool operator==(const AuthenticationInitial& o) const { return information == o.information; }
};
struct AuthenticationLoading {
    PELM_AUTH_STATE_BASE;
    bool operator==(const AuthenticationLoading& o) const { return information == o.information; }
};
struct AuthenticationLoaded {
    PELM_AUTH_STATE_BASE;
    std::optional<AuthenticationTypeEnum> authenticationType;  // absent when restored from disk
    bool operator==(const AuthenticationLoaded& o) const { return information == o.information; }
};
struct AuthenticationError {
    PELM_AUTH_STATE_BASE;
    AuthError error;
    bool operator==(const AuthenticationError& o) const { return information == o.information; }
};
struct LoggingOut {
    PELM_AUTH_STATE_BASE;
    bool operator==(const LoggingOut& o) const { return information == o.information; }
};
// Emitted just before AuthenticationInitial when the server call fails, so it is a passing state
// and not where a logout ends.
struct LogOutError {
    PELM_AUTH_STATE_BASE;
    AuthError error;
    bool operator==(const LogOutError& o) const {
        return error == o.error && information == o.information;
    }
};
struct UserLoading {
    PELM_AUTH_STATE_BASE;
    bool operator==(const UserLoading& o) const { return information == o.information; }
};
struct UserLoaded {
    PELM_AUTH_STATE_BASE;
    bool operator==(const UserLoaded& o) const { return information == o.information; }
};
// Still counts as signed in: the information is that of the state before the failed refresh, and a
// locale update is accepted here.
struct UserError {
    PELM_AUTH_STATE_BASE;
    AuthError error;
    bool operator==(const UserError& o) const {
        return error == o.error && information == o.information;
    }
};
struct ProvisionByCodeLoading {
    PELM_AUTH_STATE_BASE;
    bool operator==(const ProvisionByCodeLoading& o) const { return information == o.information; }
};
struct ProvisionByCodeLoaded {
    PELM_AUTH_STATE_BASE;
    QString url;  // the provisioning address
    bool operator==(const ProvisionByCodeLoaded& o) const { return information == o.information; }
};
struct ProvisionByCodeError {
    PELM_AUTH_STATE_BASE;
    AuthError error;
    bool operator==(const ProvisionByCodeError& o) const { return information == o.information; }
};
struct ProvisionByUrlLoading {
    PELM_AUTH_STATE_BASE;
    bool operator==(const ProvisionByUrlLoading& o) const { return information == o.information; }
};
// Comes before ProvisionByUrlLoaded, and only when the account names a domain; `information` is
// still the earlier account here.
struct GetDomainLoaded {
    PELM_AUTH_STATE_BASE;
    QString domain;
    bool operator==(const GetDomainLoaded& o) const { return information == o.information; }
};
struct ProvisionByUrlLoaded {
    PELM_AUTH_STATE_BASE;  // information: the decrypted account
    bool operator==(const ProvisionByUrlLoaded& o) const { return information == o.information; }
};
struct ProvisionByUrlError {
    PELM_AUTH_STATE_BASE;
    AuthError error;
    bool operator==(const ProvisionByUrlError& o) const {
        return error == o.error && information == o.information;
    }
};

#undef PELM_AUTH_STATE_BASE

using AuthenticationState =
    std::variant<AuthenticationInitial, AuthenticationLoading, AuthenticationLoaded,
                 AuthenticationError, LoggingOut, LogOutError, UserLoading, UserLoaded, UserError,
                 ProvisionByCodeLoading, ProvisionByCodeLoaded, ProvisionByCodeError,
                 ProvisionByUrlLoading, GetDomainLoaded, ProvisionByUrlLoaded, ProvisionByUrlError>;

// The reference points into `state`, so copy the account if it must outlive that state.
const Authentication& informationOf(const AuthenticationState& state);
const PermissionsChecker& checkerOf(const AuthenticationState& state);

}  // namespace auth
