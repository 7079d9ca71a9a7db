/*
 * Runs two dashboard holders against a fake backend and checks the states they publish, what they
 * persist and what sign-out removes. Each test builds its own CoreWorld, attaches a holder to it,
 * sends events and then reads three things: the logged states, the requests the backend recorded
 * and the stored entries. Handling is asynchronous, so a test waits on a condition before it
 * asserts. The persistence tests destroy the holder, restart the world and build a second holder,
 * which has to be in the right state without any fetch.
 */
#include <QtTest>
#include <boost/json/parse.hpp>

#include "core/data/repositories/personal_dashboard_imp.h"
#include "core/data/repositories/preloads_repository_impl.h"
#include "core/presentation/blocs/dashboard_old_bloc.h"
#include "core/presentation/blocs/personal_dashboard_bloc.h"
#include "core/services/secrets.h"
#include "core_world.h"
#include "foundation/json/codec.h"
#include "foundation/store/persisted_state_store.h"
#include "foundation/store/preferences.h"
#include "foundation/time/clock.h"

using namespace core;

namespace {

// Bundles the summary holder with what it depends on and a log of its states. The world is held by
// the caller and has to outlive this object, because the repository is built on its API.
struct Summary {
    Summary(CoreWorld& world, bool online = true)
        : connectivity(std::make_shared<FixedConnectivity>(online)),
          repository(world.api(), PushRegistration{}),
          bloc(repository, connectivity),
          log(bloc) {}
    // Sends one fetch and spins the event loop until it has ended. At least two new states are
    // required: with an empty log the count must reach 2, so Loading alone never counts as the
    // end. A fetch ending in an error satisfies the condition too, so callers check the outcome
    // themselves.
    void fetch() {
        const auto before = log.count();
        bloc.add(FetchDashboardOld{});
        // States reach the log a turn after the holder takes them, one by one: the fetch
        // has ended once the last one it took (a loaded state may come before it) is in.
        QTRY_VERIFY_WITH_TIMEOUT(log.count() > before + 1 && !bloc.is<DashboardOldLoading>() &&
                                     log.states.back() == bloc.state(),
                                 5000);
    }
    // Declaration order matters: members are initialised from top to bottom, the holder needs the
    // repository and connectivity, and the log needs the holder. Destruction runs the other way,
    // so the log goes before the holder it watches.
    std::shared_ptr<FixedConnectivity> connectivity;
    PreloadsRepositoryImpl repository;
    DashboardOldBloc bloc;
    StateLog<DashboardOldBloc> log;
};

using Personal =
    FetchingHolder<PersonalDashboardImp, PersonalDashboardBloc, FetchPersonalDashboard>;

}  // namespace

// Qt Test runs each private slot as a test of its own, except those ending in _data, which supply
// rows to the slot with the same name before the suffix.
class TstDashboardState : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void summaryFetchesInOrder();
    void offlineSummaryFetchSendsNothing();
    void failedSummaryRequestKeepsThePreviousValue();
    void summaryEntryHoldsNoBrokerPassword();
    void summaryEntriesThatDoNotRestore_data();
    void summaryEntriesThatDoNotRestore();
    void fetchInFlightAtSignOutIsDropped();
    void firstSummaryThatFailsIsAFailure_data();
    void firstSummaryThatFailsIsAFailure();
    void personalDashboardAnswerAfterSignOutIsDropped();

    void personalDashboardOnline();
    void personalDashboardOffline();
    void personalDashboardRestores();
};

void TstDashboardState::summaryFetchesInOrder() {
    CoreWorld world;
    // The clock is fixed before the fetch because the chart request carries the current day: 7
    // March 2024 must come out as date_from=2024-03-07 whenever the test runs.
    foundation::FakeClock clock(QDateTime(QDate(2024, 3, 7), QTime(8, 30)));
    foundation::ScopedClock installed(clock);
    Summary s(world);
    s.fetch();
    // Loading, then a first Loaded with the new broker settings and the previous counters, then the
    // full one.
    QCOMPARE(s.log.count(), std::size_t(3));
    QVERIFY(s.log.is<DashboardOldLoading>(0));
    QVERIFY(!s.log.at<DashboardOldLoaded>(1).summary);
    QCOMPARE(s.log.at<DashboardOldLoaded>(1).mqttModel->data.topic, QStringLiteral("crm/pelm-hn"));
    const auto& last = s.log.at<DashboardOldLoaded>(2);
    QCOMPARE(last.summary->incompleteTicket, qint64(12));
    QCOMPARE(last.dailyTasks->total, qint64(9));
    QCOMPARE(last.mqttModel->data.password, QStringLiteral("mq!7Rk2pWz"));
    const auto requests = world.backend().requests();
    // The request order is part of the check: counters, daily chart, broker settings. The settings
    // are asked for last, yet they appear in the first Loaded state.
    QCOMPARE(requests.size(), 3);
    QCOMPARE(requests[0].path, QStringLiteral("/apiv2/dashboard/summary"));
    QCOMPARE(requests[1].path, QStringLiteral("/apiv2/dashboard/daily-chart"));
    QCOMPARE(requests[1].query.queryItemValue(QStringLiteral("date_from")),
             QStringLiteral("2024-03-07"));
    QCOMPARE(requests[2].path, QStringLiteral("/apiv2/v2/dashboard-config/mqtt"));
}

