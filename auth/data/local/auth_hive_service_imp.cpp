#include "auth/data/local/auth_hive_service_imp.h"

#include <stdexcept>

#include "foundation/json/codec.h"
#include "foundation/store/key_value_box.h"
#include "foundation/store/secure_store.h"

namespace auth {

namespace {
std::string keyOf(const QString& key) { return key.toStdString(); }
}  // namespace

AuthHiveServiceImp::AuthHiveServiceImp(foundation::SecureStore& secureStore, QString boxName,
                                       QString urlKey, QString previousUrlKey,
                                       QString accessTokenKey, QString loginModelKey,
                                       QString currentIdNotificationKey, QString callStateKey)
    : m_secure(secureStore),
      m_boxName(std::move(boxName)),
      m_urlKey(std::move(urlKey)),
      m_previousUrlKey(std::move(previousUrlKey)),
      m_accessTokenKey(std::move(accessTokenKey)),
      m_loginModelKey(std::move(loginModelKey)),
      m_currentIdNotificationKey(std::move(currentIdNotificationKey)),
      m_callStateKey(std::move(callStateKey)) {}

foundation::KeyValueBox& AuthHiveServiceImp::box() const {
    if (!m_box) throw std::logic_error("the session store is used before initialize()");
    return *m_box;
}

QCoro::Task<void> AuthHiveServiceImp::initialize() {
    m_box = &foundation::KeyValueBox::open(m_boxName);
    bool moved = false;
    if (const auto legacyToken = text(m_accessTokenKey)) {
        if (!m_secure.read(QString::fromLatin1(tokenSecretKey)))
            m_secure.write(QString::fromLatin1(tokenSecretKey), *legacyToken);
        box().remove(keyOf(m_accessTokenKey));
        moved = true;
    }
    if (auto model = loginModel(); model && !model->password.isEmpty()) {
        co_await saveLoginModel(*model);  // keeps the password in memory, scrubs the file
    }
    if (moved) co_await m_secure.waitForWrites();
}

std::optional<QString> AuthHiveServiceImp::text(const QString& key) const {
    const auto v = box().get(keyOf(key));
    if (!v || !v->is_string()) return std::nullopt;
    return foundation::json::decode<QString>(*v);
}

void AuthHiveServiceImp::putText(const QString& key, const std::optional<QString>& value) {
    if (!value) {
        box().remove(keyOf(key));
        return;
    }
    box().put(keyOf(key), foundation::json::encode(*value));
}

std::optional<QString> AuthHiveServiceImp::url() const { return text(m_urlKey); }

QCoro::Task<void> AuthHiveServiceImp::saveUrl(std::optional<QString> url) {
    putText(m_urlKey, url);
    co_return;
}

std::optional<QString> AuthHiveServiceImp::previousUrl() const { return text(m_previousUrlKey); }

QCoro::Task<void> AuthHiveServiceImp::savePreviousUrl(std::optional<QString> url) {
    putText(m_previousUrlKey, url);
    co_return;
}

std::optional<QString> AuthHiveServiceImp::accessToken() const {
    return m_secure.read(QString::fromLatin1(tokenSecretKey));
}

QCoro::Task<void> AuthHiveServiceImp::saveAccessToken(std::optional<QString> token) {
    if (token)
        m_secure.write(QString::fromLatin1(tokenSecretKey), *token);
    else
        m_secure.remove(QString::fromLatin1(tokenSecretKey));
    co_await m_secure.waitForWrites();
}

std::optional<LoginModel> AuthHiveServiceImp::loginModel() const {
    const auto v = box().get(keyOf(m_loginModelKey));
    if (!v || !v->is_object()) return std::nullopt;
    LoginModel model;
    try {
        model = foundation::json::decode<LoginModel>(*v);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (model.password.isEmpty() && m_password) model.password = *m_password;
    return model;
}

QCoro::Task<void> AuthHiveServiceImp::saveLoginModel(std::optional<LoginModel> model) {
    if (!model) {
        m_password.reset();
        box().remove(keyOf(m_loginModelKey));
        co_return;
    }
    m_password = model->password;
    LoginModel stored = *model;
    stored.password.clear();
    box().put(keyOf(m_loginModelKey), foundation::json::encode(stored));
    co_return;
}

std::optional<QString> AuthHiveServiceImp::currentIdNotification() const {
    return text(m_currentIdNotificationKey);
}

QCoro::Task<void> AuthHiveServiceImp::saveCurrentIdNotification(std::optional<QString> id) {
    putText(m_currentIdNotificationKey, id);
    co_return;
}

std::optional<bool> AuthHiveServiceImp::callState() const {
    const auto v = box().get(keyOf(m_callStateKey));
    if (!v || !v->is_bool()) return std::nullopt;
    return v->get_bool();
}

QCoro::Task<void> AuthHiveServiceImp::saveCallState() {
    box().remove(keyOf(m_callStateKey));
    co_return;
}

}  // namespace auth
