// The OS credential store on a desktop whose keyring is made at a prompt: a real
// gnome-keyring on a private bus that starts with no keyring at all, and whose
// questions a test prompter answers. Each case is one run of the app against the same
// desktop, in this order: a refused new keyring, a new keyring, a locked keyring left
// locked, a locked keyring unlocked.
#include <qcoro/qcorodbuspendingcall.h>
#include <qcoro/qcorotask.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "foundation/store/keychain_secure_store.h"
#include "foundation/store/secret_service_gate.h"
#include "testing/file_scan.h"
#include "testing/secret_service.h"
#include "testing/tools.h"

using namespace foundation;

namespace {

const QString kService = QStringLiteral("PELM-prompts");

QDBusMessage secretsCall(const QString& path, const QString& interface, const QString& method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"), path,
                                          interface, method);
}

// The object path behind the default alias ("/" when there is none).
QString defaultCollection() {
    QDBusMessage m =
        secretsCall(QStringLiteral("/org/freedesktop/secrets"),
                    QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("ReadAlias"));
    m << QStringLiteral("default");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(m);
    if (reply.arguments().isEmpty()) return {};
    return reply.arguments().constFirst().value<QDBusObjectPath>().path();
}

// How many items the collection at `path` holds (-1 when it does not exist).
int itemsIn(const QString& path) {
    QDBusMessage m =
        secretsCall(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    m << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Items");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(m);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return -1;
    const QDBusArgument items =
        reply.arguments().constFirst().value<QDBusVariant>().variant().value<QDBusArgument>();
    QList<QDBusObjectPath> paths;
    items >> paths;
    return int(paths.size());
}

}  // namespace

class TstKeyringPrompts : public QObject {
    Q_OBJECT

    QTemporaryDir _home;
    std::unique_ptr<testing::SecretService> _desktop;

