/*
 * Spreads the session over a key-value box, the secure store and memory. Domain and access token
 * go through _session, the other entries go directly to the box under configurable keys, and the
 * login password stays in _password and is merged back in when the model is read. initialize must
 * come first: it opens the box and moves old clear-text entries out of it. Methods that go through
 * box() throw std::logic_error before that.
 */
#include "auth/data/local/auth_hive_service_imp.h"

#include <stdexcept>

#include "foundation/json/codec.h"
#include "foundation/store/key_value_box.h"
#include "foundation/store/secure_store.h"

namespace auth {

namespace {
std::string keyOf(const QString& key) { return key.toStdString(); }
}  // namespace

// boxName is copied into _boxName and only then moved into _session. Members are initialized in
// declaration order, so _boxName must stay declared before _session, or it would copy a moved-from
// string.
AuthHiveServiceImp::AuthHiveServiceImp(foundation::SecureStore& secureStore, QString boxName,
                                       QString urlKey, QString previousUrlKey,
                                       QString accessTokenKey, QString loginModelKey,
                                       QString currentIdNotificationKey, QString callStateKey)
    : _secure(secureStore),
      _boxName(boxName),
      _session(&secureStore, std::move(boxName), std::move(urlKey)),
      _previousUrlKey(std::move(previousUrlKey)),
      _accessTokenKey(std::move(accessTokenKey)),
      _loginModelKey(std::move(loginModelKey)),
      _currentIdNotificationKey(std::move(currentIdNotificationKey)),
      _callStateKey(std::move(callStateKey)) {}

foundation::KeyValueBox& AuthHiveServiceImp::box() const {
    if (!_box) throw std::logic_error("the session store is used before initialize()");
    return *_box;
}

QCoro::Task<void> AuthHiveServiceImp::initialize() {
    _box = &foundation::KeyValueBox::open(_boxName);
    bool moved = false;
    if (const auto legacyToken = text(_accessTokenKey)) {
        // A file an earlier version wrote: the store must be read to tell
        // whether it already holds a newer token (once, after an upgrade).
        co_await _secure.ready();
        // The file's token is written only when the store has none, so an older copy never
        // replaces a newer one.
        if (!_secure.read(QString::fromLatin1(tokenSecretKey)))
            _secure.write(QString::fromLatin1(tokenSecretKey), *legacyToken);
        // Removed in both cases, so the next start finds no old token and skips the wait for the
        // secure store.
        box().remove(keyOf(_accessTokenKey));
        moved = true;
    }
    // On a first initialize _password is still unset, so a non-empty password here can only have
    // come from the file.
    if (auto model = loginModel(); model && !model->password.isEmpty()) {
        co_await saveLoginModel(*model);  // keeps the password in memory, scrubs the file
    }
    if (moved) co_await _secure.waitForWrites();
}

// A missing entry and a value of another type look the same to the caller: both give nullopt.
std::optional<QString> AuthHiveServiceImp::text(const QString& key) const {
    const auto v = box().get(keyOf(key));
    if (!v || !v->is_string()) return std::nullopt;
    return foundation::json::decode<QString>(*v);
}

// nullopt deletes the entry, while an empty string is stored and reads back as an empty string.
void AuthHiveServiceImp::putText(const QString& key, const std::optional<QString>& value) {
    if (!value) {
        box().remove(keyOf(key));
        return;
    }
    box().put(keyOf(key), foundation::json::encode(*value));
}

std::optional<QString> AuthHiveServiceImp::url() const {
    box();  // the same rule as every other key: not before initialize()
    return _session.domain();
}

QCoro::Task<void> AuthHiveServiceImp::saveUrl(std::optional<QString> url) {
    box();
    _session.saveDomain(url);
    co_return;
}

std::optional<QString> AuthHiveServiceImp::previousUrl() const { return text(_previousUrlKey); }

// A QCoro task starts running at the call, and nothing is awaited here, so the box is already
// updated when the call returns.
QCoro::Task<void> AuthHiveServiceImp::savePreviousUrl(std::optional<QString> url) {
    putText(_previousUrlKey, url);
    co_return;
}

std::optional<QString> AuthHiveServiceImp::accessToken() const { return _session.accessToken(); }

QCoro::Task<void> AuthHiveServiceImp::saveAccessToken(std::optional<QString> token) {
    _session.saveAccessToken(token);
    co_await _secure.waitForWrites();
}

std::optional<LoginModel> AuthHiveServiceImp::loginModel() const {
    const auto v = box().get(keyOf(_loginModelKey));
    if (!v || !v->is_object()) return std::nullopt;
    LoginModel model;
    try {
        model = foundation::json::decode<LoginModel>(*v);
    } catch (const std::exception&) {
        // A stored model that does not decode counts as no model, so a damaged entry does not stop
        // initialize.
        return std::nullopt;
    }
    // The box holds an empty password, so it is filled in from memory. After a restart _password
    // is unset and the model comes back with its user name but an empty password.
    if (model.password.isEmpty() && _password) model.password = *_password;
    return model;
}

QCoro::Task<void> AuthHiveServiceImp::saveLoginModel(std::optional<LoginModel> model) {
    if (!model) {
        _password.reset();
        box().remove(keyOf(_loginModelKey));
        co_return;
    }
    // The password is kept in memory before the copy is cleared. Saving the password "x" writes ""
    // to the box, yet loginModel() returns "x" for the rest of the process.
    _password = model->password;
    LoginModel stored = *model;
    stored.password.clear();
    box().put(keyOf(_loginModelKey), foundation::json::encode(stored));
    co_return;
}

std::optional<QString> AuthHiveServiceImp::currentIdNotification() const {
    return text(_currentIdNotificationKey);
}

QCoro::Task<void> AuthHiveServiceImp::saveCurrentIdNotification(std::optional<QString> id) {
    putText(_currentIdNotificationKey, id);
    co_return;
}

std::optional<bool> AuthHiveServiceImp::callState() const {
    const auto v = box().get(keyOf(_callStateKey));
    if (!v || !v->is_bool()) return std::nullopt;
    return v->get_bool();
}

QCoro::Task<void> AuthHiveServiceImp::saveCallState() {
    box().remove(keyOf(_callStateKey));
    co_return;
}

}  // namespace auth
