/*
 * Drives the stored lists of contracts, check-ins and bookings against a fake backend, from the
 * bloc that loads, searches, resets and stores them up to the screens and cards that show them.
 * One template flow covers the three lists, with the spec and the repository as its parameters.
 * Data-driven slots then feed bad pages, stored entries and texts through the same blocs and text
 * helpers. Results arrive through the event loop, so the tests poll for a state before they add
 * the next event. The screen tests build a host window, put the providers in its scope, open the
 * list and then act on it like a user.
 */
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QtTest>
#include <boost/json.hpp>

#include "customer_host.h"
#include "dashboard/contract_providers.h"
#include "dashboard/contract_screens.h"
#include "dashboard/data/repositories/booking_repository_imp.h"
#include "dashboard/data/repositories/contract_repository_imp.h"
#include "dashboard/presentation/blocs/booking/booking_bloc.h"
#include "dashboard/presentation/blocs/check_in/check_in_bloc.h"
#include "dashboard/presentation/blocs/contract/contract_bloc.h"
#include "dashboard/presentation/screens/dashboard_list/dashboard_list_screen.h"
#include "dashboard/presentation/widgets/cards/check_in/check_in_card_delegate.h"
#include "dashboard/presentation/widgets/cards/contract/contract_card_delegate.h"
#include "foundation/launch/url_launcher.h"
#include "page_picture.h"
#include "testing/api_world.h"
#include "testing/booking_routes.h"
#include "testing/contract_routes.h"
#include "testing/json_replies.h"
#include "testing/shots.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/presentation/widgets/text_fields/input_kit.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/toast.h"

namespace bj = boost::json;
using namespace dashboard;
using user_interface::DashboardStrings;
using user_interface::Language;

