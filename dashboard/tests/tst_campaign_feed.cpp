/*
 * Follows the campaign feed and the exception requests through loading, failure, offline start,
 * silent refetch and sign-out. Feed bundles a repository, a fixed network status and the bloc, and
 * records the states the bloc emits, so tests can check the order of states as well as the last
 * one. The feed keeps its copy in Preferences under "campaigns", which tests seed or read
 * directly, while GetConfirmUserBloc restores its own stored state when constructed. Routes on the
 * fake backend are replaced between events to change the next answer.
 */
#include <QtTest>

#include "core/services/connectivity.h"
#include "dashboard/dashboard_reset.h"
#include "dashboard/data/repositories/campaign_new_repository_imp.h"
#include "dashboard/presentation/blocs/campaign_new_bloc.h"
#include "dashboard/presentation/blocs/get_confirm_user_bloc.h"
#include "foundation/di/scope.h"
#include "foundation/store/preferences.h"
#include "testing/api_world.h"
#include "testing/dashboard_routes.h"

using namespace dashboard;

namespace {

const QString kFeed = QStringLiteral("/apiv2/v2/ob-campaign/index");
const QString kRequests = QStringLiteral("/apiv2/v2/ob-campaign/get-request-exception-campaign");

// The order of the members matters: bloc is constructed from repository and connectivity, so both
// must be declared before it. The listener keeps this, so a Feed has to stay where it was built
// and must not be copied or moved.
struct Feed {
    explicit Feed(bool online = true)
        : connectivity(std::make_shared<core::FixedConnectivity>(online)),
          bloc(repository, connectivity) {
        bloc.listen(&context, [this](const CampaignNewState& s) { states.push_back(s); });
    }
    CampaignNewRepositoryImp repository;
    std::shared_ptr<core::FixedConnectivity> connectivity;
    CampaignNewBloc bloc;
    QObject context;
    std::vector<CampaignNewState> states;
};

// A missing entry and an empty one both come back as "", so a test that must tell them apart asks
// Preferences itself.
QString stored() {
    return foundation::Preferences::instance().getString(QStringLiteral("campaigns")).value_or("");
}

}  // namespace

