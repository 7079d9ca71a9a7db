#pragma once

#include "foundation/json/model.h"

namespace auth {

// The credentials of the sign-in in progress. The session store never writes the
// password to disk (see AuthHiveServiceImp); the text form leaves it out.
struct LoginModel {
    QString username;
    QString password;
    QString appVersion;
    QString buildNumber;

    bool operator==(const LoginModel&) const = default;

    PELM_JSON_MODEL(LoginModel, PELM_JSON_FIELD("username", username),
                    PELM_JSON_FIELD("password", password, foundation::json::secret),
                    PELM_JSON_FIELD("appVersion", appVersion),
                    PELM_JSON_FIELD("buildNumber", buildNumber))
};

}  // namespace auth
