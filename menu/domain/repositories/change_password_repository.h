#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "menu/data/model/change_password_models.h"

namespace menu {

// A picture to send with a profile update: a file on disk and the name the
// server is told.
struct AvatarPart {
    QString filePath;
    QString fileName;
    bool operator==(const AvatarPart&) const = default;
};

// The profile and password calls. Failures reach the caller as the HTTP client or
// the decoder raised them.
class ChangePasswordRepository {
  public:
    virtual ~ChangePasswordRepository() = default;

    virtual QCoro::Task<ValidationInformation> validationInformation(QString confirmPassword,
                                                                     QString email,
                                                                     QString password) = 0;
    // Sends only the values given: a profile update never carries password fields,
    // and a value not given is not sent as an empty one.
    virtual QCoro::Task<ChangeInformation> changeInformation(std::optional<QString> fullName,
                                                             std::optional<QString> locale,
                                                             std::optional<AvatarPart> avatar) = 0;
    virtual QCoro::Task<ChangePassword> changePassword(QString confirmPassword, QString email,
                                                       QString fullName, QString oldPassword,
                                                       QString password) = 0;
};

}  // namespace menu
