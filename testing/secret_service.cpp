/*
 * Runs a private session bus with a gnome-keyring daemon on it and answers the daemon's prompts
 * from inside the test process. start() brings up the bus, points this process at it, registers
 * the prompter and only then launches the keyring, which finds the prompter by name. For a prompt
 * the daemon calls the KeyringPrompter slots; they return at once and deliver the real answer
 * later as a call back to the daemon, with any password encrypted by SecretExchange. The temporary
 * folder holds the bus socket, the logs and the keyring files, so restart() can bring up a new
 * daemon over the same data.
 */
#include "testing/secret_service.h"

#include <dlfcn.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QDir>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QVariantMap>

namespace testing {

namespace {

// start() registers this name on the bus and startKeyring() hands it to the daemon; the two must
// agree or the prompts do not arrive here.
const QString kPrompterName = QStringLiteral("org.pelm.test.KeyringPrompter");
const QString kPrompterPath = QStringLiteral("/org/gnome/keyring/Prompter");
const QString kCallbackInterface = QStringLiteral("org.gnome.keyring.internal.Prompter.Callback");

// The keyring's half of the secret exchange of its prompts ("sx-aes-1"): a
// Diffie-Hellman key over the 1536-bit MODP group, HKDF-SHA256 to an AES-128 key, the
// secret sent AES-128-CBC encrypted.
class SecretExchange {
  public:
    // _generate() first frees the old pair, so it relies on _private and _public being null here;
    // _prime and _ctx are set before the body runs.
    SecretExchange() : _prime(BN_get_rfc3526_prime_1536(nullptr)), _ctx(BN_CTX_new()) {
        _generate();
    }
    ~SecretExchange() {
        BN_free(_prime);
        // Wipes the private key before its memory is given back.
        BN_clear_free(_private);
        BN_free(_public);
        BN_CTX_free(_ctx);
    }
    SecretExchange(const SecretExchange&) = delete;
    SecretExchange& operator=(const SecretExchange&) = delete;

    // The opening message: our public key only.
    QString begin() const { return header() + QStringLiteral("public=") + _publicText() + "\n"; }

    // The answer to the keyring's message `peerMessage`, with `secret` when one is sent.
    QString answer(const QString& peerMessage, const std::optional<QString>& secret) {
        // A reply without a secret still carries our half of the exchange, and the key pair stays
        // as it was.
        if (!secret) return begin();
        BIGNUM* peer = _peerKey(peerMessage);
        if (!peer) return begin();
        // A shared value with a leading zero byte could be read with or without it:
        // a new key pair (sent with the answer) avoids the question.
        QByteArray shared;
        // The prime has 1536 bits, so a full shared value is 192 bytes; about one in 256 comes out
        // shorter and is drawn again. A new pair is possible this late because the message built
        // below carries the public key that belongs to the final pair.
        for (int tries = 0; tries < 64; ++tries) {
            shared = _shared(peer);
            if (shared.size() == BN_num_bytes(_prime)) break;
            _generate();
        }
        BN_free(peer);
        const QByteArray key = _hkdf(shared);
        // A new random IV for each secret; it travels in clear beside the ciphertext because the
        // receiver needs it to decrypt.
        QByteArray iv(16, 0);
        RAND_bytes(reinterpret_cast<unsigned char*>(iv.data()), int(iv.size()));
        const QByteArray plain = secret->toUtf8();
        // CBC padding adds 1 to 16 bytes, so 32 spare bytes are enough. A 20-byte password gets a
        // 52-byte buffer; the update writes 16 bytes, the final call 16 more, and resize() cuts
        // the buffer to 32.
        QByteArray cipher(plain.size() + 32, 0);
        int written = 0;
        int tail = 0;
        EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
        EVP_EncryptInit_ex(c, EVP_aes_128_cbc(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.constData()),
                           reinterpret_cast<const unsigned char*>(iv.constData()));
        EVP_EncryptUpdate(c, reinterpret_cast<unsigned char*>(cipher.data()), &written,
                          reinterpret_cast<const unsigned char*>(plain.constData()),
                          int(plain.size()));
        EVP_EncryptFinal_ex(c, reinterpret_cast<unsigned char*>(cipher.data()) + written, &tail);
        EVP_CIPHER_CTX_free(c);
        cipher.resize(written + tail);
        return header() + QStringLiteral("public=") + _publicText() + QStringLiteral("\nsecret=") +
               QString::fromLatin1(cipher.toBase64()) + QStringLiteral("\niv=") +
               QString::fromLatin1(iv.toBase64()) + "\n";
    }