class TestCampaignFeed : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Online: loading, then the feed, kept for a start without network; that start
    // shows the kept copy.
    void fullFetchAndOfflineCopy() {
        testing::ApiWorld world;
        {
            Feed feed;
            feed.bloc.add(FetchCampaignsNew{});
            QTRY_VERIFY(feed.bloc.is<CampaignNewLoaded>());
            // The recorder is attached in the constructor, before the event is added, so its first
            // entry is the state that the fetch begins with.
            QVERIFY(std::holds_alternative<CampaignNewLoading>(feed.states.front()));
            const auto& campaigns = feed.bloc.data().campaigns;
            QCOMPARE(int(campaigns.size()), testing::kCampaignCount);
            QCOMPARE(campaigns.front().id, testing::kFirstCampaignId);
            QCOMPARE(campaigns.front().name, QStringLiteral("Chăm sóc khách hàng VIP quý IV"));
            QVERIFY(campaigns.at(3).lockInfo.isLocked);
            // The feed asks for page 0, whereas the older campaign list counts its pages from 1.
            QCOMPARE(world.backend().requestsTo(kFeed).front().query.queryItemValue("page"),
                     QStringLiteral("0"));
            // The copy is a bare JSON array of campaigns, without the object and its "data" key
            // that surround it in the server's answer.
            QVERIFY(stored().startsWith('['));
        }
        // The first Feed is gone by now, so these campaigns can come only from the copy in
        // Preferences.
        Feed offline(false);
        offline.bloc.add(FetchCampaignsNew{});
        QTRY_VERIFY(offline.bloc.is<CampaignNewLoaded>());
        QCOMPARE(int(offline.bloc.data().campaigns.size()), testing::kCampaignCount);
        QVERIFY(!offline.bloc.data().isEmpty);

        // A network, but the server is down: the kept copy stands in as well.
        world.backend().setListening(false);
        Feed serverDown;
        serverDown.bloc.add(FetchCampaignsNew{});
        // Waits for either outcome, not just for success, so an error state fails on the next
        // check at once instead of running into the timeout.
        QTRY_VERIFY(!serverDown.bloc.is<CampaignNewLoading>() &&
                    !serverDown.bloc.is<CampaignNewInitial>());
        QVERIFY(serverDown.bloc.is<CampaignNewLoaded>());
        QCOMPARE(int(serverDown.bloc.data().campaigns.size()), testing::kCampaignCount);
    }

    // Offline without a readable copy: an empty feed, flagged empty only for "[]".
    void offlineCopies_data() {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<bool>("isEmpty");
        // A null QString means that no entry is written at all; the test tells it from an empty
        // text with isNull().
        QTest::newRow("none") << QString() << false;
        QTest::newRow("empty list") << QStringLiteral("[]") << true;
        QTest::newRow("not json") << QStringLiteral("{oops") << false;
        // The JSON is well formed but the id is text, so decoding fails. The result is an empty
        // feed with isEmpty false, since only a copy that was read and holds no campaigns sets the
        // flag.
        QTest::newRow("wrong type") << QStringLiteral(R"([{"id":"mười"}])") << false;
    }
    void offlineCopies() {
        QFETCH(QString, copy);
        QFETCH(bool, isEmpty);
        testing::ApiWorld world;
        if (!copy.isNull()) foundation::Preferences::instance().setString("campaigns", copy);
        Feed feed(false);
        feed.bloc.add(FetchCampaignsNew{});
        QTRY_VERIFY(feed.bloc.is<CampaignNewLoaded>());
        QVERIFY(feed.bloc.data().campaigns.empty());
        QCOMPARE(feed.bloc.data().isEmpty, isEmpty);
        if (!copy.isNull()) QCOMPARE(stored(), copy);  // left as it was
        // Offline, the request is not even tried, whatever state the copy is in.
        QCOMPARE(world.backend().requestsTo(kFeed).size(), 0);
    }

    // Bad answers: a total as a number fails the whole answer; the copy keeps the last
    // feed; a campaign of defaults decodes.
    void badAnswers() {
        testing::ApiWorld world;
        foundation::Preferences::instance().setString("campaigns", "[]");
        // The total is text in this model, so the number 200 makes the decode fail. Such an answer
        // ends in an error state, unlike an unreachable server, for which the stored copy stands
        // in.
        world.backend().routeJson("GET", kFeed,
                                  R"({"data":[{"id":1,"general_statistics":{"total":200}}]})");
        Feed feed;
        feed.bloc.add(FetchCampaignsNew{});
        QTRY_VERIFY(feed.bloc.is<CampaignNewError>());
        QVERIFY(feed.bloc.data().campaigns.empty());
        QCOMPARE(stored(), QStringLiteral("[]"));

        // 12.0 is read as the integer 12. The second campaign has no id and a null name and still
        // decodes: its id becomes -1 and its total "0".
        world.backend().routeJson("GET", kFeed, R"({"data":[{"id":12.0},{"name":null}]})");
        feed.bloc.add(FetchCampaignsNew{});
        QTRY_VERIFY(feed.bloc.is<CampaignNewLoaded>());
        const auto& c = feed.bloc.data().campaigns;
        QCOMPARE(c.at(0).id, 12);
        QCOMPARE(c.at(1).id, -1);
        QCOMPARE(c.at(1).generalStatistics.total, QStringLiteral("0"));
        QVERIFY(!c.at(1).displayApprovalButton.any());
    }

    // The silent refetch: no loading state; a failure keeps the list shown; an empty
    // answer empties the carousel and the stored copy (its campaigns are gone).
    void silentRefetch() {
        testing::ApiWorld world;
        Feed feed;
        feed.bloc.add(FetchCampaignsNew{});
        // Two states are expected from the first fetch, loading and loaded. Waiting for both fixes
        // the index from which the silent states are counted.
        QTRY_COMPARE(feed.states.size(), std::size_t(2));
        const std::size_t before = feed.states.size();

        world.backend().routeJson("GET", kFeed, R"({"success":false})", 500);
        feed.bloc.add(FetchCampaignsFormMqtt{});
        QTRY_VERIFY(feed.bloc.is<CampaignNewError>());
        // The error state still carries the campaigns, so a view can go on showing them.
        QCOMPARE(int(feed.bloc.data().campaigns.size()), testing::kCampaignCount);

        world.backend().routeJson("GET", kFeed, R"({"data":[]})");
        feed.bloc.add(FetchCampaignsFormMqtt{});
        QTRY_VERIFY(feed.bloc.is<CampaignNewLoaded>());
        QVERIFY(feed.bloc.data().campaigns.empty());
        // An answer with no campaigns counts as a real result: it sets isEmpty and replaces the
        // stored copy with "[]", where the failure before it left the list alone.
        QVERIFY(feed.bloc.data().isEmpty);
        QCOMPARE(stored(), QStringLiteral("[]"));
        // Starts at 2, just past the states of the first fetch, whose loading state is legitimate.
        for (std::size_t i = before; i < feed.states.size(); ++i)
            QVERIFY(!std::holds_alternative<CampaignNewLoading>(feed.states.at(i)));
    }

    // The exception requests: fetched, stored, restored; a failure empties the list.
    void requests() {
        testing::ApiWorld world;
        {
            ConfirmUserRepositoryImp repository;
            GetConfirmUserBloc bloc(repository);
            bloc.add(FetchConfirmUserList{});
            QTRY_VERIFY(bloc.is<GetConfirmUserLoaded>());
            QCOMPARE(int(bloc.requests().data.size()), 3);
            // Requests are looked up by campaign id, so the neighbouring id must not match.
            QVERIFY(bloc.hasRequestFor(testing::kFirstCampaignId));
            QVERIFY(!bloc.hasRequestFor(testing::kFirstCampaignId + 1));
        }
        world.restart();
        ConfirmUserRepositoryImp repository;
        GetConfirmUserBloc restored(repository);
        // Loaded without any event, so the three requests come from storage. They got there
        // without a flushState() call in this test.
        QVERIFY(restored.is<GetConfirmUserLoaded>());
        QCOMPARE(int(restored.requests().data.size()), 3);
        world.backend().routeJson("GET", kRequests, R"({"success":false})", 500);
        restored.add(FetchConfirmUserList{});
        QTRY_VERIFY(restored.is<GetConfirmUserError>());
        // Restored requests are dropped on a failure too, whereas the feed keeps its campaigns
        // when a silent refetch fails.
        QVERIFY(restored.requests().data.empty());
    }

    // Sign-out while the feed and the requests are in flight: their late answers are
    // dropped, both holders are empty and nothing of the agent stays stored.
    void signOutWithAnswersInFlight() {
        testing::ApiWorld world;
        QWidget home;
        auto& scope = foundation::Scope::attach(&home);
        scope.provide(foundation::Provider::of<CampaignNewRepository>(
            [](QWidget*) { return std::make_unique<CampaignNewRepositoryImp>(); }));
        scope.provide(foundation::Provider::of<ConfirmUserRepository>(
            [](QWidget*) { return std::make_unique<ConfirmUserRepositoryImp>(); }));
        // The builder looks its repository up through the scope of the widget it is given, so the
        // repository has to be provided there as well. Connectivity is fixed to online so that the
        // fetches really go out.
        scope.provide(foundation::Provider::of<CampaignNewBloc>([](QWidget* w) {
            return std::make_unique<CampaignNewBloc>(
                foundation::Scope::of(w).get<CampaignNewRepository>(),
                std::make_shared<core::FixedConnectivity>(true));
        }));
        scope.provide(foundation::Provider::of<GetConfirmUserBloc>([](QWidget* w) {
            return std::make_unique<GetConfirmUserBloc>(
                foundation::Scope::of(w).get<ConfirmUserRepository>());
        }));
        auto* feed = scope.findOrBuild<CampaignNewBloc>();
        auto* requests = scope.findOrBuild<GetConfirmUserBloc>();
        feed->add(FetchCampaignsNew{});
        QTRY_VERIFY(feed->is<CampaignNewLoaded>());
        requests->add(FetchConfirmUserList{});
        QTRY_VERIFY(requests->is<GetConfirmUserLoaded>());
        // Puts the loaded requests into storage first, so the check at the end shows that sign-out
        // removed them and not that they were never written.
        requests->flushState();

        // The server now answers slowly; the agent signs out meanwhile.
        for (const QString& path : {kFeed, kRequests})
            world.backend().routeHandler("GET", path, [](const testing::RecordedRequest&) {
                auto reply = testing::FakeReply::json(testing::campaignFeedJson(2));
                reply.delayMs = 300;
                return reply;
            });
        feed->add(FetchCampaignsFormMqtt{});
        requests->add(FetchConfirmUserList{});
        // The second feed request, after the one of the first load, must have arrived before the
        // reset; otherwise no feed answer would be under way when the agent signs out.
        QTRY_COMPARE(world.backend().requestsTo(kFeed).size(), 2);
        resetDashboard(scope);
        QTRY_VERIFY(feed->is<CampaignNewInitial>());
        QTRY_VERIFY(requests->is<GetConfirmUserInitial>());
        // 700 ms is well past the 300 ms delay. The checks before this wait show that the reset
        // worked, those after it that the late answers did not refill the holders.
        QTest::qWait(700);  // the late answers arrive
        QVERIFY(feed->is<CampaignNewInitial>());
        QVERIFY(feed->data().campaigns.empty());
        QVERIFY(requests->requests().data.empty());
        // Tests the optional itself, because stored() would give "" both for a removed entry and
        // for one set to an empty text.
        QVERIFY(!foundation::Preferences::instance().getString(QStringLiteral("campaigns")));
        // Writes out the state after the reset, so the next line does not read an older one.
        requests->flushState();
        QVERIFY(!testing::ApiWorld::stored("GetConfirmUserBloc").contains("id_exception"));
    }
};

QTEST_MAIN(TestCampaignFeed)
#include "tst_campaign_feed.moc"
