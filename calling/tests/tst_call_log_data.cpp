/*
 * Checks how call-log and phonebook data are decoded, asked for, paged, searched and restored,
 * running the repository and the two blocs against the fake backend in CallingWorld. A bloc test
 * typically sets a route's answer, adds an event, spins the event loop with QTRY macros until the
 * state's kind changes, then compares the state and the recorded requests. Where nothing should
 * happen there is no change to wait for, so a fixed qWait passes first. Restart tests flush the
 * PersistedStateStore and call freshStates() before they build the next bloc, which then starts
 * from what was written.
 */
#include <QtTest>
#include <boost/json.hpp>

#include "calling/domain/repositories/calling_repository.h"
#include "calling/presentation/blocs/contacts_bloc.h"
#include "calling/presentation/blocs/my_calls_bloc.h"
#include "calling_world.h"
#include "foundation/json/codec.h"
#include "foundation/json/decode_error.h"
#include "foundation/store/persisted_state_store.h"
#include "testing/await.h"
#include "testing/calling_routes.h"

using calling::Contact;
using calling::ContactsBloc;
using calling::ContactsState;
using calling::MyCall;
using calling::MyCallsBloc;
using calling::MyCallsState;
using Kind = MyCallsState::Kind;

namespace {

boost::json::value parse(const char* text) { return boost::json::parse(text); }

const QString kMyCall = QStringLiteral("/apiv2/user/sip-account/my-call");
const QString kContacts = QStringLiteral("/apiv2/v2/user/sip-account/contact");

// Builds an answer of incoming calls, one for each date in the given order. `callsPage({900, 800},
// 3)` has calls dated 900 and 800, the first from 0901000900, and a meta block saying that there
// are 3 pages; the date makes the source number distinct.
QByteArray callsPage(std::initializer_list<qint64> dates, qint64 totalPage) {
    boost::json::array data;
    for (qint64 d : dates)
        data.push_back(
            boost::json::object{{"call_date", d},
                                {"caller_info", {{"src", "0901000" + std::to_string(d)}}},
                                {"type_info", {{"call_type", "IN"}}}});
    boost::json::object body{{"meta", {{"totalPage", totalPage}}}, {"data", data}};
    return QByteArray::fromStdString(boost::json::serialize(body));
}

QList<qint64> datesOf(const QList<MyCall>& calls) {
    QList<qint64> out;
    for (const MyCall& c : calls) out.append(c.callDate);
    return out;
}

}  // namespace

// MyCallsEvent is carried through a test data table, which stores its values by meta type; the
// declaration makes the type known to addColumn and QFETCH.
Q_DECLARE_METATYPE(calling::MyCallsEvent)

class TstCallLogData : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void callRecordsRead_data();
    void callRecordsRead();
    void contactKeepsNoColleaguePassword();
    void queriesOfTheCallLog_data();
    void queriesOfTheCallLog();
    void phoneLookupSendsTheIntegersDigits_data();
    void phoneLookupSendsTheIntegersDigits();
    void contactListWithoutDataFails();
    void customerOfAKnownNumber();

    void eventsAndAnswers_data();
    void eventsAndAnswers();
    void pagesToTheEndOfTheLog();
    void failedPageIsAskedAgain();
    void refreshKeepsOrReplacesPages();
    void overlappingRefreshAndPageNeverInterleave();
    void searchPagesAndClearing();
    void newSearchSupersedesTheOneOnItsWay();
    void storedLogIsRestoredOrIgnored();
    void longStoredLogShowsItsFirstCallsFirst();

    void phonebookGroupsAndSorts();
    void phonebookSearch_data();
    void phonebookSearch();
    void phonebookSearchesSupersede();
    void failedPhonebookLoadKeepsContacts();
};

// --- records ------------------------------------------------------------------

void TstCallLogData::callRecordsRead_data() {
    // A row gives the JSON and whether it decodes; for the failing rows the date and source are
    // not compared. Absent or null members fall back to defaults and a decimal date loses its
    // fraction, 1700000000.9 becoming 1700000000, while a value of the wrong kind makes the whole
    // record fail.
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("callDate");
    QTest::addColumn<QString>("src");
    QTest::newRow("empty object") << "{}" << true << qint64(0) << "";
    QTest::newRow("null nested") << R"({"caller_info":null})" << true << qint64(0) << "";
    QTest::newRow("decimal date truncated")
        << R"({"call_date":1700000000.9})" << true << qint64(1700000000) << "";
    QTest::newRow("leading zero kept")
        << R"({"caller_info":{"src":"0901234567"}})" << true << qint64(0) << "0901234567";
    QTest::newRow("plus kept") << R"({"caller_info":{"src":"+84901234567"}})" << true << qint64(0)
                               << "+84901234567";
    QTest::newRow("text date fails") << R"({"call_date":"yesterday"})" << false << qint64(0) << "";
    QTest::newRow("text for a record fails")
        << R"({"caller_info":"x"})" << false << qint64(0) << "";
    QTest::newRow("number for a text fails") << R"({"record":12})" << false << qint64(0) << "";
}

void TstCallLogData::callRecordsRead() {
    QFETCH(QString, json);
    QFETCH(bool, ok);
    QFETCH(qint64, callDate);
    QFETCH(QString, src);
    std::optional<MyCall> call;
    try {
        call = foundation::json::decode<MyCall>(parse(json.toUtf8().constData()));
    } catch (const foundation::json::DecodeError&) {
    }
    QCOMPARE(call.has_value(), ok);
    if (!call) return;
    QCOMPARE(call->callDate, callDate);
    QCOMPARE(call->callerInfo.src, src);
    // No row gives user ids, so these two lines check the defaults: an absent id reads as -1.
    QCOMPARE(call->idUserSrc, qint64(-1));
    QCOMPARE(call->idUserDst, qint64(-1));
    // What is written reads back equal.
    QCOMPARE(foundation::json::decode<MyCall>(foundation::json::encode(*call)), *call);
}

