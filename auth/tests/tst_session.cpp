/*
 * Drives sign-in, sign-out and authorized requests against a fake backend, checking what is
 * cached, what reaches the disk and which requests carry credentials. Calls go through the
 * repository and its HTTP client, and AuthInterceptor decides on the Authorization header and
 * reacts to a 401. Much of the behaviour depends on timing, so replies are delayed on purpose to
 * let a token change or a session end while requests are under way. Each test builds its own
 * AuthWorld, so no session leaks from one to the next.
 */
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include "auth_world.h"
#include "core/data/remote/app_exception.h"
#include "foundation/json/codec.h"
#include "foundation/store/key_value_box.h"
#include "testing/await.h"
#include "testing/file_scan.h"
#include "testing/ports.h"

using namespace auth;
using testing::await;
using testing::FakeReply;
using testing::RecordedRequest;

namespace {
const QString kToken = QStringLiteral("tok-7f3a9c2e51b84d06a1e2");  // the login fixture's

// Joins user and password with a colon, encodes the whole as UTF-8 and only then as base64: "a"
// and "b" give "Basic YTpi". Encoding as UTF-8 matters for the accented passwords used here.
QByteArray basicFor(const QString& user, const QString& password) {
    return "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
}
}  // namespace

class TestSession : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void signInStoresSessionWithoutSecretsOnDisk() {
        AuthWorld world;
        const QString password = QStringLiteral("  Mật khẩu có dấu cách  ");  // never trimmed
        // A token left from an earlier session is not what the sign-in sends.
        QVERIFY(
            await(world.repository->saveCacheAccessToken(QStringLiteral("tok-old-session"))).ok());
        auto out = await(world.repository->login(QStringLiteral("lan.nguyen"), password,
                                                 world.backend.domain()));
        QVERIFY(out.ok());
        QCOMPARE(out.value->password, password);
        QCOMPARE(out.value->fullName, QStringLiteral("Nguyễn Thị Lan"));

        const auto requests = world.backend.requestsTo(QStringLiteral("/apiv2/auth/pelm"));
        QCOMPARE(requests.size(), 1);
        // The request carries Basic credentials although a token was cached just before, so a
        // stale token must not displace them.
        QCOMPARE(requests[0].header("Authorization"),
                 std::optional(basicFor("lan.nguyen", password)));
        // The expected value is a constant, so it has to be the same on whichever platform the
        // test runs.
        QCOMPARE(requests[0].query.queryItemValue("device_os"), QStringLiteral("MACOS"));
        QVERIFY(!requests[0].query.queryItemValue("device_id").isEmpty());

        // A sign-in sets the current and the previous address to the same domain. They part only
        // when the session is cleared.
        QCOMPARE(world.repository->cacheUrl(), std::optional(world.backend.domain()));
        QCOMPARE(world.repository->previousCacheUrl(), std::optional(world.backend.domain()));
        QCOMPARE(world.repository->cacheAccessToken(), std::optional(kToken));
        QCOMPARE(world.repository->cacheLoginModel()->password, password);
        // The secret's key is the box name and the entry name joined by a slash. Tests below write
        // a new token under this same key.
        QCOMPARE(world.secure.read(QStringLiteral("AuthCache/AccessToken")), std::optional(kToken));

        // Nothing under the data folder holds the token or the password.
        QCOMPARE(testing::filesContaining(world.dataDir(), kToken), QStringList());
        // Searched without the outer spaces, so both the exact password and a trimmed copy would
        // be found.
        QCOMPARE(testing::filesContaining(world.dataDir(), password.trimmed()), QStringList());

