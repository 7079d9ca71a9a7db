#pragma once

#include <QString>
#include <optional>

namespace foundation {
class KeyValueBox;
class SecureStore;
}  // namespace foundation

namespace core {

// The signed-in session's server domain and access token, the two values every
// module's requests need. They are read and written here only: the domain in the
// key-value box "AuthCache" under "Url", the token in the secure store under
// "AuthCache/AccessToken" (never in a file). The sign-in module keeps the rest of
// the session beside them.
class SessionStore {
  public:
    static constexpr const char* tokenSecretKey = "AuthCache/AccessToken";

    // `secure` null: the SecureStore registered in the service locator, when there
    // is one (without one there is no token).
    explicit SessionStore(foundation::SecureStore* secure = nullptr,
                          QString boxName = QStringLiteral("AuthCache"),
                          QString urlKey = QStringLiteral("Url"));

    // The domain as it was stored, or nothing.
    std::optional<QString> domain() const;
    void saveDomain(const std::optional<QString>& domain);
    // The domain requests are sent to: the stored one without surrounding blanks,
    // nothing when none (or only blanks) is stored.
    std::optional<QString> serverDomain() const;

    std::optional<QString> accessToken() const;
    // Written to the secure store; its task (the store's waitForWrites) tells when
    // it is kept.
    void saveAccessToken(const std::optional<QString>& token);

    const QString& boxName() const { return _boxName; }

  private:
    foundation::KeyValueBox& _box() const;
    foundation::SecureStore* _secureStore() const;

    foundation::SecureStore* _secure;
    QString _boxName;
    QString _urlKey;
};

}  // namespace core
