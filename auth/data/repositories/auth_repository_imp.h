#pragma once

#include "auth/data/local/auth_local_service.h"
#include "auth/domain/repositories/auth_repository.h"

namespace foundation::net {
class HttpClient;
}

namespace auth {

class AuthenticationClient;

class AuthRepositoryImp : public AuthRepository {
  public:
    // `provisioningUrl`: the provider's provisioning service (an https address);
    // empty takes provisioningServiceUrl().
    AuthRepositoryImp(AuthLocalService& localService, foundation::net::HttpClient& http,
                      QString provisioningUrl = {});
    ~AuthRepositoryImp() override;

    // The installation setting PELM_PROVISION_SERVICE_URL, else the build's.
    static QString provisioningServiceUrl();
    // This machine's identifier for "device_id".
    static QString deviceId();

    QCoro::Task<Authentication> login(QString username, QString password, QString domain,
                                      QPointer<foundation::net::CancelToken> cancel = {}) override;
    QCoro::Task<Authentication> getUserInfo() override;
    QCoro::Task<void> logout() override;
    QCoro::Task<core::DataResponse<QString>> provisionByCode(
        QString code, QPointer<foundation::net::CancelToken> cancel = {}) override;
    QCoro::Task<void> reset() override;
    QCoro::Task<void> logout401() override;
    QCoro::Task<bool> notificationCallback(NotificationCallAction action,
                                           QString idNotification) override;

    QString baseAddress() const override;

    std::optional<QString> cacheUrl() const override { return _local.url(); }
    QCoro::Task<void> saveCacheUrl(std::optional<QString> url) override {
        return _local.saveUrl(std::move(url));
    }
    std::optional<QString> previousCacheUrl() const override { return _local.previousUrl(); }
    QCoro::Task<void> savePreviousCacheUrl(std::optional<QString> url) override {
        return _local.savePreviousUrl(std::move(url));
    }
    std::optional<QString> cacheAccessToken() const override { return _local.accessToken(); }
    QCoro::Task<void> saveCacheAccessToken(std::optional<QString> token) override {
        return _local.saveAccessToken(std::move(token));
    }
    std::optional<LoginModel> cacheLoginModel() const override { return _local.loginModel(); }
    QCoro::Task<void> saveCacheLoginModel(std::optional<LoginModel> model) override {
        return _local.saveLoginModel(std::move(model));
    }
    std::optional<bool> callState() const override { return _local.callState(); }
    QCoro::Task<void> saveCallState() override { return _local.saveCallState(); }
    std::optional<QString> currentIdNotification() const override {
        return _local.currentIdNotification();
    }
    QCoro::Task<void> saveCurrentIdNotification(std::optional<QString> id) override {
        return _local.saveCurrentIdNotification(std::move(id));
    }

  private:
    // The client of the backend at the domain stored now.
    AuthenticationClient api() const;

    AuthLocalService& _local;
    foundation::net::HttpClient& _http;
    QString _provisioningUrl;
};

}  // namespace auth