// The password must be absent from the output of both writers, encode() and toText(). The contact
// must also survive the round trip unchanged, so what is written has to record that a password
// existed without giving its text; isNotEmpty() depends on that fact.
void TstCallLogData::contactKeepsNoColleaguePassword() {
    const Contact c = foundation::json::decode<Contact>(parse(R"({
        "contact_name": "Lan", "groups": [{"id_group": 2, "name": "Sales"}],
        "sip_accounts": [{"sip_server": "s", "auth_username": "a", "username": "u",
                          "password": "colleague-secret", "alias": "101", "protocol": "tls"}]})"));
    // Neither field is in the JSON: an absent status reads as id 4 and an absent group as -1. The
    // `groups` list with its id 2 does not fill `group`.
    QCOMPARE(c.status.id, qint64(4));
    QCOMPARE(c.group.id, qint64(-1));
    QCOMPARE(c.sipAccounts.size(), std::size_t(1));
    QVERIFY(c.sipAccounts[0].isNotEmpty());
    const std::string written = boost::json::serialize(foundation::json::encode(c));
    QVERIFY(written.find("colleague-secret") == std::string::npos);
    QVERIFY(!foundation::json::toText(c).contains(QStringLiteral("colleague-secret")));
    // A stored contact reads back equal, still known to have a password.
    QCOMPARE(foundation::json::decode<Contact>(boost::json::parse(written)), c);

    // An account without a password is not complete; a text where a group is fails.
    const Contact bare = foundation::json::decode<Contact>(parse(R"({"sip_accounts": [{
        "sip_server": "s", "auth_username": "a", "username": "u", "alias": "1", "protocol": "tls"}]})"));
    QVERIFY(!bare.sipAccounts[0].isNotEmpty());
    QVERIFY_THROWS_EXCEPTION(foundation::json::DecodeError,
                             foundation::json::decode<Contact>(parse(R"({"groups": ["Sales"]})")));
}

// --- repository -----------------------------------------------------------------

void TstCallLogData::queriesOfTheCallLog_data() {
    // `missed` is an int because an absent flag needs a third value: -1 leaves the optional empty,
    // 0 and 1 give false and true. The first row shows that an absent flag is still sent as
    // `missed=false`.
    QTest::addColumn<qint64>("page");
    QTest::addColumn<int>("missed");  // -1 absent
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QByteArray>("query");
    QTest::newRow("first page") << qint64(1) << -1 << "" << QByteArray("page=1&missed=false");
    QTest::newRow("missed page 3") << qint64(3) << 1 << "" << QByteArray("page=3&missed=true");
    QTest::newRow("missed false") << qint64(2) << 0 << "" << QByteArray("page=2&missed=false");
    // The ampersand and the plus must be escaped, or they would read as the start of a second
    // parameter and as a space; the accented letter goes out as its two UTF-8 bytes, `%C3%AD`.
    QTest::newRow("keyword encoded")
        << qint64(1) << -1 << "Bích & +84"
        << QByteArray("page=1&missed=false&keyword=B%C3%ADch%20%26%20%2B84");
}

void TstCallLogData::queriesOfTheCallLog() {
    QFETCH(qint64, page);
    QFETCH(int, missed);
    QFETCH(QString, keyword);
    QFETCH(QByteArray, query);
    CallingWorld world;
    std::optional<bool> isMissed;
    if (missed >= 0) isMissed = missed == 1;
    boost::json::object queries;
    if (!keyword.isEmpty()) queries["keyword"] = keyword.toStdString();
    const auto answer = testing::await(world.repository.getMyCalls(page, isMissed, queries));
    QVERIFY(answer.ok());
    const auto sent = world.backend.requestsTo(kMyCall);
    QCOMPARE(sent.size(), 1);
    // A space may be sent as `+` or `%20`, and both are accepted by turning the first into the
    // second. A plus typed by the user is unaffected, since it must arrive as `%2B`.
    QCOMPARE(QByteArray(sent[0].rawQuery).replace("+", "%20"), query);
}

// The lookup carries the number as an integer, so a leading zero or plus is lost: `0901234567` is
// sent as `901234567`. Text with letters or inner spaces gives no number at all.
void TstCallLogData::phoneLookupSendsTheIntegersDigits_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");  // empty: no number, no request
    QTest::newRow("leading zero") << "0901234567"
                                  << "901234567";
    QTest::newRow("plus") << "+84901234567"
                          << "84901234567";
    QTest::newRow("extension") << "101"
                               << "101";
    QTest::newRow("letters") << "lan.nguyen"
                             << "";
    QTest::newRow("spaces inside") << "090 123 4567"
                                   << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TstCallLogData::phoneLookupSendsTheIntegersDigits() {
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    const auto phone = calling::CallingRepository::phoneNumberOf(typed);
    // An empty `sent` is the row's mark for text that is no phone number; the test then ends
    // before a backend is even built.
    QCOMPARE(phone.has_value(), !sent.isEmpty());
    if (!phone) return;
    CallingWorld world;
    const auto answer = testing::await(world.repository.getCustomerDetail(*phone));
    QVERIFY(answer.ok());
    const auto requests =
        world.backend.requestsTo(QStringLiteral("/apiv2/v2/ob-campaign/get-phonestock"));
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].query.queryItemValue(QStringLiteral("phone"), QUrl::FullyDecoded), sent);
}

