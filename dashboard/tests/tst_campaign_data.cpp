/*
 * Runs the campaign repositories, models and blocs, and the ZNS contact bloc, against a fake HTTP
 * backend. A test that needs the network builds a testing::ApiWorld first, then a repository, then
 * a bloc on top of it; it adds an event and lets the QTRY macros spin the event loop until the
 * expected state appears. The backend's record shows what was sent, and a route replaced in
 * mid-test produces failures and late answers. Where kept state matters, the first bloc is flushed
 * and destroyed before world.restart(), so the next one can start only from storage.
 */
#include <QtTest>
#include <boost/json.hpp>

#include "core/data/repositories/customer_repository_imp.h"
#include "core/presentation/blocs/zns_customer_bloc.h"
#include "dashboard/campaign_providers.h"
#include "dashboard/data/repositories/campaign_repositories_imp.h"
#include "dashboard/presentation/blocs/campaign_bloc.h"
#include "dashboard/presentation/blocs/campaign_store_bloc.h"
#include "dashboard/presentation/blocs/gift_campaign_bloc.h"
#include "foundation/di/scope.h"
#include "testing/api_world.h"
#include "testing/campaign_routes.h"
#include "testing/dashboard_routes.h"
#include "testing/fake_backend.h"
#include "testing/json_replies.h"

using namespace dashboard;
namespace bj = boost::json;

namespace {

// Prefix of the agent routes; a test appends the endpoint, giving for example
// /apiv2/v2/ob-campaign/get-number. The older list and the promotion campaigns lie outside it and
// spell out their paths.
const QString kOb = QStringLiteral("/apiv2/v2/ob-campaign");

// Throws on a body that is not JSON or not an object, so an empty body fails the calling test
// instead of passing for an empty object. The result owns its data and does not depend on r.
bj::object bodyOf(const testing::RecordedRequest& r) {
    return bj::parse(std::string_view(r.body.constData(), std::size_t(r.body.size()))).as_object();
}

// Answers `path` after `slowMs` for the first request and at once after that.
void slowFirst(testing::FakeBackend& backend, const QByteArray& method, const QString& path,
               QByteArray body, int slowMs) {
    // The handler runs after this function has returned, so the flag lives on the heap. The
    // captured pointer is const inside the lambda, but the bool behind it can still change, and
    // copies of the handler share it.
    auto first = std::make_shared<bool>(true);
    backend.routeHandler(method, path, [=](const testing::RecordedRequest&) {
        auto reply = testing::FakeReply::json(body);
        // The flag is cleared when a request is handled, not when its reply goes out, so a second
        // request sent during the delay is already answered at once.
        if (*first) reply.delayMs = slowMs;
        *first = false;
        return reply;
    });
}

}  // namespace

