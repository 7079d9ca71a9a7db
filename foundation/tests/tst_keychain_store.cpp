// The OS credential store through a real Secret Service (gnome-keyring on a
// private session bus that the test starts itself).
#include <qcoro/qcorotask.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "foundation/store/data_dir.h"
#include "foundation/store/key_value_box.h"
#include "foundation/store/keychain_secure_store.h"
#include "foundation/store/persisted_state_store.h"
#include "foundation/store/preferences.h"
#include "testing/file_scan.h"
#include "testing/secret_service.h"
#include "testing/tools.h"

using namespace foundation;

// Runs KeychainSecureStore against a live credential service and checks what survives from one
// store object to the next. Cases write or remove entries through one store, then open another
// under the same service name and load the keys, so the second can only learn the values from the
// service. The setup redirects the home folder and starts the service once, and a fresh service
// name is set before each case. Reads are plain calls, while loads and pending writes are
// coroutines that the cases block on. The last case scans folders on disk for the secret instead.
class TstKeychainStore : public QObject {
    Q_OBJECT

    QTemporaryDir _home;
    // Declared after _home, so it is destroyed first, while the temporary folder still exists.
    std::unique_ptr<testing::SecretService> _service;
    // Shared by the stores within one case; a second store finds the first one's entries only
    // because both use this name.
    QString _serviceName;
    int _round = 0;

