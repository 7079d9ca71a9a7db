#pragma once

#include "foundation/json/model.h"

namespace calling {

struct ContactGroup {
    qint64 id = -1;
    QString name;
    qint64 position = -1;
    qint64 total = 0;
    bool operator==(const ContactGroup&) const = default;
    // clang-format off
    PELM_JSON_MODEL(ContactGroup,
        PELM_JSON_FIELD("id_group", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("position", position),
        PELM_JSON_FIELD("total", total))
    // clang-format on
};

// Presence: 0 and 1 available, 8 busy, anything else (the default 4) unknown.
struct ContactStatus {
    qint64 id = 4;
    QString name;
    QString color;
    bool operator==(const ContactStatus&) const = default;

    enum class Presence { Available, Busy, Unknown };
    Presence presence() const {
        if (id == 0 || id == 1) return Presence::Available;
        if (id == 8) return Presence::Busy;
        return Presence::Unknown;
    }

    // clang-format off
    PELM_JSON_MODEL(ContactStatus,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("color", color))
    // clang-format on
};

// A SIP account of a colleague. The server sends the account's password too; the
// phonebook has no use for another staff member's password, so it is never read,
// kept, stored or shown. Whether one was sent is all that is kept.
struct ContactSipAccount {
    qint64 id = 0;
    QString sipServer;
    QString wsServer;
    QString authUsername;
    QString callToAlias;
    QString username;
    bool hasPassword = false;
    QString alias;
    QString protocol;
    qint64 sipPort = 0;
    QString vintrelCompanyCode;
    ContactStatus status;
    bool dndStatus = false;

    bool operator==(const ContactSipAccount&) const = default;

    // A complete account: server, user names, a password on the server's side,
    // alias and protocol are all set.
    bool isNotEmpty() const {
        return !sipServer.isEmpty() && !authUsername.isEmpty() && !username.isEmpty() &&
               hasPassword && !alias.isEmpty() && !protocol.isEmpty();
    }

    // Reads "password" only to learn whether it is set.
    struct PasswordPresence {
        static bool fromJson(const boost::json::value& value);
        static boost::json::value toJson(bool has);
    };

    // clang-format off
    PELM_JSON_MODEL(ContactSipAccount,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("sip_server", sipServer),
        PELM_JSON_FIELD("ws_server", wsServer),
        PELM_JSON_FIELD("auth_username", authUsername),
        PELM_JSON_FIELD("call_to_alias", callToAlias),
        PELM_JSON_FIELD("username", username),
        PELM_JSON_FIELD("password", hasPassword, foundation::json::via<PasswordPresence>),
        PELM_JSON_FIELD("alias", alias),
        PELM_JSON_FIELD("protocol", protocol),
        PELM_JSON_FIELD("sip_port", sipPort),
        PELM_JSON_FIELD("vintrel_company_code", vintrelCompanyCode),
        PELM_JSON_FIELD("status", status),
        PELM_JSON_FIELD("dnd_status", dndStatus))
    // clang-format on
};

// A colleague in the phonebook.
struct Contact {
    qint64 id = -1;
    qint64 idUser = -1;
    QString name;
    QString sipAlias;
    QString mobileNumber;
    QString extension;
    ContactStatus status;
    bool dndStatus = false;
    ContactGroup group;
    std::vector<ContactSipAccount> sipAccounts;
    std::vector<ContactGroup> groups;

    bool operator==(const Contact&) const = default;

    // The number that calls this contact: the SIP alias, else the mobile number.
    const QString& dialNumber() const { return sipAlias.isEmpty() ? mobileNumber : sipAlias; }

    // The contact a number outside the phonebook is shown as.
    static Contact forNumber(const QString& number) {
        Contact c;
        c.name = number;
        return c;
    }

    // clang-format off
    PELM_JSON_MODEL(Contact,
        PELM_JSON_FIELD("id_contact", id),
        PELM_JSON_FIELD("id_user", idUser),
        PELM_JSON_FIELD("contact_name", name),
        PELM_JSON_FIELD("sip_alias", sipAlias),
        PELM_JSON_FIELD("mobile_number", mobileNumber),
        PELM_JSON_FIELD("extension", extension),
        PELM_JSON_FIELD("status", status),
        PELM_JSON_FIELD("dnd_status", dndStatus),
        PELM_JSON_FIELD("group", group),
        PELM_JSON_FIELD("sip_accounts", sipAccounts),
        PELM_JSON_FIELD("groups", groups))
    // clang-format on
};

}  // namespace calling
