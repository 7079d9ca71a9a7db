/*
 * Drives the AuthenticationBloc with events against a fake backend and checks the states it
 * publishes, what it keeps on disk and what a later run restores. A test builds an AuthWorld, then
 * a Watched around its repository, adds events and waits for the recorded kinds to reach an
 * expected list or count; the event loop runs inside those waits. Tests of a later run put the
 * first bloc in an inner block, so that it is gone before restart() replaces the repository it was
 * built on. A second bloc then shows what was stored.
 */
#include <QtTest>

#include "auth/foundation/extension/aes_decryption.h"
#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "auth_world.h"
#include "foundation/json/codec.h"
#include "foundation/store/persisted_state_store.h"
#include "testing/await.h"
#include "testing/cipher_support.h"
#include "testing/file_scan.h"
#include "testing/ports.h"

using namespace auth;
using foundation::detail::VariantIndex;
using testing::FakeReply;

namespace {
// 32 and 16 bytes, the key length of AES-256 and the AES block length. The bloc and
// encryptPayload() must use the same pair, or no payload could be read.
const QByteArray kKey = "bloc-test-key-0123456789abcdefgh";
const QByteArray kIv = "bloc-test-iv-012";

// The position of a state type in the variant, the same number index() gives for a state that
// holds it, so recorded kinds can be compared with types by name.
template <class S>
constexpr std::size_t id() {
    return VariantIndex<S, AuthenticationState>::value;
}

// Makes what a provisioning answer carries in its data field: the JSON encrypted with the test
// pair, then base64, which is plain ASCII and so fits Latin-1.
QString encryptPayload(const QByteArray& plain) {
    return QString::fromLatin1(encryptForTest(kKey, kIv, plain).toBase64());
}

// A bloc over the world's repository that records the kinds of the states it publishes.
struct Watched {
    // Listening does not replay the state the bloc already holds, so kinds starts empty and counts
    // published changes alone. Each state is also copied, as a later one replaces it in the bloc.
    explicit Watched(AuthWorld& world)
        : bloc(*world.repository, std::make_shared<AESDecryption>(kKey, kIv)) {
        bloc.listen(&context, [this](const AuthenticationState& s) {
            kinds.push_back(s.index());
            states.push_back(s);
        });
    }
    QObject context;
    AuthenticationBloc bloc;
    std::vector<std::size_t> kinds;
    std::vector<AuthenticationState> states;
};
}  // namespace

class TestAuthenticationBloc : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void signInPersistsProfileWithoutSecrets() {
        AuthWorld world;
        // The trailing space and the accents must come through sign-in unchanged; a trimmed
        // password would fail the comparison below.
        const QString password = QStringLiteral("Bí mật#2026 ");
        {
            Watched w(world);
            w.bloc.add(LoginEvent{QStringLiteral("lan.nguyen"), password, world.backend.domain(),
                                  AuthenticationTypeEnum::account});
            QTRY_COMPARE(w.kinds,
                         (std::vector{id<AuthenticationLoading>(), id<AuthenticationLoaded>()}));
            const auto& loaded = std::get<AuthenticationLoaded>(w.bloc.state());
            QCOMPARE(loaded.authenticationType, std::optional(AuthenticationTypeEnum::account));
            QCOMPARE(loaded.information.password, password);
            QVERIFY(loaded.checker.listTicket && loaded.checker.social && loaded.checker.internal);
            QCOMPARE(loaded.checker.listFunction,
                     (std::vector<QString>{"task", "customer", "campaign", "contract", "order",
                                           "product", "booking", "check_in"}));
        }
        // Writes out what is still pending; without it the search below could miss a secret that
        // had not yet reached the disk.
        foundation::PersistedStateStore::instance().flush();
        QCOMPARE(testing::filesContaining(world.dataDir(), password), QStringList());
        QCOMPARE(
            testing::filesContaining(world.dataDir(), QStringLiteral("tok-7f3a9c2e51b84d06a1e2")),
            QStringList());

