#pragma once

#include <QCoroTask>
#include <QString>
#include <optional>

#include "auth/data/models/login_model.h"

namespace auth {

// The session store: what must be remembered about the signed-in agent between
// runs. Reads are served from memory; a write is visible to readers at once and
// its task completes when the value is stored.
class AuthLocalService {
  public:
    virtual ~AuthLocalService() = default;

    virtual QCoro::Task<void> initialize() = 0;

    virtual std::optional<QString> url() const = 0;
    virtual QCoro::Task<void> saveUrl(std::optional<QString> url) = 0;
    virtual std::optional<QString> previousUrl() const = 0;
    virtual QCoro::Task<void> savePreviousUrl(std::optional<QString> url) = 0;
    virtual std::optional<QString> accessToken() const = 0;
    virtual QCoro::Task<void> saveAccessToken(std::optional<QString> token) = 0;
    virtual std::optional<LoginModel> loginModel() const = 0;
    virtual QCoro::Task<void> saveLoginModel(std::optional<LoginModel> model) = 0;
    virtual std::optional<QString> currentIdNotification() const = 0;
    virtual QCoro::Task<void> saveCurrentIdNotification(std::optional<QString> id) = 0;
    virtual std::optional<bool> callState() const = 0;
    // Only ever clears the entry.
    virtual QCoro::Task<void> saveCallState() = 0;
};

}  // namespace auth