// Runs three outcomes of a lookup: a known number with customer and orders, an unknown one that
// succeeds with no `data`, and an answer whose name is a number, which ends as an error. A caller
// must therefore test `data` even after ok().
void TstCallLogData::customerOfAKnownNumber() {
    CallingWorld world;
    const auto known = testing::await(world.repository.getCustomerDetail(981230007));
    QVERIFY(known.ok());
    QVERIFY(known.value->data && known.value->data->customerInfo);
    QCOMPARE(known.value->data->customerInfo->name, QStringLiteral("Nguyễn Văn An"));
    QCOMPARE(known.value->data->customerInfo->rank, QStringLiteral("VIP"));
    QVERIFY(!known.value->data->customerInfo->birthday);  // absent stays absent
    const auto& orders = known.value->data->orderInfo;
    QVERIFY(orders && orders->lastThreeOrder && orders->top10SkuHighestSales);
    QCOMPARE(orders->lastThreeOrder->size(), std::size_t(3));
    QCOMPARE(orders->lastThreeOrder->front().totalAmount, 1250000);
    QCOMPARE(orders->top10SkuHighestSales->size(), std::size_t(11));
    const auto unknown = testing::await(world.repository.getCustomerDetail(900000000));
    QVERIFY(unknown.ok());
    QVERIFY(!unknown.value->data);
    world.backend.routeJson("GET", "/apiv2/v2/ob-campaign/get-phonestock",
                            R"({"data":{"customer_info":{"name":12}}})");
    QVERIFY(testing::await(world.repository.getCustomerDetail(981230007)).error);
}

// The presence of the `data` array decides, not the `success` flag: without it the answer is an
// error although success is true, while an empty array is a valid empty phonebook although success
// is false. A JSON `null` body is an error too.
void TstCallLogData::contactListWithoutDataFails() {
    CallingWorld world;
    world.backend.routeJson("GET", kContacts, R"({"success": true})");
    QVERIFY(testing::await(world.repository.getContactList()).error);
    world.backend.routeJson("GET", kContacts, R"({"success": false, "data": []})");
    const auto empty = testing::await(world.repository.getContactList());
    QVERIFY(empty.ok());
    QVERIFY(empty.value->empty());
    world.backend.routeJson("GET", kContacts, "null");
    QVERIFY(testing::await(world.repository.getContactList()).error);
}

// --- call-log holder -------------------------------------------------------------

// One event on a fresh log, the server's answer, and what the log then holds and
// what it asked for.
void TstCallLogData::eventsAndAnswers_data() {
    // The bloc holds nothing when a row's event arrives. `page` and `atEnd` are compared with the
    // counter and end flag of the list that the event belongs to, and `asked` joins the request's
    // values with commas, so `1,true,` is page 1 of the missed list without a keyword.
    QTest::addColumn<calling::MyCallsEvent>("event");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("page");  // of the list the event is for
    QTest::addColumn<bool>("atEnd");
    QTest::addColumn<QString>("asked");  // page, missed, keyword of the request
    using namespace calling;
    const QByteArray three = callsPage({900, 800}, 3);
    const QByteArray one = callsPage({900}, 1);
    // The meta block claims 4 pages but there are no calls; the empty data wins, so the list ends
    // and its counter stays at 0 whatever page count the server gives.
    const QByteArray empty = R"({"meta":{"totalPage":4},"data":[]})";
    QTest::newRow("first page") << MyCallsEvent(GetMyCallsEvent{}) << three << 200
                                << int(Kind::MyCallsLoaded) << qint64(1) << false << "1,false,";
    QTest::newRow("the only page ends the list")
        << MyCallsEvent(GetMyCallsEvent{}) << one << 200 << int(Kind::MyCallsLoaded) << qint64(1)
        << true << "1,false,";
    QTest::newRow("an empty page ends the list")
        << MyCallsEvent(GetMyCallsEvent{}) << empty << 200 << int(Kind::MyCallsLoaded) << qint64(0)
        << true << "1,false,";
    QTest::newRow("a failed page")
        << MyCallsEvent(GetMyCallsEvent{}) << QByteArray(R"({"message":"Lỗi máy chủ"})") << 500
        << int(Kind::MyCallsError) << qint64(0) << false << "1,false,";
    QTest::newRow("a refresh of an empty log")
        << MyCallsEvent(RefreshMyCallsEvent{}) << three << 200 << int(Kind::MyCallsLoaded)
        << qint64(1) << false << "1,false,";
    QTest::newRow("first missed page")
        << MyCallsEvent(GetMyMissedCallsEvent{}) << three << 200 << int(Kind::MyMissedCallsLoaded)
        << qint64(1) << false << "1,true,";
    QTest::newRow("a refresh of the missed list")
        << MyCallsEvent(RefreshMyMissedCallsEvent{}) << one << 200 << int(Kind::MyMissedCallsLoaded)
        << qint64(1) << true << "1,true,";
    QTest::newRow("a new search") << MyCallsEvent(SearchMyCallsEvent{QStringLiteral("Bích"), true})
                                  << three << 200 << int(Kind::SearchMyCallsLoaded) << qint64(1)
                                  << false << "1,false,Bích";
    QTest::newRow("a search that finds nothing")
        << MyCallsEvent(SearchMyCallsEvent{QStringLiteral("Bích"), true}) << empty << 200
        << int(Kind::SearchMyCallsLoaded) << qint64(0) << true << "1,false,Bích";
    QTest::newRow("a failed missed search")
        << MyCallsEvent(SearchMyMissedCallsEvent{QStringLiteral("An"), true})
        << QByteArray(R"({"message":"Lỗi"})") << 500 << int(Kind::SearchMyMissedCallsError)
        << qint64(0) << false << "1,true,An";
    // `false` asks for the next page of a search; with none held the next one is page 1, so the
    // event acts like a new search.
    QTest::newRow("a next search page with none before")
        << MyCallsEvent(SearchMyMissedCallsEvent{QStringLiteral("An"), false}) << one << 200
        << int(Kind::SearchMyMissedCallsLoaded) << qint64(1) << true << "1,true,An";
}

