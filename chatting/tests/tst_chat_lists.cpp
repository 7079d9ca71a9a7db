/*
 * Drives the chat list blocs with events against a fake HTTP backend and checks the rows, paging,
 * queries, toasts and stored entries that result. A test makes its own ListWorld, which holds the
 * backend and the repositories the blocs are built on, then adds events and spins the Qt event
 * loop until the awaited state or request shows. Events are handled asynchronously, so an outcome
 * has to be waited for before it is compared. Tests of stored state flush a bloc or write an entry
 * by hand, then build a bloc that must read it back. Where nothing is expected to happen, a fixed
 * pause stands in for the missing state.
 */
#include <QtTest>
#include <algorithm>
#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>
#include <set>

#include "chatting/presentation/blocs/common/chat_rows.h"
#include "chatting/presentation/blocs/internal_chat/internal_chat_bloc.h"
#include "chatting/presentation/blocs/pin_chat/pin_chat_bloc.h"
#include "chatting/presentation/blocs/quick_replies/quick_replies_bloc.h"
#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "chatting/presentation/blocs/transfer_chat_group/transfer_chat_group_bloc.h"
#include "chatting/presentation/blocs/transfer_chat_user/transfer_chat_user_bloc.h"
#include "list_world.h"
#include "user_interface/utils/toast.h"

using namespace chatting;
namespace bj = boost::json;

namespace {

// Upper bound in milliseconds for one wait. The QTRY macros return as soon as their condition
// holds, so a high value costs time only when a test fails.
constexpr int kWait = 8000;

// A staff chat row of the hand-made pages below.
bj::object chatRow(qint64 id) {
    // The timestamp falls as the id grows: id 1 gives 1795999999 and id 20 gives 1795999980. Rows
    // listed by rising id are therefore already in newest-first order, which the tests on row
    // order build on.
    return bj::object{{"internal_chat_id", id},
                      {"name", "Nhóm " + std::to_string(id)},
                      {"unread_count", 0},
                      {"last_message", "Tin " + std::to_string(id)},
                      {"created_at", "01-12-2026 08:00:00"},
                      {"updated_at_timestamp", 1796000000 - id}};
}

// Page `page` of a list of `total` chats, 20 a page, whose rows are `ids`.
QByteArray chatPage(const std::vector<qint64>& ids, qint64 page, qint64 total) {
    // The ids are not checked against `page` or `total`; the caller keeps them consistent. This
    // lets a test serve a page that overlaps the one before it.
    bj::array rows;
    for (qint64 id : ids) rows.push_back(chatRow(id));
    // Division rounded up: a total of 40 gives 59 / 20 = 2 pages, 60 gives 79 / 20 = 3, and 20
    // gives 39 / 20 = 1.
    const qint64 totalPage = (total + 19) / 20;
    bj::object meta{{"total", total}, {"page", page}, {"totalPage", totalPage}};
    return QByteArray::fromStdString(
        bj::serialize(bj::object{{"meta", meta}, {"data", std::move(rows)}}));
}

// Both ends are included, so range(16, 35) holds 20 ids. It is empty when `from` is greater than
// `to`.
std::vector<qint64> range(qint64 from, qint64 to) {
    std::vector<qint64> ids;
    for (qint64 i = from; i <= to; ++i) ids.push_back(i);
    return ids;
}

// Works for any container whose elements have an integer `id`, so the same check serves staff
// chats, conversations and transfer users. It stops at the first id the set already holds; an
// empty list counts as unique.
template <class Rows>
bool uniqueIds(const Rows& rows) {
    std::set<qint64> seen;
    for (const auto& r : rows)
        if (!seen.insert(r.id).second) return false;
    return true;
}

// Counts the requests the backend has recorded for this path under the /apiv2 prefix. Tests take
// the count before and after a step to prove that the step sent nothing.
int requestsTo(const testing::FakeBackend& backend, const QString& path) {
    return int(backend.requestsTo(QStringLiteral("/apiv2") + path).size());
}

}  // namespace

// QtTest runs the private slots as test functions. A slot ending in _data runs first and fills the
// table for the slot of the same name, whose body then runs once per row, so the column names and
// types must match the QFETCH lines in that body.
class TstChatLists : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // QtTest calls this before every test function and every data row. The toast is reached
    // through static calls and so outlives a single test; one left behind would satisfy the next
    // wait for a current toast.
    void init() { user_interface::MyToast::reset(); }

    void bothListsPageToTheirEnd();
    void refreshWhileAPageLoadsKeepsPageOne();
    void overlappingPagesAndLiveRowsAreListedOnce();
    void badPagesKeepTheRows_data();
    void badPagesKeepTheRows();
    void filtersMakeTheListQuery_data();
    void filtersMakeTheListQuery();
    void theListFollowsTheServersDefaultForm();
    void localSearchLeavesServerPagingAlone();
    void blockCountsTheConversationOnce();
    void caseActionsThatFailTellTheUser_data();
    void caseActionsThatFailTellTheUser();
    void liveRowsMoveToTheTop();
    void liveStaffMessagesTakeTheirRowFromTheEvent_data();
    void liveStaffMessagesTakeTheirRowFromTheEvent();
    void transferUsersPageByNext();
    void signOutClearsEveryList();
    void answersAfterSignOutAreDropped();
    void storedListsComeBackOrAreRefused_data();
    void storedListsComeBackOrAreRefused();
    void eventsDuringTheRestoreLandOnTheStoredRows();
    void transferListsKeepTheirStoredForm_data();
    void transferListsKeepTheirStoredForm();
};