void TstDashboardState::offlineSummaryFetchSendsNothing() {
    CoreWorld world;
    Summary s(world);
    s.fetch();
    // Taken by value, so the comparison below is against the data as it was before the offline
    // attempt.
    const DashboardOldData previous = s.bloc.data();
    s.connectivity->setOnline(false);
    // Drops the requests of the online fetch, so that the zero below speaks for the offline one
    // alone.
    world.backend().clearRequests();
    const auto before = s.log.count();
    s.bloc.add(FetchDashboardOld{});
    // States reach listeners a turn after the holder takes them: wait for the log.
    QTRY_VERIFY_WITH_TIMEOUT(
        s.log.count() >= before + 2 && s.log.is<DashboardOldError>(s.log.count() - 1), 5000);
    // The wait accepts two or more new states; this pins it to exactly two. After an online fetch
    // that logged 3 states the log must hold 5, with Loading at index 3 and the error at index 4.
    QCOMPARE(s.log.count(), before + 2);
    QCOMPARE(std::get<DashboardOldError>(s.bloc.state()).error,
             QStringLiteral("No internet connection"));
    QVERIFY(s.bloc.data() == previous);
    QVERIFY(s.log.is<DashboardOldLoading>(s.log.count() - 2));
    QCOMPARE(world.backend().requestCount(), 0);
}

void TstDashboardState::failedSummaryRequestKeepsThePreviousValue() {
    CoreWorld world;
    Summary s(world);
    s.fetch();
    // Each of the three requests gets a different outcome, to show that the parts are kept or
    // replaced one by one: the counters fail and stay at 12, the chart succeeds and goes from 9 to
    // 3, and the broker settings stay as they were. The state is still Loaded.
    world.backend().routeJson("GET", "/apiv2/dashboard/summary", R"({"message":"Lỗi"})", 500);
    world.backend().routeJson("GET", "/apiv2/dashboard/daily-chart",
                              R"({"success":true,"data":{"total":3}})");
    world.backend().routeJson("GET", "/apiv2/v2/dashboard-config/mqtt", "",
                              200);  // no body: a failure
    s.fetch();
    QVERIFY(s.bloc.is<DashboardOldLoaded>());
    QCOMPARE(s.bloc.data().summary->incompleteTicket, qint64(12));
    QCOMPARE(s.bloc.data().dailyTasks->total, qint64(3));
    QCOMPARE(s.bloc.data().mqttModel->data.server, QStringLiteral("mqtt.pelm.vn"));
}

void TstDashboardState::summaryEntryHoldsNoBrokerPassword() {
    CoreWorld world;
    {
        // The inner scope destroys this holder before the restart, so the next one can only start
        // from what was stored.
        Summary s(world);
        s.fetch();
    }
    const QByteArray entry = CoreWorld::storedEntry("DashboardOldBloc");
    // Matches the serialized text, so key order and spacing count: success comes before data, and
    // enable is the first key inside it.
    QVERIFY(entry.contains(R"("mqtt_model":{"success":true,"data":{"enable":"1")"));
    QVERIFY(!entry.contains("password"));
    QVERIFY(!entry.contains("mq!7Rk2pWz"));
    // The password is kept in the secure store instead, and the restored holder below has to join
    // it to the settings again.
    QCOMPARE(world.secure().read(brokerPasswordKey()),
             std::optional<QString>(QStringLiteral("mq!7Rk2pWz")));
    world.restart();
    {
        Summary restored(world);
        // No event has been sent yet: restoring happens while the holder is constructed.
        QVERIFY(restored.bloc.is<DashboardOldLoaded>());
        QCOMPARE(restored.bloc.data().mqttModel->data.password, QStringLiteral("mq!7Rk2pWz"));
        QCOMPARE(restored.bloc.data().summary->newTicket, qint64(4));

        // Sign-out: the broker password and the entry go.
        restored.bloc.add(ClearDashboardOldSecrets{});
        // Only the password is waited for. The entry is compared straight afterwards, so it must
        // be gone by the time the password is.
        QTRY_VERIFY_WITH_TIMEOUT(!world.secure().read(brokerPasswordKey()), 2000);
        QCOMPARE(CoreWorld::storedEntry("DashboardOldBloc"), QByteArray());
        // ...and the held settings: the next agent must not connect with them.
        QVERIFY(!restored.bloc.data().mqttModel);
        QCOMPARE(restored.bloc.data().summary->newTicket, qint64(4));
    }
    world.restart();
    Summary after(world);
    // The counters that stayed in memory after sign-out must not have been written back as an
    // entry that restores.
    QVERIFY(after.bloc.is<DashboardOldInitial>());
}