void TstCallLogData::eventsAndAnswers() {
    QFETCH(calling::MyCallsEvent, event);
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    QFETCH(int, kind);
    QFETCH(qint64, page);
    QFETCH(bool, atEnd);
    QFETCH(QString, asked);
    CallingWorld world;
    world.backend.routeJson("GET", kMyCall, answer, status);
    MyCallsBloc bloc(world.repository);
    bloc.add(event);
    QTRY_VERIFY(!world.backend.requestsTo(kMyCall).isEmpty());
    QTRY_COMPARE(int(bloc.state().kind), kind);
    const MyCallsState& s = bloc.state();
    // The event's type says which of the four lists was asked for; each has its own page counter
    // and end flag, picked below. The two events for the plain log fall through to `page` and
    // `hasReachedMax`.
    const bool missed = std::holds_alternative<calling::GetMyMissedCallsEvent>(event) ||
                        std::holds_alternative<calling::RefreshMyMissedCallsEvent>(event);
    const bool search = std::holds_alternative<calling::SearchMyCallsEvent>(event);
    const bool missedSearch = std::holds_alternative<calling::SearchMyMissedCallsEvent>(event);
    const qint64 shownPage = missed         ? s.missedCallPage
                             : search       ? s.searchPage
                             : missedSearch ? s.searchMissedCallPage
                                            : s.page;
    const bool shownEnd = missed         ? s.missedCallHasReachedMax
                          : search       ? s.searchHasReachedMax
                          : missedSearch ? s.searchMissedCallHasReachedMax
                                         : s.hasReachedMax;
    QCOMPARE(shownPage, page);
    QCOMPARE(shownEnd, atEnd);
    if (kind == int(Kind::MyCallsError) || kind == int(Kind::SearchMyMissedCallsError))
        QVERIFY(!s.error.isEmpty());
    else
        QVERIFY(s.error.isEmpty());
    const auto requests = world.backend.requestsTo(kMyCall);
    QCOMPARE(requests.size(), 1);
    const QUrlQuery& q = requests.first().query;
    QCOMPARE(q.queryItemValue("page") + u',' + q.queryItemValue("missed") + u',' +
                 q.queryItemValue("keyword", QUrl::FullyDecoded),
             asked);

    // A reset drops whatever is held, in memory and in the stored entry.
    bloc.add(calling::ResetMyCallsEvent{});
    QTRY_VERIFY(bloc.state().is(Kind::MyCallsInitial));
    QCOMPARE(bloc.state(), MyCallsState{});
    QCOMPARE(world.backend.requestsTo(kMyCall).size(), 1);
}

void TstCallLogData::pagesToTheEndOfTheLog() {
    CallingWorld world;
    MyCallsBloc bloc(world.repository);
    // Rounds up, so a part-filled last page counts: 45 calls in pages of 20 would give (45 + 19) /
    // 20 = 3.
    const int pages = (testing::kCallLogSize + testing::kCallLogPage - 1) / testing::kCallLogPage;
    for (int p = 1; p <= pages; ++p) {
        bloc.add(calling::GetMyCallsEvent{});
        bloc.add(calling::GetMyCallsEvent{});  // a repeat while loading is ignored
        // The page number is part of the condition because from the second round on the kind alone
        // is already MyCallsLoaded.
        QTRY_VERIFY(bloc.state().is(Kind::MyCallsLoaded) && bloc.state().page == p);
    }
    QCOMPARE(bloc.state().myCalls.size(), testing::kCallLogSize);
    QVERIFY(bloc.state().hasReachedMax);
    QCOMPARE(world.backend.requestsTo(kMyCall).size(), pages);
    // The end is reached, so this event must send nothing; the wait gives a stray request time to
    // arrive before the count is compared.
    bloc.add(calling::GetMyCallsEvent{});
    QTest::qWait(100);
    QCOMPARE(world.backend.requestsTo(kMyCall).size(), pages);

    // The missed list pages on its own counter with the missed flag.
    bloc.add(calling::GetMyMissedCallsEvent{});
    QTRY_VERIFY(bloc.state().is(Kind::MyMissedCallsLoaded));
    QCOMPARE(bloc.state().missedCallPage, 1);
    QCOMPARE(world.backend.requestsTo(kMyCall).last().rawQuery, QByteArray("page=1&missed=true"));
    for (const MyCall& c : bloc.state().myMissedCalls) QVERIFY(c.isIncoming());
    QCOMPARE(bloc.state().myCalls.size(), testing::kCallLogSize);
}

