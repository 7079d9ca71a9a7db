#pragma once

#include <QString>
#include <QStringList>

namespace foundation {
class SecureStore;
}

namespace core {

// The secure store registered in the service locator, or nullptr when none is:
// then secrets live only in the states of this run, never in a file.
foundation::SecureStore* secureStore();

// Where the secrets of the persisted core states live in the secure store.
inline QString sipPasswordKey() { return QStringLiteral("PreloadsBloc/sip.password"); }
inline QString brokerPasswordKey() { return QStringLiteral("DashboardOldBloc/mqtt.password"); }

// Every key above: the secure store loads them at start-up.
inline QStringList persistedSecretKeys() { return {sipPasswordKey(), brokerPasswordKey()}; }

// Keeps `secret` under `key` (removes the key for an empty secret); writes only
// what changed.
void keepSecret(const QString& key, const QString& secret);
// The secret under `key`, or "".
QString readSecret(const QString& key);

}  // namespace core