// Pages both lists to the end and compares the number of rows with the server's total, which
// catches lost rows, while the id check catches repeated ones.
void TstChatLists::bothListsPageToTheirEnd() {
    ListWorld world;
    {
        InternalChatBloc bloc(world.internal);
        StateLog<InternalChatBloc> log(bloc);
        // The cap of 10 ends the loop if hasReachedMax never turns true; the check after the loop
        // then reports it instead of the test hanging.
        for (int i = 0; i < 10 && !bloc.data().hasReachedMax; ++i) {
            // From the second round on, the bloc is already in the Loaded state before the event
            // is handled. Taking the log position first makes the wait look only at states emitted
            // after this request.
            const auto from = log.count();
            bloc.add(GetInternalChatEvent{});
            QTRY_VERIFY_WITH_TIMEOUT(log.any<InternalChatLoaded>(from), kWait);
        }
        QVERIFY(bloc.is<InternalChatLoaded>());
        QVERIFY(bloc.data().hasReachedMax);
        QCOMPARE(qint64(bloc.data().chatList.size()), bloc.data().total);
        QVERIFY(uniqueIds(bloc.data().chatList));
        // A request past the end must not reach the server. No new state announces that, so the
        // request count is compared after a short pause.
        const int asked = requestsTo(world.backend, "/internal-chat");
        bloc.add(GetInternalChatEvent{});
        QTest::qWait(200);
        QCOMPARE(requestsTo(world.backend, "/internal-chat"), asked);
    }
    {
        SocialChatBloc bloc(world.social);
        StateLog<SocialChatBloc> log(bloc);
        // Same loop as for staff chats with a higher cap, which allows for up to 40 pages.
        for (int i = 0; i < 40 && !bloc.data().hasReachedMax; ++i) {
            const auto from = log.count();
            bloc.add(GetSocialChatEvent{});
            QTRY_VERIFY_WITH_TIMEOUT(log.any<SocialChatLoaded>(from), kWait);
        }
        QVERIFY(bloc.data().hasReachedMax);
        QCOMPARE(qint64(bloc.data().chatList.size()), bloc.data().total);
        QVERIFY(uniqueIds(bloc.data().chatList));
        // The default form came from the server once, not with every page.
        QCOMPARE(requestsTo(world.backend, "/conversation/get-forms"), 1);
    }
}

// A refresh overtakes a page that is still loading. The late answer belongs to the list as it was
// before the refresh and must not be appended to the new one.
void TstChatLists::refreshWhileAPageLoadsKeepsPageOne() {
    ListWorld world;
    // Only page 2 is delayed, so the refresh, which asks for page 1, is answered first. The total
    // of 60 makes three pages, which keeps hasReachedMax false after page 1.
    world.backend.routeHandler(
        "GET", "/apiv2/internal-chat", [](const testing::RecordedRequest& r) {
            const int page = r.query.queryItemValue("page").toInt();
            if (page == 2) {
                auto slow = testing::FakeReply::json(chatPage(range(21, 40), 2, 60));
                slow.delayMs = 700;
                return slow;
            }
            return testing::FakeReply::json(chatPage(range(1, 20), 1, 60));
        });
    InternalChatBloc bloc(world.internal);
    bloc.add(GetInternalChatEvent{});
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<InternalChatLoaded>(), kWait);
    bloc.add(GetInternalChatEvent{});  // page 2, slow
    // Waiting for Loading makes sure page 2 is under way before the refresh is added. Without it
    // the refresh could run first and there would be no overlap to test.
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<InternalChatLoading>(), kWait);
    bloc.add(RefreshInternalChatEvent{});
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<InternalChatLoaded>(), kWait);
    // The pause outlasts the 700 ms delay. Had the late page been applied, the list would hold 40
    // rows and stand at page 2 instead of 20 rows at page 1.
    QTest::qWait(1000);  // page 2 answers after the refresh
    QCOMPARE(bloc.data().chatList.size(), std::size_t(20));
    QCOMPARE(bloc.data().page, qint64(1));
    QVERIFY(!bloc.data().hasReachedMax);
}

void TstChatLists::overlappingPagesAndLiveRowsAreListedOnce() {
    ListWorld world;
    // The list moved on the server between two pages: page 2 repeats five rows.
    world.backend.routeHandler(
        "GET", "/apiv2/internal-chat", [](const testing::RecordedRequest& r) {
            // Page 1 holds ids 1 to 20 and page 2 holds 16 to 35, so together they make 35
            // distinct chats although the server sends 40 rows.
            const int page = r.query.queryItemValue("page").toInt();
            return testing::FakeReply::json(page == 1 ? chatPage(range(1, 20), 1, 40)
                                                      : chatPage(range(16, 35), 2, 40));
        });
    // The single-chat route answers with chat 30 whatever id is asked for. That chat lies in page
    // 2 but not in page 1, so it is new to the list when the push arrives.
    world.backend.routeHandler(
        "GET", "/apiv2/internal-chat/info", [](const testing::RecordedRequest&) {
            return testing::FakeReply::json(QByteArray::fromStdString(bj::serialize(chatRow(30))));
        });
    InternalChatBloc bloc(world.internal);
    bloc.add(GetInternalChatEvent{});
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<InternalChatLoaded>(), kWait);
    // A push for a chat of the next page puts it first...
    bool called = false;
    bloc.add(
        RefreshInternalChatWithIdEvent{30, [&called](const core::ChatInfo&) { called = true; }});
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<InternalChatRefreshed>(), kWait);
    // Checked without a further wait: the callback has to have run by the time the Refreshed state
    // can be seen.
    QVERIFY(called);
    QCOMPARE(bloc.data().chatList.front().id, qint64(30));
    // ...and the next page that holds it again does not list it twice.
    bloc.add(GetInternalChatEvent{});
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<InternalChatLoaded>() && bloc.data().page == 2, kWait);
    QVERIFY(uniqueIds(bloc.data().chatList));
    // 20 rows from page 1 and the pushed chat 30 make 21. Page 2 brings 20 more, of which 16 to 20
    // and 30 are already listed, so 14 are added and 35 remain.
    QCOMPARE(bloc.data().chatList.size(), std::size_t(35));
    // Chat 30 keeps the place the push gave it; its copy in page 2 does not move it back down.
    QCOMPARE(bloc.data().chatList.front().id, qint64(30));
}

// Four of the bodies come with status 200, so the bloc has to notice from the content that the
// page is unusable. Only the last row fails by its status.
void TstChatLists::badPagesKeepTheRows_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::newRow("rows of the wrong type")
        << QByteArray(R"({"meta":{"total":3},"data":"ba"})") << 200;
    QTest::newRow("a row with a text id")
        << QByteArray(R"({"meta":{"total":3,"totalPage":1},"data":[{"internal_chat_id":"x"}]})")
        << 200;
    // The row itself is well formed here. The missing meta alone, and with it the total, makes the
    // page an error.
    QTest::newRow("rows without meta") << QByteArray(R"({"data":[{"internal_chat_id":5}]})") << 200;
    QTest::newRow("not JSON") << QByteArray("<html>502</html>") << 200;
    QTest::newRow("server failure") << QByteArray(R"({"code":"E","message":"Lỗi"})") << 500;
}