// Loads page 1 and then has page 2 fail in three ways: a date that is text, an answer without
// `meta`, and an array in place of an object. After each the counter and the held calls are as
// before, so the next event asks for page 2 again.
void TstCallLogData::failedPageIsAskedAgain() {
    CallingWorld world;
    MyCallsBloc bloc(world.repository);
    bloc.add(calling::GetMyCallsEvent{});
    QTRY_VERIFY(bloc.state().is(Kind::MyCallsLoaded));
    const auto held = bloc.state().myCalls;
    for (const QByteArray& bad :
         {QByteArray(R"({"meta":{"totalPage":3},"data":[{"call_date":"x"}]})"),
          QByteArray(R"({"data":[{"call_date":1}]})"), QByteArray("[]")}) {
        world.backend.routeJson("GET", kMyCall, bad);
        bloc.add(calling::GetMyCallsEvent{});
        QTRY_VERIFY(bloc.state().is(Kind::MyCallsError));
        QCOMPARE(bloc.state().page, 1);
        QCOMPARE(bloc.state().myCalls, held);
        QVERIFY(!bloc.state().error.isEmpty());
    }
    // An empty page puts the counter back and ends the list: nothing more is asked.
    world.backend.routeJson("GET", kMyCall, R"({"meta":{"totalPage":9},"data":[]})");
    bloc.add(calling::GetMyCallsEvent{});
    QTRY_VERIFY(bloc.state().is(Kind::MyCallsLoaded));
    QCOMPARE(bloc.state().page, 1);
    QVERIFY(bloc.state().hasReachedMax);
    QCOMPARE(world.backend.requestsTo(kMyCall).last().query.queryItemValue("page"), "2");
    const auto asked = world.backend.requestsTo(kMyCall).size();
    bloc.add(calling::GetMyCallsEvent{});
    QTest::qWait(100);
    QCOMPARE(world.backend.requestsTo(kMyCall).size(), asked);
}

// In the cases below the newest call decides whether a refresh keeps the later pages. With 900,
// 800, 700, 600 held, an answer that starts at 900 keeps all four; one that starts at 950 leaves
// just that page and sets the counter back to 1.
void TstCallLogData::refreshKeepsOrReplacesPages() {
    CallingWorld world;
    MyCallsBloc bloc(world.repository);
    world.backend.routeJson("GET", kMyCall, callsPage({900, 800}, 3));
    bloc.add(calling::RefreshMyCallsEvent{});  // nothing held: loads page 1
    QTRY_VERIFY(bloc.state().is(Kind::MyCallsLoaded));
    world.backend.routeJson("GET", kMyCall, callsPage({700, 600}, 3));
    bloc.add(calling::GetMyCallsEvent{});
    QTRY_VERIFY(bloc.state().is(Kind::MyCallsLoaded) && bloc.state().page == 2);

    world.backend.routeJson("GET", kMyCall, callsPage({900, 800}, 3));
    bloc.add(calling::RefreshMyCallsEvent{});
    // Waits for the refreshing state first: the kind is MyCallsLoaded already, and a wait for that
    // alone could pass before the refresh began.
    QTRY_VERIFY(bloc.state().is(Kind::MyCallsRefreshing));
    QTRY_VERIFY(bloc.state().is(Kind::MyCallsLoaded));
    QCOMPARE(datesOf(bloc.state().myCalls), (QList<qint64>{900, 800, 700, 600}));
    QCOMPARE(bloc.state().page, 2);

    world.backend.routeJson("GET", kMyCall, callsPage({950, 900}, 3));
    bloc.add(calling::RefreshMyCallsEvent{});
    QTRY_VERIFY(bloc.state().is(Kind::MyCallsLoaded) && bloc.state().page == 1);
    QCOMPARE(datesOf(bloc.state().myCalls), (QList<qint64>{950, 900}));

    world.backend.routeJson("GET", kMyCall, callsPage({950}, 1));
    bloc.add(calling::RefreshMyCallsEvent{});
    // Kind and page are already what the wait wants, so the fifth request marks that this refresh
    // has run. The answer holds only 950, yet 900 stays, as the newest call is unchanged.
    QTRY_VERIFY(bloc.state().is(Kind::MyCallsLoaded) &&
                world.backend.requestsTo(kMyCall).size() == 5);
    QCOMPARE(datesOf(bloc.state().myCalls), (QList<qint64>{950, 900}));
}

// Three requests are expected in a fixed order: page 1, the slow page 2, then the refresh's page
// 1. Were the refresh to run at the same time as the slow load, its answer could land first and
// the old 700 and 600 would be appended behind the new 990 and 980.
void TstCallLogData::overlappingRefreshAndPageNeverInterleave() {
    CallingWorld world;
    MyCallsBloc bloc(world.repository);
    world.backend.routeJson("GET", kMyCall, callsPage({900, 800}, 3));
    bloc.add(calling::GetMyCallsEvent{});
    QTRY_VERIFY(bloc.state().is(Kind::MyCallsLoaded));
    // Page 2 is slow; a refresh that finds a new top arrives meanwhile.
    world.backend.routeHandler("GET", kMyCall, [](const testing::RecordedRequest& r) {
        if (r.query.queryItemValue("page") == "2") {
            auto reply = testing::FakeReply::json(callsPage({700, 600}, 3));
            reply.delayMs = 300;
            return reply;
        }
        return testing::FakeReply::json(callsPage({990, 980}, 3));
    });
    bloc.add(calling::GetMyCallsEvent{});
    QTRY_VERIFY(bloc.state().is(Kind::MyCallsLoading));
    bloc.add(calling::RefreshMyCallsEvent{});
    bloc.add(calling::GetMyCallsEvent{});  // ignored: a load of this list is on its way
    QTRY_VERIFY_WITH_TIMEOUT(world.backend.requestsTo(kMyCall).size() == 3, 5000);
    QTRY_VERIFY(bloc.state().is(Kind::MyCallsLoaded));
    // The refresh ran after page 2 and restarted the list: no page of the old top
    // follows the new one.
    QCOMPARE(datesOf(bloc.state().myCalls), (QList<qint64>{990, 980}));
    QCOMPARE(bloc.state().page, 1);
    QCOMPARE(world.backend.requestsTo(kMyCall)[1].query.queryItemValue("page"), "2");
    QCOMPARE(world.backend.requestsTo(kMyCall)[2].query.queryItemValue("page"), "1");
}