namespace {

// Both paths serve two ends: looking up the requests the backend recorded, and replacing a route
// with a test's own answer.
const QString kContracts = QStringLiteral("/apiv2/v2/contract/index");
const QString kCheckIns = QStringLiteral("/apiv2/check-in");

const DashboardStrings& vi() { return DashboardStrings::forLanguage(Language::vi); }
const DashboardStrings& en() { return DashboardStrings::forLanguage(Language::en); }

// A page answer with `data` as given, page `page` of `total`.
testing::FakeReply pageOf(bj::value data, int page, int total, int delayMs = 0) {
    // The meta object carries the paging and the data stands beside it, so a caller can pair sound
    // paging with records that do not read. The data is taken by value and moved into the answer.
    auto reply = testing::FakeReply::json(testing::serialized(bj::object{
        {"meta", bj::object{{"page", page}, {"totalPage", total}}}, {"data", std::move(data)}}));
    reply.delayMs = delayMs;
    return reply;
}

// The two stored lists of the dashboard, each with its route, its page size and its
// record count in the data set.
template <class Spec, class Imp>
struct Instance {
    using Bloc = DashboardListBloc<Spec>;
    // Used for counting the recorded requests and for replacing the route with the late answer, so
    // it has to be the path the repository really asks.
    QString path;
    // Rows expected after the first load; together with the total it gives the number of pages to
    // ask for.
    int pageSize;
    int total;
};

// Keeps the event loop running until the bloc has dealt with its stored entry. Tests call it
// before their first event, so the states and counts compared later come from that event and not
// from a restore still under way.
template <class Bloc>
void waitRestored(Bloc& bloc) {
    QTRY_VERIFY(!bloc.isRestoring());
}

// Pages to the end, searches, clears the search, drops an answer that comes after a
// reset, and leaves the empty list stored.
template <class Spec, class Imp>
void holderFlow(const Instance<Spec, Imp>& in) {
    using Bloc = DashboardListBloc<Spec>;
    // Declared first and therefore destroyed last, after the repository and the bloc that send
    // their requests to its backend.
    testing::ApiWorld world;
    Imp repository;
    {
        // The bloc lives in a block of its own so that it is gone before the stored entry is read
        // at the end.
        Bloc bloc(repository);
        waitRestored(bloc);
        bloc.add(RefreshListEvent<Spec>{});  // nothing listed: the first page
        QTRY_COMPARE(int(bloc.listData().rows.size()), in.pageSize);
        QVERIFY(bloc.template is<ListLoaded<Spec>>());
        // Division rounded up, so a last page that is not full counts too: 45 records at 20 a page
        // give (45 + 19) / 20 = 3 pages.
        const int pages = (in.total + in.pageSize - 1) / in.pageSize;
        // Page 1 is already there, so the loop starts at 2 and does not run at all for a list of
        // one page. Each turn waits for the page number and then the loaded state, so the next
        // event does not meet a request still running.
        for (int p = 2; p <= pages; ++p) {
            bloc.add(GetListEvent<Spec>{});
            QTRY_COMPARE(int(bloc.listData().page), p);
            QTRY_VERIFY(bloc.template is<ListLoaded<Spec>>());
        }
        QVERIFY(bloc.listData().hasReachedMax);
        QCOMPARE(int(bloc.listData().rows.size()), in.total);
        // The count is taken before the extra event. That nothing is asked cannot be polled for,
        // so a fixed wait gives a wrong request time to show up.
        const auto asked = world.backend().requestsTo(in.path).size();
        bloc.add(GetListEvent<Spec>{});
        QTest::qWait(50);
        QCOMPARE(world.backend().requestsTo(in.path).size(), asked);  // at the end: nothing asked

        // The rows found are kept in searchRows, apart from the rows of the list. That is why an
        // empty search followed by the clearing event must bring back the full total without a
        // reload in between.
        bloc.add(SearchListEvent<Spec>{QStringLiteral("không-có-ai"), true});
        QTRY_VERIFY(bloc.template is<SearchListLoaded<Spec>>());
        QVERIFY(bloc.listData().searchRows.empty());
        bloc.add(SearchListEvent<Spec>{QString(), false});
        QTRY_VERIFY(bloc.template is<ListLoaded<Spec>>());
        QCOMPARE(int(bloc.listData().rows.size()), in.total);

        // A refresh on its way when the agent signs out: its answer never lands.
        world.backend().routeHandler("GET", in.path, [](const testing::RecordedRequest&) {
            // A single record whose id marks it as this answer's, held back for 300 ms so that the
            // reset overtakes it.
            return pageOf(bj::array{bj::object{{"id", 999999}}}, 1, 1, 300);
        });
        bloc.add(RefreshListEvent<Spec>{});
        // The refreshing state shows that the refresh has begun. Adding the reset without this
        // wait would not prove that an answer was still due.
        QTRY_VERIFY(bloc.template is<ListRefreshing<Spec>>());
        bloc.add(ResetListEvent<Spec>{});
        QTRY_VERIFY(bloc.template is<ListInitial<Spec>>());
        // 500 ms is longer than the answer's 300 ms delay, so the checks below run after it has
        // come in. The first look at the initial state was too early to show that.
        QTest::qWait(500);
        QVERIFY(bloc.template is<ListInitial<Spec>>());
        QVERIFY(bloc.listData().rows.empty());
        // The state is written out and the store's worker waited for, in this order, before the
        // entry is read below; otherwise the read could meet an earlier entry.
        bloc.flushState();
        foundation::PersistedStateStore::instance().waitForWorker();
    }
    // Both sides are parsed before they are compared, so spacing and the order of the keys do not
    // matter. With the list key checkIns the expected text is
    // {"checkIns":[],"page":0,"hasReachedMax":false}.
    const auto stored = bj::parse(testing::ApiWorld::stored(Spec::kTypeName).toStdString());
    QCOMPARE(stored, bj::parse(std::string("{\"") + Spec::kListKey +
                               "\":[],\"page\":0,\"hasReachedMax\":false}"));
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the table
// for the slot of the same name, which then runs once for each row.
class TstContracts : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs after every test and every data row, also after a failed one. The toast and the opener
    // are shared by the whole process, and the opener set in contractScreen refers to a local list
    // that is gone once that slot returns, so it must not stay in place.
    void cleanup() {
        user_interface::MyToast::reset();
        foundation::UrlLauncher::setOpener({});
    }

    void holder_data() {
        QTest::addColumn<QString>("instance");
        QTest::newRow("contracts") << "contracts";
        QTest::newRow("check-ins") << "checkIns";
        QTest::newRow("bookings") << "bookings";
    }
    void holder() {
        QFETCH(QString, instance);
        // The spec and the repository are template arguments and have to be fixed at compile time,
        // so the row's text is mapped to them by branches. A text that matches neither of the
        // first two runs as bookings.
        if (instance == QLatin1String("contracts"))
            holderFlow(Instance<ContractListSpec, ContractRepositoryImp>{
                kContracts, testing::kContractPage, testing::kContractCount});
        else if (instance == QLatin1String("checkIns"))
            holderFlow(Instance<CheckInListSpec, CheckInRepositoryImp>{
                kCheckIns, testing::kCheckInPage, testing::kCheckInCount});
        else
            holderFlow(Instance<BookingListSpec, BookingRepositoryImp>{
                QStringLiteral("/apiv2/v2/booking"), testing::kBookingPage,
                testing::kBookingCount});
    }

    // The queries as they go on the wire: an absent keyword and the time bounds are
    // bare keys.
    void queries() {
        testing::ApiWorld world;
        ContractRepositoryImp contracts;
        CheckInRepositoryImp checkIns;
        ContractBloc contractBloc(contracts);
        CheckInBloc checkInBloc(checkIns);
        waitRestored(contractBloc);
        waitRestored(checkInBloc);
        contractBloc.add(GetContractsEvent{});
        checkInBloc.add(GetCheckInsEvent{});
        // Both first pages must be in before the searches go out. This fixes the order of the
        // recorded requests: index 0 is the load and index 1 the search.
        QTRY_VERIFY(contractBloc.is<ContractLoaded>() && checkInBloc.is<CheckInLoaded>());
        contractBloc.add(SearchContractsEvent{QStringLiteral("Thị Bích"), true});
        checkInBloc.add(SearchCheckInsEvent{QStringLiteral("an"), true});
        QTRY_VERIFY(contractBloc.is<SearchContractLoaded>() &&
                    checkInBloc.is<SearchCheckInLoaded>());
        QVERIFY(!contractBloc.listData().searchRows.empty());
        const auto c = world.backend().requestsTo(kContracts);
        // The raw bytes are compared because a parsed query could hide the difference between a
        // bare key and a key with an empty value.
        QCOMPARE(c.at(0).rawQuery, QByteArray("page=1&keyword"));
        // Letters outside ASCII go out as percent-encoded UTF-8 and the space as a plus: ị is the
        // three bytes E1 BB 8B and í the two bytes C3 AD.
        QCOMPARE(c.at(1).rawQuery, QByteArray("page=1&keyword=Th%E1%BB%8B+B%C3%ADch"));
        const auto k = world.backend().requestsTo(kCheckIns);
        QCOMPARE(k.at(0).rawQuery, QByteArray("page=1&keyword&time_from&time_to"));
        QCOMPARE(k.at(1).rawQuery, QByteArray("page=1&keyword=an&time_from&time_to"));
    }

    // A page that does not read fails as a whole: the rows and the page stay.
    void badPages_data() {
        // Each row is the data part of an answer whose paging is well formed, so a failure can
        // come from the data alone.
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("id as text") << QByteArray(R"([{"id":"12"}])");
        QTest::newRow("file element not text") << QByteArray(R"([{"id":1,"file":["a",2]}])");
        QTest::newRow("customer a list") << QByteArray(R"([{"id":1,"customer":[]}])");
        // The record would read by itself, but it stands where a list of records is expected.
        QTest::newRow("data an object") << QByteArray(R"({"id":1})");
    }
    void badPages() {
        QFETCH(QByteArray, data);
        testing::ApiWorld world;
        ContractRepositoryImp repository;
        ContractBloc bloc(repository);
        waitRestored(bloc);
        bloc.add(GetContractsEvent{});
        // Page 1 comes from the ordinary route first, so that there are rows and a page number to
        // lose.
        QTRY_COMPARE(int(bloc.listData().rows.size()), testing::kContractPage);
        world.backend().routeHandler("GET", kContracts, [data](const testing::RecordedRequest&) {
            // The answer claims to be page 2 of 5. Had the bloc taken over the paging before it
            // read the records, the page would be 2 at the end and not 1.
            return pageOf(bj::parse(data.toStdString()), 2, 5);
        });
        bloc.add(GetContractsEvent{});
        QTRY_VERIFY(bloc.is<ContractError>());
        QCOMPARE(int(bloc.listData().rows.size()), testing::kContractPage);
        QCOMPARE(bloc.listData().page, 1);
    }

    // Stored entries: a whole one comes back; torn or mistyped ones restore nothing.
    void restore_data() {
        QTest::addColumn<QByteArray>("entry");
        // The number of rows that come back, or -1 where the entry must restore nothing.
        QTest::addColumn<int>("rows");
        // Two records beside page 3: the page is taken as it was stored, not worked out from the
        // number of rows.
        QTest::newRow("whole")
            << QByteArray(
                   R"({"checkIns":[{"id":5,"person":{"name":"An"}},{"id":6}],"page":3,"hasReachedMax":true})")
            << 2;
        QTest::newRow("page missing")
            << QByteArray(R"({"checkIns":[],"hasReachedMax":true})") << -1;
        QTest::newRow("page a text")
            << QByteArray(R"({"checkIns":[],"page":"3","hasReachedMax":true})") << -1;
        QTest::newRow("element not an object")
            << QByteArray(R"({"checkIns":[1],"page":1,"hasReachedMax":true})") << -1;
        QTest::newRow("not an object") << QByteArray("[1,2]") << -1;
    }
    void restore() {
        QFETCH(QByteArray, entry);
        QFETCH(int, rows);
        testing::ApiWorld world;
        // The order matters: the entry is stored, the world restarted and the bloc built after
        // that, so the entry is in place when the bloc looks for it.
        testing::ApiWorld::store("CheckInBloc", entry);
        world.restart();
        CheckInRepositoryImp repository;
        CheckInBloc bloc(repository);
        waitRestored(bloc);
        // A refused entry leaves the bloc as if nothing had been stored, which is the initial
        // state and not an error.
        if (rows < 0) {
            QVERIFY(bloc.is<CheckInInitial>());
            return;
        }
        QVERIFY(bloc.is<CheckInLoaded>());
        QCOMPARE(int(bloc.listData().rows.size()), rows);
        // Page 3 and the reached end are those of the one whole entry; another row with a count of
        // 0 or more would have to hold the same two values.
        QCOMPARE(bloc.listData().page, 3);
        QVERIFY(bloc.listData().hasReachedMax);
    }

    // The time line of a check-in in both languages; an action id 3 (or 3.0) is a
    // check-out, "3" as text or no action a check-in.
    void checkInLine_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<QString>("vietnamese");
        QTest::addColumn<QString>("english");
        QTest::newRow("in today") << QByteArray(R"({"action":{"id":1}})") << 0
                                  << "Đã vào lúc 08:05 hôm nay"
                                  << "Checked in at 08:05 on Today";
        QTest::newRow("out yesterday")
            << QByteArray(R"({"action":{"id":3}})") << 1 << "Đã ra ngoài lúc 08:05 hôm qua"
            << "Checked out at 08:05 on Yesterday";
        // Boost.JSON parses 3 as an integer and 3.0 as a double, so both kinds of number need a
        // row.
        QTest::newRow("out as 3.0")
            << QByteArray(R"({"action":{"id":3.0}})") << 0 << "Đã ra ngoài lúc 08:05 hôm nay"
            << "Checked out at 08:05 on Today";
        // A text here does not fail the record, unlike a contract's own id, where a text fails the
        // whole page.
        QTest::newRow("3 as text")
            << QByteArray(R"({"action":{"id":"3"}})") << 0 << "Đã vào lúc 08:05 hôm nay"
            << "Checked in at 08:05 on Today";
        QTest::newRow("no action") << QByteArray("{}") << 0 << "Đã vào lúc 08:05 hôm nay"
                                   << "Checked in at 08:05 on Today";
    }
    void checkInLine() {
        QFETCH(QByteArray, json);
        QFETCH(int, daysAgo);
        QFETCH(QString, vietnamese);
        QFETCH(QString, english);
        CheckIn c =
            foundation::json::decodeObject<CheckIn>(bj::parse(json.toStdString()).as_object());
        // The clock is fixed at 15:00 and passed in, so today and yesterday do not depend on when
        // the test runs. The check-in time is set after the decoding, which is why the JSON rows
        // carry none. It is built as local time, so 08:05 holds in the time zone of any machine.
        const QDateTime now(QDate(2026, 12, 27), QTime(15, 0));
        c.checkedAt = QDateTime(now.date().addDays(-daysAgo), QTime(8, 5)).toSecsSinceEpoch();
        QCOMPARE(check_in_text::timeLine(c, vi(), now), vietnamese);
        QCOMPARE(check_in_text::timeLine(c, en(), now), english);
    }