void TstChatLists::badPagesKeepTheRows() {
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    ListWorld world;
    InternalChatBloc bloc(world.internal);
    bloc.add(GetInternalChatEvent{});
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<InternalChatLoaded>(), kWait);
    // A copy, not a reference, because it has to keep the rows of the good first page for
    // comparison after the failures.
    const auto rows = bloc.data().chatList;
    QVERIFY(!rows.empty());
    // From here on the list route gives the bad answer, to the request for page 2 and to the
    // refresh alike.
    world.backend.routeJson("GET", "/apiv2/internal-chat", body, status);
    bloc.add(GetInternalChatEvent{});
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<InternalChatError>(), kWait);
    QCOMPARE(bloc.data().chatList, rows);
    QCOMPARE(bloc.data().page, qint64(1));  // the same page is asked again next time
    bloc.add(RefreshInternalChatEvent{});
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<InternalChatError>() && !bloc.is<InternalChatRefreshing>(),
                             kWait);
    QTest::qWait(100);
    QCOMPARE(bloc.data().chatList, rows);  // a failed refresh never empties the list
}

// `choice` names the events the body adds. `present` holds whole query items that must be sent,
// while `absent` holds prefixes that no item may start with, so "type" rules out any value of
// type.
void TstChatLists::filtersMakeTheListQuery_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("defaults") << "" << QStringList{"page=1", "form=waiting"}
                              << QStringList{"group_ids", "type", "is_unread", "is_not_replied"};
    QTest::newRow("group") << "group" << QStringList{"group_ids=12", "form=waiting"}
                           << QStringList{"type"};
    // The body picks group 12 and then the group for all; the second choice has to take group_ids
    // out of the query again.
    QTest::newRow("all group") << "all" << QStringList{"form=waiting"} << QStringList{"group_ids"};
    QTest::newRow("type") << "type" << QStringList{"type=2"} << QStringList{"group_ids"};
    QTest::newRow("no type") << "no type" << QStringList{} << QStringList{"type"};
    // The chosen form replaces the default one. Naming form=waiting as absent proves that the two
    // are not sent side by side.
    QTest::newRow("form") << "form" << QStringList{"form=done"} << QStringList{"form=waiting"};
    QTest::newRow("unread") << "unread" << QStringList{"is_unread=true"}
                            << QStringList{"is_not_replied"};
    QTest::newRow("unread off") << "unread off" << QStringList{} << QStringList{"is_unread"};
    QTest::newRow("not replied") << "not replied" << QStringList{"is_not_replied=true"}
                                 << QStringList{"is_unread"};
}

void TstChatLists::filtersMakeTheListQuery() {
    QFETCH(QString, choice);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    ListWorld world;
    SocialChatBloc bloc(world.social);
    bloc.add(GetSocialChatEvent{});
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<SocialChatLoaded>(), kWait);
    // Drops the record of the first load. Otherwise its request would satisfy the wait below
    // before the chosen filter had sent anything.
    world.backend.clearRequests();
    ConversationGroup group12;
    group12.id = 12;
    group12.name = QStringLiteral("Nhóm CSKH");
    ConversationForm done;
    done.form = QStringLiteral("done");
    if (choice == "group") bloc.add(ChooseGroupSocialChatEvent{group12});
    if (choice == "all") {
        bloc.add(ChooseGroupSocialChatEvent{group12});
        bloc.add(ChooseGroupSocialChatEvent{allGroup()});
    }
    if (choice == "type") bloc.add(ChooseTypeSocialChatEvent{QStringLiteral("2")});
    // Sets a type and then clears it with nullopt, which must leave the parameter out altogether
    // and not send it empty.
    if (choice == "no type") {
        bloc.add(ChooseTypeSocialChatEvent{QStringLiteral("2")});
        bloc.add(ChooseTypeSocialChatEvent{std::nullopt});
    }
    if (choice == "form") bloc.add(ChooseFormSocialChatEvent{done});
    if (choice == "unread") bloc.add(FilterUnreadSocialChatEvent{true});
    if (choice == "unread off") {
        bloc.add(FilterUnreadSocialChatEvent{true});
        bloc.add(FilterUnreadSocialChatEvent{false});
    }
    if (choice == "not replied") bloc.add(FilterNotReplySocialChatEvent{true});
    // The defaults row changes no filter, so a plain refresh is what makes the bloc send its query
    // again.
    if (choice.isEmpty()) bloc.add(RefreshSocialChatEvent{});
    QTRY_VERIFY_WITH_TIMEOUT(!world.backend.requestsTo("/apiv2/v2/conversation").isEmpty(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<SocialChatLoaded>(), kWait);
    // Some choices add two events and may send two requests. The pause lets the second one go out,
    // since only the last recorded query is examined.
    QTest::qWait(100);
    const auto sent = world.backend.requestsTo("/apiv2/v2/conversation");
    const QString query = QString::fromUtf8(sent.last().rawQuery);
    // Splitting at & compares whole items. A search in the full text would let an item match
    // inside another one, as "type=2" does inside "type=20".
    const QStringList items = query.split(QLatin1Char('&'));
    for (const QString& p : present) QVERIFY2(items.contains(p), qPrintable(query));
    for (const QString& a : absent)
        for (const QString& item : items) QVERIFY2(!item.startsWith(a), qPrintable(query));
}