// QtTest runs the private slots in order of declaration and pairs requests_data() with requests()
// by name, so renaming one means renaming the other. State does not pass from test to test through
// members: the class has none.
class TestCampaignData : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Each call goes to its own path with exactly its keys, the arguments unchanged.
    void requests_data() {
        // The number is the case label in the switch of requests(), so a row and its case must
        // change together. Bodies are compared as parsed objects: the order of keys does not
        // matter, an extra key or another order inside an array does.
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        QTest::newRow("get-number") << 0 << "/get-number"
                                    << R"({"id_campaign_phonestock":55})";
        // 7102 stands before 7101, so sorting the ids on the way out would fail this row.
        QTest::newRow("supervisor") << 1 << "/set-agent-approval"
                                    << R"({"id_campaign":3101,"ids_store":[7102,7101]})";
        // An empty list has to go out as [], not be left out of the body.
        QTest::newRow("store manager") << 2 << "/set-supervisor-approval"
                                       << R"({"id_campaign":3101,"ids_store":[]})";
        QTest::newRow("manager") << 3 << "/set-manager-approval"
                                 << R"({"id_campaign":3101})";
        // The note keeps its two leading spaces and the trailing one; trimming it would fail here.
        QTest::newRow("reject") << 4 << "/reject-request-create-exception"
                                << R"({"ids_exception":[902,901],"note_reject":"  Sai ca "})";
        QTest::newRow("approve") << 5 << "/approve-request-create-exception"
                                 << R"({"ids_exception":[]})";
        QTest::newRow("exception") << 6 << "/send-request-create-exception"
                                   << R"({"id_campaign":3101})";
        // The note passed is a null QString and must arrive as "", neither as JSON null nor as a
        // missing key.
        QTest::newRow("transfer")
            << 7 << "/transfer-agent"
            << R"({"id_campaign":3101,"ids_campaign_phonestock":[1,2],"user_id":71010,"note_transfer":""})";
    }
    void requests() {
        QFETCH(int, call);
        QFETCH(QString, path);
        QFETCH(QString, body);
        testing::ApiWorld world;
        UserStoreRepositoryImp repository;
        bool done = false;
        GetNumber number;
        const QString note = QStringLiteral("  Sai ca "), none;
        const std::vector<qint64> stores{7102, 7101}, exceptions{902, 901}, contacts{1, 2}, empty;
        // The closure has to outlive the coroutine: the body reaches number, done and the lists
        // through the closure's captures, which are not copied into the coroutine frame. Calling
        // an unnamed lambda here would leave them dangling after the first suspension.
        auto run = [&]() -> QCoro::Task<> {
            switch (call) {
                case 0:
                    number = co_await repository.getNumber(55);
                    break;
                case 1:
                    co_await repository.submitSupervisorButton(3101, stores);
                    break;
                case 2:
                    co_await repository.submitStoreManagerButton(3101, empty);
                    break;
                case 3:
                    co_await repository.submitManagerButton(3101);
                    break;
                case 4:
                    co_await repository.noSubmitConfirm(exceptions, note);
                    break;
                case 5:
                    co_await repository.aceptSubmitConfirm(empty);
                    break;
                case 6:
                    co_await repository.changePersonInChargeRequest(3101);
                    break;
                case 7:
                    co_await repository.submitTranfersAgent(3101, contacts, none, 71010);
                    break;
            }
            // Reached only if the awaited call returns normally; if it throws, done stays false
            // and the wait below times out.
            done = true;
        };
        auto task = run();
        QTRY_VERIFY(done);
        // Exactly one request may arrive, so a repeated send fails as well as a missing one.
        const auto sent = world.backend().requestsTo(kOb + path);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.front().method, QByteArray("POST"));
        QCOMPARE(bodyOf(sent.front()), bj::parse(body.toStdString()).as_object());
        // Only the first row fills number; in the others it keeps its default and there is nothing
        // to compare.
        if (call == 0) QCOMPARE(number.idParent, std::optional<qint64>(884201));
    }

    // Answers: defaults for missing keys, a message that is not text shown as plain
    // text, wrong types failing the answer.
    void answers() {
        const auto agent = [](const char* json) {
            return foundation::json::decode<TranfersAgent>(bj::parse(json));
        };
        // A missing success means false here, while ListStoreModel further down reads the same gap
        // as true.
        QCOMPARE(agent("{}").success, false);
        QCOMPARE(agent("{}").messageText(), QString());
        QCOMPARE(agent(R"({"message":"Đã duyệt"})").messageText(), QStringLiteral("Đã duyệt"));
        // A message that is not a string is shown as its JSON text: the array keeps its brackets
        // and quotes, and the number 42 becomes "42".
        QCOMPARE(agent(R"({"message":["Thiếu cửa hàng"]})").messageText(),
                 QStringLiteral(R"(["Thiếu cửa hàng"])"));
        QCOMPARE(agent(R"({"message":42})").messageText(), QStringLiteral("42"));
        // The leniency ends at message: the string "true" is not converted to a bool.
        QVERIFY_THROWS_EXCEPTION(std::exception, agent(R"({"success":"true"})"));

        const auto number = [](const char* json) {
            return foundation::json::decode<GetNumber>(bj::parse(json));
        };
        // An integer may arrive written as a floating-point number, so 12.0 is read as 12.
        QCOMPARE(number(R"({"id_parent":12.0})").idParent, std::optional<qint64>(12));
        QCOMPARE(number(R"({"id_parent":null})").idParent, std::nullopt);
        // GetNumber accepts only text in message, unlike TranfersAgent, which would show this 7 as
        // "7".
        QVERIFY_THROWS_EXCEPTION(std::exception, number(R"({"message":7})"));

        const auto users = foundation::json::decode<UserStore>(bj::parse("{}"));
        // The list is optional: missing data leaves it unset rather than empty, so readers have to
        // test it before use.
        QVERIFY(!users.data);
        const auto user =
            foundation::json::decode<UserStoreList>(bj::parse(R"({"user_name":"An"})"));
        QVERIFY(!user.userId);
        const auto stores =
            foundation::json::decode<ListStoreModel>(bj::parse(R"({"data":[{"id":4.0}]})"));
        QVERIFY(stores.success);
        QCOMPARE(stores.data.at(0).id, 4);

        StoreData store;
        // The line takes the last word of each name and adds a space after it: "Nguyễn Thị Lan"
        // gives "Lan ", "Hùng" gives "Hùng " and the empty name gives just " ", hence the two
        // spaces at the end.
        store.storeUsers = {{1, "Nguyễn Thị Lan"}, {2, "Hùng"}, {3, ""}};
        QCOMPARE(store.userLine(), QStringLiteral("Lan Hùng  "));

        // The phone comes from the key phone_2; the key phone2 is ignored although the member
        // bears that name. The meta object has only next, so page and page size fall back to 1 and
        // 15.
        const auto gifts = foundation::json::decode<GiftCampaignModel>(bj::parse(
            R"({"meta":{"next":3},"data":[{"process_log":[{"phone_2":"0909","phone2":"x"}]}]})"));
        QCOMPARE(gifts.meta.page, 1);
        QCOMPARE(gifts.meta.pageSize, 15);
        QCOMPARE(gifts.meta.next, std::optional<qint64>(3));
        QCOMPARE(gifts.data.at(0).processLog.at(0).phone2, QStringLiteral("0909"));
        QVERIFY(!gifts.data.at(0).creator);
    }

    // The stores shown answer the last request: a slow answer for another campaign that
    // lands later is dropped.
    void lateStoresDropped() {
        testing::ApiWorld world;
        const QString path = kOb + QStringLiteral("/get-store-list");
        slowFirst(world.backend(), "GET", path,
                  R"({"data":[{"id_store":1,"store_name":"Cửa hàng cũ"}]})", 400);
        CampaignStoreRepositoryImp repository;
        CampaignStoreBloc bloc(repository);
        bloc.add(FetchCampaignStore{testing::kFirstCampaignId + 5});
        // The first request must have reached the backend before the route is replaced; otherwise
        // it would get the new answer and nothing would arrive late.
        QTRY_COMPARE(world.backend().requestsTo(path).size(), 1);
        world.backend().routeJson("GET", path,
                                  R"({"data":[{"id_store":7101,"store_name":"Cửa hàng mới"}]})");
        bloc.add(FetchCampaignStore{testing::kFirstCampaignId});
        QTRY_VERIFY(bloc.is<CampaignStoreLoaded>());
        // 600 ms outlasts the 400 ms delay, so the old answer has had time to land before the
        // state is checked.
        QTest::qWait(600);
        QCOMPARE(bloc.data().campaignId, std::optional<qint64>(testing::kFirstCampaignId));
        QCOMPARE(bloc.data().campaignStore.data.at(0).idStore, 7101);

        // A failure empties this list, even for the campaign already shown. UserStoreBloc behaves
        // differently and keeps its last employees.
        world.backend().routeJson("GET", path, "{}", 500);
        bloc.add(FetchCampaignStore{testing::kFirstCampaignId});
        QTRY_VERIFY(bloc.is<CampaignStoreError>());
        QVERIFY(bloc.data().campaignStore.data.empty());
    }

    // Store users: the last request stands; a failure keeps the last employees, named by
    // their own store; the loaded list is kept between runs and cleared at sign-out.
    void storeUsers() {
        testing::ApiWorld world;
        const QString path = kOb + QStringLiteral("/get-user-by-store");
        {
            slowFirst(world.backend(), "GET", path,
                      R"({"data":[{"user_id":1,"user_name":"Người cũ"}]})", 400);
            UserStoreRepositoryImp repository;
            UserStoreBloc bloc(repository);
            bloc.add(FetchUserStore{7101});
            QTRY_COMPARE(world.backend().requestsTo(path).size(), 1);
            world.backend().routeJson("GET", path,
                                      R"({"data":[{"user_id":71020,"user_name":"Trần Văn Đức"}]})");
            bloc.add(FetchUserStore{7102});
            QTRY_VERIFY(bloc.is<UserStoreLoaded>());
            QTest::qWait(600);
            QCOMPARE(bloc.data().storeId, std::optional<qint64>(7102));
            QCOMPARE(bloc.data().orderStore.data->at(0).userId, std::optional<qint64>(71020));

            world.backend().routeJson("GET", path, "{}", 500);
            bloc.add(FetchUserStore{7103});
            QTRY_VERIFY(bloc.is<UserStoreError>());
            // The failed id 7103 is not taken over: storeId stays 7102, the store from which the
            // one remaining employee came.
            QCOMPARE(bloc.data().storeId, std::optional<qint64>(7102));
            QCOMPARE(bloc.data().orderStore.data->size(), std::size_t(1));
            // Writes the state out while the bloc still exists; the part after the restart reads
            // it back.
            bloc.flushState();
        }
        world.restart();
        {
            UserStoreRepositoryImp repository;
            UserStoreBloc restored(repository);
            // No event has been added, so being loaded at this point can only come from the stored
            // state.
            QVERIFY(restored.is<UserStoreLoaded>());
            QWidget home;
            auto& scope = foundation::Scope::attach(&home);
            // Building the bloc requires a repository, so both sets of providers are in the scope
            // before findOrBuild is called.
            for (auto& p : campaignRepositoryProviders()) scope.provide(std::move(p));
            for (auto& p : campaignBlocProviders()) scope.provide(std::move(p));
            auto* users = scope.findOrBuild<UserStoreBloc>();
            QVERIFY(users->is<UserStoreLoaded>());
            resetCampaignHolders(scope);
            QTRY_VERIFY(users->is<UserStoreInitial>());
            // Without this flush the check below could still read the text stored before the
            // reset.
            users->flushState();
        }
        QVERIFY(!testing::ApiWorld::stored("UserStoreBloc").contains("Trần"));
        // A stored entry can be valid JSON and still hold no list; the bloc then starts as
        // Initial, not as loaded with nothing.
        testing::ApiWorld::store("UserStoreBloc", R"({"order_store":null})");
        world.restart();
        UserStoreRepositoryImp repository;
        QVERIFY(UserStoreBloc(repository).is<UserStoreInitial>());
    }

    // The older list: pages from 1 to the last; a search of its own; a card's counters
    // patched by the campaign's id.
    void olderList() {
        testing::ApiWorld world;
        CampaignRepositoryImp repository;
        CampaignBloc bloc(repository);
        bloc.add(RefreshListEvent<CampaignListSpec>{});
        QTRY_VERIFY(bloc.is<ListLoaded<CampaignListSpec>>());
        // One generic lambda serves every state of the variant, so each of them must have a rows
        // member. It returns a copy, which does not follow later changes of the bloc.
        const auto rows = [&] {
            return std::visit([](const auto& s) { return s.rows; }, bloc.state());
        };
        QCOMPARE(int(rows().size()), testing::kOlderCampaignPage);
        // Four events, but only two more pages are fetched: with the refresh that makes the three
        // requests counted below. The events left over after the last page send nothing. The short
        // wait gives one page time to arrive before the next is asked for.
        for (int i = 0; i < 4; ++i) {
            bloc.add(GetListEvent<CampaignListSpec>{});
            QTest::qWait(50);
        }
        QTRY_COMPARE(int(rows().size()), testing::kOlderCampaignCount);
        QCOMPARE(world.backend().requestsTo("/apiv2/campaign").size(), 3);

        Campaign first = rows().front();
        Campaign stale = first;
        stale.name = QStringLiteral("tên cũ");  // another value, the same campaign
        // The row is found by the id in stale and takes only the count, 7 and 40. Its name stays,
        // so an outdated copy held by a caller does not overwrite it.
        bloc.updateACampaign(stale, Count{7, 40});
        QCOMPARE(rows().front().count, (Count{7, 40}));
        QCOMPARE(rows().front().name, first.name);

        bloc.add(SearchListEvent<CampaignListSpec>{QStringLiteral("khảo sát"), true});
        QTRY_VERIFY(bloc.is<SearchListLoaded<CampaignListSpec>>());
        // Search results have their own member, searchRows, next to the rows of the plain list.
        const auto found = std::visit([](const auto& s) { return s.searchRows; }, bloc.state());
        QVERIFY(!found.empty());
        for (const Campaign& c : found) QVERIFY(c.name.contains(QStringLiteral("Khảo sát")));
        // The last request carries the text as typed, in lower case. FullyDecoded turns the
        // percent-encoded bytes back into accented letters before the comparison.
        QCOMPARE(world.backend()
                     .requestsTo("/apiv2/campaign")
                     .back()
                     .query.queryItemValue("keyword", QUrl::FullyDecoded),
                 QStringLiteral("khảo sát"));

        // A successful answer without the counts must throw, so that it cannot pass for a count of
        // zero.
        world.backend().routeJson("GET", "/apiv2/campaign/count", R"({"success":true})");
        bool failed = false;
        // An exception from the repository surfaces at the co_await, so it is caught inside the
        // coroutine and turned into a flag the test can wait for.
        auto count = [&]() -> QCoro::Task<> {
            try {
                co_await repository.getLogCount(6001);
            } catch (...) {
                failed = true;
            }
        };
        auto task = count();
        QTRY_VERIFY(failed);
    }

    // The ZNS contacts are not kept between runs; the local search folds case, not accents.
    void znsContacts() {
        testing::ApiWorld world;
        {
            core::CustomerListRepositoryImp repository(core::ApiSource::fromLocator());
            core::ZnsCustomerBloc bloc(repository);
            bloc.add(core::FetchZnsCustomer{0, false});
            QTRY_VERIFY(bloc.state().is(core::ZnsCustomerState::Kind::ZnsCustomerLoaded));
            QVERIFY(!bloc.state().rows().empty());
            // Spaces around the text are dropped and case is ignored, so "  NGUYỄN " matches
            // "Nguyễn".
            bloc.add(core::SearchZnsCustomer{QStringLiteral("  NGUYỄN ")});
            QTRY_VERIFY(bloc.state().hasReachedMax);
            const auto found = bloc.state().rows();
            QVERIFY(!found.empty());
            for (const auto& r : found) QVERIFY(r.contactName->contains(QStringLiteral("Nguyễn")));
            // With a plain e instead of ễ nothing matches, and the total drops to 0 together with
            // the rows.
            bloc.add(core::SearchZnsCustomer{QStringLiteral("nguyen")});
            QTRY_VERIFY(bloc.state().rows().empty());
            QCOMPARE(bloc.state().customerList.meta->total, 0);
            bloc.flushState();
        }
        world.restart();
        core::CustomerListRepositoryImp repository(core::ApiSource::fromLocator());
        core::ZnsCustomerBloc restored(repository);
        QVERIFY(restored.state().is(core::ZnsCustomerState::Kind::ZnsCustomerInitial));
        // An initial state alone would not prove that the contacts stayed out of storage, so the
        // stored text is searched for one of their keys too.
        QVERIFY(!testing::ApiWorld::stored("ZnsCustomerBloc").contains("contact_name"));
    }

    // Promotion campaigns: the list is kept; a failure keeps it and says what failed.
    void giftCampaigns() {
        testing::ApiWorld world;
        GiftCampaignRepositoryImp repository;
        GiftCampaignBloc bloc(repository);
        bloc.add(FetchGiftCampaign{});
        QTRY_VERIFY(bloc.is<GiftCampaignLoaded>());
        QCOMPARE(bloc.model().data.size(), std::size_t(2));
        world.backend().routeJson("GET", "/apiv2/promotion-campaign", "{}", 500);
        bloc.add(FetchGiftCampaign{});
        QTRY_VERIFY(bloc.is<GiftCampaignError>());
        // Only the fixed start of the message is compared; the text after it depends on the
        // failure.
        QVERIFY(std::get<GiftCampaignError>(bloc.state())
                    .message.startsWith(QStringLiteral("Failed to fetch gift campaigns: ")));
        QCOMPARE(bloc.model().data.size(), std::size_t(2));
    }
};

// Supplies main() with the application object that the event loop and the QWidget in storeUsers()
// need. The class is declared in a .cpp file, so its moc output has to be included below.
QTEST_MAIN(TestCampaignData)
#include "tst_campaign_data.moc"