    void checkInMissingTimeAndName() {
        // Decoding an empty object succeeds, and the missing fields take their defaults: time 0
        // and id -1.
        const CheckIn c = foundation::json::decodeObject<CheckIn>(bj::object{});
        QCOMPARE(c.checkedAt, 0);
        QCOMPARE(c.id, -1);
        // Time 0 is shown in local time, so the expected clock is worked out here: in a zone one
        // hour ahead of UTC it reads 01:00.
        const QString clock = QDateTime::fromSecsSinceEpoch(0).toString(QStringLiteral("HH:mm"));
        QVERIFY(check_in_text::timeLine(c, en(), QDateTime::currentDateTime())
                    .startsWith(QStringLiteral("Checked in at ") + clock +
                                QStringLiteral(" on 1st January, 1970")));
        // With both texts empty the fallback is NONE. Otherwise it is the first letter of the
        // first text in upper case, so lan gives L, or, when that text is empty, the file ending
        // of the address, so x.png gives PNG.
        QCOMPARE(check_in_text::pictureFallback(QString(), QString()), QStringLiteral("NONE"));
        QCOMPARE(check_in_text::pictureFallback(QStringLiteral("lan"), QString()),
                 QStringLiteral("L"));
        QCOMPARE(check_in_text::pictureFallback(QString(), QStringLiteral("https://a.vn/x.png")),
                 QStringLiteral("PNG"));
    }

