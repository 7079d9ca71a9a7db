/*
 * Reads and writes the session's domain in a key-value box and its token in a secure store,
 * looking both stores up at each call.
 */
#include "core/data/local/session_store.h"

#include "foundation/di/locator.h"
#include "foundation/json/codec.h"
#include "foundation/store/key_value_box.h"
#include "foundation/store/secure_store.h"

namespace core {

SessionStore::SessionStore(foundation::SecureStore* secure, QString boxName, QString urlKey)
    : _secure(secure), _boxName(std::move(boxName)), _urlKey(std::move(urlKey)) {}

foundation::KeyValueBox& SessionStore::_box() const {
    return foundation::KeyValueBox::open(_boxName);
}

foundation::SecureStore* SessionStore::_secureStore() const {
    // A store given to the constructor wins; otherwise the locator is asked each time, so one
    // registered after construction is still found.
    return _secure ? _secure : foundation::Locator::instance().tryGet<foundation::SecureStore>();
}

std::optional<QString> SessionStore::domain() const {
    const auto value = _box().get(_urlKey.toStdString());
    // A value that is not text counts as absent here instead of throwing.
    if (!value || !value->is_string()) return std::nullopt;
    return foundation::json::decode<QString>(*value);
}

void SessionStore::saveDomain(const std::optional<QString>& domain) {
    // No domain removes the key, while an empty text is stored as it is.
    if (domain)
        _box().put(_urlKey.toStdString(), foundation::json::encode(*domain));
    else
        _box().remove(_urlKey.toStdString());
}

std::optional<QString> SessionStore::serverDomain() const {
    auto stored = domain();
    if (!stored) return std::nullopt;
    // For example, " abc " gives "abc" and a text of three blanks gives nothing; the stored value
    // itself is unchanged.
    QString trimmed = stored->trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

std::optional<QString> SessionStore::accessToken() const {
    const auto* secure = _secureStore();
    return secure ? secure->read(QString::fromLatin1(tokenSecretKey)) : std::nullopt;
}

void SessionStore::saveAccessToken(const std::optional<QString>& token) {
    auto* secure = _secureStore();
    if (!secure) return;
    if (token)
        secure->write(QString::fromLatin1(tokenSecretKey), *token);
    else
        secure->remove(QString::fromLatin1(tokenSecretKey));
}

}  // namespace core