// The searches and the plain lists share one state but not their counters. The test pages one
// search to its end, then shows that this end stops that search alone, and that clearing it brings
// back the log that was held before.
void TstCallLogData::searchPagesAndClearing() {
    CallingWorld world;
    MyCallsBloc bloc(world.repository);
    bloc.add(calling::GetMyCallsEvent{});
    QTRY_VERIFY(bloc.state().is(Kind::MyCallsLoaded));
    const auto held = bloc.state().myCalls;

    bloc.add(calling::SearchMyCallsEvent{QStringLiteral("bich"), true});
    QTRY_VERIFY(bloc.state().is(Kind::SearchMyCallsLoaded));
    const qint64 firstPage = bloc.state().searchMyCalls.size();
    QVERIFY(firstPage > 0);
    for (const MyCall& c : bloc.state().searchMyCalls)
        QVERIFY(c.otherName().contains(QStringLiteral("Bích")));
    QCOMPARE(world.backend.requestsTo(kMyCall).last().query.queryItemValue("keyword"), "bich");
    while (!bloc.state().searchHasReachedMax) {
        bloc.add(calling::SearchMyCallsEvent{QStringLiteral("bich"), false});
        QTRY_VERIFY(bloc.state().is(Kind::SearchMyCallsLoaded));
    }
    const int sent = world.backend.requestsTo(kMyCall).size();
    bloc.add(calling::SearchMyCallsEvent{QStringLiteral("bich"), false});  // past the end
    // The all-calls search's end does not stop the missed search.
    bloc.add(calling::SearchMyMissedCallsEvent{QStringLiteral("bich"), false});
    QTRY_VERIFY(bloc.state().is(Kind::SearchMyMissedCallsLoaded));
    // One request more: the missed search sent it, and the search past its end sent none.
    QCOMPARE(world.backend.requestsTo(kMyCall).size(), sent + 1);

    // An empty keyword ends the search: its results go, its counter returns to 0 and the kind
    // becomes that of the plain log, whose calls were kept all along.
    bloc.add(calling::SearchMyCallsEvent{QString(), true});
    QTRY_VERIFY(bloc.state().is(Kind::MyCallsLoaded));
    QVERIFY(bloc.state().searchMyCalls.isEmpty());
    QCOMPARE(bloc.state().searchPage, 0);
    QCOMPARE(bloc.state().myCalls, held);

    bloc.add(calling::SearchMyCallsEvent{QStringLiteral("không có ai"), true});
    QTRY_VERIFY(bloc.state().is(Kind::SearchMyCallsLoaded));
    QVERIFY(bloc.state().searchMyCalls.isEmpty());
    QCOMPARE(bloc.state().searchPage, 0);
}

// The keyword decides the delay, so the older search answers about 300 ms after the newer one. If
// a late answer were taken, the list would become 1, 2 in place of 5.
void TstCallLogData::newSearchSupersedesTheOneOnItsWay() {
    CallingWorld world;
    MyCallsBloc bloc(world.repository);
    world.backend.routeHandler("GET", kMyCall, [](const testing::RecordedRequest& r) {
        const bool slow = r.query.queryItemValue("keyword") == "slow";
        auto reply = testing::FakeReply::json(slow ? callsPage({1, 2}, 1) : callsPage({5}, 1));
        reply.delayMs = slow ? 300 : 0;
        return reply;
    });
    bloc.add(calling::SearchMyCallsEvent{QStringLiteral("slow"), true});
    bloc.add(calling::SearchMyCallsEvent{QStringLiteral("fast"), true});
    QTRY_VERIFY(bloc.state().is(Kind::SearchMyCallsLoaded));
    QTest::qWait(500);
    QCOMPARE(datesOf(bloc.state().searchMyCalls), (QList<qint64>{5}));
    // A cleared search is not filled again by the answer still on its way.
    bloc.add(calling::SearchMyCallsEvent{QStringLiteral("slow"), true});
    bloc.add(calling::SearchMyCallsEvent{QString(), true});
    // The kind may be MyCallsLoaded at once, so a QTRY check could pass before the slow answer is
    // due; the fixed 500 ms outlast its 300 ms.
    QTest::qWait(500);
    QVERIFY(bloc.state().is(Kind::MyCallsLoaded));
    QVERIFY(bloc.state().searchMyCalls.isEmpty());
}