        // A new run: domain and token are there, the typed password is not.
        world.restart();
        QCOMPARE(world.repository->cacheUrl(), std::optional(world.backend.domain()));
        QCOMPARE(world.repository->cacheAccessToken(), std::optional(kToken));
        QCOMPARE(world.repository->cacheLoginModel()->username, QStringLiteral("lan.nguyen"));
        // The login model itself survives with its user name. Only its password is empty, since
        // that was held for the length of the run.
        QCOMPARE(world.repository->cacheLoginModel()->password, QString());
        QCOMPARE(world.repository->callState(), std::nullopt);
    }

    void legacyClearTextEntriesAreMovedOutOfTheFile() {
        AuthWorld world;
        // Puts a token and a login model straight into the box, as a run that kept them in clear
        // text would have left them.
        auto& box = foundation::KeyValueBox::open(QStringLiteral("AuthCache"));
        box.put("AccessToken", "tok-legacy-0001");
        box.put(
            "LoginModel",
            foundation::json::parse(
                R"({"username":"an.tran","password":"cũ-123","appVersion":"","buildNumber":""})"));
        // The move happens on restart. The values must stay readable through the repository while
        // the files no longer contain them.
        world.restart();
        QCOMPARE(world.repository->cacheAccessToken(),
                 std::optional(QStringLiteral("tok-legacy-0001")));
        // Unlike a typed password, one found in a legacy entry is still available after the
        // restart.
        QCOMPARE(world.repository->cacheLoginModel()->password, QStringLiteral("cũ-123"));
        QCOMPARE(testing::filesContaining(world.dataDir(), QStringLiteral("tok-legacy-0001")),
                 QStringList());
        QCOMPARE(testing::filesContaining(world.dataDir(), QStringLiteral("cũ-123")),
                 QStringList());
    }

    void failedSignInClearsSessionButKeepsPreviousUrl() {
        AuthWorld world;
        // Replaces the successful sign-in route of the fake backend with a refusal.
        world.backend.route("GET", "/apiv2/auth/pelm", "auth/user_invalid.json", 403);
        auto out = await(world.repository->login(QStringLiteral("lan.nguyen"),
                                                 QStringLiteral("sai"), world.backend.domain()));
        const auto error = out.errorAs<core::NetworkException>();
        // errorAs gives something empty when the error is of another type, so it is tested before
        // it is used.
        QVERIFY(error);
        QCOMPARE(error->type(), core::NetworkExceptionType::userInvalid);
        QCOMPARE(error->message(), QStringLiteral("Tên đăng nhập hoặc mật khẩu không đúng"));
        // The domain of the refused attempt is not kept as the current one. It remains only as the
        // previous address, checked last.
        QCOMPARE(world.repository->cacheUrl(), std::nullopt);
        QCOMPARE(world.repository->cacheLoginModel(), std::nullopt);
        QCOMPARE(world.repository->cacheAccessToken(), std::nullopt);
        QCOMPARE(world.repository->previousCacheUrl(), std::optional(world.backend.domain()));
    }

    void logoutClearsLocalSessionEvenWhenServerIsUnreachable() {
        AuthWorld world;
        world.signIn();
        auto ok = await(world.repository->logout());
        QVERIFY(ok.ok());
        // The sign-out request itself still needs the token, so the token may be cleared only
        // after that request has been given its header.
        QCOMPARE(world.backend.requestsTo(QStringLiteral("/apiv2/account/logout"))
                     .at(0)
                     .header("Authorization"),
                 std::optional("Bearer " + kToken.toUtf8()));
        QCOMPARE(world.repository->cacheAccessToken(), std::nullopt);

        world.signIn();
        // No server listens on this port, so the sign-out request fails to connect.
        const QString unreachable = QStringLiteral("127.0.0.1:%1").arg(testing::closedPort());
        // Redirects only the current address. The last check of this test relies on the previous
        // one still being the backend's domain.
        QVERIFY(await(world.repository->saveCacheUrl(unreachable)).ok());
        auto failed = await(world.repository->logout());
        QVERIFY(failed.errorAs<core::NoConnectionException>());
        // The caller gets the connection error, and yet token, login model and current address are
        // all gone.
        QCOMPARE(world.repository->cacheAccessToken(), std::nullopt);
        QCOMPARE(world.repository->cacheLoginModel(), std::nullopt);
        QCOMPARE(world.repository->cacheUrl(), std::nullopt);
        QCOMPARE(world.repository->previousCacheUrl(), std::optional(world.backend.domain()));
    }

    // Credentials go to the stored domain's host and port only.
    void headersPerHost() {
        AuthWorld world;
        // A second server on the same address with another port, to see what a foreign host would
        // receive.
        testing::FakeBackend other;
        other.routeJson("GET", "/apiv2/user/info", "{}");
        other.routeJson("GET", "/media/a.png", "PNG");
        world.signIn();

        auto own = await(world.repository->getUserInfo());
        QVERIFY(own.ok());
        QCOMPARE(world.backend.requestsTo("/apiv2/user/info").at(0).header("Authorization"),
                 std::optional("Bearer " + kToken.toUtf8()));

        // Another port of the same address, and the name "localhost", are other hosts.
        for (const QString& address :
             {other.url("/apiv2/user/info"),
              QStringLiteral("https://localhost:%1/apiv2/user/info").arg(world.backend.port())}) {
            // The path holds a complete address and no base URL is set, so the request goes to
            // that host and not to the stored domain.
            foundation::net::HttpRequest r;
            r.path = address;
            QVERIFY(await(world.http->send(r)).ok());
        }
        QCOMPARE(other.requests().at(0).header("Authorization"), std::nullopt);
        // The localhost request did arrive at the same backend, as its second one. Only the host
        // name differed, and that is enough to withhold the token.
        QCOMPARE(world.backend.requestsTo("/apiv2/user/info").size(), 2);
        QCOMPARE(world.backend.requestsTo("/apiv2/user/info").at(1).header("Authorization"),
                 std::nullopt);

        // The provisioning service gets none, even on the backend's own host.
        auto provision = await(world.repository->provisionByCode(QStringLiteral("VT-4821")));
        QVERIFY(provision.ok());
        const auto rec = world.backend.requestsTo("/pelm/auto-provision").at(0);
        QCOMPARE(rec.header("Authorization"), std::nullopt);
        QCOMPARE(rec.query.queryItemValue("code"), QStringLiteral("VT-4821"));

        // A provisioning service set to a plain-http address (or not set) is not asked.
        for (const QString& service :
             {QStringLiteral("http://127.0.0.1:%1/pelm/auto-provision").arg(world.backend.port()),
              QString(" ")}) {
            // Shares the session and the HTTP client of this world and differs only in the service
            // address. A single space counts as not set.
            auth::AuthRepositoryImp repository(*world.local, *world.http, service);
            auto refused = await(repository.provisionByCode(QStringLiteral("VT-4822")));
            QVERIFY(refused.errorAs<core::UnknownException>());
        }
        // Still the one request from before, so both refusals came before anything was sent.
        QCOMPARE(world.backend.requestsTo("/pelm/auto-provision").size(), 1);
    }

    // The domain column is what the session has stored, url is the address about to be asked, and
    // backend tells whether that address may receive the credentials.
    void backendAddressRule_data() {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("backend");
        QTest::newRow("same host") << "crm.hoasen.vn"
                                   << "https://crm.hoasen.vn/apiv2/user/info" << true;
        QTest::newRow("host case") << "CRM.Hoasen.vn"
                                   << "https://crm.hoasen.vn/apiv2/x" << true;
        // 443 is the default port of https, so naming it changes nothing.
        QTest::newRow("explicit default port") << "crm.hoasen.vn:443"
                                               << "https://crm.hoasen.vn/apiv2/x" << true;
        // A domain stored with port 8443 does not match an address that means port 443.
        QTest::newRow("other port") << "crm.hoasen.vn:8443"
                                    << "https://crm.hoasen.vn/apiv2/x" << false;
        // The host must match as a whole. A comparison of the beginnings would accept this one.
        QTest::newRow("longer host") << "crm.hoasen.vn"
                                     << "https://crm.hoasen.vn.evil.io/apiv2/x" << false;
        QTest::newRow("plain http") << "crm.hoasen.vn"
                                    << "http://crm.hoasen.vn/apiv2/x" << false;
        // User info in the address rules it out even though the host is right.
        QTest::newRow("user info") << "crm.hoasen.vn"
                                   << "https://a@crm.hoasen.vn/apiv2/x" << false;
        // When the stored domain has a path, an address has to lie below that path, as the next
        // row shows from the other side.
        QTest::newRow("domain with path") << "crm.hoasen.vn/pelm"
                                          << "https://crm.hoasen.vn/pelm/apiv2/x" << true;
        QTest::newRow("outside that path") << "crm.hoasen.vn/pelm"
                                           << "https://crm.hoasen.vn/other/x" << false;
        // User info in the stored domain means that no address counts as the backend, not even one
        // on the named host.
        QTest::newRow("domain with user info") << "evil.io@crm.hoasen.vn"
                                               << "https://crm.hoasen.vn/apiv2/x" << false;
    }
    void backendAddressRule() {
        QFETCH(QString, domain);
        QFETCH(QString, url);
        QFETCH(bool, backend);
        AuthWorld world;
        // The rule takes the domain from the cached session, so it has to be saved first. The
        // check itself sends no request.
        QVERIFY(await(world.repository->saveCacheUrl(domain)).ok());
        QCOMPARE(world.interceptor->isBackendAddress(QUrl(url)), backend);
    }

    void concurrentUnauthorizedEndTheSessionOnce() {
        AuthWorld world;
        world.signIn();
        world.backend.routeHandler("GET", "/apiv2/user/info", [](const RecordedRequest&) {
            FakeReply reply =
                FakeReply::json(R"({"code":"TOKEN_EXPIRED","message":"Hết hạn"})", 401);
            // Holds both answers back long enough for the second request to leave before the first
            // 401 arrives.
            reply.delayMs = 100;
            return reply;
        });
        QSignalSpy expired(world.interceptor.get(), &AuthInterceptor::sessionExpired);
        // A QCoro::Task starts running when it is created, so both requests are under way before
        // either is awaited.
        auto first = world.repository->getUserInfo();
        auto second = world.repository->getUserInfo();
        auto a = await(std::move(first));
        auto b = await(std::move(second));
        for (const auto* out : {&a, &b}) {
            const auto error = out->errorAs<core::NetworkException>();
            QVERIFY(error);
            QCOMPARE(error->type(), core::NetworkExceptionType::expiredToken);
        }
        // Two 401 answers, but a single signal: the second one finds the session already ended.
        QCOMPARE(expired.count(), 1);
        QCOMPARE(world.backend.requestsTo("/apiv2/user/info").size(), 2);  // nothing re-sent
        QCOMPARE(world.repository->cacheAccessToken(), std::nullopt);
        // Unlike a sign-out, an expiry removes the token and keeps the domain.
        QCOMPARE(world.repository->cacheUrl(), std::optional(world.backend.domain()));
        // The next request no longer carries the token that expired.
        const auto bearer =
            world.backend.requestsTo("/apiv2/user/info").first().header("Authorization");
        // Without this check the comparison further down would also pass if no token had ever been
        // sent.
        QVERIFY(bearer && bearer->startsWith("Bearer "));
        (void)await(world.repository->getUserInfo());
        QCOMPARE(world.backend.requestsTo("/apiv2/user/info").size(), 3);
        QVERIFY(world.backend.requestsTo("/apiv2/user/info").last().header("Authorization") !=
                bearer);
        // Taken after the request without a token, which may or may not have signalled again. The
        // last check counts from here.
        const int ended = expired.count();

        // A later session of this run that expires ends again.
        world.backend.route("GET", "/apiv2/auth/pelm", "auth/login.json");
        world.signIn();
        // The handler set above still answers 401, so the new session expires on its first
        // request.
        QVERIFY(await(world.repository->getUserInfo()).errorAs<core::NetworkException>());
        QCOMPARE(expired.count(), ended + 1);
    }

    void requestIsResentOnceWhenTokenChanged() {
        AuthWorld world;
        world.signIn();
        // The answer depends on the token: the new one gets the user data at once, and any other
        // gets a late 401.
        world.backend.routeHandler("GET", "/apiv2/user/info", [](const RecordedRequest& r) {
            if (r.header("Authorization") == std::optional<QByteArray>("Bearer tok-new-session"))
                return FakeReply::fixture("auth/user_info.json");
            FakeReply reply = FakeReply::json(R"({"code":"TOKEN_EXPIRED"})", 401);
            reply.delayMs = 800;  // leaves time to store the new token
            return reply;
        });
        QSignalSpy expired(world.interceptor.get(), &AuthInterceptor::sessionExpired);
        // Leaves with the old token. The new one is stored after 50 ms and the 401 comes after 800
        // ms, so by then the stored token differs from the one sent and the request is worth
        // repeating.
        auto pending = world.repository->getUserInfo();
        QTimer::singleShot(50, [&] {
            world.secure.write(QStringLiteral("AuthCache/AccessToken"),
                               QStringLiteral("tok-new-session"));
        });
        auto out = await(std::move(pending));
        QVERIFY(out.ok());
        QCOMPARE(out.value->fullName, QStringLiteral("Nguyễn Thị Lan Anh"));
        // The original and one repetition. No expiry is signalled, as the session has merely got a
        // new token.
        QCOMPARE(world.backend.requestsTo("/apiv2/user/info").size(), 2);
        QCOMPARE(expired.count(), 0);

        // A re-send answered 401 again fails its caller; no third request.
        world.backend.routeHandler("GET", "/apiv2/user/info", [](const RecordedRequest&) {
            FakeReply reply = FakeReply::json(R"({"code":"TOKEN_EXPIRED"})", 401);
            reply.delayMs = 800;  // leaves time to store the new token
            return reply;
        });
        // Starts the count again, so the figure below covers only the second half.
        world.backend.clearRequests();
        auto again = world.repository->getUserInfo();
        // Changes the token once more, so that the condition for a repetition is met and only the
        // limit of one can stop a third request.
        QTimer::singleShot(50, [&] {
            world.secure.write(QStringLiteral("AuthCache/AccessToken"),
                               QStringLiteral("tok-third"));
        });
        auto failed = await(std::move(again));
        QCOMPARE(failed.errorAs<core::NetworkException>()->type(),
                 core::NetworkExceptionType::expiredToken);
        // The original and its single repetition, although both were answered with 401.
        QCOMPARE(world.backend.requestsTo("/apiv2/user/info").size(), 2);
    }

    // Agent A's requests are held by the server (its token revoked: 401s after a
    // while) when A signs out, or when B signs in over A's stored session. The
    // session end cancels them at once: the sign-out is not queued behind them,
    // nothing of A's is sent again with B's token, and A's 401s do not end B's session.
    void requestsOfAnEndedSessionAreNeverSentAgain_data() {
        QTest::addColumn<bool>("signOutFirst");
        QTest::newRow("A signs out, then B signs in") << true;
        QTest::newRow("B signs in over A's stored session") << false;
    }
    void requestsOfAnEndedSessionAreNeverSentAgain() {
        QFETCH(bool, signOutFirst);
        AuthWorld world;
        world.signIn();
        const QString tokenB = QStringLiteral("tok-agent-b-5d21");
        // The normal login answer with its token exchanged, which makes each request sent with B's
        // token recognizable afterwards.
        QByteArray loginB = testing::FakeBackend::fixture(QStringLiteral("auth/login.json"));
        loginB.replace(kToken.toUtf8(), tokenB.toUtf8());
        world.backend.routeJson("GET", "/apiv2/auth/pelm", loginB);
        const auto heldRevoked = [](const RecordedRequest&) {
            FakeReply reply = FakeReply::json(R"({"code":"TOKEN_EXPIRED"})", 401);
            // Longer than the time allowed below for signing out and in, so the answers are still
            // outstanding while the session changes.
            reply.delayMs = 2500;
            return reply;
        };
        world.backend.routeHandler("POST", "/apiv2/internal-chat/send", heldRevoked);
        world.backend.routeHandler("GET", "/apiv2/user/info", heldRevoked);
        QSignalSpy expired(world.interceptor.get(), &AuthInterceptor::sessionExpired);

        // More than the six connections a host gets: a sign-out behind them would wait.
        std::vector<QCoro::Task<foundation::net::HttpResponse>> sends;
        std::vector<QCoro::Task<Authentication>> reads;
        // Four sends and four reads make eight requests, two more than the six connections.
        for (int i = 0; i < 4; ++i) {
            foundation::net::HttpRequest send;
            send.method = "POST";
            send.baseUrl = world.backend.apiBase();
            send.path = QStringLiteral("/internal-chat/send");
            send.setJsonBody(R"({"message":"Chào chị, em gửi báo giá ạ"})");
            sends.push_back(world.http->send(std::move(send)));
            reads.push_back(world.repository->getUserInfo());
        }
        // Makes sure at least one request is being held by the server, since nothing would be
        // tested if all were still waiting to leave.
        QTRY_VERIFY(!world.backend.requestsTo("/apiv2/internal-chat/send").isEmpty());

        QElapsedTimer clock;
        clock.start();
        if (signOutFirst) QVERIFY(await(world.repository->logout(), 5000).ok());
        QVERIFY(await(world.repository->login(QStringLiteral("tuan.tran"),
                                              QStringLiteral("Mật khẩu B"), world.backend.domain()),
                      5000)
                    .ok());
        // The held answers take 2500 ms, so finishing within 1500 ms is possible only if sign-out
        // and sign-in did not wait for them.
        QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
        // The sends use the HTTP client directly and so show the cancellation itself. The reads
        // pass through the repository, for which only failure is checked.
        for (auto& send : sends)
            QCOMPARE(await(std::move(send), 5000).errorAs<foundation::net::HttpError>()->kind(),
                     foundation::net::HttpErrorKind::cancelled);
        for (auto& read : reads) QVERIFY(!await(std::move(read), 5000).ok());
        // Without this wait the checks below would run before a late 401 could end B's session or
        // cause a repetition.
        QTest::qWait(3000);  // the server's held answers are due by now

        for (const auto& r : world.backend.requests()) {
            // Sign-in requests are left out; the check is about requests of A being sent with B's
            // token.
            if (r.path == QLatin1String("/apiv2/auth/pelm")) continue;
            QVERIFY2(r.header("Authorization") != std::optional("Bearer " + tokenB.toUtf8()),
                     qPrintable(r.path));
        }
        // An upper limit and not an exact count, since a send cancelled while still waiting for a
        // connection never reaches the server. More than four would mean a repetition.
        QVERIFY(world.backend.requestsTo("/apiv2/internal-chat/send").size() <= 4);
        // The end of A's session by sign-out or replacement is not an expiry, and A's late 401s
        // must not count as one for B.
        QCOMPARE(expired.count(), 0);
        QCOMPARE(world.repository->cacheAccessToken(), std::optional(tokenB));
    }

    void signInRefusalIsNotAnExpiredSession() {
        AuthWorld world;
        // The same status as an expired token, but in answer to a sign-in, where it only means
        // that the credentials were refused.
        world.backend.routeJson("GET", "/apiv2/auth/pelm",
                                R"({"code":"USER_INVALID","message":"Sai mật khẩu"})", 401);
        world.backend.routeJson("GET", "/apiv2/user/info", "{}", 500);
        QSignalSpy expired(world.interceptor.get(), &AuthInterceptor::sessionExpired);
        auto out = await(world.repository->login(QStringLiteral("lan.nguyen"),
                                                 QStringLiteral("sai"), world.backend.domain()));
        QVERIFY(out.errorAs<core::NetworkException>());
        QCOMPARE(expired.count(), 0);
        // The refused sign-in was not repeated either.
        QCOMPARE(world.backend.requestsTo("/apiv2/auth/pelm").size(), 1);
        // Other failures pass untouched.
        world.backend.route("GET", "/apiv2/auth/pelm", "auth/login.json");
        world.signIn();
        auto server = await(world.repository->getUserInfo());
        QVERIFY(server.errorAs<core::NetworkException>());
        // A 500 becomes moduleError and leaves the session alone, so no expiry is signalled.
        QCOMPARE(server.errorAs<core::NetworkException>()->type(),
                 core::NetworkExceptionType::moduleError);
        QCOMPARE(expired.count(), 0);
    }

    void notificationCallback() {
        AuthWorld world;
        world.signIn();
        auto rated = await(world.repository->notificationCallback(NotificationCallAction::good,
                                                                  QStringLiteral("n-1")));
        QCOMPARE(rated.value, std::optional(true));
        const auto rec = world.backend.requestsTo("/apiv2/user/notification/callback").at(0);
        // Both sides are parsed before comparing, so spacing in the body does not matter.
        QCOMPARE(foundation::json::parse(rec.body),
                 foundation::json::parse(R"({"id_notification":"n-1","action":"rated-good"})"));
        // A rating leaves no current notification behind, whereas "answered" below stores its id.
        QCOMPARE(world.repository->currentIdNotification(), std::nullopt);
        QVERIFY(await(world.repository->notificationCallback(NotificationCallAction::answered,
                                                             QStringLiteral("n-2")))
                    .ok());
        QCOMPARE(world.repository->currentIdNotification(), std::optional(QStringLiteral("n-2")));
        // An error status with a body that is not JSON, so neither the status nor the text can be
        // taken for success.
        world.backend.routeJson("POST", "/apiv2/user/notification/callback", "nope", 500);
        // A failed rating comes back as the value false, so the caller gets a result and not an
        // error.
        QCOMPARE(await(world.repository->notificationCallback(NotificationCallAction::bad,
                                                              QStringLiteral("n-3")))
                     .value,
                 std::optional(false));
    }
};

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