        // The new run has no memory of the first, so what the bloc restores comes from the data
        // folder and the credential store.
        world.restart();
        Watched again(world);
        const auto* restored = std::get_if<AuthenticationLoaded>(&again.bloc.state());
        QVERIFY(restored);
        QCOMPARE(restored->authenticationType, std::nullopt);
        QCOMPARE(restored->information.fullName, QStringLiteral("Nguyễn Thị Lan"));
        QCOMPARE(restored->information.password, QString());
        QVERIFY(restored->checker.listTicket);
    }

    // A locale saved to the profile is the held profile's, kept for the next run; signed
    // out, nothing changes.
    void savedLocaleIsHeldAndKept() {
        AuthWorld world;
        {
            Watched w(world);
            // Nobody is signed in yet, so this locale has no profile to go to; 50 ms of event loop
            // pass without a state.
            w.bloc.add(UpdateLocaleEvent{QStringLiteral("en-US")});
            QTest::qWait(50);
            QVERIFY(w.kinds.empty());
            w.bloc.add(LoginEvent{QStringLiteral("lan.nguyen"), QStringLiteral("p"),
                                  world.backend.domain()});
            QTRY_VERIFY(w.bloc.is<AuthenticationLoaded>());
            w.bloc.add(UpdateLocaleEvent{QStringLiteral("en-US")});
            QTRY_VERIFY(w.bloc.is<UserLoaded>());
            QCOMPARE(informationOf(w.bloc.state()).locale, QStringLiteral("en-US"));
            QCOMPARE(informationOf(w.bloc.state()).fullName, QStringLiteral("Nguyễn Thị Lan"));
        }
        // restart() drops the stores' memory, so a locale not yet written would be lost before the
        // second bloc reads it.
        foundation::PersistedStateStore::instance().flush();
        world.restart();
        Watched again(world);
        QCOMPARE(informationOf(again.bloc.state()).locale, QStringLiteral("en-US"));
    }

    // Both attempts fail with the same error, yet the second is published in full: the Loading
    // between them keeps a listener from taking it for the first.
    void failedSignInsEachPublishLoadingThenError() {
        AuthWorld world;
        world.backend.route("GET", "/apiv2/auth/pelm", "auth/user_invalid.json", 400);
        Watched w(world);
        w.bloc.add(LoginEvent{QStringLiteral("lan.nguyen"), QStringLiteral("sai"),
                              world.backend.domain()});
        QTRY_COMPARE(w.kinds.size(), std::size_t(2));
        w.bloc.add(LoginEvent{QStringLiteral("lan.nguyen"), QStringLiteral("sai"),
                              world.backend.domain()});
        QTRY_COMPARE(w.kinds,
                     (std::vector{id<AuthenticationLoading>(), id<AuthenticationError>(),
                                  id<AuthenticationLoading>(), id<AuthenticationError>()}));
        const auto& error = std::get<AuthenticationError>(w.bloc.state()).error;
        QCOMPARE(error.text(), QStringLiteral("NetworkException(NetworkExceptionType.userInvalid, "
                                              "Tên đăng nhập hoặc mật khẩu không đúng)"));
    }

    // Each row is a well-formed JSON object sent with a success status that lacks the token, the
    // user id or both. A sign-in needs the two together.
    void answersThatCannotSignInAreFailures_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("any object") << QByteArray(R"({"success":true})");
        QTest::newRow("no token") << QByteArray(R"({"id_user":1024,"username":"lan.nguyen"})");
        QTest::newRow("no user id") << QByteArray(R"({"access_token":"tok-1","username":"lan"})");
    }
    void answersThatCannotSignInAreFailures() {
        QFETCH(QByteArray, answer);
        AuthWorld world;
        world.backend.routeJson("GET", "/apiv2/auth/pelm", answer);
        Watched w(world);
        w.bloc.add(
            LoginEvent{QStringLiteral("lan.nguyen"), QStringLiteral("p"), world.backend.domain()});
        QTRY_COMPARE(w.kinds,
                     (std::vector{id<AuthenticationLoading>(), id<AuthenticationError>()}));
        // An id of -1 is the value of a profile with no user; the token and domain checks show
        // that a rejected answer leaves nothing behind in the cache.
        QCOMPARE(informationOf(w.bloc.state()).id, qint64(-1));
        QCOMPARE(world.repository->cacheAccessToken(), std::nullopt);
        QCOMPARE(world.repository->cacheUrl(), std::nullopt);
    }

    // What a request answers after the session ended (logout, reset) belongs to
    // the agent who left: no UserLoaded or AuthenticationLoaded of theirs, on
    // screen or on disk.
    void answersAfterTheSessionEndedAreDropped_data() {
        // signInFirst chooses which request is left open: a refresh by a signed-in user, or the
        // sign-in itself.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("signInFirst");
        QTest::addColumn<bool>("logout");
        QTest::newRow("refresh, then logout") << "/apiv2/user/info" << true << true;
        QTest::newRow("refresh, then reset") << "/apiv2/user/info" << true << false;
        QTest::newRow("sign-in, then reset") << "/apiv2/auth/pelm" << false << false;
    }
    void answersAfterTheSessionEndedAreDropped() {
        QFETCH(QString, path);
        QFETCH(bool, signInFirst);
        QFETCH(bool, logout);
        AuthWorld world;
        {
            Watched w(world);
            if (signInFirst) {
                w.bloc.add(LoginEvent{QStringLiteral("lan.nguyen"), QStringLiteral("p"),
                                      world.backend.domain()});
                QTRY_COMPARE(w.kinds.size(), std::size_t(2));
            }
            const QString fixture =
                path.endsWith(QStringLiteral("info")) ? "auth/user_info.json" : "auth/login.json";
            // The answer is held back for 400 ms, which leaves time to end the session while the
            // request is open; the 800 ms wait further down outlasts it.
            world.backend.routeHandler("GET", path, [fixture](const testing::RecordedRequest&) {
                auto reply = FakeReply::fixture(fixture);
                reply.delayMs = 400;
                return reply;
            });
            // Counted before the event is added, so the wait below proves that the request has
            // reached the backend and the session ends with it under way.
            const auto before = world.backend.requestCount();
            if (signInFirst)
                w.bloc.add(RefreshUserEvent{});
            else
                w.bloc.add(LoginEvent{QStringLiteral("lan.nguyen"), QStringLiteral("p"),
                                      world.backend.domain()});
            QTRY_VERIFY(world.backend.requestCount() > before);
            if (logout)
                w.bloc.add(LogoutEvent{});
            else
                w.bloc.add(ResetAuthenticationEvent{});
            QTRY_VERIFY(!w.kinds.empty() && w.kinds.back() == id<AuthenticationInitial>());
            const auto ended = w.kinds.size();
            QTest::qWait(800);  // the answer has arrived meanwhile
            QCOMPARE(w.kinds.size(), ended);
            QVERIFY(std::holds_alternative<AuthenticationInitial>(w.bloc.state()));
        }
        // Runs for two of the three rows; a refresh followed by a reset is left out of the check
        // on disk.
        if (!signInFirst || logout) {  // nobody's profile is left on disk
            const auto entry =
                foundation::PersistedStateStore::instance().read("AuthenticationBloc");
            QVERIFY(entry);
            QVERIFY(!QString::fromStdString(foundation::json::serialize(*entry))
                         .contains(QStringLiteral("Nguyễn")));
        }
    }

    void refreshKeepsLocalFields() {
        AuthWorld world;
        Watched w(world);
        w.bloc.add(
            LoginEvent{QStringLiteral("lan.nguyen"), QStringLiteral("p"), world.backend.domain()});
        QTRY_COMPARE(w.kinds.size(), std::size_t(2));
        w.bloc.add(RefreshUserEvent{});
        QTRY_COMPARE(w.kinds.size(), std::size_t(4));
        QCOMPARE(w.kinds[3], id<UserLoaded>());
        const auto& info = std::get<UserLoaded>(w.bloc.state()).information;
        // The name differs from the one sign-in gave, so the answer was taken in; the token is
        // still the sign-in's.
        QCOMPARE(info.fullName, QStringLiteral("Nguyễn Thị Lan Anh"));
        QCOMPARE(info.locale, QStringLiteral("vi"));
        QCOMPARE(info.accessToken, QStringLiteral("tok-7f3a9c2e51b84d06a1e2"));
        QCOMPARE(info.hidePhoneNumber, (HidePhoneNumberOptions{true, 3, 2}));
        QCOMPARE(info.processUnits.size(), std::size_t(1));
        // The permissions follow the refresh: internal was true after sign-in and is false now.
        const auto& checker = std::get<UserLoaded>(w.bloc.state()).checker;
        QVERIFY(!checker.internal && checker.social && !checker.createTicket);
    }

    // A refresh answer that does not name the user is a failure: the signed-in
    // user, the permissions and the stored entry stay as they were.
    void refreshWithoutTheUserKeepsTheUser_data() {
        // In each row the user id is missing or null. Other fields, such as a user name, do not
        // make up for it, even with a 200 status.
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("any object") << QByteArray(R"({"success":true})");
        QTest::newRow("an error object with 200")
            << QByteArray(R"({"code":"MODULE_ERROR","message":"Lỗi hệ thống"})");
        QTest::newRow("names without the id")
            << QByteArray(R"({"username":"","full_name":"","permissions":{}})");
        QTest::newRow("a null id") << QByteArray(R"({"id_user":null,"username":"x"})");
    }
    void refreshWithoutTheUserKeepsTheUser() {
        QFETCH(QByteArray, answer);
        AuthWorld world;
        Watched w(world);
        w.bloc.add(
            LoginEvent{QStringLiteral("lan.nguyen"), QStringLiteral("p"), world.backend.domain()});
        QTRY_COMPARE(w.kinds.size(), std::size_t(2));
        const Authentication before = informationOf(w.bloc.state());
        world.backend.routeJson("GET", "/apiv2/user/info", answer);
        w.bloc.add(RefreshUserEvent{});
        QTRY_COMPARE(w.kinds.size(), std::size_t(4));
        // UserError carries the held profile on, so a failed refresh costs the user nothing: the
        // whole profile equals the copy taken before.
        QCOMPARE(w.kinds[3], id<UserError>());
        QCOMPARE(informationOf(w.bloc.state()), before);
        QVERIFY(checkerOf(w.bloc.state()).listTicket);
        const auto entry = foundation::PersistedStateStore::instance().read("AuthenticationBloc");
        QVERIFY(entry && QString::fromStdString(foundation::json::serialize(*entry))
                             .contains(QStringLiteral("Nguyễn Thị Lan")));
    }

    // One recording runs through both rounds, so the counts add up: sign-in gives 2 states and a
    // logout 2, a second sign-in brings 6, and a logout that fails at the server adds 3, making 9.
    void logoutAlwaysEndsTheLocalSession() {
        AuthWorld world;
        {
            Watched w(world);
            w.bloc.add(LoginEvent{QStringLiteral("lan.nguyen"), QStringLiteral("p"),
                                  world.backend.domain()});
            QTRY_COMPARE(w.kinds.size(), std::size_t(2));
            w.bloc.add(LogoutEvent{});
            QTRY_COMPARE(w.kinds.size(), std::size_t(4));
            QCOMPARE(w.kinds[2], id<LoggingOut>());
            QCOMPARE(w.kinds[3], id<AuthenticationInitial>());
            QCOMPARE(informationOf(w.bloc.state()), Authentication{});
            // A reset right after publishes nothing.
            w.bloc.add(ResetAuthenticationEvent{});
            // A state that must not come cannot be waited for, so the test lets 100 ms pass and
            // finds the count still at 4.
            QTest::qWait(100);
            QCOMPARE(w.kinds.size(), std::size_t(4));

            // The server cannot be reached: the error is shown, the session still ends.
            w.bloc.add(LoginEvent{QStringLiteral("lan.nguyen"), QStringLiteral("p"),
                                  world.backend.domain()});
            QTRY_COMPARE(w.kinds.size(), std::size_t(6));
            // The stored domain is pointed at a closed port on this machine, so the logout request
            // finds nobody there. This has to wait until the sign-in, which needs the backend, is
            // done.
            QVERIFY(testing::await(world.repository->saveCacheUrl(
                                       QStringLiteral("127.0.0.1:%1").arg(testing::closedPort())))
                        .ok());
            w.bloc.add(LogoutEvent{});
            QTRY_COMPARE(w.kinds.size(), std::size_t(9));
            // The error comes at 7 and the end of the session at 8, so the error is published
            // first and does not stop the local sign-out.
            QCOMPARE(w.kinds[7], id<LogOutError>());
            QCOMPARE(std::get<LogOutError>(w.states[7]).error.text(),
                     QStringLiteral("NoConnectionException"));
            QCOMPARE(w.kinds[8], id<AuthenticationInitial>());
            QCOMPARE(world.repository->cacheAccessToken(), std::nullopt);
            QCOMPARE(world.repository->cacheUrl(), std::nullopt);
        }
        world.restart();
        Watched again(world);
        // After a logout the next run still restores AuthenticationLoaded, but with an empty
        // profile and default permissions; the state's type alone does not tell that someone is
        // signed in.
        QVERIFY(std::holds_alternative<AuthenticationLoaded>(again.bloc.state()));
        QCOMPARE(informationOf(again.bloc.state()), Authentication{});
        QCOMPARE(checkerOf(again.bloc.state()), PermissionsChecker{});
    }

    void provisionByCode() {
        AuthWorld world;
        Watched w(world);
        // An address in data is enough here: the answer says success false and the bloc still
        // loads it.
        world.backend.routeJson("GET", "/pelm/auto-provision",
                                "{\"success\":false,\"data\":\"https://p.vn/x\"}");
        w.bloc.add(ProvisionByCodeEvent{QStringLiteral("VT-1")});
        QTRY_COMPARE(w.kinds,
                     (std::vector{id<ProvisionByCodeLoading>(), id<ProvisionByCodeLoaded>()}));
        QCOMPARE(std::get<ProvisionByCodeLoaded>(w.bloc.state()).url,
                 QStringLiteral("https://p.vn/x"));
        // The other way round: success true, but with errors and no address, is a failure.
        world.backend.routeJson("GET", "/pelm/auto-provision",
                                R"({"success":true,"errors":["Mã không hợp lệ"]})");
        w.bloc.add(ProvisionByCodeEvent{QStringLiteral("VT-2")});
        QTRY_COMPARE(w.kinds.size(), std::size_t(4));
        QCOMPARE(w.kinds[3], id<ProvisionByCodeError>());
        // An empty error list gives no message to show, so the error falls back to
        // UnknownException.
        world.backend.routeJson("GET", "/pelm/auto-provision", R"({"errors":[]})");
        w.bloc.add(ProvisionByCodeEvent{QStringLiteral("VT-3")});
        QTRY_COMPARE(w.kinds.size(), std::size_t(6));
        QCOMPARE(std::get<ProvisionByCodeError>(w.bloc.state()).error.text(),
                 QStringLiteral("UnknownException"));
    }

    void provisionByUrl_data() {
        QTest::addColumn<QByteArray>("answer");     // the provisioning address's body
        QTest::addColumn<QString>("address");       // "" for the fake backend's
        QTest::addColumn<QString>("storedDomain");  // "" when nothing may be stored
        QTest::addColumn<bool>("succeeds");
        // The domain is written with https and a trailing slash; the bare host is what must be
        // stored.
        const QString account = encryptPayload(
            "{\"username\":\"an.tran\",\"password\":\"Mk-99\",\"full_name\":\"Trần Văn "
            "An\",\"sip_account_alias\":\"1024\",\"domain\":\"https://crm.hoasen.vn/\"}");
        const QString noDomain = encryptPayload(R"({"username":"an.tran","password":"Mk-99"})");
        const QString httpDomain = encryptPayload(
            "{\"username\":\"an.tran\",\"password\":\"Mk-99\",\"domain\":\"http://"
            "crm.hoasen.vn\"}");
        const auto envelope = [](const QString& data, bool success = true) {
            return QByteArray("{\"success\":") + (success ? "true" : "false") + ",\"data\":\"" +
                   data.toLatin1() + "\"}";
        };
        QTest::newRow("account with domain") << envelope(account) << ""
                                             << "crm.hoasen.vn" << true;
        QTest::newRow("account without domain") << envelope(noDomain) << ""
                                                << "" << true;
        // Here the flag counts, unlike with a code: the account can be read, but success false
        // still fails.
        QTest::newRow("success false") << envelope(account, false) << ""
                                       << "" << false;
        QTest::newRow("not base64") << envelope(QStringLiteral("%%%")) << ""
                                    << "" << false;
        // Plain http before the domain is refused, where https is stripped.
        QTest::newRow("domain not bare") << envelope(httpDomain) << ""
                                         << "" << false;
        // The answer in this row is a good one, but the address does not lead to the backend,
        // which must see no request.
        QTest::newRow("plain http address") << envelope(account) << "http://127.0.0.1:1/p"
                                            << "" << false;
    }
    void provisionByUrl() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, address);
        QFETCH(QString, storedDomain);
        QFETCH(bool, succeeds);
        AuthWorld world;
        world.backend.routeJson("GET", "/pelm/provision/VT-4821", answer);
        Watched w(world);
        // An empty address column stands for the backend's own URL, known only once the world is
        // built, which is after the rows are made.
        w.bloc.add(ProvisionByUrlEvent{
            address.isEmpty() ? world.backend.url("/pelm/provision/VT-4821") : address});
        // Success takes two or three states, so the wait looks for a final kind and not for a
        // count.
        QTRY_VERIFY(w.kinds.size() >= 2 && (w.kinds.back() == id<ProvisionByUrlLoaded>() ||
                                            w.kinds.back() == id<ProvisionByUrlError>()));
        QCOMPARE(w.kinds.front(), id<ProvisionByUrlLoading>());
        if (!succeeds) {
            QCOMPARE(w.kinds,
                     (std::vector{id<ProvisionByUrlLoading>(), id<ProvisionByUrlError>()}));
            QCOMPARE(world.repository->cacheUrl(), std::nullopt);
            if (!address.isEmpty()) QCOMPARE(world.backend.requestCount(), 0);
            return;
        }
        if (storedDomain.isEmpty()) {
            QCOMPARE(w.kinds,
                     (std::vector{id<ProvisionByUrlLoading>(), id<ProvisionByUrlLoaded>()}));
            QCOMPARE(world.repository->cacheUrl(), std::nullopt);
        } else {
            QCOMPARE(w.kinds, (std::vector{id<ProvisionByUrlLoading>(), id<GetDomainLoaded>(),
                                           id<ProvisionByUrlLoaded>()}));
            QCOMPARE(std::get<GetDomainLoaded>(w.states[1]).domain, storedDomain);
            QCOMPARE(world.repository->cacheUrl(), std::optional(storedDomain));
        }
        const auto& account = std::get<ProvisionByUrlLoaded>(w.bloc.state()).information;
        QCOMPARE(account.username, QStringLiteral("an.tran"));
        QCOMPARE(account.password, QStringLiteral("Mk-99"));
        // Nobody is signed in while provisioning, so the request must go out without an
        // Authorization header.
        QCOMPARE(world.backend.requests().at(0).header("Authorization"), std::nullopt);
        foundation::PersistedStateStore::instance().flush();
        // The password is handed on in the published state alone; after a flush no file in the
        // data folder may contain it.
        QCOMPARE(testing::filesContaining(world.dataDir(), QStringLiteral("Mk-99")), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestAuthenticationBloc)
#include "tst_authentication_bloc.moc"