// The stored forms name last run's default; the server names another now: the list is
// asked under the server's, and a refresh follows a later change. The pages after the
// first keep the form the list was started with.
void TstChatLists::theListFollowsTheServersDefaultForm() {
    ListWorld world;
    // Builds the server's list of forms with is_default true only for the named one. Turning `f`
    // into a std::string makes the comparison go by text and not by pointer.
    const auto formsNaming = [](const char* defaultForm) {
        bj::array forms;
        for (const char* f : {"waiting", "processing", "done"})
            forms.push_back(bj::object{
                {"form", f}, {"label", f}, {"is_default", std::string(f) == defaultForm}});
        return QByteArray::fromStdString(
            bj::serialize(bj::object{{"success", true}, {"errors", bj::array()}, {"data", forms}}));
    };
    {
        SocialChatBloc bloc(world.social);
        bloc.add(GetSocialChatEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<SocialChatLoaded>(), kWait);
        QVERIFY(!bloc.data().forms.empty());
        // Writes the list and its forms to storage now, while the bloc still exists. The block
        // then ends, so this bloc is gone before the restart and the next one has to start from
        // what was stored.
        bloc.flushState();
    }
    world.restart();
    // The server's default changes before the second bloc exists, so the stored forms and the
    // server disagree from the start.
    world.backend.routeJson("GET", "/apiv2/conversation/get-forms", formsNaming("processing"));
    world.backend.clearRequests();
    SocialChatBloc bloc(world.social);
    QTRY_VERIFY_WITH_TIMEOUT(!bloc.isRestoring(), kWait);
    QVERIFY(!bloc.data().chatList.empty());  // the stored list
    // The restored forms still mark "waiting" as the default, which shows that they came from
    // storage and not from the changed route.
    QVERIFY(std::any_of(bloc.data().forms.begin(), bloc.data().forms.end(), [](const auto& f) {
        return f.isDefault && f.form == QLatin1String("waiting");
    }));
    // Returns an empty string while no list request has been recorded, so it can be polled from
    // before the first request is sent.
    const auto lastForm = [&world] {
        const auto sent = world.backend.requestsTo("/apiv2/v2/conversation");
        return sent.isEmpty() ? QString() : sent.last().query.queryItemValue("form");
    };
    bloc.add(RefreshSocialChatEvent{});
    // The stored default would have given "waiting". Seeing "processing" means the refresh took
    // the server's forms before it asked for the list.
    QTRY_COMPARE_WITH_TIMEOUT(lastForm(), QStringLiteral("processing"), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<SocialChatLoaded>(), kWait);
    // The next page keeps the list's form, whatever the server names meanwhile.
    world.backend.routeJson("GET", "/apiv2/conversation/get-forms", formsNaming("done"));
    // Taken after the refresh has fetched its forms. Loading page 2 must leave the count
    // unchanged, because only the start of a list looks up the default.
    const int forms = requestsTo(world.backend, "/conversation/get-forms");
    bloc.add(GetSocialChatEvent{});
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<SocialChatLoaded>() && bloc.data().page == 2, kWait);
    QCOMPARE(lastForm(), QStringLiteral("processing"));
    QCOMPARE(requestsTo(world.backend, "/conversation/get-forms"), forms);
    // A refresh starts the list again under the default of the moment.
    bloc.add(RefreshSocialChatEvent{});
    QTRY_COMPARE_WITH_TIMEOUT(lastForm(), QStringLiteral("done"), kWait);
}

// A search among the loaded rows fills chatListSearch only. The page number and the end mark of
// the server list have to stay as they were, so that scrolling can go on afterwards.
void TstChatLists::localSearchLeavesServerPagingAlone() {
    ListWorld world;
    SocialChatBloc bloc(world.social);
    bloc.add(GetSocialChatEvent{});
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<SocialChatLoaded>(), kWait);
    QVERIFY(!bloc.data().hasReachedMax);
    const QString name = bloc.data().chatList.at(3).name;
    // The text is the start of a listed name in upper case, so the search finds the row only if it
    // ignores case.
    bloc.add(LocalSearchSocialChatEvent{name.left(4).toUpper()});
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<LocalSearchSocialChatLoaded>(), kWait);
    QVERIFY(!bloc.data().chatListSearch.empty());
    QVERIFY(!bloc.data().hasReachedMax);
    bloc.add(GetSocialChatEvent{});
    // Reaching page 2 proves both points at once: the search did not mark the list as ended, and
    // it did not move the page counter.
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<SocialChatLoaded>() && bloc.data().page == 2, kWait);
}

void TstChatLists::blockCountsTheConversationOnce() {
    ListWorld world;
    SocialChatBloc bloc(world.social);
    bloc.add(GetSocialChatEvent{});
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<SocialChatLoaded>(), kWait);
    // A copy, because blocking removes this row from chatList while its id and name are still
    // needed.
    const ConversationInfo row = bloc.data().chatList.front();
    // Searching first puts the conversation in both chatList and chatListSearch, so blocking it
    // has to remove two entries.
    bloc.add(LocalSearchSocialChatEvent{row.name});
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<LocalSearchSocialChatLoaded>(), kWait);
    QVERIFY(holdsRow(bloc.data().chatListSearch, row.id));
    const qint64 total = bloc.data().total;
    bloc.add(BlockASocialChatEvent{row});
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<BlockSocialChatDone>(), kWait);
    // Two entries go but only one conversation does, so the total falls by one. Lowering it once
    // per list would give total - 2.
    QCOMPARE(bloc.data().total, total - 1);
    QVERIFY(!holdsRow(bloc.data().chatList, row.id));
    QVERIFY(!holdsRow(bloc.data().chatListSearch, row.id));
}

// Shows where the toast text comes from: the server's own words when it gives a reason in
// `errors`, otherwise a fixed text for the action.
void TstChatLists::caseActionsThatFailTellTheUser_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("toast");
    QTest::newRow("transfer refused")
        << "transfer"
        << "/conversation/user-transfer"
        << QByteArray(R"({"success":false,"errors":"Không có quyền chuyển hội thoại"})") << 200
        << "Không có quyền chuyển hội thoại";
    // `success` is missing and `errors` is empty. The answer still counts as a failure, and an
    // empty reason falls back to the fixed text.
    QTest::newRow("transfer without success")
        << "transfer"
        << "/conversation/user-transfer" << QByteArray(R"({"errors":""})") << 200
        << "Chuyển đoạn chat thất bại";
    // The body has a message, but with status 500 the user sees the fixed text and not that
    // message.
    QTest::newRow("transfer fails")
        << "transfer"
        << "/conversation/user-transfer" << QByteArray(R"({"message":"Lỗi máy chủ"})") << 500
        << "Chuyển đoạn chat thất bại";
    // For customers the reasons come as an array of strings, while the transfer answers above give
    // a single string; both shapes have to reach the toast as plain text.
    QTest::newRow("create refused")
        << "create"
        << "/conversation/create-customer"
        << QByteArray(R"({"success":false,"errors":["Số điện thoại không hợp lệ"]})") << 200
        << "Số điện thoại không hợp lệ";
    QTest::newRow("create fails") << "create"
                                  << "/conversation/create-customer" << QByteArray("oops") << 502
                                  << "Lưu thất bại";
    QTest::newRow("link refused")
        << "link"
        << "/conversation/set-customer"
        << QByteArray(R"({"success":false,"errors":["Khách hàng không tồn tại"]})") << 200
        << "Khách hàng không tồn tại";
}