  private:
    static QString header() { return QStringLiteral("[sx-aes-1]\n"); }

    // Replaces the key pair. On the first call both pointers are null, which OpenSSL's free
    // functions accept. The public key is 2, the group's generator, raised to the private key
    // modulo the prime. A shared value computed before this call no longer matches _public.
    void _generate() {
        BN_clear_free(_private);
        BN_free(_public);
        _private = BN_new();
        _public = BN_new();
        BN_priv_rand_range(_private, _prime);
        BIGNUM* two = BN_new();
        BN_set_word(two, 2);
        BN_mod_exp(_public, two, _private, _prime, _ctx);
        BN_free(two);
    }
    QString _publicText() const {
        QByteArray bytes(BN_num_bytes(_public), 0);
        BN_bn2bin(_public, reinterpret_cast<unsigned char*>(bytes.data()));
        return QString::fromLatin1(bytes.toBase64());
    }
    // Decodes what follows the 7 characters of the first "public=" line. The caller owns the
    // number and must free it; null means that there is no such line.
    static BIGNUM* _peerKey(const QString& message) {
        for (const QString& line : message.split(QLatin1Char('\n'))) {
            if (!line.startsWith(QLatin1String("public="))) continue;
            const QByteArray bytes = QByteArray::fromBase64(line.mid(7).trimmed().toLatin1());
            return BN_bin2bn(reinterpret_cast<const unsigned char*>(bytes.constData()),
                             int(bytes.size()), nullptr);
        }
        return nullptr;
    }
    // Peer key to the power of our private key, modulo the prime, as big-endian bytes. BN_bn2bin
    // drops leading zeros, so the length varies; answer() compares it with the prime's.
    QByteArray _shared(const BIGNUM* peer) {
        BIGNUM* value = BN_new();
        BN_mod_exp(value, peer, _private, _prime, _ctx);
        QByteArray bytes(BN_num_bytes(value), 0);
        BN_bn2bin(value, reinterpret_cast<unsigned char*>(bytes.data()));
        BN_clear_free(value);
        return bytes;
    }
    // Derives the 16-byte AES key with neither salt nor info set; the other side must do the same
    // to reach the same key.
    static QByteArray _hkdf(const QByteArray& ikm) {
        QByteArray key(16, 0);
        size_t length = size_t(key.size());
        EVP_PKEY_CTX* c = EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr);
        EVP_PKEY_derive_init(c);
        EVP_PKEY_CTX_set_hkdf_md(c, EVP_sha256());
        EVP_PKEY_CTX_set1_hkdf_key(c, reinterpret_cast<const unsigned char*>(ikm.constData()),
                                   int(ikm.size()));
        EVP_PKEY_derive(c, reinterpret_cast<unsigned char*>(key.data()), &length);
        EVP_PKEY_CTX_free(c);
        return key;
    }

    BIGNUM* _prime = nullptr;
    BIGNUM* _private = nullptr;
    BIGNUM* _public = nullptr;
    BN_CTX* _ctx = nullptr;
};

}  // namespace

