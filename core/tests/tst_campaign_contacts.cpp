// The contact list of an outbound campaign against the fake backend: the query of each
// request, paging with the highlighted contacts first, rows merged by id, late answers
// dropped, failures and the ZNS hiding.
#include <QtTest>

#include "core/data/repositories/customer_repository_imp.h"
#include "core/presentation/blocs/customer_list_bloc.h"
#include "core_world.h"
#include "testing/contact_routes.h"
#include "testing/json_replies.h"

using namespace core;
using Kind = CustomerListState::Kind;
namespace bj = boost::json;

namespace {
constexpr int kWait = 10000;
const QString kPath = QStringLiteral("/apiv2/v2/ob-campaign/get-phonestocks");

QList<qint64> idsOf(const CustomerListState& s) {
    QList<qint64> out;
    for (const auto& r : s.rows()) out << r.idCampaignPhonestock.value_or(-1);
    return out;
}

// The contacts the data set lists for the campaign, highlighted first, each group in
// server order.
QList<qint64> expectedOrder(int shown) {
    QList<qint64> marked, plain;
    for (int k = 0; k < shown; ++k)
        (k % 7 == 3 ? marked : plain)
            << testing::kFirstContactId + testing::kContactCampaign * 1000 + k;
    return marked + plain;
}

CustomerDataList row(qint64 id, bool marked, const char* name) {
    CustomerDataList r;
    r.idCampaignPhonestock = id;
    r.setColor = marked;
    r.contactName = QString::fromUtf8(name);
    return r;
}
}  // namespace

