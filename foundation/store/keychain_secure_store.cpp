#include "foundation/store/keychain_secure_store.h"

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

#include <QPointer>

#include "foundation/store/secret_service_gate.h"
#include "foundation/store/store_log.h"

namespace foundation {

KeychainSecureStore::KeychainSecureStore(QString service, QObject* parent)
    : QObject(parent), _service(std::move(service)) {}

KeychainSecureStore::~KeychainSecureStore() = default;

QCoro::Task<> KeychainSecureStore::load(QStringList keys) {
    QPointer<KeychainSecureStore> self(this);
    // The default collection is unlocked first, with one question for the whole run: a
    // read of a locked keyring would otherwise ask once per key, and a refusal would
    // read as "not found".
    const SecretServiceGate::Outcome gate = co_await SecretServiceGate::instance().open(false);
    if (!self) co_return;
    if (gate == SecretServiceGate::Outcome::refused) {
        _noteRefused();
        co_return;
    }
    if (gate == SecretServiceGate::Outcome::missing) co_return;  // nothing was ever kept
    for (const QString& key : keys) {
        // A key written or removed in this run already holds the truth (the
        // cache is written through); the OS copy may be older or missing when
        // that write was refused.
        if (_changed.contains(key)) continue;
        auto* job = new QKeychain::ReadPasswordJob(_service);
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->setKey(key);
        QPointer<QKeychain::ReadPasswordJob> guard(job);
        job->start();
        co_await qCoro(job, &QKeychain::Job::finished);
        if (!self || !guard) co_return;
        if (_changed.contains(key))
            continue;  // written or removed meanwhile: the local value is newer
        if (job->error() == QKeychain::NoBackendAvailable ||
            (job->error() == QKeychain::OtherError &&
             gate == SecretServiceGate::Outcome::unavailable)) {
            // No credential store to reach (none installed, no session bus):
            // asking again for every key only repeats the failure (and, on
            // some desktops, a prompt).
            _noBackend = true;
            qCWarning(lcStore).noquote()
                << QStringLiteral("secure store: no credential store to keep secrets in (%1)")
                       .arg(job->errorString());
            co_return;
        }
        if (job->error() == QKeychain::AccessDeniedByUser ||
            job->error() == QKeychain::AccessDenied) {
            // The agent refused to open the keyring: one question per run.
            _noteRefused();
            co_return;
        }
        if (job->error() == QKeychain::NoError)
            _cache.insert(key, job->textData());
        else if (job->error() != QKeychain::EntryNotFound)
            qCWarning(lcStore).noquote()
                << QStringLiteral("secure store: cannot read %1 from the credential store (%2)")
                       .arg(key, job->errorString());
    }
}

QCoro::Task<> KeychainSecureStore::ready() {
    QPointer<KeychainSecureStore> self(this);
    switch (_startUp) {
        case StartUp::done:
            co_return;
        case StartUp::reading:
            co_await qCoro(this, &KeychainSecureStore::startUpKeysRead);
            co_return;
        case StartUp::pending:
            break;
    }
    _startUp = StartUp::reading;
    co_await load(_startUpKeys);
    if (!self) co_return;
    _startUp = StartUp::done;
    Q_EMIT startUpKeysRead();
}

QCoro::Task<> KeychainSecureStore::prefetch(QStringList keys) {
    QPointer<KeychainSecureStore> self(this);
    co_await ready();
    if (!self || _noBackend || _refused) co_return;
    QStringList missing;
    for (const QString& key : keys)
        if (!_cache.contains(key) && !_changed.contains(key)) missing << key;
    if (!missing.isEmpty()) co_await load(std::move(missing));
}

std::optional<QString> KeychainSecureStore::read(const QString& key) const {
    if (auto it = _cache.constFind(key); it != _cache.cend()) return *it;
    return std::nullopt;
}

void KeychainSecureStore::write(const QString& key, const QString& value) {
    _cache.insert(key, value);
    _changed.insert(key);
    auto* job = new QKeychain::WritePasswordJob(_service);
    job->setKey(key);
    job->setTextData(value);
    startJob(job, key, "write");
}

void KeychainSecureStore::remove(const QString& key) {
    _cache.remove(key);
    _changed.insert(key);
    auto* job = new QKeychain::DeletePasswordJob(_service);
    job->setKey(key);
    startJob(job, key, "remove");
}

// Jobs have no parent: a job in flight finishes (and deletes itself) even when
// the store is gone, since QtKeychain's backends call back into it; the
// connection to the store ends with the store.
//
// A job starts once the default collection is open (made, for a write), in the order
// the jobs were made; after a refusal it never starts and the secret stays in memory.
void KeychainSecureStore::startJob(QKeychain::Job* job, const QString& key, const char* what) {
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    ++_pending;
    connect(job, &QKeychain::Job::finished, this,
            [this, key, what](QKeychain::Job* finished) { jobFinished(finished, key, what); });
    const bool isWrite = qstrcmp(what, "write") == 0;
    QPointer<KeychainSecureStore> self(this);
    SecretServiceGate::instance().whenOpen(
        isWrite, [job, self, key, isWrite](SecretServiceGate::Outcome outcome) {
            const bool skip = outcome == SecretServiceGate::Outcome::refused ||
                              (outcome == SecretServiceGate::Outcome::missing && !isWrite);
            if (!skip) {
                job->start();
                return;
            }
            job->deleteLater();
            if (self) self->_skipped(key, isWrite, outcome);
        });
}

void KeychainSecureStore::_skipped(const QString& key, bool isWrite,
                                   SecretServiceGate::Outcome outcome) {
    if (outcome == SecretServiceGate::Outcome::refused) {
        _noteRefused();
        if (isWrite) _memoryOnly.insert(key);
    } else {
        _memoryOnly.remove(key);  // nothing kept, nothing to remove
    }
    if (--_pending == 0) Q_EMIT writesSettled();
}

void KeychainSecureStore::_noteRefused() {
    if (_refused) return;
    _refused = true;
    qCWarning(lcStore) << "secure store: the credential store was not opened; secrets are kept"
                          " in memory for this run only";
}

void KeychainSecureStore::jobFinished(QKeychain::Job* job, const QString& key, const char* what) {
    const bool isWrite = qstrcmp(what, "write") == 0;
    const QKeychain::Error error = job->error();
    if (error == QKeychain::NoError || (!isWrite && error == QKeychain::EntryNotFound)) {
        _memoryOnly.remove(key);
    } else if (isWrite) {
        // Only a store that is not there counts as none for the run; a write it
        // refused is this secret's failure alone.
        if (error == QKeychain::NoBackendAvailable ||
            (error == QKeychain::OtherError && SecretServiceGate::instance().settled() &&
             SecretServiceGate::instance().outcome() == SecretServiceGate::Outcome::unavailable))
            _noBackend = true;
        _memoryOnly.insert(key);
        qCWarning(lcStore).noquote() << QStringLiteral(
                                            "secure store: the credential store refused to keep %1 "
                                            "(%2); it is kept in memory for this run only")
                                            .arg(key, job->errorString());
    } else {
        qCWarning(lcStore).noquote()
            << QStringLiteral("secure store: cannot remove %1 from the credential store (%2)")
                   .arg(key, job->errorString());
    }
    if (--_pending == 0) Q_EMIT writesSettled();
}

QCoro::Task<> KeychainSecureStore::waitForWrites() {
    QPointer<KeychainSecureStore> self(this);
    while (self && _pending > 0) co_await qCoro(this, &KeychainSecureStore::writesSettled);
}

QStringList KeychainSecureStore::memoryOnlyKeys() const {
    return QStringList(_memoryOnly.cbegin(), _memoryOnly.cend());
}

}  // namespace foundation

#include "moc_keychain_secure_store.cpp"
