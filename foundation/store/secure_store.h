#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>
#include <optional>

namespace foundation {

// Secrets (the SIP password, the broker password, ...) by key. Reads are
// synchronous, served from memory; a write or removal is visible to readers at
// once and reaches the backing store in the background, in order. Values are
// never logged and never written to a file in clear.
class SecureStore {
  public:
    virtual ~SecureStore() = default;

    virtual std::optional<QString> read(const QString& key) const = 0;
    virtual void write(const QString& key, const QString& value) = 0;
    virtual void remove(const QString& key) = 0;

    // Completes when every write and removal issued so far has been handled by
    // the backing store (successfully or not).
    virtual QCoro::Task<> waitForWrites() = 0;

    // False once it is known that secrets cannot outlive this run (no credential
    // store on this computer): they are then kept in memory only.
    virtual bool keepsSecrets() const { return true; }
    // True once the agent declined to open the credential store this run (a locked
    // keyring left locked, a new one not made): it is not asked again until the next
    // start, and secrets written meanwhile are kept in memory only.
    virtual bool wasRefused() const { return false; }

    // The secrets the app needs once its first window is up (the session's
    // token, the SIP and broker passwords): read by the first ready(), never
    // before, so the first paint never waits on the credential store (nor on a
    // desktop prompt to unlock it).
    virtual void setStartUpKeys(QStringList keys) { Q_UNUSED(keys); }
    // Completes once the start-up secrets are in memory; the first call starts
    // their read, one secret at a time. At once for a store that holds
    // everything in memory.
    virtual QCoro::Task<> ready() { co_return; }

    // Brings `keys` from the backing store into memory in one batch, for
    // secrets that are not needed before the first window (saved-account
    // passwords). Completes at once for a store that holds everything in memory.
    virtual QCoro::Task<> prefetch(QStringList keys) {
        Q_UNUSED(keys);
        co_return;
    }
};

}  // namespace foundation