// Each row spoils one part and leaves the others as empty objects. In the last row the counter is
// the string "4" where a number is expected.
void TstDashboardState::summaryEntriesThatDoNotRestore_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::newRow("null summary") << QByteArray(
        R"({"dashboard_summary":null,"daily_tasks":{},"mqtt_model":{}})");
    QTest::newRow("missing broker settings")
        << QByteArray(R"({"dashboard_summary":{},"daily_tasks":{}})");
    QTest::newRow("unreadable counters") << QByteArray(
        R"({"dashboard_summary":{"new_ticket":"4"},"daily_tasks":{},"mqtt_model":{}})");
}

void TstDashboardState::summaryEntriesThatDoNotRestore() {
    QFETCH(QByteArray, entry);
    CoreWorld world;
    // The entry is planted before the holder exists, because it is read at construction. The
    // parser throws on malformed text, so every row has to be valid JSON with unsuitable content.
    foundation::PersistedStateStore::instance().write("DashboardOldBloc",
                                                      boost::json::parse(entry.toStdString()));
    world.restart();
    Summary s(world);
    QVERIFY(s.bloc.is<DashboardOldInitial>());
}

void TstDashboardState::fetchInFlightAtSignOutIsDropped() {
    CoreWorld world;
    world.backend().routeHandler(
        "GET", "/apiv2/v2/dashboard-config/mqtt", [](const testing::RecordedRequest&) {
            auto reply = testing::FakeReply::fixture(QStringLiteral("core/mqtt_config.json"));
            reply.delayMs = 400;
            return reply;
        });
    Summary s(world);
    s.bloc.add(FetchDashboardOld{});
    // Sign-out must fall between request and answer. Waiting for the recorded request proves it
    // was sent, and the 400 ms delay keeps the answer back; the 800 ms wait below then outlasts
    // it.
    QTRY_VERIFY_WITH_TIMEOUT(
        !world.backend().requestsTo(QStringLiteral("/apiv2/v2/dashboard-config/mqtt")).isEmpty(),
        3000);
    s.bloc.add(ClearDashboardOldSecrets{});
    QTest::qWait(800);  // the broker settings have arrived meanwhile
    QVERIFY(!s.bloc.data().mqttModel);
    QVERIFY(!s.bloc.is<DashboardOldLoaded>());
    QVERIFY(!world.secure().read(brokerPasswordKey()));
    QCOMPARE(CoreWorld::storedEntry("DashboardOldBloc"), QByteArray());
}

// One answer has status 200 but the wrong shape, the other an error status; both must be treated
// as the same kind of failure.
void TstDashboardState::firstSummaryThatFailsIsAFailure_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::newRow("a list instead of an object") << QByteArray(R"([{"new_ticket":4}])") << 200;
    QTest::newRow("server error") << QByteArray(R"({"message":"Lỗi"})") << 500;
}

void TstDashboardState::firstSummaryThatFailsIsAFailure() {
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    CoreWorld world;
    world.backend().routeJson("GET", "/apiv2/dashboard/summary", body, status);
    {
        Summary s(world);
        s.fetch();
        QVERIFY(s.bloc.is<DashboardOldError>());
        QVERIFY(!std::get<DashboardOldError>(s.bloc.state()).error.isEmpty());
        // The broker settings still arrived and are held for the live events...
        QCOMPARE(s.bloc.data().mqttModel->data.topic, QStringLiteral("crm/pelm-hn"));
        // ...but no entry that restores nothing is written.
        QCOMPARE(CoreWorld::storedEntry("DashboardOldBloc"), QByteArray());

        // With good counters once loaded, the same failure has a different result: the first fetch
        // ended in an error, while the third stays Loaded with the counters of the second.
        world.backend().route("GET", "/apiv2/dashboard/summary", "core/dashboard_summary.json");
        s.fetch();
        QVERIFY(s.bloc.is<DashboardOldLoaded>());
        world.backend().routeJson("GET", "/apiv2/dashboard/summary", body, status);
        s.fetch();
        QVERIFY(s.bloc.is<DashboardOldLoaded>());  // the earlier counters stay
    }
    // Every entry written restores.
    world.restart();
    Summary restored(world);
    QVERIFY(restored.bloc.is<DashboardOldLoaded>());
    QCOMPARE(restored.bloc.data().summary->incompleteTicket, qint64(12));
    QCOMPARE(restored.bloc.data().mqttModel->data.password, QStringLiteral("mq!7Rk2pWz"));
}