    // The contract card's texts: the signature line leaves "by" out without a signer and
    // is not shown unsigned; the files heading counts in English only.
    void contractTexts() {
        // A fixed clock: five minutes back is the same day at any hour the test runs.
        const QDateTime now(QDate(2026, 12, 28), QTime(0, 5, 30));
        // One record is changed step by step, so each check depends on the lines above it.
        Contract c;
        c.code = QStringLiteral("HD01");
        c.customer.name = QStringLiteral("An");
        QCOMPARE(contract_text::header(c), QStringLiteral("[HD01] - An"));
        c.signedBy = QStringLiteral("X");
        QCOMPARE(contract_text::signature(c, vi(), now), QString());  // not signed
        // 300 seconds before 00:05:30 is 00:00:30, still the same day.
        c.signedAt = now.addSecs(-300).toSecsSinceEpoch();
        QCOMPARE(contract_text::signature(c, vi(), now), QStringLiteral("Đã ký bởi X vào hôm nay"));
        QCOMPARE(contract_text::signature(c, en(), now), QStringLiteral("Signed by X on Today"));
        c.signedBy.clear();
        QCOMPARE(contract_text::signature(c, vi(), now), QStringLiteral("Đã ký vào hôm nay"));
        QCOMPARE(contract_text::signature(c, en(), now), QStringLiteral("Signed on Today"));
        // Signed yesterday evening, seen just after midnight.
        c.signedAt = now.addSecs(-600).toSecsSinceEpoch();
        // 600 seconds before 00:05:30 is 23:55:30 of the day before. The calendar day decides the
        // word, not the hours that have passed.
        QCOMPARE(contract_text::signature(c, en(), now), QStringLiteral("Signed on Yesterday"));
        QCOMPARE(contract_text::filesHeading(1, en()), QStringLiteral("File"));
        QCOMPARE(contract_text::filesHeading(2, en()), QStringLiteral("Files"));
        QCOMPARE(contract_text::filesHeading(2, vi()), QStringLiteral("Tệp"));
        // Time 0 is formatted like any other time and does not give an empty text.
        QCOMPARE(contract_text::date(0), QDateTime::fromSecsSinceEpoch(0).toString("dd-MM-yyyy"));
    }

