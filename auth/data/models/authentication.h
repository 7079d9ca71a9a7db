/*
 * Holds the agent's profile as a plain value that is converted to and from JSON through one field
 * table. Equality is defaulted and picks up a new member by itself, whereas the JSON form includes
 * it only once it is added to the table.
 */
#pragma once

#include <vector>

#include "auth/data/models/hide_phone_number_options.h"
#include "auth/data/models/permissions.h"
#include "core/data/models/process_unit.h"
#include "foundation/json/model.h"

namespace auth {

// The signed-in agent as the backend describes it (sign-in and user-information
// answers, decrypted provisioning payloads, the persisted state). The password
// and the access token never appear in the text form.
struct Authentication {
    // Starts at -1, so a default-constructed agent differs from one whose id is 0.
    qint64 id = -1;
    qint64 idOrganization = -1;
    QString username;
    QString password;
    QString accessToken;
    QString fullName;
    QString email;
    QString avatar;
    QString locale;
    QString provisionDomain;
    QString provisionAlias;
    Permissions permissions;
    HidePhoneNumberOptions hidePhoneNumber;
    std::vector<core::ProcessUnit> processUnits;

    bool hasProcessUnit(qint64 unitId) const;

    // Compares the secrets too: two agents that differ only in accessToken are unequal.
    bool operator==(const Authentication&) const = default;

    // Several keys differ from the member names, such as "domain" for provisionDomain, and
    // snake_case is mixed with camelCase, so renaming a member must leave its key alone.
    PELM_JSON_MODEL(Authentication, PELM_JSON_FIELD("id_user", id),
                    PELM_JSON_FIELD("id_organization", idOrganization),
                    PELM_JSON_FIELD("username", username),
                    PELM_JSON_FIELD("password", password, foundation::json::secret),
                    PELM_JSON_FIELD("access_token", accessToken, foundation::json::secret),
                    PELM_JSON_FIELD("full_name", fullName), PELM_JSON_FIELD("email", email),
                    PELM_JSON_FIELD("avatar", avatar), PELM_JSON_FIELD("locale", locale),
                    PELM_JSON_FIELD("domain", provisionDomain),
                    PELM_JSON_FIELD("sip_account_alias", provisionAlias),
                    PELM_JSON_FIELD("permissions", permissions),
                    PELM_JSON_FIELD("hidePhoneNumberOptions", hidePhoneNumber),
                    PELM_JSON_FIELD("process_units", processUnits))
};

}  // namespace auth
