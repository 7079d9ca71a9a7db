#pragma once

#include <QPointer>
#include <QString>
#include <variant>

#include "auth/presentation/blocs/authentication/authentication_state.h"
#include "foundation/net/cancel_token.h"

namespace auth {

struct LoginEvent {
    QString username;
    QString password;  // as typed: never trimmed
    QString url;       // the backend domain
    AuthenticationTypeEnum authenticationType = AuthenticationTypeEnum::account;
    // Cancels the sign-in's request (the agent gave up waiting); optional.
    QPointer<foundation::net::CancelToken> cancel;
    bool operator==(const LoginEvent&) const = default;
};
struct RefreshUserEvent {
    bool operator==(const RefreshUserEvent&) const = default;
};
struct ResetAuthenticationEvent {
    bool operator==(const ResetAuthenticationEvent&) const = default;
};
struct LogoutEvent {
    bool operator==(const LogoutEvent&) const = default;
};
struct ProvisionByCodeEvent {
    QString code;
    // Cancels the provider's request (the agent gave up waiting); optional.
    QPointer<foundation::net::CancelToken> cancel;
    bool operator==(const ProvisionByCodeEvent&) const = default;
};
struct ProvisionByUrlEvent {
    QString url;                                    // a provisioning address
    QPointer<foundation::net::CancelToken> cancel;  // as ProvisionByCodeEvent's
    bool operator==(const ProvisionByUrlEvent&) const = default;
};

// The agent's profile took a new interface locale ("vi-VN" or "en-US"): the held
// profile follows, so the home's next start reads the language chosen.
struct UpdateLocaleEvent {
    QString locale;
    bool operator==(const UpdateLocaleEvent&) const = default;
};

using AuthenticationEvent =
    std::variant<LoginEvent, RefreshUserEvent, ResetAuthenticationEvent, LogoutEvent,
                 ProvisionByCodeEvent, ProvisionByUrlEvent, UpdateLocaleEvent>;

}  // namespace auth
