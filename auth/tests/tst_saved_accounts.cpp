/*
 * Saves, changes and deletes accounts through SavedAccountsBloc events and checks what a following
 * run of the app restores. User names travel through PersistedStateStore while passwords go to a
 * secure store, and start() imitates a new run by flushing the first and rebuilding the bloc over
 * both. Events take effect later, so results are polled with QTRY_COMPARE. A bloc has to be
 * destroyed before start() is called again, because start() may replace the store it uses.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "auth/presentation/blocs/saved_accounts/saved_accounts_bloc.h"
#include "foundation/json/codec.h"
#include "foundation/store/keychain_secure_store.h"
#include "foundation/store/memory_secure_store.h"
#include "foundation/store/persisted_state_store.h"
#include "testing/file_scan.h"
#include "testing/secret_service.h"

using namespace auth;

namespace {
SavedAccount account(const QString& user, const QString& password) {
    // The third field stays empty; a display name, where a test has one, goes into the
    // SaveAnAccount event.
    return SavedAccount{user, password, std::nullopt};
}
// Lists the user names in stored order. An unknown server and a server without accounts both give
// an empty list, so a test that must tell them apart also checks contains(url).
QStringList usersOf(const SavedAccountsState& state, const QString& url) {
    QStringList out;
    const auto& map = savedAccountsOf(state);
    if (const auto it = map.find(url); it != map.end())
        for (const auto& a : it->second) out.append(a.username);
    return out;
}
}  // namespace

// Saved accounts over the OS credential store (a private Secret Service) when one
// can run here, else over the in-memory store; "restart" builds a new store and a
// new holder over the same files, as the next run of the app does.
class TestSavedAccounts : public QObject {
    Q_OBJECT

    QTemporaryDir _home;
    // Declared before _store, so it is destroyed after the store that may be talking to it.
    std::unique_ptr<testing::SecretService> _service;
    // Set once in initTestCase, and decides which kind of store start() builds.
    bool _keychain = false;
    // Counts the tests run so far, to give each its own service name.
    int _round = 0;
    QString _serviceName;
    // Owns the store, while SavedAccountsBloc is handed only the raw pointer. It must outlive the
    // bloc built over it.
    std::unique_ptr<foundation::SecureStore> _store;
    std::unique_ptr<foundation::MemorySecureStore> _memory;

    // `preload`: the secrets are read before the holder is built (else the
    // holder asks for them itself, after the first window).
    std::unique_ptr<SavedAccountsBloc> start(bool preload = true) {
        // The flush has to come first: resetting drops the instance, and the next one can only
        // read what has reached the disk.
        foundation::PersistedStateStore::instance().flush();
        foundation::PersistedStateStore::resetForTests();
        if (_keychain) {
            // Writes to the keychain finish later. Without this wait the new store could load
            // before the last password has arrived.
            if (_store) QCoro::waitFor(_store->waitForWrites());
            auto store = std::make_unique<foundation::KeychainSecureStore>(_serviceName);
            if (preload) QCoro::waitFor(store->load(SavedAccountsBloc::persistedSecretKeys()));
            _store = std::move(store);
        } else if (!_store) {
            // The in-memory store has nothing behind it to reload from, so it is kept across the
            // restarts of one test and replaced only after init() has dropped it.
            _store = std::make_unique<foundation::MemorySecureStore>();
        }
        // Must precede the constructor, because tests read the restored accounts as soon as the
        // bloc exists.
        SavedAccountsBloc::useSecureStore(_store.get());
        return std::make_unique<SavedAccountsBloc>();
    }

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_home.isValid());
        // Comes before the service and the stores are started, so that they work below the
        // temporary folder.
        testing::useHomeBelow(_home.path());
        _service = std::make_unique<testing::SecretService>();
        // A service that cannot start is no failure. The tests then run over the in-memory store,
        // and the reason is logged.
        _keychain = _service->start();
        if (!_keychain)
            qInfo() << "no Secret Service here, using the in-memory store:" << _service->error();
    }

    void init() {
        // Process id and round together keep tests and parallel runs apart: in process 4711 the
        // second test uses PELM-saved-4711-2.
        _serviceName = QStringLiteral("PELM-saved-%1-%2")
                           .arg(QCoreApplication::applicationPid())
                           .arg(++_round);
        // Together with the new service name this empties both halves, the secrets and the
        // persisted entries, before each test.
        _store.reset();
        foundation::PersistedStateStore::instance().remove(SavedAccountsBloc::kTypeName);
        foundation::PersistedStateStore::instance().flush();
    }

    // Withdraws the raw pointer before the test object and its store are destroyed.
    void cleanupTestCase() { SavedAccountsBloc::useSecureStore(nullptr); }

    void savedAccountsSurviveARestartWithoutPasswordsOnDisk() {
        const QString url = QStringLiteral("crm.hoasen.vn");
        {
            // The first run lives in its own block, so its bloc is gone before the second start().
            auto bloc = start();
            bloc->add(SaveAnAccount{account("lan.nguyen", "Mật khẩu 1 "), SavedAccountType::none,
                                    url, "Nguyễn Thị Lan"});
            bloc->add(SaveAnAccount{account("an.tran", "Pass-An-77"), SavedAccountType::none, url,
                                    "Trần Văn An"});
            // The newest account comes first, so the list is the reverse of the order of saving.
            QTRY_COMPARE(usersOf(bloc->state(), url), (QStringList{"an.tran", "lan.nguyen"}));
            // The three answers of checkAccount: same name and password is existed, same name with
            // another password is existedButChange, and a server without that account is none.
            QCOMPARE(checkAccount(bloc->state(), url, account("an.tran", "Pass-An-77")),
                     SavedAccountType::existed);
            QCOMPARE(checkAccount(bloc->state(), url, account("an.tran", "khac")),
                     SavedAccountType::existedButChange);
            QCOMPARE(checkAccount(bloc->state(), QStringLiteral("other.vn"),
                                  account("an.tran", "Pass-An-77")),
                     SavedAccountType::none);
        }
        auto bloc = start();
        QCOMPARE(usersOf(bloc->state(), url), (QStringList{"an.tran", "lan.nguyen"}));
        const auto& list = savedAccountsOf(bloc->state()).at(url);
        QCOMPARE(list[0].password, QStringLiteral("Pass-An-77"));
        // The trailing space must survive, as it is part of the password.
        QCOMPARE(list[1].password, QStringLiteral("Mật khẩu 1 "));
        foundation::PersistedStateStore::instance().flush();
        const QString data = qEnvironmentVariable("PELM_DATA_DIR");
        QCOMPARE(testing::filesContaining(data, QStringLiteral("Pass-An-77")), QStringList());
        // Searched without the trailing space, so a trimmed copy would be found as well.
        QCOMPARE(testing::filesContaining(data, QStringLiteral("Mật khẩu 1")), QStringList());
        // Shows that the two searches above looked in the right place: the user name is in these
        // files, only the passwords are not.
        QVERIFY(!testing::filesContaining(data, QStringLiteral("an.tran"))
                     .isEmpty());  // the entry is there

        // A start that reads no saved password before its window: the holder
        // joins them in one batch soon after.
        bloc.reset();
        bloc = start(false);
        // Names come from the persisted entries and are there at once. Passwords arrive later,
        // hence the polling for the first of them.
        QCOMPARE(usersOf(bloc->state(), url), (QStringList{"an.tran", "lan.nguyen"}));
        QTRY_COMPARE(savedAccountsOf(bloc->state()).at(url)[1].password,
                     QStringLiteral("Mật khẩu 1 "));
        QCOMPARE(savedAccountsOf(bloc->state()).at(url)[0].password, QStringLiteral("Pass-An-77"));
    }

    void changedPasswordMovesToFront() {
        const QString url = QStringLiteral("crm.hoasen.vn");
        {
            auto bloc = start();
            bloc->add(SaveAnAccount{account("lan.nguyen", "old"), SavedAccountType::none, url, {}});
            bloc->add(SaveAnAccount{account("an.tran", "an"), SavedAccountType::none, url, {}});
            // Takes the order from second, first to first, second: a changed password moves its
            // account to the front. The "existed" event that follows must leave the order alone.
            bloc->add(SaveAnAccount{
                account("lan.nguyen", "new"), SavedAccountType::existedButChange, url, {}});
            bloc->add(SaveAnAccount{account("an.tran", "an"), SavedAccountType::existed, url, {}});
            QTRY_COMPARE(usersOf(bloc->state(), url), (QStringList{"lan.nguyen", "an.tran"}));
            // The expected order already holds before the last event is handled, so the poll above
            // may pass too early. This wait gives a wrong reordering time to show.
            QTest::qWait(50);
            QCOMPARE(usersOf(bloc->state(), url), (QStringList{"lan.nguyen", "an.tran"}));
        }
        auto bloc = start();
        QCOMPARE(savedAccountsOf(bloc->state()).at(url)[0].password, QStringLiteral("new"));
    }

    void deleteRemovesFirstEqualEntryAndItsSecret() {
        const QString url = QStringLiteral("127.0.0.1:8443");
        {
            auto bloc = start();
            bloc->add(SaveAnAccount{account("lan.nguyen", "p1"), SavedAccountType::none, url, {}});
            bloc->add(SaveAnAccount{account("an.tran", "p2"), SavedAccountType::none, url, {}});
            QTRY_COMPARE(usersOf(bloc->state(), url).size(), 2);
            // Collects the variant index of each state the bloc emits.
            std::vector<std::size_t> kinds;
            QObject context;
            bloc->listen(&context,
                         [&](const SavedAccountsState& s) { kinds.push_back(s.index()); });
            bloc->add(DeleteAnAccount{account("an.tran", "p2"), url});
            // One deletion emits two states, alternative 1 of the variant and then alternative 0.
            QTRY_COMPARE(kinds, (std::vector<std::size_t>{1, 0}));
            QCOMPARE(usersOf(bloc->state(), url), QStringList{"lan.nguyen"});
            // The secret is filed under server and user name, and must go along with the entry.
            QCOMPARE(_store->read(SavedAccountsBloc::secretKey(url, "an.tran")), std::nullopt);
            bloc->add(DeleteAnAccount{account("lan.nguyen", "p1"), url});
            QTRY_COMPARE(usersOf(bloc->state(), url), QStringList());
            QVERIFY(savedAccountsOf(bloc->state()).contains(url));  // the server key stays
        }
        // The server key with its empty list must also come back after a restart.
        auto bloc = start();
        QVERIFY(savedAccountsOf(bloc->state()).contains(url));
    }

    void emptyStoredPasswordCountsAsNew() {
        // An entry whose secret is missing (another machine, a wiped keychain).
        foundation::PersistedStateStore::instance().write(
            SavedAccountsBloc::kTypeName,
            foundation::json::parse(
                R"({"saved_accounts":{"crm.hoasen.vn":[{"username":"lan.nguyen","password":"","displayName":null}]}})"));
        auto bloc = start();
        // The stored password is empty, so there is nothing to differ from: the answer is none,
        // not existedButChange.
        QCOMPARE(checkAccount(bloc->state(), "crm.hoasen.vn", account("lan.nguyen", "x")),
                 SavedAccountType::none);
        // Saving it again mends the entry: one card per server and user name.
        bloc->add(
            SaveAnAccount{account("lan.nguyen", "x"), SavedAccountType::none, "crm.hoasen.vn", {}});
        // The password lands in the existing entry at index 0, and the check below makes sure no
        // second entry was added.
        QTRY_COMPARE(savedAccountsOf(bloc->state()).at("crm.hoasen.vn")[0].password,
                     QStringLiteral("x"));
        QCOMPARE(usersOf(bloc->state(), "crm.hoasen.vn"), QStringList{"lan.nguyen"});
        // Duplicates an earlier version wrote are merged when read, the newest kept.
        bloc.reset();
        // The first user appears twice, at the front with "new" and at the end with an empty
        // password. The front entry must win and keep its place, leaving two accounts.
        foundation::PersistedStateStore::instance().write(
            SavedAccountsBloc::kTypeName,
            foundation::json::parse(
                R"({"saved_accounts":{"crm.hoasen.vn":[{"username":"lan.nguyen","password":"new","displayName":null},{"username":"an.tran","password":"a","displayName":null},{"username":"lan.nguyen","password":"","displayName":null}]}})"));
        bloc = start();
        QCOMPARE(usersOf(bloc->state(), "crm.hoasen.vn"), (QStringList{"lan.nguyen", "an.tran"}));
        QCOMPARE(savedAccountsOf(bloc->state()).at("crm.hoasen.vn")[0].password,
                 QStringLiteral("new"));
        // An entry written with a password by an earlier version keeps it.
        bloc.reset();  // a run ends before the next one starts
        // The secure store was given another password for this server and user earlier in the
        // test, yet the one written in the entry is what must be restored.
        foundation::PersistedStateStore::instance().write(
            SavedAccountsBloc::kTypeName,
            foundation::json::parse(
                R"({"saved_accounts":{"crm.hoasen.vn":[{"username":"lan.nguyen","password":"legacy","displayName":"Lan"}]}})"));
        bloc = start();
        QCOMPARE(savedAccountsOf(bloc->state()).at("crm.hoasen.vn")[0].password,
                 QStringLiteral("legacy"));
        // A foreign entry restores nothing.
        bloc.reset();
        // A list where the map of servers belongs must give an empty map, and building the bloc
        // must not fail.
        foundation::PersistedStateStore::instance().write(
            SavedAccountsBloc::kTypeName, foundation::json::parse(R"({"saved_accounts":[1]})"));
        bloc = start();
        QVERIFY(savedAccountsOf(bloc->state()).empty());
    }
};

QTEST_GUILESS_MAIN(TestSavedAccounts)
#include "tst_saved_accounts.moc"
