#pragma once

#include "auth/data/local/auth_local_service.h"
#include "core/data/local/session_store.h"

namespace foundation {
class KeyValueBox;
class SecureStore;
}  // namespace foundation

namespace auth {

// The session store on the key-value box "AuthCache" (in the data folder) and the
// secure store. The domain ("Url") and the access token are core's SessionStore,
// which every module reads; beside them the box keeps "PreviousUrl", "LoginModel"
// (its "password" always ""), "currentIdNotification" and "callState". The
// password of the sign-in in progress lives in memory for the life of the process.
class AuthHiveServiceImp : public AuthLocalService {
  public:
    static constexpr const char* tokenSecretKey = core::SessionStore::tokenSecretKey;

    explicit AuthHiveServiceImp(
        foundation::SecureStore& secureStore, QString boxName = QStringLiteral("AuthCache"),
        QString urlKey = QStringLiteral("Url"),
        QString previousUrlKey = QStringLiteral("PreviousUrl"),
        QString accessTokenKey = QStringLiteral("AccessToken"),
        QString loginModelKey = QStringLiteral("LoginModel"),
        QString currentIdNotificationKey = QStringLiteral("currentIdNotification"),
        QString callStateKey = QStringLiteral("callState"));

    // Opens the box. Entries earlier versions wrote in clear (a token under
    // "AccessToken", a password inside "LoginModel") are moved out of the file:
    // the token into the secure store, the password into memory.
    QCoro::Task<void> initialize() override;

    std::optional<QString> url() const override;
    QCoro::Task<void> saveUrl(std::optional<QString> url) override;
    std::optional<QString> previousUrl() const override;
    QCoro::Task<void> savePreviousUrl(std::optional<QString> url) override;
    std::optional<QString> accessToken() const override;
    QCoro::Task<void> saveAccessToken(std::optional<QString> token) override;
    std::optional<LoginModel> loginModel() const override;
    QCoro::Task<void> saveLoginModel(std::optional<LoginModel> model) override;
    std::optional<QString> currentIdNotification() const override;
    QCoro::Task<void> saveCurrentIdNotification(std::optional<QString> id) override;
    std::optional<bool> callState() const override;
    QCoro::Task<void> saveCallState() override;

    const QString& boxName() const { return _boxName; }

  private:
    foundation::KeyValueBox& box() const;
    std::optional<QString> text(const QString& key) const;
    void putText(const QString& key, const std::optional<QString>& value);

    foundation::SecureStore& _secure;
    QString _boxName;
    core::SessionStore _session;
    QString _previousUrlKey;
    QString _accessTokenKey;
    QString _loginModelKey;
    QString _currentIdNotificationKey;
    QString _callStateKey;
    std::optional<QString> _password;  // of the sign-in in progress
    foundation::KeyValueBox* _box = nullptr;
};

}  // namespace auth
