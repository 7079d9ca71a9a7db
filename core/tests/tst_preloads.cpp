/*
 * Drives PreloadsBloc through its real repository against a fake HTTP backend and checks four
 * things: the states it emits, the requests it sends, the entry it persists and the password it
 * puts in the secure store. An event added to the bloc makes the repository send requests to the
 * backend, and the StateLog records the states that follow, so the tests can check their order by
 * index. A changed route must be set before the event whose request it should answer. Restore
 * tests write or leave an entry, restart the world and then build a new bloc, because restoring
 * happens in the bloc's constructor.
 */
#include <QtTest>
#include <boost/json/parse.hpp>

#include "core/data/remote/clients/rest_call.h"
#include "core/data/repositories/preloads_repository_impl.h"
#include "core/presentation/blocs/preloads_bloc.h"
#include "core/services/secrets.h"
#include "core_world.h"
#include "foundation/json/codec.h"
#include "foundation/store/persisted_state_store.h"

using namespace core;

namespace {

// Without a token the pushToken callback stays unset, and the preload then skips the registration
// request. With one, a preload sends four requests instead of three, which is what the request
// counts below rest on.
PushRegistration pushFor(bool withToken) {
    PushRegistration push;
    if (withToken)
        push.pushToken = [] { return std::optional<QString>(QStringLiteral("fcm-token-1021")); };
    push.appBundleId = QStringLiteral("vn.pelm.desktop");
    push.device = DeviceInfo{QStringLiteral("device-42"), QStringLiteral("MacBook Pro"),
                             QStringLiteral("macOS 14.4")};
    return push;
}

// Gives the requests as "METHOD /path" in the order the backend recorded them, so one comparison
// covers which calls were made and their sequence.
QStringList pathsOf(const testing::FakeBackend& backend) {
    QStringList paths;
    for (const auto& r : backend.requests())
        paths << QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path;
    return paths;
}

// A preloads holder on the world's backend, with its repository.
struct Preloads {
    explicit Preloads(CoreWorld& world, bool withToken = false)
        : repository(world.api(), pushFor(withToken)), bloc(repository), log(bloc) {}
    // Runs one preload to its last state.
    void preload() {
        // The count is taken before the event is added, so a final state left by an earlier
        // preload can't end the wait of a later one. It also keeps back() from being called on a
        // log that is still empty.
        const auto before = log.count();
        bloc.add(GetInformationEvent{});
        // Both outcomes end the wait, so callers check for themselves which one they got. A
        // timeout records a failure and returns from this method only, not from the test that
        // called it.
        QTRY_VERIFY_WITH_TIMEOUT(
            log.count() > before && (std::holds_alternative<InformationLoaded>(log.states.back()) ||
                                     std::holds_alternative<InformationError>(log.states.back())),
            5000);
    }
    // The declaration order matters: members are built top to bottom, the bloc takes the
    // repository and the log takes the bloc. Destruction runs the other way, so the log goes first
    // and the repository last.
    PreloadsRepositoryImpl repository;
    PreloadsBloc bloc;
    StateLog<PreloadsBloc> log;
};

}  // namespace

// Qt Test runs the private slots as tests, and a slot named like a test plus "_data" supplies its
// rows. The tests build their own CoreWorld, so routes and recorded requests are set up afresh for
// each run.
class TstPreloads : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void preloadRunsInItsOrder();
    void pushTokenIsRegisteredWhenOneIsStored();
    void partialFailures_data();
    void partialFailures();
    void storedAccountIsCompleteWhenTheAccountArrives();
    void persistedStateHoldsNoPassword();
    void storedEntries_data();
    void storedEntries();
    void passwordOfAnOlderEntryMovesToTheSecureStore();
    void everyRequestGoesToTheStoredDomain();
    void doNotDisturbRevertsOnFailure();
    void forwardingKeepsTheHeldDoNotDisturb();
    void switchesNeedACallSetting();
    void equalPresetsMakeNoNewState();
    void signOutForgetsTheAccount();
    void anAnswerWithoutAccountIsNoAccount();
    void answersOfBeforeSignOutAreDropped();
    void aListAnswerFarLargerThanAnyListKeepsItsFirstRecords();
};

