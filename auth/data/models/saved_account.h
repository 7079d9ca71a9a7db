#pragma once

#include <optional>

#include "foundation/json/model.h"

namespace auth {

// An account kept on the sign-in screen. Its password lives in the credential
// store; the persisted JSON holds an empty "password".
struct SavedAccount {
    QString username;
    QString password;
    std::optional<QString> displayName;

    bool operator==(const SavedAccount&) const = default;

    PELM_JSON_MODEL(SavedAccount, PELM_JSON_FIELD("username", username, foundation::json::required),
                    PELM_JSON_FIELD("password", password, foundation::json::required,
                                    foundation::json::secret),
                    PELM_JSON_FIELD("displayName", displayName))
};

enum class SavedAccountType { none, existed, existedButChange };

}  // namespace auth
