#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

#include "foundation/store/secret_service_gate.h"
#include "foundation/store/secure_store.h"

namespace QKeychain {
class Job;
}

namespace foundation {

// The SecureStore of the operating system's credential store (Keychain on
// macOS, the Secret Service on Linux) through QtKeychain, under the service
// name "PELM". A write-through cache in memory serves the reads: load() fills
// it (the start-up keys on the first ready(), after the first paint), after
// which reads are synchronous. Writes and removals go to the OS store one after
// another. On Linux the Secret Service's default collection is opened first
// (SecretServiceGate): the desktop asks at most once per run, and a refusal is kept
// for the run. There is no clear-text fallback: when the OS store refuses a write (or
// the agent declined to open it), the secret stays in memory for this run only and
// the failure is logged (the key and the error, never the value).
class KeychainSecureStore : public QObject, public SecureStore {
    Q_OBJECT
  public:
    explicit KeychainSecureStore(QString service = QStringLiteral("PELM"),
                                 QObject* parent = nullptr);
    ~KeychainSecureStore() override;

    // Reads `keys` from the OS store into the cache. A key written or removed
    // in this run (before or during the load) keeps its local value. A key the
    // OS store does not hold (or cannot give) reads as absent.
    QCoro::Task<> load(QStringList keys);

    std::optional<QString> read(const QString& key) const override;
    void write(const QString& key, const QString& value) override;
    void remove(const QString& key) override;
    QCoro::Task<> waitForWrites() override;

    // Keys whose last write did not reach the OS store: their values live in
    // memory for this run only.
    QStringList memoryOnlyKeys() const;
    // False once the OS store answered that there is no credential store.
    bool keepsSecrets() const override { return !_noBackend; }
    // True once the agent declined to open the credential store this run.
    bool wasRefused() const override { return _refused; }
    void setStartUpKeys(QStringList keys) override { _startUpKeys = std::move(keys); }
    QCoro::Task<> ready() override;
    // Whether the start-up keys have been read (asking never reads them).
    bool isReady() const { return _startUp == StartUp::done; }
    // After ready(), load() of the keys not read yet (one read at a time, so a
    // locked keyring asks once); nothing once there is no credential store.
    QCoro::Task<> prefetch(QStringList keys) override;
    const QString& service() const { return _service; }

  Q_SIGNALS:
    void writesSettled();
    void startUpKeysRead();

  private:
    void startJob(QKeychain::Job* job, const QString& key, const char* what);
    void jobFinished(QKeychain::Job* job, const QString& key, const char* what);
    void _skipped(const QString& key, bool isWrite, SecretServiceGate::Outcome outcome);
    void _noteRefused();

    QString _service;
    QHash<QString, QString> _cache;
    QSet<QString> _changed;  // keys written or removed in this run
    QSet<QString> _memoryOnly;
    int _pending = 0;
    bool _noBackend = false;
    bool _refused = false;
    enum class StartUp { pending, reading, done };
    StartUp _startUp = StartUp::pending;
    QStringList _startUpKeys;
};

}  // namespace foundation