// The prompter the keyring daemon asks (its GNOME_KEYRING_TEST_PROMPTER): it answers
// every question as the test said, without a window.
class KeyringPrompter : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.keyring.internal.Prompter")

  public:
    // Read anew at each prompt, so a change counts from the next one. No value means refuse; an
    // empty string is still an answer.
    std::optional<QString> password;
    // Runs on over the prompter's whole life, unlike _asked, which starts again with each
    // BeginPrompting().
    int shown = 0;

  public Q_SLOTS:
    // Opens a prompting session with a new key pair and a new count of attempts. The first
    // PromptReady has an empty reply and just brings our public key to the daemon.
    void BeginPrompting(const QDBusObjectPath& callback) {
        // The sender is available only while the D-Bus call is being handled, so it is copied here
        // for the deferred callback.
        const QString caller = message().service();
        _exchange = std::make_unique<SecretExchange>();
        _asked = 0;
        _ready(caller, callback.path(), QString(), _exchange->begin(), {});
    }
    void PerformPrompt(const QDBusObjectPath& callback, const QString& type,
                       const QVariantMap& properties, const QString& exchange) {
        Q_UNUSED(properties);
        const QString caller = message().service();
        ++shown;
        ++_asked;
        if (!_exchange) _exchange = std::make_unique<SecretExchange>();
        // A password refused three times is given up, as an agent would.
        const bool answers = password.has_value() && _asked <= 3;
        // Any other type is answered "yes" or "no" without a secret.
        const bool asksPassword = type == QLatin1String("password");
        const QString reply = answers ? QStringLiteral("yes") : QStringLiteral("no");
        const QString sent =
            _exchange->answer(exchange, answers && asksPassword ? password : std::nullopt);
        // A password's strength, as a prompter measures it: without one the keyring asks
        // again whether to keep the secrets unencrypted.
        QVariantMap answered;
        // (Each value is itself wrapped, as the keyring reads the prompt's properties.)
        if (answers && asksPassword)
            answered.insert(QStringLiteral("password-strength"),
                            QVariant::fromValue(QDBusVariant(QVariant(1))));
        _ready(caller, callback.path(), reply, sent, answered);
    }
    // PromptDone is deferred like PromptReady, so the daemon gets the reply to this call first.
    // _exchange stays until the next BeginPrompting() replaces it.
    void StopPrompting(const QDBusObjectPath& callback) {
        const QString caller = message().service();
        const QString path = callback.path();
        QTimer::singleShot(0, this, [caller, path] {
            QDBusMessage done = QDBusMessage::createMethodCall(caller, path, kCallbackInterface,
                                                               QStringLiteral("PromptDone"));
            QDBusConnection::sessionBus().asyncCall(done);
        });
    }

  private:
    // Answered after the method's own reply, never from inside it.
    void _ready(const QString& caller, const QString& path, const QString& reply,
                const QString& exchange, const QVariantMap& properties) {
        // With `this` as context the timer is dropped if the prompter is destroyed first.
        // Everything is captured by value because the slot has returned by the time it fires.
        QTimer::singleShot(0, this, [caller, path, reply, exchange, properties] {
            QDBusMessage ready = QDBusMessage::createMethodCall(caller, path, kCallbackInterface,
                                                                QStringLiteral("PromptReady"));
            ready << reply << properties << exchange;
            // Does not wait for the reply: blocking here would hold up the event loop that serves
            // the daemon's own calls.
            QDBusConnection::sessionBus().asyncCall(ready);
        });
    }

    std::unique_ptr<SecretExchange> _exchange;
    int _asked = 0;
};

namespace {

// Asks politely, then kills after 3 seconds. Waiting for the end also leaves the QProcess ready to
// be started again, which restart() needs.
void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(3000);
    }
}

}  // namespace

SecretService::SecretService(Keyring keyring) : _keyringKind(keyring) {}

// The keyring goes first, while its bus still runs; the prompter, a member, is destroyed after
// both.
SecretService::~SecretService() {
    stop(_keyring);
    stop(_bus);
}

// Takes effect only once start() has made the prompter; an earlier call is dropped.
void SecretService::answerPrompts(std::optional<QString> password) {
    if (_prompter) _prompter->password = std::move(password);
}

int SecretService::promptsShown() const { return _prompter ? _prompter->shown : 0; }

// Stops both daemons and returns false, so a caller can return its result directly. A failed
// restart() comes through here as well and loses the bus too, so the fixture is then of no further
// use.
bool SecretService::fail(const QString& why) {
    _error = why;
    stop(_keyring);
    stop(_bus);
    return false;
}