void TstChatLists::caseActionsThatFailTellTheUser() {
    QFETCH(QString, action);
    QFETCH(QString, path);
    QFETCH(QByteArray, answer);
    QFETCH(int, status);
    QFETCH(QString, toast);
    ListWorld world;
    // The toast needs a window to appear on, so one is shown and registered before the bloc can
    // report a failure.
    QWidget host;
    host.resize(600, 500);
    host.show();
    user_interface::MyToast::create(&host);
    world.backend.routeJson("POST", QStringLiteral("/apiv2") + path, answer, status);
    SocialChatBloc bloc(world.social);
    StateLog<SocialChatBloc> log(bloc);
    if (action == "transfer") bloc.add(TransferUserChatEvent{501, 7});
    if (action == "create") bloc.add(CreateAssignCustomerEvent{501, QStringLiteral("0901234567")});
    if (action == "link") bloc.add(SetCustomerEvent{501, 88});
    // The toast is the one sign of failure that all three actions share, so the wait is on it and
    // not on a bloc state.
    QTRY_VERIFY_WITH_TIMEOUT(user_interface::MyToast::current(), kWait);
    QCOMPARE(user_interface::MyToast::current()->message(), toast);
    QCOMPARE(user_interface::MyToast::current()->type(), user_interface::MyToastType::fail);
    // The failed action must leave no trace of success: no done state in the log and no phone
    // number recorded as assigned.
    QVERIFY(!log.any<TransferUserDone>());
    QVERIFY(!log.any<SetCustomerLoaded>());
    QVERIFY(bloc.data().assignedPhoneNumbers.empty());
    // A failed link also emits an error state. It is waited for separately because the toast may
    // show before it.
    if (action == "link") QTRY_VERIFY_WITH_TIMEOUT(log.any<SetCustomerError>(), kWait);
}

void TstChatLists::liveRowsMoveToTheTop() {
    ListWorld world;
    SocialChatBloc bloc(world.social);
    bloc.add(GetSocialChatEvent{});
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<SocialChatLoaded>(), kWait);
    const auto before = bloc.data().chatList;
    // A conversation further down the server's list (not loaded yet).
    bloc.add(SearchSocialChatEvent{QStringLiteral("a"), true});
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<SearchSocialChatLoaded>(), kWait);
    // Looks for a conversation the server knows but the first page lacks; the last such search
    // result wins. The -1 means none was found, and the check after the loop stops the test before
    // that value is used as an id.
    qint64 farId = -1;
    for (const auto& c : bloc.data().chatListSearch)
        if (!holdsRow(before, c.id)) farId = c.id;
    QVERIFY(farId != -1);
    bloc.add(RefreshSocialChatWithIdEvent{farId});
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<SocialChatRefreshed>(), kWait);
    QCOMPARE(bloc.data().chatList.front().id, farId);
    // The fetched row is added on top of the loaded ones, so none of them is pushed out.
    QCOMPARE(bloc.data().chatList.size(), before.size() + 1);

    // A sent message puts its conversation first with the file name or the text.
    const qint64 second = before.at(1).id;
    core::ConversationDetail sent;
    sent.conversationId = second;
    // Both the text and a file name are set on purpose: the row has to show the file name, which
    // goes before the text.
    sent.content = QStringLiteral("Dạ em gửi báo giá ạ");
    sent.fileName = QStringLiteral("bao-gia.pdf");
    bloc.add(RefreshSocialChatWithChatDetailEvent{sent});
    QTRY_COMPARE_WITH_TIMEOUT(bloc.data().chatList.front().id, second, kWait);
    QCOMPARE(bloc.data().chatList.front().lastMessage, QStringLiteral("bao-gia.pdf"));
    QCOMPARE(bloc.data().chatList.front().unreadCount, qint64(0));
    QVERIFY(uniqueIds(bloc.data().chatList));

    // Under the "blocked" form nothing fetched by id joins the list.
    ConversationForm blocked;
    blocked.form = QStringLiteral("blocked");
    // Started only now, so the log holds no Loaded state from the steps above. The condition on
    // the form also skips a Loaded state that still belongs to another form.
    StateLog<SocialChatBloc> log(bloc);
    bloc.add(ChooseFormSocialChatEvent{blocked});
    QVERIFY(log.waitNextWhere<SocialChatLoaded>(
        [](const SocialChatLoaded& s) { return s.currentForm.form == u"blocked"; }, kWait));
    const auto underBlocked = bloc.data().chatList;
    bloc.add(RefreshSocialChatWithIdEvent{farId});
    // Nothing may change here, so there is no state to wait for; after the pause the whole list is
    // compared with its copy.
    QTest::qWait(400);
    QCOMPARE(bloc.data().chatList, underBlocked);
}

// A live staff message: a listed chat takes the message from the event and goes
// first, nothing is fetched for it; a chat not listed is fetched alone.
void TstChatLists::liveStaffMessagesTakeTheirRowFromTheEvent_data() {
    QTest::addColumn<QString>("chat");    // "second" (listed, not first) or "unlisted"
    QTest::addColumn<QString>("sender");  // "other", "me"
    QTest::addColumn<bool>("open");       // the chat is the one on screen
    // What the event itself adds to the row's unread count. Only another person's message in a
    // chat that is not open adds one.
    QTest::addColumn<int>("unreadAdded");
    QTest::newRow("another's message in a listed chat") << "second"
                                                        << "other" << false << 1;
    QTest::newRow("my own message") << "second"
                                    << "me" << false << 0;
    QTest::newRow("a message in the open chat") << "second"
                                                << "other" << true << 0;
    // The 0 is not used for this row, because the branch for an unlisted chat in the body does not
    // compare unread counts.
    QTest::newRow("a chat not listed yet") << "unlisted"
                                           << "other" << false << 0;
}