    // Each case uses its own service name, so no case sees another's entries.
    QString nextService() {
        // With process id 4242 the first case gets PELM-test-4242-1 and the second
        // PELM-test-4242-2. The process id keeps runs going on at the same time apart.
        return QStringLiteral("PELM-test-%1-%2")
            .arg(QCoreApplication::applicationPid())
            .arg(++_round);
    }

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_home.isValid());
        // Whatever QtKeychain or Qt might write goes below this folder.
        testing::useHomeBelow(_home.path());
        _service = std::make_unique<testing::SecretService>();
        PELM_REQUIRE_TOOL(_service->start(),
                          QStringLiteral("no Secret Service can run here: ") + _service->error());
    }

    // QtTest calls this before each test function, so the counter moves on by one per case.
    void init() { _serviceName = nextService(); }

    void secretsReachTheOsStoreAndComeBack() {
        KeychainSecureStore writer(_serviceName);
        writer.write(QStringLiteral("sip_password"), QStringLiteral("S1p-p@ss"));
        writer.write(QStringLiteral("mqtt_password"), QStringLiteral("Mật khẩu ✓"));
        // Read before waitForWrites: a written value must be visible as soon as write returns.
        QCOMPARE(writer.read(QStringLiteral("sip_password")),
                 std::optional<QString>(QStringLiteral("S1p-p@ss")));
        // Without this wait the second store could load before the entries have arrived.
        QCoro::waitFor(writer.waitForWrites());
        QCOMPARE(writer.memoryOnlyKeys(), QStringList());

        // A later run: a new store knows nothing until it loads.
        KeychainSecureStore reader(_serviceName);
        // read does not fetch from the service by itself; before load it yields nothing.
        QVERIFY(!reader.read(QStringLiteral("sip_password")));
        // The absent key is in the list on purpose: it must neither stop the load nor keep the
        // other two from arriving.
        QCoro::waitFor(reader.load({QStringLiteral("sip_password"), QStringLiteral("mqtt_password"),
                                    QStringLiteral("never_written")}));
        QCOMPARE(reader.read(QStringLiteral("sip_password")),
                 std::optional<QString>(QStringLiteral("S1p-p@ss")));
        QCOMPARE(reader.read(QStringLiteral("mqtt_password")),
                 std::optional<QString>(QStringLiteral("Mật khẩu ✓")));
        QVERIFY(!reader.read(QStringLiteral("never_written")));

        // Removal reaches the OS store too; removing an absent key is no failure.
        reader.remove(QStringLiteral("sip_password"));
        reader.remove(QStringLiteral("never_written"));
        QVERIFY(!reader.read(QStringLiteral("sip_password")));
        QCoro::waitFor(reader.waitForWrites());
        KeychainSecureStore third(_serviceName);
        QCoro::waitFor(
            third.load({QStringLiteral("sip_password"), QStringLiteral("mqtt_password")}));
        QVERIFY(!third.read(QStringLiteral("sip_password")));
        // The removal must take only the named key with it.
        QVERIFY(third.read(QStringLiteral("mqtt_password")));
    }

    void writesKeepTheirOrder() {
        KeychainSecureStore store(_serviceName);
        // Seven operations on one key are issued without waiting in between: v0 to v4, a removal,
        // then "last". If the removal landed after the final write the reader would find nothing,
        // and if v4 did it would find "v4".
        for (int i = 0; i < 5; ++i) store.write(QStringLiteral("k"), QStringLiteral("v%1").arg(i));
        store.remove(QStringLiteral("k"));
        store.write(QStringLiteral("k"), QStringLiteral("last"));
        QCoro::waitFor(store.waitForWrites());
        KeychainSecureStore reader(_serviceName);
        QCoro::waitFor(reader.load({QStringLiteral("k")}));
        QCOMPARE(reader.read(QStringLiteral("k")), std::optional<QString>(QStringLiteral("last")));
    }

    void aWriteInFlightOutlivesItsStore() {
        {
            KeychainSecureStore store(_serviceName);
            store.write(QStringLiteral("k"), QStringLiteral("kept"));
        }  // gone before the credential store answered
        // Every attempt uses a new store, so the answer comes from the service and not from an
        // earlier attempt's memory.
        const auto landed = [this] {
            KeychainSecureStore reader(_serviceName);
            QCoro::waitFor(reader.load({QStringLiteral("k")}));
            return reader.read(QStringLiteral("k")) ==
                   std::optional<QString>(QStringLiteral("kept"));
        };
        // No store is left to wait on, so this polls for up to five seconds, running the event
        // loop between attempts.
        QTRY_VERIFY_WITH_TIMEOUT(landed(), 5000);
    }

    void aWriteDuringTheLoadWins() {
        {
            KeychainSecureStore old(_serviceName);
            old.write(QStringLiteral("k"), QStringLiteral("old"));
            QCoro::waitFor(old.waitForWrites());
        }
        KeychainSecureStore store(_serviceName);
        // A QCoro task starts running when called, so the load is already under way when the write
        // below is made. The "old" value it may bring back must not replace "new".
        QCoro::Task<> loading = store.load({QStringLiteral("k")});
        store.write(QStringLiteral("k"), QStringLiteral("new"));
        QCoro::waitFor(std::move(loading));
        QCOMPARE(store.read(QStringLiteral("k")), std::optional<QString>(QStringLiteral("new")));
        QCoro::waitFor(store.waitForWrites());
    }

    void noSecretReachesAFile() {
        const QString secret = QStringLiteral("Unmistakable-Secret-4711");
        KeychainSecureStore store(_serviceName);
        store.write(QStringLiteral("sip_password"), secret);
        QCoro::waitFor(store.waitForWrites());
        // The stores of the app, written beside it, never see it either.
        KeyValueBox::open(QStringLiteral("AuthCache")).put("Url", "crm.example.vn");
        PersistedStateStore::instance().write("PreloadsBloc",
                                              boost::json::object{{"sip", nullptr}});
        // Puts the state on disk before the scan, which could otherwise pass just because nothing
        // had been written yet.
        PersistedStateStore::instance().flush();
        QCOMPARE(testing::filesContaining(_home.path(), secret), QStringList());
        QCOMPARE(testing::filesContaining(dataDir(), secret), QStringList());
        QCOMPARE(testing::filesContaining(_service->folder(), secret),
                 QStringList());  // the keyring is encrypted
    }
};

// Creates a QCoreApplication without a GUI, which supplies the event loop that the blocking waits
// need.
QTEST_GUILESS_MAIN(TstKeychainStore)
#include "tst_keychain_store.moc"