    // A new start of the app: nothing of the earlier run's answers is known.
    static void newRun() { SecretServiceGate::instance().forget(); }

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_home.isValid());
        testing::useHomeBelow(_home.path());
        _desktop = std::make_unique<testing::SecretService>(testing::SecretService::Keyring::none);
        PELM_REQUIRE_TOOL(_desktop->start(),
                          QStringLiteral("no Secret Service can run here: ") + _desktop->error());
        QCOMPARE(defaultCollection(), QStringLiteral("/"));
    }

    void aRefusedNewKeyringIsAskedOnceAndKeptForTheRun() {
        newRun();
        _desktop->answerPrompts(std::nullopt);
        const int before = _desktop->promptsShown();
        KeychainSecureStore store(kService);
        store.write(QStringLiteral("AuthCache/AccessToken"), QStringLiteral("token-1"));
        store.write(QStringLiteral("SavedAccount/a"), QStringLiteral("pass-a"));
        store.remove(QStringLiteral("SavedAccount/b"));
        QCoro::waitFor(store.waitForWrites());
        QCOMPARE(_desktop->promptsShown() - before, 1);
        // The agent said no: that is not a computer without a credential store.
        QVERIFY(store.keepsSecrets());
        QVERIFY(store.wasRefused());
        QCOMPARE(store.read(QStringLiteral("SavedAccount/a")),
                 std::optional<QString>(QStringLiteral("pass-a")));
        auto kept = store.memoryOnlyKeys();
        std::sort(kept.begin(), kept.end());
        QCOMPARE(kept, (QStringList{QStringLiteral("AuthCache/AccessToken"),
                                    QStringLiteral("SavedAccount/a")}));
        // Later reads and writes of the same run ask nothing.
        QCoro::waitFor(store.load({QStringLiteral("SavedAccount/a")}));
        store.write(QStringLiteral("SavedAccount/c"), QStringLiteral("pass-c"));
        QCoro::waitFor(store.waitForWrites());
        QCOMPARE(_desktop->promptsShown() - before, 1);
        QCOMPARE(defaultCollection(), QStringLiteral("/"));
    }

    void theFirstWriteMakesTheDefaultKeyringAtOnePrompt() {
        newRun();
        _desktop->answerPrompts(QStringLiteral("kr-pass"));
        const int before = _desktop->promptsShown();
        {
            KeychainSecureStore store(kService);
            QCoro::waitFor(store.ready());  // nothing to read yet, nothing asked
            QCOMPARE(_desktop->promptsShown(), before);
            store.write(QStringLiteral("AuthCache/AccessToken"), QStringLiteral("token-2"));
            store.write(QStringLiteral("SavedAccount/a"), QStringLiteral("pass-a"));
            store.write(QStringLiteral("SipPassword"), QStringLiteral("sip-2"));
            QCoro::waitFor(store.waitForWrites());
            QCOMPARE(store.memoryOnlyKeys(), QStringList());
            QVERIFY(!store.wasRefused());
        }
        QCOMPARE(_desktop->promptsShown() - before, 1);
        // The keyring made at the prompt is the default alias's, and it holds them; there
        // is no "login" keyring on this desktop.
        const QString collection = defaultCollection();
        QVERIFY2(collection != QStringLiteral("/"), qPrintable(collection));
        QCOMPARE(itemsIn(collection), 3);
        QCOMPARE(itemsIn(QStringLiteral("/org/freedesktop/secrets/collection/login")), -1);

        KeychainSecureStore next(kService);
        QCoro::waitFor(
            next.load({QStringLiteral("AuthCache/AccessToken"), QStringLiteral("SipPassword")}));
        QCOMPARE(next.read(QStringLiteral("AuthCache/AccessToken")),
                 std::optional<QString>(QStringLiteral("token-2")));
        QCOMPARE(_desktop->promptsShown() - before, 1);
    }

    void aLockedKeyringLeftLockedIsAskedOnce() {
        QVERIFY(_desktop->restart());  // the next login: the keyring is locked
        newRun();
        _desktop->answerPrompts(std::nullopt);
        const int before = _desktop->promptsShown();
        KeychainSecureStore store(kService);
        store.setStartUpKeys({QStringLiteral("AuthCache/AccessToken"),
                              QStringLiteral("SipPassword"), QStringLiteral("MqttPassword")});
        QCoro::waitFor(store.ready());
        QCOMPARE(_desktop->promptsShown() - before, 1);
        QVERIFY(store.wasRefused());
        QVERIFY(store.keepsSecrets());
        QVERIFY(!store.read(QStringLiteral("AuthCache/AccessToken")));
        // The saved accounts' batch and a new secret of the same start ask nothing more.
        QCoro::waitFor(store.prefetch({QStringLiteral("SavedAccount/a")}));
        store.write(QStringLiteral("SavedAccount/d"), QStringLiteral("pass-d"));
        QCoro::waitFor(store.waitForWrites());
        QCOMPARE(_desktop->promptsShown() - before, 1);
        QCOMPARE(store.memoryOnlyKeys(), QStringList{QStringLiteral("SavedAccount/d")});
    }

    void aLockedKeyringOpensAtOneUnlock() {
        newRun();
        _desktop->answerPrompts(QStringLiteral("kr-pass"));
        const int before = _desktop->promptsShown();
        KeychainSecureStore store(kService);
        store.setStartUpKeys({QStringLiteral("AuthCache/AccessToken"),
                              QStringLiteral("SipPassword"), QStringLiteral("MqttPassword")});
        QCoro::waitFor(store.ready());
        QCoro::waitFor(store.prefetch({QStringLiteral("SavedAccount/a")}));
        QCOMPARE(_desktop->promptsShown() - before, 1);
        QCOMPARE(store.read(QStringLiteral("AuthCache/AccessToken")),
                 std::optional<QString>(QStringLiteral("token-2")));
        QCOMPARE(store.read(QStringLiteral("SavedAccount/a")),
                 std::optional<QString>(QStringLiteral("pass-a")));
        QVERIFY(!store.wasRefused());
    }
};

QTEST_GUILESS_MAIN(TstKeyringPrompts)
#include "tst_keyring_prompts.moc"
