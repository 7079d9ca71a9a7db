#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <optional>

#include "auth/data/models/authentication.h"
#include "auth/data/models/login_model.h"
#include "core/data/models/data_response.h"
#include "foundation/net/cancel_token.h"

namespace auth {

enum class NotificationCallAction { notified, answered, good, bad };
// "notified", "answered", "rated-good", "rated-bad"
QString notificationCallActionText(NotificationCallAction action);

// The sign-in repository. Every operation that calls the backend throws only the
// AppException family (core/data/remote/app_exception.h).
class AuthRepository {
  public:
    virtual ~AuthRepository() = default;

    // `cancel`, when given, cancels the sign-in's request.
    virtual QCoro::Task<Authentication> login(
        QString username, QString password, QString domain,
        QPointer<foundation::net::CancelToken> cancel = {}) = 0;
    virtual QCoro::Task<Authentication> getUserInfo() = 0;
    // Clears the local session whatever the server answers; a failed server call
    // is thrown after that.
    virtual QCoro::Task<void> logout() = 0;
    // Bounded like the sign-in; `cancel` ends it earlier.
    virtual QCoro::Task<core::DataResponse<QString>> provisionByCode(
        QString code, QPointer<foundation::net::CancelToken> cancel = {}) = 0;
    virtual QCoro::Task<void> reset() = 0;
    virtual QCoro::Task<void> logout401() = 0;
    // False on any failure; never throws.
    virtual QCoro::Task<bool> notificationCallback(NotificationCallAction action,
                                                   QString idNotification) = 0;

    // "https://" + stored domain + "/apiv2"; empty while no domain is stored.
    virtual QString baseAddress() const = 0;

    virtual std::optional<QString> cacheUrl() const = 0;
    virtual QCoro::Task<void> saveCacheUrl(std::optional<QString> url) = 0;
    virtual std::optional<QString> previousCacheUrl() const = 0;
    virtual QCoro::Task<void> savePreviousCacheUrl(std::optional<QString> url) = 0;
    virtual std::optional<QString> cacheAccessToken() const = 0;
    virtual QCoro::Task<void> saveCacheAccessToken(std::optional<QString> token) = 0;
    virtual std::optional<LoginModel> cacheLoginModel() const = 0;
    virtual QCoro::Task<void> saveCacheLoginModel(std::optional<LoginModel> model) = 0;
    virtual std::optional<bool> callState() const = 0;
    virtual QCoro::Task<void> saveCallState() = 0;
    virtual std::optional<QString> currentIdNotification() const = 0;
    virtual QCoro::Task<void> saveCurrentIdNotification(std::optional<QString> id) = 0;
};

}  // namespace auth
