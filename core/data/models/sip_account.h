#pragma once

#include "foundation/json/model.h"

namespace core {

// The agent's switchboard account. The password never appears in the text form.
struct SipAccount {
    QString sipServer;
    QString wsServer;
    QString authUsername;
    QString callToAlias;
    QString username;
    QString password;
    QString alias;
    QString protocol;
    qint64 sipPort = 0;
    QString vintrelCompanyCode;

    bool operator==(const SipAccount&) const = default;

    // The protocol chooses the engine; texts compare exactly (case and blanks count).
    bool isWss() const { return protocol == QLatin1String("wss"); }
    bool isTls() const { return protocol == QLatin1String("tls"); }
    // No usable account: one of server, user names, password or protocol is empty.
    bool isEmpty() const {
        return sipServer.isEmpty() || authUsername.isEmpty() || username.isEmpty() ||
               password.isEmpty() || protocol.isEmpty();
    }
    // A complete account to show: these six are all set (not the negation of isEmpty).
    bool isNotEmpty() const {
        return !sipServer.isEmpty() && !authUsername.isEmpty() && !username.isEmpty() &&
               !password.isEmpty() && !alias.isEmpty() && !protocol.isEmpty();
    }

    // clang-format off
    PELM_JSON_MODEL(SipAccount,
        PELM_JSON_FIELD("sip_server", sipServer),
        PELM_JSON_FIELD("ws_server", wsServer),
        PELM_JSON_FIELD("auth_username", authUsername),
        PELM_JSON_FIELD("call_to_alias", callToAlias),
        PELM_JSON_FIELD("username", username),
        PELM_JSON_FIELD("password", password, foundation::json::secret),
        PELM_JSON_FIELD("alias", alias),
        PELM_JSON_FIELD("protocol", protocol),
        PELM_JSON_FIELD("sip_port", sipPort),
        PELM_JSON_FIELD("vintrel_company_code", vintrelCompanyCode))
    // clang-format on
};

}  // namespace core
