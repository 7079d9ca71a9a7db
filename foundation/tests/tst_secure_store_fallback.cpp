// The secure stores when the OS credential store cannot be reached: secrets
// live in memory for the run, never in a file, never in the log.
#include <qcoro/qcorotask.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

#include "foundation/store/data_dir.h"
#include "foundation/store/keychain_secure_store.h"
#include "foundation/store/memory_secure_store.h"
#include "testing/file_scan.h"

using namespace foundation;

namespace {

QStringList g_messages;
QtMessageHandler g_previous = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    g_messages.append(message);
    if (g_previous) g_previous(type, context, message);
}

const QString kSecret = QStringLiteral("Unmistakable-Secret-0815");

}  // namespace

class TstSecureStoreFallback : public QObject {
    Q_OBJECT

    QTemporaryDir _home;

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_home.isValid());
        // Whatever QtKeychain or Qt might write goes below this folder.
        testing::useHomeBelow(_home.path());
        // No session bus, hence no Secret Service, and no desktop to start one.
        qputenv("DBUS_SESSION_BUS_ADDRESS",
                ("unix:path=" + _home.filePath(QStringLiteral("no-bus"))).toUtf8());
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        g_previous = qInstallMessageHandler(recordMessage);
    }

    void cleanupTestCase() { qInstallMessageHandler(g_previous); }

    void aRefusedSecretStaysInMemoryOnly() {
        g_messages.clear();
        {
            KeychainSecureStore store;
            QCOMPARE(store.service(), QStringLiteral("PELM"));
            store.write(QStringLiteral("sip_password"), kSecret);
            QCOMPARE(store.read(QStringLiteral("sip_password")), std::optional<QString>(kSecret));
            QCoro::waitFor(store.waitForWrites());
            QCOMPARE(store.memoryOnlyKeys(), QStringList{QStringLiteral("sip_password")});
            QCOMPARE(store.read(QStringLiteral("sip_password")),
                     std::optional<QString>(kSecret));  // still usable this run
            // A load after the refused write does not lose it either.
            QCoro::waitFor(store.load({QStringLiteral("sip_password")}));
            QCOMPARE(store.read(QStringLiteral("sip_password")), std::optional<QString>(kSecret));
        }
        // The failure is logged by key, the secret is not.
        QVERIFY(std::any_of(g_messages.cbegin(), g_messages.cend(), [](const QString& m) {
            return m.contains(u"sip_password") && m.contains(u"memory");
        }));
        for (const QString& message : std::as_const(g_messages))
            QVERIFY2(!message.contains(kSecret), qPrintable(message));

        // The next run finds nothing, and nothing was written in clear anywhere.
        // It asks the unreachable store once, not once per key, and knows that
        // it cannot keep secrets.
        KeychainSecureStore next;
        QVERIFY(next.keepsSecrets());
        g_messages.clear();
        QCoro::waitFor(next.load(
            {QStringLiteral("sip_password"), QStringLiteral("token"), QStringLiteral("broker")}));
        QVERIFY(!next.read(QStringLiteral("sip_password")));
        QVERIFY(!next.keepsSecrets());
        const auto asked =
            std::count_if(g_messages.cbegin(), g_messages.cend(),
                          [](const QString& m) { return m.contains(u"secure store"); });
        QCOMPARE(asked, 1);
        QCOMPARE(testing::filesContaining(_home.path(), kSecret), QStringList());
        QCOMPARE(testing::filesContaining(dataDir(), kSecret), QStringList());
    }

    void memoryStoreReadsWritesAndRemoves() {
        MemorySecureStore store;
        SecureStore& secure = store;
        QVERIFY(!secure.read(QStringLiteral("k")));
        secure.write(QStringLiteral("k"), kSecret);
        secure.write(QStringLiteral("k"), QStringLiteral("second"));
        QCoro::waitFor(secure.waitForWrites());
        QCOMPARE(secure.read(QStringLiteral("k")),
                 std::optional<QString>(QStringLiteral("second")));
        secure.remove(QStringLiteral("k"));
        QVERIFY(!secure.read(QStringLiteral("k")));
        QCOMPARE(testing::filesContaining(_home.path(), kSecret), QStringList());
    }
};

QTEST_GUILESS_MAIN(TstSecureStoreFallback)
#include "tst_secure_store_fallback.moc"
