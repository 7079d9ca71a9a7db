#pragma once

#include "foundation/json/model.h"

namespace menu {

// The check's message for each field.
struct Error {
    std::optional<QString> email;
    std::optional<QString> password;
    std::optional<QString> confirmPassword;

    bool operator==(const Error&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Error,
        PELM_JSON_FIELD("email", email),
        PELM_JSON_FIELD("password", password),
        PELM_JSON_FIELD("confirm_password", confirmPassword))
    // clang-format on
};

// The answer of the password check; without "success" the check failed.
struct ValidationInformation {
    bool success = false;
    QString message;
    std::optional<Error> error;

    bool operator==(const ValidationInformation&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ValidationInformation,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("message", message),
        PELM_JSON_FIELD("error", error))
    // clang-format on
};

// The user as the backend holds it after a profile update.
struct ChangeInformationData {
    qint64 idUser = 0;
    QString username;
    QString accessToken;
    QString fullName;
    QString email;
    QString locale = QStringLiteral("vi-VN");
    QString avatar;

    bool operator==(const ChangeInformationData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ChangeInformationData,
        PELM_JSON_FIELD("id_user", idUser),
        PELM_JSON_FIELD("username", username),
        PELM_JSON_FIELD("access_token", accessToken, foundation::json::secret),
        PELM_JSON_FIELD("full_name", fullName),
        PELM_JSON_FIELD("email", email),
        PELM_JSON_FIELD("locale", locale),
        PELM_JSON_FIELD("avatar", avatar))
    // clang-format on
};

// The answer of the profile update; without "success" it succeeded.
struct ChangeInformation {
    bool success = true;
    std::vector<QString> errors;
    std::optional<ChangeInformationData> data;

    bool operator==(const ChangeInformation&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ChangeInformation,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

// The user after a password change.
struct ChangePasswordData {
    qint64 idUser = 0;
    QString username;
    QString accessToken;
    QString fullName;
    QString email;

    bool operator==(const ChangePasswordData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ChangePasswordData,
        PELM_JSON_FIELD("id_user", idUser),
        PELM_JSON_FIELD("username", username),
        PELM_JSON_FIELD("access_token", accessToken, foundation::json::secret),
        PELM_JSON_FIELD("full_name", fullName),
        PELM_JSON_FIELD("email", email))
    // clang-format on
};

// The answer of the password change. Without "success" it failed: the new password
// is kept and the session ended only on the server's word that it changed.
struct ChangePassword {
    bool success = false;
    std::vector<QString> errors;
    std::optional<ChangePasswordData> data;

    bool operator==(const ChangePassword&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ChangePassword,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace menu