void TstChatLists::liveStaffMessagesTakeTheirRowFromTheEvent() {
    QFETCH(QString, chat);
    QFETCH(QString, sender);
    QFETCH(bool, open);
    QFETCH(int, unreadAdded);
    ListWorld world;
    InternalChatBloc bloc(world.internal);
    bloc.add(GetInternalChatEvent{});
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<InternalChatLoaded>(), kWait);
    const auto before = bloc.data().chatList;
    // The checks below read the rows at index 1 and 2, so a shorter list would make them
    // meaningless.
    QVERIFY(before.size() >= 3);
    // Both counts are taken after the first load, so later differences come from the live event
    // alone.
    const int pagesBefore =
        int(world.backend.requestsTo(QStringLiteral("/apiv2/internal-chat")).size());
    const int infosBefore =
        int(world.backend.requestsTo(QStringLiteral("/apiv2/internal-chat/info")).size());
    const qint64 me = 1024;
    LiveInternalChatEvent event;
    event.internalChatId = chat == u"second" ? before.at(1).id : 880001;
    // The route is set only for the unlisted chat, the one case in which the bloc has to fetch a
    // row. The id in the answer matches the one in the event.
    if (chat == u"unlisted")
        world.backend.routeJson("GET", QStringLiteral("/apiv2/internal-chat/info"),
                                R"({"internal_chat_id":880001,"name":"Nhóm kho Hà Đông",)"
                                R"("last_message":"Kiểm kê xong chưa?","unread_count":1})");
    // The event carries the user's own id as well as the sender's, and a message counts as one's
    // own when the two are equal. Here 239 stands for somebody else and 1024 for the user.
    event.senderId = sender == u"me" ? me : 239;
    event.senderName = QStringLiteral("Lý Thu Hương");
    event.content = QStringLiteral("Chị ơi kho còn 12 thùng nhé");
    event.sentAt = 1796000100;
    event.myUserId = me;
    // -1 matches no chat, so it stands for no open chat.
    event.openChatId = open ? event.internalChatId : -1;
    bloc.add(event);
    QTRY_COMPARE_WITH_TIMEOUT(bloc.data().chatList.front().id, event.internalChatId, kWait);
    const auto& rows = bloc.data().chatList;
    QVERIFY(uniqueIds(rows));
    if (chat == u"second") {
        QCOMPARE(rows.size(), before.size());
        QCOMPARE(rows.front().lastMessage, event.content);
        QCOMPARE(rows.front().lastUser.name, event.senderName);
        // A negative stored count is taken as zero before the event adds to it: -1 with one new
        // message gives 1, not 0. A stored 2 gives 3.
        QCOMPARE(rows.front().unreadCount,
                 std::max<qint64>(0, before.at(1).unreadCount) + unreadAdded);
        // The other rows keep their order.
        QCOMPARE(rows.at(1).id, before.at(0).id);
        QCOMPARE(rows.at(2).id, before.at(2).id);
        QCOMPARE(int(world.backend.requestsTo(QStringLiteral("/apiv2/internal-chat/info")).size()),
                 infosBefore);
    } else {
        QCOMPARE(rows.size(), before.size() + 1);
        QCOMPARE(rows.front().name, QStringLiteral("Nhóm kho Hà Đông"));
        // Exactly one fetch, for the chat that was missing.
        QCOMPARE(int(world.backend.requestsTo(QStringLiteral("/apiv2/internal-chat/info")).size()),
                 infosBefore + 1);
    }
    // In no case is the list itself loaded again. The comparison relies on requests to
    // /internal-chat/info not being counted under /internal-chat, since the unlisted case sends
    // one of those.
    QCOMPARE(int(world.backend.requestsTo(QStringLiteral("/apiv2/internal-chat")).size()),
             pagesBefore);
}

void TstChatLists::transferUsersPageByNext() {
    ListWorld world;
    TransferChatUserBloc bloc(world.social);
    StateLog<TransferChatUserBloc> log(bloc);
    bloc.add(GetTransferListUserEvent{1});
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TransferListUserLoaded>(), kWait);
    // Lets the log take in the states of page 1 first. If they arrived later, they would be
    // counted among those of page 2 and end its wait too early.
    QVERIFY(log.waitCaughtUp(kWait));
    for (int page = 2; page < 10; ++page) {
        // Leaves at the end of the list; the loop bound stops at page 9 if the end is never
        // reported.
        if (std::get<TransferListUserLoaded>(bloc.state()).hasReachedMax) break;
        const auto from = log.count();
        bloc.add(GetTransferListUserEvent{page});
        bloc.add(GetTransferListUserEvent{page});  // a second scroll while it loads: dropped
        // A page brings two states, one while it loads and one with its rows, and after the second
        // isLoadingMore is false again. Had the repeated event been served as well, its users
        // would show up as duplicates below.
        QTRY_VERIFY_WITH_TIMEOUT(log.count() >= from + 2, kWait);
        QVERIFY(!std::get<TransferListUserLoaded>(bloc.state()).isLoadingMore);
    }
    const auto& done = std::get<TransferListUserLoaded>(bloc.state());
    QVERIFY(done.hasReachedMax);
    QCOMPARE(qint64(done.transferListUser.data.size()), done.transferListUser.meta.total);
    QVERIFY(uniqueIds(done.transferListUser.data));

    // A server that names a next page after an empty one: the empty page ends the list
    // (a scroll to the end would otherwise ask for ever).
    world.backend.routeJson(
        "GET", QStringLiteral("/apiv2/conversation/get-users"),
        R"({"meta":{"total":40,"page":1,"total_page":4,"page_size":10,"from":0,"to":0,"next":"?page=2"},"data":[]})");
    bloc.add(SearchByNameEvent{QStringLiteral("Trần")});
    // The earlier unfiltered list is a Loaded state too. The keyword, which only the search sets,
    // tells the new state from the old one.
    QTRY_VERIFY_WITH_TIMEOUT(
        bloc.is<TransferListUserLoaded>() && std::get<TransferListUserLoaded>(bloc.state()).keyword,
        kWait);
    const auto& searched = std::get<TransferListUserLoaded>(bloc.state());
    QVERIFY(searched.transferListUser.data.empty());
    QVERIFY(searched.hasReachedMax);
}