bool SecretService::start() {
    const QString busDaemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    const QString keyringDaemon =
        QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (busDaemon.isEmpty() || keyringDaemon.isEmpty())
        return fail(QStringLiteral("dbus-daemon or gnome-keyring-daemon is not installed"));
    if (!_dir.isValid()) return fail(QStringLiteral("no temporary folder"));

    const QString home = _dir.filePath(QStringLiteral("home"));
    const QString runtime = _dir.filePath(QStringLiteral("run"));
    QDir().mkpath(home + QStringLiteral("/.local/share"));
    QDir().mkpath(runtime);
    // XDG runtime folders are meant for their owner alone (mode 0700), while mkpath() leaves the
    // mode to the umask.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    _bus.setProgram(busDaemon);
    // --nofork keeps the daemon our direct child, so stop() reaches it. --print-address=1 writes
    // the address to standard output, which must stay a pipe because it is read below; only
    // standard error goes to a file.
    _bus.setArguments(
        {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
         QStringLiteral("--print-address=1"),
         QStringLiteral("--address=unix:path=") + _dir.filePath(QStringLiteral("bus"))});
    _bus.setStandardErrorFile(_dir.filePath(QStringLiteral("bus.log")));
    _bus.start();
    if (!_bus.waitForStarted(5000)) return fail(QStringLiteral("dbus-daemon does not start"));
    QDeadlineTimer deadline(10000);
    while (!_bus.canReadLine() && !deadline.hasExpired()) _bus.waitForReadyRead(200);
    _busAddress = QString::fromUtf8(_bus.readLine()).trimmed();
    if (_busAddress.isEmpty()) return fail(QStringLiteral("dbus-daemon printed no address"));

    // QtDBus connects to the session bus at the first sessionBus() call and keeps that connection,
    // so the variable has to be set before it.
    qputenv("DBUS_SESSION_BUS_ADDRESS", _busAddress.toUtf8());
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return fail(QStringLiteral("cannot connect to the private session bus"));
    _prompter = std::make_unique<KeyringPrompter>();
    // The object goes on before the name, so whoever sees the name can already call the path.
    if (!bus.registerObject(kPrompterPath, _prompter.get(), QDBusConnection::ExportAllSlots) ||
        !bus.registerService(kPrompterName))
        return fail(QStringLiteral("the test prompter cannot go on the bus"));
    return startKeyring(_keyringKind == Keyring::unlockedLogin);
}

// The bus and the prompter stay up, so promptsShown() carries on counting. Even a fixture made
// with unlockedLogin comes back without --unlock.
bool SecretService::restart() {
    stop(_keyring);
    if (!startKeyring(false)) return false;
    // libsecret (under QtKeychain) keeps its connection to the daemon for the life of
    // the process; the app's next run would make a new one. It is dropped here.
    if (void* libsecret = dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_NOLOAD)) {
        using Disconnect = void (*)();
        // RTLD_NOLOAD gives a handle only when the library is already in the process; if it is
        // not, there is no connection to drop.
        if (auto disconnect =
                reinterpret_cast<Disconnect>(dlsym(libsecret, "secret_service_disconnect")))
            disconnect();
        dlclose(libsecret);
    }
    return true;
}

bool SecretService::startKeyring(bool unlockLogin) {
    const QString keyringDaemon =
        QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    const QString home = _dir.filePath(QStringLiteral("home"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Home, data and runtime folders all lie in the temporary folder, so the daemon keeps its
    // keyrings there and not in the user's home.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), _busAddress);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), _dir.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("GNOME_KEYRING_TEST_PROMPTER"), kPrompterName);
    env.remove(QStringLiteral("DISPLAY"));
    _keyring.setProcessEnvironment(env);
    _keyring.setProgram(keyringDaemon);
    // --foreground keeps the daemon under the process id that the loop below compares with the
    // owner of the bus name.
    QStringList arguments{QStringLiteral("--foreground"), QStringLiteral("--components=secrets")};
    if (unlockLogin) arguments << QStringLiteral("--unlock");
    _keyring.setArguments(arguments);
    // Its chatter (and the bus's) goes to a log beside the keyring, not into the test output.
    _keyring.setStandardOutputFile(_dir.filePath(QStringLiteral("keyring.log")), QIODevice::Append);
    _keyring.setStandardErrorFile(_dir.filePath(QStringLiteral("keyring.log")), QIODevice::Append);
    _keyring.start();
    if (!_keyring.waitForStarted(5000))
        return fail(QStringLiteral("gnome-keyring-daemon does not start"));
    if (unlockLogin) {
        // The password of the throw-away login keyring, made and unlocked on the way.
        _keyring.write("pelm-test-keyring");
        _keyring.waitForBytesWritten(5000);
    }
    // With --unlock the daemon reads the password up to the end of its input, so the channel must
    // be closed, and only after the bytes are written.
    _keyring.closeWriteChannel();

    QDBusConnection bus = QDBusConnection::sessionBus();
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        // Ours, not one the bus started by itself or the one just stopped.
        const auto owner = bus.interface()->servicePid(QStringLiteral("org.freedesktop.secrets"));
        // An invalid reply means that nobody owns the name yet; the question is repeated every 50
        // ms for up to 10 seconds.
        if (owner.isValid() && qint64(owner.value()) == _keyring.processId()) return true;
        if (_keyring.state() == QProcess::NotRunning)
            return fail(QStringLiteral("gnome-keyring-daemon exited"));
        QThread::msleep(50);
    }
    return fail(QStringLiteral("the Secret Service did not appear on the bus"));
}

}  // namespace testing

#include "secret_service.moc"