void TstDashboardState::personalDashboardAnswerAfterSignOutIsDropped() {
    CoreWorld world;
    world.backend().routeHandler(
        "GET", "/apiv2/v2/dashboard-config/personal", [](const testing::RecordedRequest&) {
            auto reply =
                testing::FakeReply::fixture(QStringLiteral("core/personal_dashboard.json"));
            reply.delayMs = 400;
            return reply;
        });
    Personal p(world);
    p.bloc.add(FetchPersonalDashboard{});
    // The request has to be out before the session ends, otherwise there would be no late answer
    // to drop.
    QTRY_COMPARE_WITH_TIMEOUT(world.backend().requestCount(), 1, 3000);
    p.bloc.endSession();  // signed out
    QTest::qWait(800);
    QVERIFY(!p.bloc.is<PersonalDashboardLoaded>());
    QCOMPARE(CoreWorld::storedEntry("PersonalDashboardBloc"), QByteArray());
    // The configuration is kept in two places, the holder's entry and this preference, and a late
    // answer may fill neither.
    QVERIFY(!foundation::Preferences::instance().getString(QStringLiteral("perDashboard")));
}

void TstDashboardState::personalDashboardOnline() {
    CoreWorld world;
    Personal p(world);
    p.fetch();
    QVERIFY(p.log.is<PersonalDashboardLoading>(0));
    QVERIFY(!p.log.at<PersonalDashboardLoading>(0).personalDashboard.data);
    QVERIFY(p.bloc.is<PersonalDashboardLoaded>());
    QCOMPARE(p.bloc.personalDashboard().data->socialChat, QStringLiteral("1"));
    QVERIFY(foundation::Preferences::instance()
                .getString(QStringLiteral("perDashboard"))
                ->contains("\"todoList\":\"1\""));

    // An error status is an answer, so it is shown as an error with an empty configuration, even
    // though a good one is kept in the preference.
    world.backend().routeJson("GET", "/apiv2/v2/dashboard-config/personal", R"({"message":"Lỗi"})",
                              500);
    p.fetch();
    QVERIFY(p.bloc.is<PersonalDashboardError>());
    QVERIFY(!p.bloc.personalDashboard().data);  // the empty configuration
    QVERIFY(std::get<PersonalDashboardError>(p.bloc.state()).error.contains(QStringLiteral("500")));
    // The last good configuration stays in the preference.
    QVERIFY(foundation::Preferences::instance()
                .getString(QStringLiteral("perDashboard"))
                ->contains("todoList"));

    // The server down (the network up): the kept configuration stands in, as offline.
    world.backend().setListening(false);
    p.fetch();
    QVERIFY(p.bloc.is<PersonalDashboardLoaded>());
    // The previous state held no data, so this value can only have come from the kept
    // configuration.
    QCOMPARE(p.bloc.personalDashboard().data->socialChat, QStringLiteral("1"));
}

void TstDashboardState::personalDashboardOffline() {
    CoreWorld world;
    Personal p(world, false);
    p.fetch();
    QVERIFY(p.bloc.is<PersonalDashboardError>());  // nothing kept yet
    // Written after the holder was built: the preference is looked up during the fetch, not only
    // at construction.
    foundation::Preferences::instance().setString(
        QStringLiteral("perDashboard"), QStringLiteral(R"({"success":true,"data":{"order":"1"}})"));
    p.fetch();
    QVERIFY(p.bloc.is<PersonalDashboardLoaded>());
    QCOMPARE(p.bloc.personalDashboard().data->order, QStringLiteral("1"));
    // Covers both fetches, the one that failed and the one served from the preference.
    QCOMPARE(world.backend().requestCount(), 0);
}

void TstDashboardState::personalDashboardRestores() {
    CoreWorld world;
    {
        Personal p(world);
        p.fetch();
    }
    QVERIFY(CoreWorld::storedEntry("PersonalDashboardBloc")
                .startsWith(R"({"personal_dashboard":{"success":true)"));
    world.restart();
    Personal restored(world);
    // Loaded straight after construction, with no fetch sent.
    QVERIFY(restored.bloc.is<PersonalDashboardLoaded>());
    QCOMPARE(restored.bloc.personalDashboard().data->campaign, QStringLiteral("1"));
}

// Supplies a main with an event loop but no GUI, which the waits above need. The moc output is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TstDashboardState)
#include "tst_dashboard_state.moc"