void TstPreloads::preloadRunsInItsOrder() {
    CoreWorld world;
    Preloads p(world);
    p.preload();
    // The whole sequence is loading without an account, account loaded, loading with the account,
    // then everything loaded. The account is reported on its own, ahead of the presets and the
    // setting.
    QCOMPARE(p.log.count(), std::size_t(4));
    QVERIFY(p.log.is<InformationLoading>(0));
    QVERIFY(!p.log.at<InformationLoading>(0).sip);
    QVERIFY(p.log.is<SipAccountLoaded>(1));
    QCOMPARE(p.log.at<SipAccountLoaded>(1).sip->alias, QStringLiteral("Nguyễn Thị Hà"));
    QCOMPARE(p.log.at<SipAccountLoaded>(1).sip->password, QStringLiteral("Vt8#qLm2xZ"));
    QVERIFY(p.log.is<InformationLoading>(2));
    // The second loading state still carries the account, so a listener reading the state during
    // the remaining requests doesn't see it vanish.
    QVERIFY(p.log.at<InformationLoading>(2).sip);
    const auto& loaded = p.log.at<InformationLoaded>(3);
    QCOMPARE(loaded.presets.size(), std::size_t(4));
    QCOMPARE(loaded.presets[2].name, QStringLiteral("Phiếu tôi tạo"));
    QCOMPARE(loaded.callSetting->forwardNoAnswer, QStringLiteral("0912345678"));
    QVERIFY(!loaded.callSetting->dnd.isActive());
    // No push token on the desktop: no registration is sent.
    QCOMPARE(pathsOf(world.backend()),
             (QStringList{"GET /apiv2/user/sip-account/index", "GET /apiv2/feedback/get-presets",
                          "GET /apiv2/user/sip-account/setting"}));
}

void TstPreloads::pushTokenIsRegisteredWhenOneIsStored() {
    CoreWorld world;
    Preloads p(world, true);
    p.preload();
    // The final state is at index 3, just as without a token: registering adds a request but no
    // state of its own.
    QVERIFY(p.log.is<InformationLoaded>(3));
    // Registration comes second, after the account and before the presets.
    QCOMPARE(pathsOf(world.backend()).at(1), QStringLiteral("POST /apiv2/account/register-token"));
    const auto body =
        world.backend().requestsTo(QStringLiteral("/apiv2/account/register-token")).at(0).body;
    // The bytes are compared whole, so key order counts too. The one token fills both "token" and
    // "voip", and the app version and build number, which pushFor doesn't supply, are sent as null
    // rather than left out.
    QCOMPARE(
        body,
        QByteArray(
            R"({"token":"fcm-token-1021","voip":"fcm-token-1021","app_bundle_id":"vn.pelm.desktop",)"
            R"("device_os":"ANDROID","is_sandbox":true,"device_name":"MacBook Pro","app_version":null,)"
            R"("os_version":"macOS 14.4","app_build_number":null,"device_id":"device-42"})"));
}