// Follows the stored entry through three blocs: the first saves page 1, the second restores it and
// continues with page 2, and the third meets an entry that it cannot read.
void TstCallLogData::storedLogIsRestoredOrIgnored() {
    CallingWorld world;
    {
        MyCallsBloc bloc(world.repository);
        bloc.add(calling::GetMyCallsEvent{});
        QTRY_VERIFY(bloc.state().is(Kind::MyCallsLoaded));
    }
    // flush() writes out what is pending before freshStates() resets the stores; in the other
    // order the saved page might never reach the second bloc.
    foundation::PersistedStateStore::instance().flush();
    freshStates();
    {
        // The stored log is decoded off the UI thread; the next page asked for at
        // once waits for it and follows its last page.
        MyCallsBloc bloc(world.repository);
        QVERIFY(bloc.isRestoring());
        QObject context;
        QList<calling::MyCallsState> heard;
        bloc.listen(&context, [&](const calling::MyCallsState& st) { heard.append(st); });
        bloc.add(calling::GetMyCallsEvent{});
        QTRY_VERIFY(bloc.state().is(Kind::MyCallsLoaded));
        QVERIFY(heard.size() >= 2);
        QVERIFY(heard.first().is(Kind::MyCallsInitial));  // the restore, heard first
        QCOMPARE(heard.first().myCalls.size(), testing::kCallLogPage);
        QCOMPARE(heard.first().page, 1);
        QCOMPARE(world.backend.requestsTo(kMyCall).last().query.queryItemValue("page"), "2");
        QCOMPARE(bloc.state().myCalls.size(), 2 * testing::kCallLogPage);
        bloc.add(calling::ResetMyCallsEvent{});
        QTRY_VERIFY(bloc.state().myCalls.isEmpty());
    }
    auto stored = foundation::PersistedStateStore::instance().read("MyCallsBloc");
    QVERIFY(stored);
    QCOMPARE(stored->at("page").as_int64(), 0);
    // A page stored as a real number spoils the entry as a whole.
    foundation::PersistedStateStore::instance().write(
        "MyCallsBloc", parse(R"({"myCalls":[{"call_date":5}],"page":2.0,"hasReachedMax":false,
                                "myMissedCalls":[],"missedCallPage":0,"missedCallHasReachedMax":false})"));
    // Boost.JSON parses `2.0` as a double and not as an int64, which is how this entry differs
    // from one with a plain `2`.
    MyCallsBloc spoiled(world.repository);
    QTRY_VERIFY(!spoiled.isRestoring());
    QVERIFY(spoiled.state().myCalls.isEmpty());
}

// A long stored log: its first calls are heard first, then the whole log with its other
// members; a call that does not read spoils the whole entry, first calls included.
void TstCallLogData::longStoredLogShowsItsFirstCallsFirst() {
    CallingWorld world;
    // Writes an entry of `calls` calls straight into the store, flushes it and resets the stores,
    // so that the next bloc starts from it. `page` follows the count at 20 calls a page: 1500 / 20
    // = 75.
    const auto store = [](int calls, bool spoiled) {
        boost::json::array list = storedCalls(calls);
        // The last call gets the text date, so the first hundred decode well and the failure
        // appears only after them.
        if (spoiled) list.back().as_object()["call_date"] = "x";
        MyCall missed;
        missed.callDate = 1798000000;
        boost::json::object entry{
            {"myCalls", list},
            {"page", calls / 20},
            {"hasReachedMax", false},
            {"myMissedCalls", boost::json::array{foundation::json::encode(missed)}},
            {"missedCallPage", 1},
            {"missedCallHasReachedMax", true}};
        foundation::PersistedStateStore::instance().write("MyCallsBloc", entry);
        foundation::PersistedStateStore::instance().flush();
        freshStates();
    };
    store(1500, false);
    {
        MyCallsBloc bloc(world.repository);
        QObject context;
        QList<qsizetype> heard;
        // The listener is added after construction and must still hear the first part, so
        // restoring has to deliver its states after the constructor returns.
        bloc.listen(&context, [&](const MyCallsState& st) { heard.append(st.myCalls.size()); });
        QTRY_VERIFY(!bloc.isRestoring());
        // Exactly two notices are allowed, 100 calls and then 1500; comparing the whole list also
        // catches a third state or a different split.
        QTRY_COMPARE(heard, (QList<qsizetype>{100, 1500}));
        QCOMPARE(bloc.state().page, 75);
        QCOMPARE(bloc.state().myMissedCalls.size(), 1);
        QVERIFY(bloc.state().missedCallHasReachedMax);
        // The oldest call lies 1499 * 600 = 899400 seconds before the newest, at 1797862200, so
        // the tail has arrived in its right place.
        QCOMPARE(bloc.state().myCalls.back().callDate, 1798761600 - qint64(1499) * 600);
    }
    store(1500, true);
    MyCallsBloc spoiled(world.repository);
    QTRY_VERIFY(!spoiled.isRestoring());
    QTRY_VERIFY(spoiled.state().myCalls.isEmpty());
}

// --- phonebook holder -----------------------------------------------------------

void TstCallLogData::phonebookGroupsAndSorts() {
    // Groups come out in the order in which they first appear, not by name: Khác, which the bloc's
    // second argument supplies for contacts without a group, stands between Sales and Support.
    CallingWorld world;
    world.backend.routeJson("GET", kContacts, R"({"data":[
        {"contact_name":"Binh","groups":[{"name":"Sales"}]},
        {"contact_name":"Lan"},
        {"contact_name":"Tuan","groups":[{"name":"Support"},{"name":"Sales"}]},
        {"contact_name":"an","groups":[{"name":"Sales"}]}]})");
    ContactsBloc bloc(world.repository, [] { return QStringLiteral("Khác"); });
    bloc.add(calling::GetContactsEvent{});
    QTRY_VERIFY(bloc.state().is(ContactsState::Kind::ContactsLoaded));
    const auto& map = bloc.state().contactMap;
    QCOMPARE(map.size(), 3);
    QCOMPARE(map[0].first, "Sales");
    QCOMPARE(map[1].first, "Khác");
    QCOMPARE(map[2].first, "Support");
    // Within a group, names are sorted without regard to case; by character code a capital B would
    // come before a lower-case a.
    QCOMPARE(map[0].second[0].name, "an");
    QCOMPARE(map[0].second[1].name, "Binh");
    QCOMPARE(map[2].second.size(), 1);  // Tuan only under its first group
}

// Each row but the last finds one contact through a different field or spelling. The expected
// names come from the fake backend's default phonebook, so a change there needs a change here.
void TstCallLogData::phonebookSearch_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("no diacritics, lower case") << "tran minh" << QStringList{"Trần Minh Quân"};
    QTest::newRow("with diacritics") << "Đặng" << QStringList{"Đặng Quỳnh Như"};
    QTest::newRow("extension digits") << "108" << QStringList{"Bùi Văn Tú"};
    QTest::newRow("mobile as stored") << "+849120" << QStringList{"Ngô Bảo Châu"};
    QTest::newRow("nothing") << "zzzz" << QStringList{};
}