// Fills and stores the lists of one user, resets them all, and then checks after a restart that
// neither memory nor storage brings anything back.
void TstChatLists::signOutClearsEveryList() {
    ListWorld world;
    {
        InternalChatBloc internal(world.internal);
        SocialChatBloc social(world.social);
        PinChatBloc pins(world.internal);
        TransferChatUserBloc users(world.social);
        TransferChatGroupBloc groups(world.social);
        QuickRepliesBloc replies(world.social);
        internal.add(GetInternalChatEvent{});
        social.add(GetSocialChatEvent{});
        pins.add(GetPinListEvent{101});
        users.add(GetTransferListUserEvent{1});
        groups.add(GetTransferListGroupEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(internal.is<InternalChatLoaded>() &&
                                     social.is<SocialChatLoaded>() && pins.is<PinListLoaded>() &&
                                     users.is<TransferListUserLoaded>() &&
                                     groups.is<TransferListGroupLoaded>(),
                                 kWait);
        internal.flushState();
        social.flushState();
        pins.flushState();
        users.flushState();
        groups.flushState();
        // Makes sure that the lists really reached storage. Without this, the empty blocs after
        // the restart could simply mean that nothing had ever been written.
        QVERIFY(ListWorld::storedEntry("TransferChatUserBloc").contains("transferListUser"));
        QVERIFY(ListWorld::storedEntry("PinChatBloc").contains("pinList"));

        internal.add(ResetInternalChatEvent{});
        social.add(ResetSocialChatEvent{});
        pins.add(ResetPinChatEvent{});
        users.add(ResetTransferListUserEvent{});
        groups.add(ResetTransferListGroupEvent{});
        replies.add(ResetQuickRepliesEvent{});
        // The quick replies are not part of this wait, as they were never loaded here; their list
        // is checked after the restart.
        QTRY_VERIFY_WITH_TIMEOUT(internal.is<InternalChatInitial>() &&
                                     social.is<SocialChatInitial>() && pins.is<PinListInitial>() &&
                                     users.is<TransferListUserInitial>() &&
                                     groups.is<TransferListGroupInitial>(),
                                 kWait);
    }
    // No flush follows the resets. The blocs are destroyed at the end of the block, and by now
    // storage must already hold the cleared state.
    world.restart();
    // The next agent on this computer starts from empty lists.
    InternalChatBloc internal(world.internal);
    SocialChatBloc social(world.social);
    PinChatBloc pins(world.internal);
    TransferChatUserBloc users(world.social);
    TransferChatGroupBloc groups(world.social);
    QuickRepliesBloc replies(world.social);
    QVERIFY(internal.data().chatList.empty());
    QVERIFY(internal.data().users.empty());
    QVERIFY(social.data().chatList.empty());
    QVERIFY(pins.is<PinListInitial>());
    QVERIFY(users.is<TransferListUserInitial>());
    // The search text is stored along with the user list, so it has to be gone as well, or the
    // next user would start with a filtered list.
    QVERIFY(!users.keyword());
    QVERIFY(groups.is<TransferListGroupInitial>());
    QVERIFY(replies.quickReplyList().empty());
}

void TstChatLists::answersAfterSignOutAreDropped() {
    ListWorld world;
    // The delay of 500 ms leaves room to reset the bloc while its request is still open.
    world.backend.routeHandler("GET", "/apiv2/internal-chat", [](const testing::RecordedRequest&) {
        auto slow = testing::FakeReply::json(chatPage(range(1, 20), 1, 20));
        slow.delayMs = 500;
        return slow;
    });
    InternalChatBloc bloc(world.internal);
    bloc.add(GetInternalChatEvent{});
    // The request must be under way before the reset, otherwise no late answer would exist to be
    // dropped.
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<InternalChatLoading>(), kWait);
    bloc.add(ResetInternalChatEvent{});
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<InternalChatInitial>(), kWait);
    // Outlasts the delay, so the answer has arrived by now. If it were applied, the bloc would be
    // Loaded with 20 rows.
    QTest::qWait(900);
    QVERIFY(bloc.is<InternalChatInitial>());
    QVERIFY(bloc.data().chatList.empty());
}

void TstChatLists::storedListsComeBackOrAreRefused_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("restored");
    // A complete entry with all the keys the bloc expects. The damaged versions below are copies
    // that differ in one place, so a refusal can be traced to that place.
    const QByteArray whole =
        R"({"users":[],"chatList":[{"internal_chat_id":7,"name":"Phòng Kế toán"}],"page":1,)"
        R"("hasReachedMax":false,"total":9,"totalSearch":0,"chatListSearch":[],"searchPage":0,)"
        R"("searchReachedMax":false,"chatDetailCache":{"7":[]}})";
    QTest::newRow("whole") << whole << true;
    QByteArray noCache = whole;
    // The leading comma is removed together with the key, so the entry stays valid JSON and only
    // the missing key can cause the refusal.
    noCache.replace(R"(,"chatDetailCache":{"7":[]})", "");
    QTest::newRow("a key missing (older version)") << noCache << false;
    QByteArray textPage = whole;
    // The page becomes the text "1". It is refused and not converted to a number.
    textPage.replace(R"("page":1)", R"("page":"1")");
    QTest::newRow("a value of another type") << textPage << false;
    QByteArray cacheList = whole;
    cacheList.replace(R"({"7":[]})", "[]");
    QTest::newRow("a cache of another shape") << cacheList << false;
    QTest::newRow("not an object") << QByteArray("[1,2]") << false;
}

void TstChatLists::storedListsComeBackOrAreRefused() {
    QFETCH(QByteArray, entry);
    QFETCH(bool, restored);
    ListWorld world;
    // Written before the bloc is made, because the bloc starts reading its entry when it is
    // constructed.
    ListWorld::storeEntry("InternalChatBloc", entry);
    InternalChatBloc bloc(world.internal);
    // The stored list is read on a worker.
    QTRY_VERIFY_WITH_TIMEOUT(!bloc.isRestoring(), kWait);
    QCOMPARE(bloc.is<InternalChatLoaded>(), restored);
    // A refused entry is dropped as a whole. Its row may be perfectly readable, as in the entry
    // without the cache, and still must not appear.
    QCOMPARE(bloc.data().chatList.size(), restored ? qsizetype(1) : qsizetype(0));
    if (restored) {
        // One row out of a total of 9 means the restored list has not reached its end, so the next
        // request can go on to page 2.
        QCOMPARE(bloc.data().total, qint64(9));
        // The next page follows the restored one.
        bloc.add(GetInternalChatEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<InternalChatLoaded>() && bloc.data().page == 2, kWait);
    }
}