    // The contract list as the agent uses it: rows from the server, a file opened
    // through the system's opener, a link that is not a web address refused with a
    // toast, a card without its customer opening nothing; a search that finds nothing.
    void contractScreen_data() {
        QTest::addColumn<Language>("language");
        QTest::newRow("vi") << Language::vi;
        QTest::newRow("en") << Language::en;
    }
    void contractScreen() {
        QFETCH(Language, language);
        dashboard_tests::Host host({}, language);
        auto& scope = foundation::Scope::of(&host.window);
        // The repositories and then the blocs are put in the window's scope before the list is
        // opened on it.
        scope.provide(contractRepositoryProviders()).provide(contractBlocProviders());
        QList<QUrl> opened;
        // Stands in for the system's opener: it notes the address and reports success, so no
        // browser starts and the test can count what was opened.
        foundation::UrlLauncher::setOpener([&](const QUrl& url) {
            opened << url;
            return true;
        });
        openContractList(host.nav);
        DashboardListScreen* screen = nullptr;
        // The assignment sits inside the condition, so the search for the screen is repeated at
        // each poll and leaves the pointer set once it succeeds.
        QTRY_VERIFY(
            (screen = host.window.findChild<DashboardListScreen*>(QStringLiteral("ContractList"))));
        QListView* list = screen->list();
        QTRY_COMPARE(list->model()->rowCount(), testing::kContractPage);
        // Neither cast is checked at run time. They hold as long as the screen pairs its list with
        // this delegate and this model, and have to change along with it.
        auto* delegate = static_cast<ContractCardDelegate*>(list->itemDelegate());
        const auto* model = static_cast<user_interface::PagedListModel<Contract>*>(list->model());
        {
            // A card stands apart from the white list around it by a faint edge.
            const QRect rect = list->visualRect(list->model()->index(0, 0));
            const QRect card = delegate->layout(model->at(0), rect).card;
            const QImage shown = list->viewport()->grab().toImage();
            const QPoint edge(card.left() - 1, card.center().y());
            // The pixel just outside the card's left side, at half its height, must be tinted,
            // while the one two pixels below its top, in the middle column, must be plain white.
            QVERIFY(QColor(shown.pixel(edge)) != QColor(Qt::white));
            QCOMPARE(QColor(shown.pixel(card.center().x(), card.top() + 2)), QColor(Qt::white));
        }
        // Row 1 has one https file; row 2 an ftp one as its second.
        const auto clickLink = [&](int row, int link) {
            // Rectangles from the view are relative to its viewport and change with scrolling. The
            // row is therefore scrolled to the top and given 30 ms before its rectangle is asked
            // for, and the delegate's own layout then tells where the link lies.
            list->scrollTo(list->model()->index(row, 0), QAbstractItemView::PositionAtTop);
            QTest::qWait(30);
            const QRect rect = list->visualRect(list->model()->index(row, 0));
            const auto l = delegate->layout(model->at(row), rect);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              l.links.at(std::size_t(link)).center());
        };
        clickLink(1, 0);
        QTRY_COMPARE(opened.size(), 1);
        QCOMPARE(opened.at(0).toString(),
                 QStringLiteral("https://files.pelm.vn/contracts/HD1002-1.pdf"));
        host.shot(
            QStringLiteral("contract-list-%1.png").arg(language == Language::vi ? "vi" : "en"));
        clickLink(2, 1);
        QTRY_VERIFY(user_interface::MyToast::current());
        QCOMPARE(user_interface::MyToast::current()->message(),
                 DashboardStrings::forLanguage(language).linkNotOpened);
        // Still the one address from the first click: the refused link did not reach the opener.
        QCOMPARE(opened.size(), 1);