// Searching works on the contacts already loaded, and its results have their own map beside
// `contactMap`. An event added before the load has no effect, so the keyword is added a second
// time once the contacts are there.
void TstCallLogData::phonebookSearch() {
    QFETCH(QString, keyword);
    QFETCH(QStringList, found);
    CallingWorld world;
    ContactsBloc bloc(world.repository);
    bloc.add(calling::SearchContactsEvent{keyword});  // nothing loaded: nothing happens
    QTest::qWait(50);
    QVERIFY(bloc.state().is(ContactsState::Kind::ContactsInitial));
    bloc.add(calling::GetContactsEvent{});
    QTRY_VERIFY(bloc.state().is(ContactsState::Kind::ContactsLoaded));
    bloc.add(calling::SearchContactsEvent{keyword});
    QTRY_VERIFY(bloc.state().is(ContactsState::Kind::ContactsSearched));
    QStringList names;
    for (const auto& [group, list] : bloc.state().searchedContactMap)
        for (const Contact& c : list) names << c.name;
    QCOMPARE(names, found);
    // Blank keywords find everyone; an empty one clears the search.
    bloc.add(calling::SearchContactsEvent{QStringLiteral("   ")});
    QTRY_VERIFY(bloc.state().is(ContactsState::Kind::ContactsSearched) &&
                bloc.state().searchedContactMap == bloc.state().contactMap);
    bloc.add(calling::SearchContactsEvent{QString()});
    QTRY_VERIFY(bloc.state().is(ContactsState::Kind::ContactsLoaded));
    QVERIFY(bloc.state().searchedContactMap.isEmpty());
}

// Searches typed in a row run on a worker: only the last one's result lands,
// whichever finishes first; a reset drops a search still on its way.
void TstCallLogData::phonebookSearchesSupersede() {
    // Four keywords are added without returning to the event loop, so the later ones arrive before
    // a result of the earlier ones can land. The listener counts the states of kind
    // ContactsSearched: exactly one may appear, and it holds the match for the last keyword.
    CallingWorld world;
    ContactsBloc bloc(world.repository);
    bloc.add(calling::GetContactsEvent{});
    QTRY_VERIFY(bloc.state().is(ContactsState::Kind::ContactsLoaded));
    QList<ContactsState::Kind> kinds;
    QObject context;
    bloc.listen(&context, [&](const ContactsState& s) { kinds.append(s.kind); });
    for (const char* typed : {"t", "tr", "tra", "Đặng"})
        bloc.add(calling::SearchContactsEvent{QString::fromUtf8(typed)});
    QTRY_VERIFY(bloc.state().is(ContactsState::Kind::ContactsSearched));
    QTest::qWait(100);
    QCOMPARE(kinds.count(ContactsState::Kind::ContactsSearched), 1);
    QCOMPARE(bloc.state().searchedContactMap.size(), 1);
    QCOMPARE(bloc.state().searchedContactMap.first().second.first().name,
             QStringLiteral("Đặng Quỳnh Như"));
    bloc.add(calling::SearchContactsEvent{QStringLiteral("tran")});
    bloc.add(calling::ResetContactsEvent{});
    QTest::qWait(100);
    QVERIFY(bloc.state().is(ContactsState::Kind::ContactsInitial));
    QVERIFY(bloc.state().searchedContactMap.isEmpty());
}

// Follows a phonebook through a failed reload, a restart and an unreadable entry. The 12 contacts
// survive the error in memory and then in the store, and after the restart the kind is
// ContactsLoaded, not the error that was last shown.
void TstCallLogData::failedPhonebookLoadKeepsContacts() {
    CallingWorld world;
    {
        ContactsBloc bloc(world.repository);
        bloc.add(calling::GetContactsEvent{});
        QTRY_VERIFY(bloc.state().is(ContactsState::Kind::ContactsLoaded));
        world.backend.routeJson("GET", kContacts, R"({"errors":["down"]})", 500);
        bloc.add(calling::GetContactsEvent{});
        QTRY_VERIFY(bloc.state().is(ContactsState::Kind::ContactsError));
        QCOMPARE(bloc.state().contactList.size(), 12);
    }
    foundation::PersistedStateStore::instance().flush();
    // What is stored has the phonebook and no colleague's password.
    const auto stored = foundation::PersistedStateStore::instance().read("ContactsBloc");
    QVERIFY(stored);
    QVERIFY(boost::json::serialize(*stored).find("colleague-secret") == std::string::npos);
    freshStates();
    // The checks follow the constructor directly with no wait, so unlike the call log's bloc this
    // one must have restored its state before the constructor returns.
    ContactsBloc restored(world.repository);
    QVERIFY(restored.state().is(ContactsState::Kind::ContactsLoaded));
    QCOMPARE(restored.state().contactList.size(), 12);
    // A map stored as an array spoils the entry.
    foundation::PersistedStateStore::instance().write(
        "ContactsBloc", parse(R"({"contactList":[],"contactMap":[]})"));
    ContactsBloc spoiled(world.repository);
    QVERIFY(spoiled.state().is(ContactsState::Kind::ContactsInitial));
}

// Runs the tests under a QCoreApplication without a GUI, which gives the QTRY waits, the HTTP
// client and the delayed replies their event loop.
QTEST_GUILESS_MAIN(TstCallLogData)
#include "tst_call_log_data.moc"