// A long stored list is read on a worker while the app goes on: a page asked for and a
// live message that come meanwhile apply to the stored rows once they are read, each
// once.
void TstChatLists::eventsDuringTheRestoreLandOnTheStoredRows() {
    ListWorld world;
    // 300 chats are 15 full pages of 20, matching the stored page number. With a total of 320
    // there is one page left, the 16th.
    bj::array stored;
    for (qint64 id = 1; id <= 300; ++id) stored.push_back(chatRow(id));
    bj::object entry{{"users", bj::array{}},
                     {"chatList", std::move(stored)},
                     {"page", 15},
                     {"hasReachedMax", false},
                     {"total", 320},
                     {"totalSearch", 0},
                     {"chatListSearch", bj::array{}},
                     {"searchPage", 0},
                     {"searchReachedMax", false},
                     {"chatDetailCache", bj::object{}}};
    const std::string text = bj::serialize(entry);
    ListWorld::storeEntry("InternalChatBloc", QByteArray::fromStdString(text));
    world.restart();  // read back from the file, as at the next start
    // Page 16 repeats ten stored chats (the list moved on the server meanwhile).
    world.backend.routeJson("GET", QStringLiteral("/apiv2/internal-chat"),
                            chatPage(range(291, 310), 16, 320));
    InternalChatBloc bloc(world.internal);
    // The test has a point only while the restore is still running. This confirms that both events
    // below are added before the stored rows are in place.
    QVERIFY(bloc.isRestoring());
    bloc.add(GetInternalChatEvent{});
    LiveInternalChatEvent live;
    live.internalChatId = 250;  // beyond the first rows shown while the others are read
    live.senderId = 239;
    live.senderName = QStringLiteral("Lý Thu Hương");
    live.content = QStringLiteral("Kho còn 12 thùng");
    live.sentAt = 1796000100;
    live.myUserId = 1024;
    bloc.add(live);
    QTRY_VERIFY_WITH_TIMEOUT(bloc.is<InternalChatLoaded>() && bloc.data().page == 16, kWait);
    const auto& rows = bloc.data().chatList;
    // 300 stored rows and the 20 of page 16 make 320, less the ten ids 291 to 300 that are in
    // both: 310.
    QCOMPARE(rows.size(), qsizetype(310));
    QVERIFY(uniqueIds(rows));
    // Chat 250 was found among the stored rows and moved to the front, which pushes chat 1 down to
    // the second place.
    QCOMPARE(rows.front().id, qint64(250));
    QCOMPARE(rows.front().lastMessage, live.content);
    // The stored count is 0, so 1 means the live message was applied exactly once; applied both
    // before and after the restore it would be 2.
    QCOMPARE(rows.front().unreadCount, qint64(1));
    QCOMPARE(rows.at(1).id, qint64(1));
    QCOMPARE(rows.back().id, qint64(310));
    // One request in all: the restored rows are not asked for again, and the queued event sends
    // its page once.
    QCOMPARE(requestsTo(world.backend, QStringLiteral("/internal-chat")), 1);
}

// `groups` picks the bloc and `tail` is the exact end of its entry. An empty `keyword` means an
// unfiltered list, which is stored as null and not as an empty string.
void TstChatLists::transferListsKeepTheirStoredForm_data() {
    QTest::addColumn<bool>("groups");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QByteArray>("tail");
    QTest::newRow("agents, searched")
        << false << QStringLiteral("Trần")
        << QByteArray(R"(,"currentPage":1,"hasReachedMax":true,"keyword":"Trần"})");
    QTest::newRow("agents, unfiltered")
        << false << QString()
        << QByteArray(R"(,"currentPage":1,"hasReachedMax":false,"keyword":null})");
    // The groups have no paging fields in their entry, so the search text follows the list
    // directly.
    QTest::newRow("groups, searched")
        << true << QStringLiteral("hàng") << QByteArray(R"(,"keyword":"hàng"})");
    QTest::newRow("groups, unfiltered") << true << QString() << QByteArray(R"(,"keyword":null})");
}

// The entries as written to disk: the list first, then its paging (agents), then the
// search text; what comes back after a restart writes the same bytes again.
template <class Bloc, class Get, class Search, class Loaded>
static void checkTransferEntry(ListWorld& world, const char* type, const char* listKey,
                               const QString& keyword, const QByteArray& tail) {
    {
        Bloc bloc(world.social);
        if (keyword.isEmpty())
            bloc.add(Get{});
        else
            bloc.add(Search{keyword});
        // `template` is needed because the type of `bloc` depends on a template parameter; without
        // it the compiler would read the < after `is` as a comparison.
        QTRY_VERIFY_WITH_TIMEOUT(bloc.template is<Loaded>(), kWait);
        bloc.flushState();
    }
    const QByteArray stored = ListWorld::storedEntry(type);
    // For agents this is {"transferListUser":{ and so checks that the list comes first and is an
    // object.
    const QByteArray head = QByteArray("{\"") + listKey + "\":{";
    QVERIFY2(stored.startsWith(head), stored.constData());
    QVERIFY2(stored.endsWith(tail), stored.constData());
    world.restart();
    Bloc restored(world.social);
    // Checked with no wait, unlike InternalChatBloc: these lists have to be restored by the time
    // the constructor returns.
    QVERIFY(restored.template is<Loaded>());
    // A stored null must come back as no keyword at all, which is different from a keyword holding
    // an empty text.
    QCOMPARE(restored.keyword().has_value(), !keyword.isEmpty());
    if (!keyword.isEmpty()) QCOMPARE(*restored.keyword(), keyword);
    // Comparing the serialized bytes also fixes the order of the keys, which a comparison of
    // parsed objects could miss.
    const auto again = Bloc::toJson(restored.state());
    QVERIFY(again);
    QCOMPARE(QByteArray::fromStdString(boost::json::serialize(*again)), stored);
}

void TstChatLists::transferListsKeepTheirStoredForm() {
    QFETCH(bool, groups);
    QFETCH(QString, keyword);
    QFETCH(QByteArray, tail);
    ListWorld world;
    if (groups)
        checkTransferEntry<TransferChatGroupBloc, GetTransferListGroupEvent, SearchByGroupNameEvent,
                           TransferListGroupLoaded>(world, "TransferChatGroupBloc",
                                                    "transferListGroup", keyword, tail);
    else
        checkTransferEntry<TransferChatUserBloc, GetTransferListUserEvent, SearchByNameEvent,
                           TransferListUserLoaded>(world, "TransferChatUserBloc",
                                                   "transferListUser", keyword, tail);
    // A failed check inside the helper returns only from the helper. Without this line the test
    // would go on and report follow-up failures.
    if (QTest::currentTestFailed()) return;
    // A reset writes an empty entry, which reads back as no list.
    if (groups) {
        TransferChatGroupBloc bloc(world.social);
        bloc.add(ResetTransferListGroupEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TransferListGroupInitial>(), kWait);
        bloc.flushState();
    } else {
        TransferChatUserBloc bloc(world.social);
        bloc.add(ResetTransferListUserEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TransferListUserInitial>(), kWait);
        bloc.flushState();
    }
    // The type name is the storage key of the bloc, so it must match the bloc reset just above.
    QCOMPARE(ListWorld::storedEntry(groups ? "TransferChatGroupBloc" : "TransferChatUserBloc"),
             QByteArray("{}"));
}

// Provides main with the application object, which caseActionsThatFailTellTheUser needs for its
// QWidget. The moc output is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TstChatLists)
#include "tst_chat_lists.moc"