// Each row replaces the answer of one route and gives the state the preload should end in. These
// runs have a push token, so a full preload makes 4 requests: account, registration, presets,
// setting. A lower number shows where the preload stopped.
void TstPreloads::partialFailures_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("completes");
    QTest::addColumn<bool>("hasAccount");
    QTest::addColumn<int>("presets");
    QTest::addColumn<bool>("hasSetting");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("requests");

    // A failed registration is tolerated: the presets and the setting are still requested and the
    // preload completes.
    QTest::newRow("registration fails") << QByteArray("POST") << "/apiv2/account/register-token"
                                        << 500 << QByteArray(R"({"message":"Lỗi máy chủ"})") << true
                                        << true << 4 << true << QString() << 4;
    // The preload stops at the third request, so the setting is never asked for. The account,
    // reported before the failure, stays in the error state.
    QTest::newRow("presets fail after the account")
        << QByteArray("GET") << "/apiv2/feedback/get-presets" << 500
        << QByteArray(R"({"code":"ERR","message":"Lỗi"})") << false << true << 0 << false
        << "NetworkException(NetworkExceptionType.moduleError, Lỗi)" << 3;
    QTest::newRow("account body empty")
        << QByteArray("GET") << "/apiv2/user/sip-account/index" << 200 << QByteArray() << true
        << false << 4 << true << QString() << 4;
    // A null account is a valid answer meaning that there is none. The preload goes on and still
    // makes all 4 requests.
    QTest::newRow("account is null")
        << QByteArray("GET") << "/apiv2/user/sip-account/index" << 200 << QByteArray("null") << true
        << false << 4 << true << QString() << 4;
    // Missing data in a successful answer counts as an empty list, not as an error.
    QTest::newRow("presets without data")
        << QByteArray("GET") << "/apiv2/feedback/get-presets" << 200
        << QByteArray(R"({"success":true})") << true << true << 0 << true << QString() << 4;
    QTest::newRow("setting without data") << QByteArray("GET") << "/apiv2/user/sip-account/setting"
                                          << 200 << QByteArray(R"({"success":true,"data":null})")
                                          << true << true << 4 << false << QString() << 4;
    // The account request comes first, so its failure ends the preload after 1 request with
    // nothing loaded.
    QTest::newRow("session expired")
        << QByteArray("GET") << "/apiv2/user/sip-account/index" << 401
        << QByteArray(R"({"message":"Token hết hạn"})") << false << false << 0 << false
        << "NetworkException(NetworkExceptionType.expiredToken, Token hết hạn)" << 1;
    QTest::newRow("account answer holds no account")
        << QByteArray("GET") << "/apiv2/user/sip-account/index" << 200
        << QByteArray(R"({"success":true})") << true << false << 4 << true << QString() << 4;
    // The presets were answered before this last request failed, yet the error state holds 0 of
    // them. They enter the state only once the setting has arrived as well, unlike the account.
    QTest::newRow("setting not JSON")
        << QByteArray("GET") << "/apiv2/user/sip-account/setting" << 200 << QByteArray("<html>")
        << false << true << 0 << false << "UnknownException" << 4;
}

void TstPreloads::partialFailures() {
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, completes);
    QFETCH(bool, hasAccount);
    QFETCH(int, presets);
    QFETCH(bool, hasSetting);
    QFETCH(QString, failure);
    QFETCH(int, requests);

    CoreWorld world;
    // Replaces the default route for this method and path; the other routes keep their normal
    // answers.
    world.backend().routeJson(method, path, body, status);
    Preloads p(world, true);
    p.preload();
    const PreloadsData& last = preloadsData(p.log.states.back());
    if (completes) {
        QVERIFY(p.log.is<InformationLoaded>(p.log.count() - 1));
    } else {
        QVERIFY(p.log.is<InformationError>(p.log.count() - 1));
        // The error text is compared only in rows that fail, so the rows that complete leave that
        // column blank.
        QCOMPARE(p.log.at<InformationError>(p.log.count() - 1).error.text(), failure);
    }
    QCOMPARE(bool(last.sip), hasAccount);
    QCOMPARE(int(last.presets.size()), presets);
    QCOMPARE(bool(last.callSetting), hasSetting);
    QCOMPARE(world.backend().requestCount(), requests);
}

void TstPreloads::storedAccountIsCompleteWhenTheAccountArrives() {
    CoreWorld world;
    Preloads p(world);
    // The SIP engine starts from the stored account as soon as the account is reported.
    std::optional<SipAccount> seen;
    QByteArray entryThen;
    QObject engine;
    // The listener runs as the state is emitted and reads the storage at that moment. This pins
    // the order inside the bloc: the entry and the password must both be stored before
    // SipAccountLoaded goes out, or the account read here would be incomplete.
    p.bloc.listen(&engine, [&](const PreloadsState& s) {
        if (std::holds_alternative<SipAccountLoaded>(s) && !seen) {
            seen = PreloadsBloc::storedSipAccount();
            entryThen = CoreWorld::storedEntry("PreloadsBloc");
        }
    });
    p.preload();
    QVERIFY(seen);
    QCOMPARE(seen->username, QStringLiteral("1021"));
    QCOMPARE(seen->password, QStringLiteral("Vt8#qLm2xZ"));
    // Without this check the two below would also pass if nothing had been stored at all.
    QVERIFY(!entryThen.isEmpty());
    QVERIFY(!entryThen.contains("password"));
    QVERIFY(!entryThen.contains("Vt8#qLm2xZ"));
}