class TstCampaignContacts : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void queryOfEachRequest_data() {
        QTest::addColumn<CustomerListEvent>("event");
        QTest::addColumn<QByteArray>("query");
        const qint64 c = testing::kContactCampaign;
        QTest::newRow("fresh") << CustomerListEvent(FetchCustomerList{c, 0})
                               << QByteArray(
                                      "id_campaign=3&page=0&keyword&id_store&compaign_user_id");
        QTest::newRow("store") << CustomerListEvent(FilterCustomerList{c, 11, 0})
                               << QByteArray(
                                      "id_campaign=3&page=0&keyword&id_store=11&compaign_user_id");
        QTest::newRow("agent")
            << CustomerListEvent(FilterCustomerByAgent{c, 11, 2001})
            << QByteArray("id_campaign=3&page=0&keyword&id_store=11&compaign_user_id=2001");
        QTest::newRow("search")
            << CustomerListEvent(SearchCustomerByAgent{c, QStringLiteral("Văn An")})
            << QByteArray("id_campaign=3&page=0&keyword=V%C4%83n%20An&id_store&compaign_user_id");
        QTest::newRow("empty search")
            << CustomerListEvent(SearchCustomerByAgent{c, QString()})
            << QByteArray("id_campaign=3&page=0&keyword=&id_store&compaign_user_id");
        QTest::newRow("status") << CustomerListEvent(FilterCustomerByStatus{c, 2, 0})
                                << QByteArray(
                                       "id_campaign=3&page=0&keyword&id_store&compaign_user_id&id_"
                                       "call_result_status=2");
    }
    // Each request asks page 0 with its keys (absent ones bare, the status only when
    // given), and the next page asks the same keys with the page after.
    void queryOfEachRequest() {
        QFETCH(CustomerListEvent, event);
        QFETCH(QByteArray, query);
        CoreWorld world;
        CustomerListRepositoryImp repository(world.api());
        CustomerListBloc bloc(repository);
        std::visit([&](auto e) { bloc.add(e); }, event);
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::CustomerListLoaded), kWait);
        QCOMPARE(world.backend().requestsTo(kPath).last().rawQuery, query);
        if (bloc.state().hasReachedMax) return;
        bloc.add(FetchCustomerList{testing::kContactCampaign, 2});
        QTRY_COMPARE_WITH_TIMEOUT(bloc.state().currentPage, 1, kWait);
        QCOMPARE(world.backend().requestsTo(kPath).last().rawQuery,
                 QByteArray(query).replace("page=0", "page=1"));
    }

    // Pages follow to the last; the highlighted contacts come first and each group keeps
    // the server's order across pages; nothing is asked past the end or while a page loads.
    void pagesToTheEndHighlightedFirst() {
        CoreWorld world;
        CustomerListRepositoryImp repository(world.api());
        CustomerListBloc bloc(repository);
        bloc.add(FetchCustomerList{testing::kContactCampaign, 0});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::CustomerListLoaded), kWait);
        QCOMPARE(idsOf(bloc.state()), expectedOrder(testing::kContactPage));
        QVERIFY(bloc.state().customerList.displayButton.buttonSearch);  // campaign 3 grants it
        bloc.add(FetchCustomerList{testing::kContactCampaign, 3});
        bloc.add(FetchCustomerList{testing::kContactCampaign, 3});  // while loading: nothing
        QTRY_COMPARE_WITH_TIMEOUT(bloc.state().currentPage, 1, kWait);
        bloc.add(FetchCustomerList{testing::kContactCampaign, 5});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().hasReachedMax, kWait);
        QCOMPARE(bloc.state().currentPage, 2);
        QCOMPARE(idsOf(bloc.state()), expectedOrder(testing::kContactCount));
        QCOMPARE(bloc.state().customerList.meta->page, 0);  // the first page's record stays
        bloc.add(FetchCustomerList{testing::kContactCampaign, 6});
        QTest::qWait(200);
        QCOMPARE(world.backend().requestsTo(kPath).size(), 3);
    }

    // A row met again replaces its earlier one in place; rows without id are kept.
    void rowsMergeById() {
        std::vector<CustomerDataList> first{row(1, false, "An"), row(2, true, "Bình"),
                                            row(3, false, "Chi")};
        std::vector<CustomerDataList> second{row(3, true, "Chi mới"), row(4, false, "Dũng"),
                                             CustomerDataList{}};
        const auto rows = CustomerListBloc::merged(first, second);
        QList<QString> names;
        for (const auto& r : rows) names << r.contactName.value_or(QStringLiteral("-"));
        QCOMPARE(names, (QList<QString>{"Bình", "Chi mới", "An", "Dũng", "-"}));
    }

    // A contact a later page lists again replaces its row (and may change group); new
    // contacts go to the end of their group.
    void contactMetAgainOnALaterPage() {
        CoreWorld world;
        world.backend().routeHandler("GET", kPath, [](const testing::RecordedRequest& r) {
            const bool first = r.query.queryItemValue(QStringLiteral("page")) == "0";
            return testing::FakeReply::json(
                first
                    ? R"({"meta":{"next":"?page=1"},"data":[{"id_campaign_phonestock":1},)"
                      R"({"id_campaign_phonestock":2,"set_color":true},{"id_campaign_phonestock":3}]})"
                    : R"({"data":[{"id_campaign_phonestock":4},{"id_campaign_phonestock":5,"set_color":true},)"
                      R"({"id_campaign_phonestock":3,"set_color":true,"contact_name":"Chi"}]})");
        });
        CustomerListRepositoryImp repository(world.api());
        CustomerListBloc bloc(repository);
        bloc.add(FetchCustomerList{1, 0});
        QTRY_COMPARE_WITH_TIMEOUT(idsOf(bloc.state()), (QList<qint64>{2, 1, 3}), kWait);
        bloc.add(FetchCustomerList{1, 1});
        QTRY_COMPARE_WITH_TIMEOUT(idsOf(bloc.state()), (QList<qint64>{2, 3, 5, 1, 4}), kWait);
        QCOMPARE(bloc.state().rows().at(1).contactName, std::optional<QString>("Chi"));
    }

    // A first page started later decides, whatever answer arrives last.
    void lateAnswerDropped() {
        CoreWorld world;
        world.backend().routeHandler("GET", kPath, [](const testing::RecordedRequest& r) {
            const bool slow = r.query.hasQueryItem(QStringLiteral("id_call_result_status"));
            auto reply = testing::FakeReply::json(testing::serialized(bj::object{
                {"data", bj::array{bj::object{{"id_campaign_phonestock", slow ? 1 : 2}}}}}));
            reply.delayMs = slow ? 600 : 0;
            return reply;
        });
        CustomerListRepositoryImp repository(world.api());
        CustomerListBloc bloc(repository);
        bloc.add(FilterCustomerByStatus{7, 2, 0});
        bloc.add(FetchCustomerList{8, 0});
        QTRY_COMPARE_WITH_TIMEOUT(idsOf(bloc.state()), QList<qint64>{2}, kWait);
        QTest::qWait(900);
        QCOMPARE(idsOf(bloc.state()), QList<qint64>{2});
        QVERIFY(bloc.state().hasReachedMax);  // no meta: one page
    }

    // A next page named for another campaign starts that campaign's list over; the list
    // opened on a status continues with that status.
    void nextPageFollowsTheListOnScreen() {
        CoreWorld world;
        CustomerListRepositoryImp repository(world.api());
        CustomerListBloc bloc(repository);
        bloc.add(FilterCustomerByStatus{testing::kContactCampaign, 1, 0});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::CustomerListLoaded), kWait);
        QVERIFY(bloc.state().hasReachedMax);  // 12 of status 1: one page
        bloc.add(FetchCustomerList{testing::kContactCampaign + 2, 1});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::CustomerListLoaded) &&
                                     world.backend().requestsTo(kPath).size() == 2,
                                 kWait);
        QCOMPARE(world.backend().requestsTo(kPath).last().rawQuery,
                 QByteArray("id_campaign=5&page=0&keyword&id_store&compaign_user_id"));
    }

    // A failed first page shows no rows with the saved flags (none for a status filter);
    // a failed next page keeps its rows and ends paging until a first page succeeds.
    void failures() {
        CoreWorld world;
        CustomerListRepositoryImp repository(world.api());
        CustomerListBloc bloc(repository);
        bloc.add(FetchCustomerList{testing::kContactCampaign, 0});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::CustomerListLoaded), kWait);
        bloc.add(SearchCustomerByAgent{testing::kBrokenCampaign, QStringLiteral("An")});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::CustomerListError), kWait);
        QVERIFY(bloc.state().rows().empty());
        QVERIFY(bloc.state().customerList.displayButton.buttonSearch);
        QVERIFY(!bloc.state().message.isEmpty());
        bloc.add(FilterCustomerByStatus{testing::kBrokenCampaign, 1, 0});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::CustomerListError) &&
                                     world.backend().requestsTo(kPath).size() == 3,
                                 kWait);
        QVERIFY(!bloc.state().customerList.displayButton.buttonSearch);

        bloc.add(FetchCustomerList{testing::kContactCampaign, 0});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::CustomerListLoaded), kWait);
        world.backend().routeJson("GET", kPath, "{}", 500);
        bloc.add(FetchCustomerList{testing::kContactCampaign, 1});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::CustomerListError), kWait);
        QCOMPARE(bloc.state().rows().size(), size_t(testing::kContactPage));
        const int asked = world.backend().requestsTo(kPath).size();
        bloc.add(FetchCustomerList{testing::kContactCampaign, 1});
        QTest::qWait(200);
        QCOMPARE(world.backend().requestsTo(kPath).size(), asked);
    }

    // Contacts of any shape decode alike; a wrong type fails the whole answer.
    void badInput_data() {
        QTest::addColumn<QByteArray>("contact");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("agent as text") << QByteArray(R"({"compaign_user_id":"2001"})") << true;
        QTest::newRow("agent as object") << QByteArray(R"({"compaign_user_id":{"id":1}})") << true;
        QTest::newRow("no contact info") << QByteArray(R"({"contact_name":"An"})") << true;
        QTest::newRow("short masked phone") << QByteArray(R"({"encrypted_phone":"9"})") << true;
        QTest::newRow("real id") << QByteArray(R"({"id_campaign_phonestock":81003.0})") << true;
        QTest::newRow("number as name") << QByteArray(R"({"contact_name":5})") << false;
        QTest::newRow("number as social id")
            << QByteArray(R"({"contact_info":{"zalo":{"social_id":849}}})") << true;
    }
    void badInput() {
        QFETCH(QByteArray, contact);
        QFETCH(bool, decodes);
        CoreWorld world;
        world.backend().routeJson("GET", kPath, R"({"data":[)" + contact + "]}");
        CustomerListRepositoryImp repository(world.api());
        CustomerListBloc bloc(repository);
        bloc.add(FetchCustomerList{1, 0});
        QTRY_VERIFY_WITH_TIMEOUT(
            bloc.state().is(decodes ? Kind::CustomerListLoaded : Kind::CustomerListError), kWait);
        QCOMPARE(bloc.state().rows().size(), size_t(decodes ? 1 : 0));
    }

    // The agent in charge is compared whatever type the server sends the id in.
    void heldBy() {
        CustomerDataList r;
        for (const char* json : {"2001", "\"2001\"", "2001.0"}) {
            r.compaignUserId = bj::parse(json);
            QVERIFY2(r.heldBy(2001), json);
            QVERIFY(!r.heldBy(2002));
        }
        r.compaignUserId = bj::parse("\"x\"");
        QVERIFY(!r.heldBy(0));
        r.compaignUserId = nullptr;
        QVERIFY(!r.heldBy(0));
    }

    // The ZNS action of the named contact goes; other rows, the order and the paging stay;
    // a reset forgets the list and drops what it waits for.
    void znsHiddenAndReset() {
        CoreWorld world;
        CustomerListRepositoryImp repository(world.api());
        CustomerListBloc bloc(repository);
        bloc.add(ToggleZnsCheckForUser{81000, false});  // nothing loaded: no effect
        QTest::qWait(50);
        QVERIFY(bloc.state().is(Kind::CustomerListInitial));
        bloc.add(FetchCustomerList{testing::kContactCampaign, 0});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::CustomerListLoaded), kWait);
        const auto before = bloc.state();
        const qint64 id = before.rows().at(2).idCampaignPhonestock.value();
        bloc.add(ToggleZnsCheckForUser{id, false});
        QTRY_COMPARE_WITH_TIMEOUT(bloc.state().rows().at(2).checkZnsConnect->show,
                                  std::optional<bool>(false), kWait);
        QCOMPARE(bloc.state().rows().at(2).checkZnsConnect->maxSent,
                 before.rows().at(2).checkZnsConnect->maxSent);
        QCOMPARE(idsOf(bloc.state()), idsOf(before));
        QCOMPARE(bloc.state().rows().at(3), before.rows().at(3));
        bloc.add(ToggleZnsCheckForUser{1, false});
        QTest::qWait(50);
        QCOMPARE(idsOf(bloc.state()), idsOf(before));
        bloc.add(FetchCustomerList{testing::kContactCampaign, 1});
        bloc.add(ResetCustomerList{});
        QTest::qWait(300);
        QCOMPARE(bloc.state(), CustomerListState{});
    }
};

QTEST_MAIN(TstCampaignContacts)
#include "tst_campaign_contacts.moc"
