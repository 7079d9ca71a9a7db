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
    bool operator==(const ProvisionByCodeEvent&) const = default;
};
struct ProvisionByUrlEvent {
    QString url;  // a provisioning address
    bool operator==(const ProvisionByUrlEvent&) const = default;
};

using AuthenticationEvent = std::variant<LoginEvent, RefreshUserEvent, ResetAuthenticationEvent,
                                         LogoutEvent, ProvisionByCodeEvent, ProvisionByUrlEvent>;

}  // namespace auth