void TstPreloads::persistedStateHoldsNoPassword() {
    CoreWorld world;
    {
        // The inner scope destroys the first holder before the restart, so the bloc built later
        // can get its data only from storage.
        Preloads p(world);
        p.preload();
    }
    const QByteArray entry = CoreWorld::storedEntry("PreloadsBloc");
    // The account is persisted without its password, which goes to the secure store under
    // sipPasswordKey(). Reading the account back means joining the two.
    QVERIFY(entry.startsWith(R"({"sip":{"sip_server":"sip.pelm.vn")"));
    QVERIFY(!entry.contains("password"));
    QVERIFY(!entry.contains("Vt8#qLm2xZ"));
    QVERIFY(entry.contains(R"("presets":[{"id":3,"name":"Phiếu chưa hoàn thành","count":12})"));
    QVERIFY(entry.contains(R"("callSetting":{"stun_address":"stun.pelm.vn:3478")"));
    QCOMPARE(world.secure().read(sipPasswordKey()),
             std::optional<QString>(QStringLiteral("Vt8#qLm2xZ")));
    // Nothing on disk holds the password either.
    world.restart();
    // Reads the raw bytes of the files in the store's folder, so the password would be found
    // whichever file or key it had been written to.
    QDir states(foundation::PersistedStateStore::instance().folder());
    for (const auto& name : states.entryList(QDir::Files)) {
        QFile f(states.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains("Vt8#qLm2xZ"));
    }

    PreloadsRepositoryImpl repository(world.api(), pushFor(false));
    PreloadsBloc restored(repository);
    // The bloc is in the loaded state right after construction, with no event added: the account,
    // its password and the presets come from storage.
    QVERIFY(restored.is<InformationLoaded>());
    QCOMPARE(restored.data().sip->password, QStringLiteral("Vt8#qLm2xZ"));
    QCOMPARE(restored.data().presets.size(), std::size_t(4));
    QCOMPARE(PreloadsBloc::storedSipAccount()->password, QStringLiteral("Vt8#qLm2xZ"));
}

// Rows of persisted entries and what a new bloc makes of them. Missing or empty parts are
// accepted, while a part of the wrong type makes the whole entry unusable.
void TstPreloads::storedEntries_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("restores");
    QTest::addColumn<bool>("hasAccount");
    QTest::addColumn<bool>("hasSetting");
    // An empty object stands for "no record", so the state is restored but holds neither an
    // account nor a setting.
    QTest::newRow("empty records")
        << QByteArray(R"({"sip":{},"presets":[],"callSetting":{}})") << true << false << false;
    // A missing presets key doesn't prevent the restore. The account has a username but no
    // password here; the password is filled in from the secure store.
    QTest::newRow("no presets key")
        << QByteArray(R"({"sip":{"username":"1021","protocol":"wss"},"callSetting":{}})") << true
        << true << false;
    // One bad element, the 7, rejects the entire entry, including the valid preset before it.
    QTest::newRow("a preset that is not an object")
        << QByteArray(R"({"sip":{},"presets":[{"id":1,"name":"A","count":2},7],"callSetting":{}})")
        << false << false << false;
    QTest::newRow("sip not an object")
        << QByteArray(R"({"sip":"1021","presets":[],"callSetting":{}})") << false << false << false;
    QTest::newRow("not an object") << QByteArray("[]") << false << false << false;
}

