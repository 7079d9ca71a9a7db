/*
 * Keeps named secrets in the secure store found through the locator, looked up anew on each call.
 */
#include "core/services/secrets.h"

#include "foundation/di/locator.h"
#include "foundation/log/categories.h"
#include "foundation/store/secure_store.h"

namespace core {

foundation::SecureStore* secureStore() {
    return foundation::Locator::instance().tryGet<foundation::SecureStore>();
}

// An empty secret removes the entry, and an unchanged one is not written again. Without a store
// the warning names the key, not the value.
void keepSecret(const QString& key, const QString& secret) {
    auto* store = secureStore();
    if (!store) {
        if (!secret.isEmpty())
            qCWarning(foundation::lcCore).noquote()
                << "No secure store: the secret" << key << "is kept for this run only";
        return;
    }
    const auto stored = store->read(key);
    if (secret.isEmpty()) {
        if (stored) store->remove(key);
        return;
    }
    if (!stored || *stored != secret) store->write(key, secret);
}

// Gives "" both without a store and for a missing key.
QString readSecret(const QString& key) {
    auto* store = secureStore();
    if (!store) return {};
    return store->read(key).value_or(QString());
}

}  // namespace core