        screen->openSearch();
        screen->submit(QStringLiteral("không có hợp đồng này"));
        QTRY_COMPARE(screen->area(), QStringLiteral("empty"));
        QCOMPARE(screen->emptyView()->messageLabel()->text(),
                 DashboardStrings::forLanguage(language).checkAgainOrCreateContract);
    }

    void checkInScreen() {
        dashboard_tests::Host host({}, Language::vi);
        foundation::Scope::of(&host.window)
            .provide(contractRepositoryProviders())
            .provide(contractBlocProviders());
        openCheckInList(host.nav);
        DashboardListScreen* screen = nullptr;
        QTRY_VERIFY(
            (screen = host.window.findChild<DashboardListScreen*>(QStringLiteral("CheckInList"))));
        QTRY_COMPARE(screen->list()->model()->rowCount(), testing::kCheckInPage);
        host.shot(QStringLiteral("check-in-list-vi.png"));
        // Scrolling to the end asks the next page.
        QTRY_VERIFY(screen->list()->verticalScrollBar()->maximum() > 0);
        screen->list()->verticalScrollBar()->setValue(
            screen->list()->verticalScrollBar()->maximum());
        // Two full pages are expected, so the data set must hold at least twice the page size.
        QTRY_COMPARE(screen->list()->model()->rowCount(), 2 * testing::kCheckInPage);
    }

    // A contract's content keeps its own line breaks in at most four lines, and ends with
    // an ellipsis where it is cut.
    void contentLines_data() {
        // An expected line can be exact text, an empty text for a line that must not end in an
        // ellipsis, or a lone ellipsis for one that must.
        QTest::addColumn<QString>("content");
        QTest::addColumn<QStringList>("lines");  // a trailing "…" line: cut there
        QTest::newRow("two lines") << QStringLiteral("Điều 1: Thời hạn\nĐiều 2: Giá trị")
                                   << QStringList{"Điều 1: Thời hạn", "Điều 2: Giá trị"};
        // A carriage return with a line feed counts as one break. The first three lines stay as
        // they are, and what is left, d, e and f, is joined by spaces on the fourth.
        QTest::newRow("six lines")
            << QStringLiteral("a\r\nb\nc\nd\ne\nf") << QStringList{"a", "b", "c", "d e f\u2026"};
        // Where this text wraps depends on the font's measures, so the row fixes the number of
        // lines and how each one ends, not its words.
        QTest::newRow("one long paragraph")
            << QStringLiteral("Hợp đồng dịch vụ chăm sóc khách hàng ").repeated(20)
            << QStringList{"", "", "", "\u2026"};
    }
    void contentLines() {
        QFETCH(QString, content);
        QFETCH(QStringList, lines);
        const QFont font = user_interface::interFont(14);
        const int width = 260;
        const QStringList shown =
            contract_text::contentLines(content, font, width, 4).split(QLatin1Char('\n'));
        // Comparing the sizes first keeps the index into the shown lines within range in the loop.
        QCOMPARE(shown.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            // Measured in the same font that was used for breaking the text, so the ellipsis too
            // has to fit in the width.
            QVERIFY(QFontMetrics(font).horizontalAdvance(shown[i]) <= width);
            if (lines[i] == QStringLiteral("\u2026") || lines[i].isEmpty())
                QCOMPARE(shown[i].endsWith(QChar(0x2026)), !lines[i].isEmpty());
            else
                QCOMPARE(shown[i], lines[i]);
        }
    }

    // The creating and updating dates each begin with a clock.
    void datesHaveTheirClocks() {
        ContractCardDelegate delegate(user_interface::Scale::current(),
                                      []() -> const DashboardStrings& {
                                          return DashboardStrings::forLanguage(Language::vi);
                                      });
        Contract c;
        c.name = QStringLiteral("Hợp đồng bảo trì");
        c.createdAt = 1796000000;
        c.updatedAt = 1796100000;
        // The height is asked for the same width as the row's, so the layout has the whole card to
        // place the dates in.
        const QRect row(0, 0, 480, delegate.heightOf(c, 480));
        const auto l = delegate.layout(c, row);
        QCOMPARE(int(l.dateIcons.size()), 2);
        // The painting helper takes a model index, so the contract is put in a model of one row.
        user_interface::PagedListModel<Contract> model([](const Contract& r) { return r.id; });
        model.setItems({c});
        const QImage image = dashboard_tests::paintedRow(delegate, model.index(0, 0), row);
        for (const QRect& icon : l.dateIcons) {
            // A clock has to lie inside the area of the dates and leave something painted there; a
            // reserved but blank rectangle would fail the second check.
            QVERIFY(l.dates.contains(icon));
            QVERIFY(dashboard_tests::inked(image, icon));
        }
        image.save(::testing::shotPath(QStringLiteral("contract-date-icons.png")));
    }

    // The card gives the content the lines it shows, no more: a two-line content leaves
    // no empty lines under it, a longer one stops at four.
    void cardHoldsTheContentLinesShown() {
        ContractCardDelegate delegate(user_interface::Scale::current(),
                                      []() -> const DashboardStrings& {
                                          return DashboardStrings::forLanguage(Language::vi);
                                      });
        Contract c;
        c.name = QStringLiteral("Hợp đồng bảo trì");
        c.file = {QStringLiteral("https://files.pelm.vn/a.pdf")};
        const int width = 480;
        const auto& scale = user_interface::Scale::current();
        // The line height of 20 is multiplied by the count before it is scaled. The card may round
        // line by line, hence the tolerance of one pixel where whole heights are compared.
        const auto lines = [&](int n) { return user_interface::px(scale.sy, 20 * n); };
        c.content = QStringLiteral("Điều 1: Thời hạn");
        // The height with one line is the measure for the others. Name and file stay the same
        // throughout, so the differences come from the content alone.
        const int one = delegate.heightOf(c, width);
        c.content = QStringLiteral("Điều 1: Thời hạn\nĐiều 2: Giá trị");
        QVERIFY(qAbs(delegate.heightOf(c, width) - (one + lines(1))) <= 1);
        c.content = QStringLiteral("a\nb\nc\nd\ne\nf");
        const int cut = delegate.heightOf(c, width);
        // Six lines are cut to four, three more than the one measured first.
        QVERIFY(qAbs(cut - (one + lines(3))) <= 1);
        const auto l = delegate.layout(c, QRect(0, 0, width, cut));
        QCOMPARE(l.text.height(), lines(4));
    }
};

// The macro supplies main(). The moc output is included after it because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_MAIN(TstContracts)
#include "tst_contracts.moc"