void TstPreloads::storedEntries() {
    QFETCH(QByteArray, entry);
    QFETCH(bool, restores);
    QFETCH(bool, hasAccount);
    QFETCH(bool, hasSetting);
    CoreWorld world;
    // The password is placed in the secure store beforehand, so the row that restores an account
    // can show that the two are joined.
    world.secure().write(sipPasswordKey(), QStringLiteral("kept-secret"));
    foundation::PersistedStateStore::instance().write("PreloadsBloc",
                                                      boost::json::parse(entry.toStdString()));
    world.restart();
    PreloadsRepositoryImpl repository(world.api(), pushFor(false));
    PreloadsBloc bloc(repository);
    QCOMPARE(bloc.is<InformationLoaded>(), restores);
    // A rejected entry leaves the bloc in its initial state, as if nothing had been stored,
    // instead of in an error state.
    QCOMPARE(bloc.is<PreloadsInitial>(), !restores);
    QCOMPARE(bool(bloc.data().sip), hasAccount);
    QCOMPARE(bool(bloc.data().callSetting), hasSetting);
    if (hasAccount) QCOMPARE(bloc.data().sip->password, QStringLiteral("kept-secret"));
}

// An entry that still carries the password inside "sip" is converted while the bloc is being
// constructed: the password goes to the secure store and the entry is rewritten without it. No
// event is added here, so building the bloc must be enough.
void TstPreloads::passwordOfAnOlderEntryMovesToTheSecureStore() {
    CoreWorld world;
    foundation::PersistedStateStore::instance().write(
        "PreloadsBloc",
        boost::json::parse(R"({"sip":{"username":"1021","password":"Cu#2023","protocol":"tls"},)"
                           R"("presets":[],"callSetting":{}})"));
    world.restart();
    PreloadsRepositoryImpl repository(world.api(), pushFor(false));
    PreloadsBloc bloc(repository);
    QCOMPARE(bloc.data().sip->password, QStringLiteral("Cu#2023"));
    QCOMPARE(world.secure().read(sipPasswordKey()),
             std::optional<QString>(QStringLiteral("Cu#2023")));
    QVERIFY(!CoreWorld::storedEntry("PreloadsBloc").contains("password"));
    QCOMPARE(PreloadsBloc::storedSipAccount()->password, QStringLiteral("Cu#2023"));
}

void TstPreloads::everyRequestGoesToTheStoredDomain() {
    CoreWorld world;
    testing::FakeBackend second;
    second.addDefaultRoutes();
    // Only the account differs from the default routes. The username, 1021 or 2040, thus tells
    // which server answered.
    second.routeJson(
        "GET", "/apiv2/user/sip-account/index",
        R"({"sip_server":"sip2.pelm.vn","username":"2040","password":"Khac#99","protocol":"wss"})");
    Preloads p(world);
    p.preload();
    QCOMPARE(p.bloc.data().sip->username, QStringLiteral("1021"));

    // Another sign-in, another server: the same repository follows the stored domain.
    world.storeDomain(second.domain());
    p.preload();
    QCOMPARE(p.bloc.data().sip->username, QStringLiteral("2040"));
    // Without a push token one preload makes 3 requests. The first server stays at 3 after the
    // second preload, so none of the new requests went to the old domain.
    QCOMPARE(world.backend().requestCount(), 3);
    QCOMPARE(second.requestCount(), 3);

    // No stored domain (after sign-out): nothing is sent anywhere.
    world.storeDomain(std::nullopt);
    p.preload();
    // With no domain the preload ends in an error state, and the unchanged counts below show that
    // neither server was contacted.
    QVERIFY(p.log.is<InformationError>(p.log.count() - 1));
    QCOMPARE(p.log.at<InformationError>(p.log.count() - 1).error.text(),
             QStringLiteral("UnknownException"));
    QCOMPARE(world.backend().requestCount(), 3);
    QCOMPARE(second.requestCount(), 3);
}

// The switch is shown at once: DnDLoading already carries the wanted value, and the server's
// answer then replaces it. On failure the setting held before the request comes back.
void TstPreloads::doNotDisturbRevertsOnFailure() {
    CoreWorld world;
    Preloads p(world);
    p.preload();
    const Setting before = *p.bloc.data().callSetting;

    p.bloc.add(SetDnDEvent{true});
    QVERIFY(p.log.waitNext<DnDLoaded>());
    // found() is the index of the state that waitNext matched, so the entry before it is the
    // loading state of the same event.
    const DnDLoading asked = p.log.at<DnDLoading>(p.log.found() - 1);
    QVERIFY(asked.callSetting);
    QCOMPARE(asked.callSetting->dnd.type, QStringLiteral("active"));
    QCOMPARE(asked.callSetting->dnd.extension, QString());
    QCOMPARE(p.bloc.data().callSetting->dnd.reasonType,
             QStringLiteral("manual"));  // the server's answer
    QCOMPARE(
        world.backend().requestsTo(QStringLiteral("/apiv2/user/sip-account/dnd-status")).at(0).body,
        QByteArray(R"({"enable":1})"));

    world.backend().routeJson("POST", "/apiv2/user/sip-account/dnd-status",
                              R"({"message":"Không được phép"})", 403);
    // Taken after the first switch succeeded, so it holds the server's answer and not the setting
    // from the preload.
    const Setting held = *p.bloc.data().callSetting;
    p.bloc.add(SetDnDEvent{false});
    QVERIFY(p.log.waitNext<DnDError>());
    // The index just past the error, where the next attempt's states will begin. The preload logs
    // indices 0 to 3, the first switch 4 and 5, this one 6 and 7. So found() is 7, m is 8 and m -
    // 2 is the loading state at 6.
    const auto m = p.log.found() + 1;
    const DnDLoading reverted = p.log.at<DnDLoading>(m - 2);
    QVERIFY(reverted.callSetting);
    QCOMPARE(reverted.callSetting->dnd.type, QStringLiteral("deactive"));
    QVERIFY(*p.bloc.data().callSetting == held);
    // Makes sure the two settings really differ, so the check above proves a return to the last
    // confirmed setting and not to the one first loaded.
    QVERIFY(!(held == before));
    QCOMPARE(std::get<DnDError>(p.bloc.state()).error.text(),
             QStringLiteral("NetworkException(NetworkExceptionType.moduleError, Không được phép)"));

    // An answer without data is a failure too.
    world.backend().routeJson("POST", "/apiv2/user/sip-account/dnd-status", R"({"success":true})");
    p.bloc.add(SetDnDEvent{true});
    // Waits for two more states by count; with m at 8 that means 10 states, the new loading at 8
    // and its error at 9.
    QVERIFY(p.log.waitCount(m + 2));
    QVERIFY(p.log.is<DnDLoading>(m));
    QVERIFY(p.log.is<DnDError>(m + 1));
    QVERIFY(*p.bloc.data().callSetting == held);
}

void TstPreloads::forwardingKeepsTheHeldDoNotDisturb() {
    CoreWorld world;
    Preloads p(world);
    p.preload();
    // A copy, because the bloc replaces its setting when the forward answer arrives.
    const DnD heldDnd = p.bloc.data().callSetting->dnd;
    // The four values map in order to fail_over_gsm, fail_over_number, forward_all and
    // forward_no_answer in the request body below, with the bool sent as 0 or 1.
    p.bloc.add(SetForwardEvent{false, QStringLiteral(""), QStringLiteral("0987654321"),
                               QStringLiteral("0912345678")});
    QVERIFY(p.log.waitNext<ForwardLoaded>());
    QVERIFY(p.log.is<ForwardLoading>(p.log.found() - 1));
    const Setting& now = *p.bloc.data().callSetting;
    QCOMPARE(now.forwardAll, QStringLiteral("0987654321"));
    QCOMPARE(now.failOverGsm, qint64(0));
    QVERIFY(now.dnd == heldDnd);  // the answer's "active" is not taken
    QCOMPARE(world.backend()
                 .requestsTo(QStringLiteral("/apiv2/user/sip-account/forward-status"))
                 .at(0)
                 .body,
             QByteArray(R"({"fail_over_gsm":0,"fail_over_number":"","forward_all":"0987654321",)"
                        R"("forward_no_answer":"0912345678"})"));

    world.backend().routeJson("POST", "/apiv2/user/sip-account/forward-status", "", 502);
    p.bloc.add(SetForwardEvent{true, QStringLiteral("0900000000"), QString(), QString()});
    QVERIFY(p.log.waitNext<ForwardError>());
    // The failed request leaves the forwarding number from the earlier successful answer in place.
    QCOMPARE(p.bloc.data().callSetting->forwardAll, QStringLiteral("0987654321"));
}

// Without a loaded setting there is nothing to change or to revert to, so both switch events are
// ignored: they emit no state and send no request.
void TstPreloads::switchesNeedACallSetting() {
    CoreWorld world;
    world.backend().routeJson("GET", "/apiv2/user/sip-account/setting", R"({"success":true})");
    Preloads p(world);
    p.preload();
    QVERIFY(!p.bloc.data().callSetting);
    const auto n = p.log.count();
    // Drops the preload's requests, so the final count of 0 speaks only for the events added
    // below.
    world.backend().clearRequests();
    p.bloc.add(SetDnDEvent{true});
    p.bloc.add(SetForwardEvent{true, QString(), QString(), QString()});
    p.bloc.add(RefreshDashboardEvent{});  // a marker that the two before were handled
    // The refresh contributes exactly two states. Any state from the switches would push the count
    // past n + 2 or shift the two indices checked next.
    QTRY_COMPARE_WITH_TIMEOUT(p.log.count(), n + 2, 2000);
    QVERIFY(p.log.is<DashboardLoading>(n));
    QVERIFY(p.log.is<DashboardLoaded>(n + 1));
    QCOMPARE(world.backend().requestCount(), 0);
}

// Three events give two states, because a list equal to the held one is not emitted again. The
// third event differs only in its count, 28 against 27, and also serves as proof that the equal
// one before it has been handled.
void TstPreloads::equalPresetsMakeNoNewState() {
    CoreWorld world;
    Preloads p(world);
    std::vector<Preset> presets{{8, QStringLiteral("Phiếu tôi tạo"), 27}};
    p.bloc.add(SetPresetsEvent{presets});
    QTRY_COMPARE_WITH_TIMEOUT(p.log.count(), std::size_t(1), 2000);
    p.bloc.add(SetPresetsEvent{presets});
    p.bloc.add(SetPresetsEvent{{{8, QStringLiteral("Phiếu tôi tạo"), 28}}});
    QTRY_COMPARE_WITH_TIMEOUT(p.log.count(), std::size_t(2), 2000);
    QCOMPARE(p.bloc.data().presets.at(0).count, qint64(28));
    QCOMPARE(world.backend().requestCount(), 0);
}

void TstPreloads::signOutForgetsTheAccount() {
    CoreWorld world;
    {
        Preloads p(world);
        p.preload();
        // Confirms that there is a password to remove, so its absence after the sign-out means
        // something.
        QVERIFY(world.secure().read(sipPasswordKey()));
        p.bloc.add(ClearPreloadsEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(p.bloc.is<PreloadsInitial>(), 2000);
        QVERIFY(!p.bloc.data().sip);
        QVERIFY(!world.secure().read(sipPasswordKey()));
        // The persisted entry is gone altogether, not just emptied of its account, so the bloc
        // built after the restart finds nothing to restore.
        QCOMPARE(CoreWorld::storedEntry("PreloadsBloc"), QByteArray());
    }
    world.restart();
    PreloadsRepositoryImpl repository(world.api(), pushFor(false));
    PreloadsBloc bloc(repository);
    QVERIFY(bloc.is<PreloadsInitial>());
    QVERIFY(!PreloadsBloc::storedSipAccount());
}

void TstPreloads::anAnswerWithoutAccountIsNoAccount() {
    CoreWorld world;
    Preloads p(world);
    p.preload();
    // Confirms that the first preload stored an account, so the checks below show that it was
    // removed.
    QVERIFY(CoreWorld::storedEntry("PreloadsBloc").contains("\"username\":\"1021\""));

    // The agent's account was taken away: the preload goes on without one.
    world.backend().routeJson("GET", "/apiv2/user/sip-account/index", R"({"success":true})");
    p.preload();
    QVERIFY(p.bloc.is<InformationLoaded>());
    QVERIFY(!p.bloc.data().sip);
    QCOMPARE(p.bloc.data().presets.size(), std::size_t(4));
    QVERIFY(p.bloc.data().callSetting);
    // A missing account is written as an empty object, the form that the "empty records" row above
    // restores as no account. The old password is deleted from the secure store too, so it can't
    // be joined to a later account.
    QVERIFY(CoreWorld::storedEntry("PreloadsBloc").startsWith(R"({"sip":{},)"));
    QVERIFY(!PreloadsBloc::storedSipAccount());
    QVERIFY(!world.secure().read(sipPasswordKey()));
}

void TstPreloads::answersOfBeforeSignOutAreDropped() {
    CoreWorld world;
    // The delay of 400 ms keeps the account request open long enough for the sign-out to happen
    // while it is pending.
    world.backend().routeHandler(
        "GET", "/apiv2/user/sip-account/index", [](const testing::RecordedRequest&) {
            auto reply = testing::FakeReply::fixture(QStringLiteral("core/sip_account.json"));
            reply.delayMs = 400;
            return reply;
        });
    Preloads p(world);
    p.bloc.add(GetInformationEvent{});
    // Waits until the backend has the request. Clearing earlier could end the preload before
    // anything was sent, and the late answer would go untested.
    QTRY_COMPARE_WITH_TIMEOUT(world.backend().requestCount(), 1, 2000);
    p.bloc.add(ClearPreloadsEvent{});
    QTRY_VERIFY_WITH_TIMEOUT(p.bloc.is<PreloadsInitial>(), 2000);
    // 700 ms outlasts the 400 ms delay, so the answer has had time to arrive before the state and
    // the storage are checked.
    QTest::qWait(700);  // the account has arrived in the meantime
    QVERIFY(p.bloc.is<PreloadsInitial>());
    QVERIFY(!world.secure().read(sipPasswordKey()));
    QCOMPARE(CoreWorld::storedEntry("PreloadsBloc"), QByteArray());
    // The count is still 1: the late answer is dropped and the preload doesn't go on to the
    // presets or the setting either.
    QCOMPARE(world.backend().requestCount(), 1);
}

// A server that sends its whole table (valid records, far under the body bound)
// gives the holders only the first records of it: nothing past the bound is
// merged, stored or shown.
void TstPreloads::aListAnswerFarLargerThanAnyListKeepsItsFirstRecords() {
    CoreWorld world;
    // Goes 2500 records past the bound and is derived from the constant, so the answer stays too
    // long if the bound changes.
    const int sent = int(rest::kMaxRecordsPerAnswer) + 2500;
    QByteArray body = R"({"success":true,"errors":[],"data":[)";
    for (int i = 0; i < sent; ++i) {
        // Puts a comma before each record but the first, which keeps the body valid JSON, so the
        // shortening can't come from a parse failure.
        if (i) body += ',';
        body += R"({"id":)" + QByteArray::number(i) + R"(,"name":"Phiếu )" + QByteArray::number(i) +
                R"(","count":1})";
    }
    body += "]}";
    world.backend().routeJson("GET", QStringLiteral("/apiv2/feedback/get-presets"), body);
    Preloads p(world);
    p.preload();
    QVERIFY(p.bloc.is<InformationLoaded>());
    QCOMPARE(p.bloc.data().presets.size(), rest::kMaxRecordsPerAnswer);
    QCOMPARE(p.bloc.data().presets.front().id, qint64(0));
    // The ids equal the positions in the answer. A first id of 0 and a last id one below the bound
    // show that the start of the list was kept, not its end.
    QCOMPARE(p.bloc.data().presets.back().id, qint64(rest::kMaxRecordsPerAnswer - 1));
}

// Runs the tests with a core application and no GUI; its event loop is what the waiting macros
// spin so that replies can arrive. The moc output is included below because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstPreloads)
#include "tst_preloads.moc"
