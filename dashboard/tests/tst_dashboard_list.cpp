#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QSemaphore>
#include <QStyledItemDelegate>
#include <QtTest>
#include <boost/json.hpp>

#include "core/data/remote/api_source.h"
#include "core/data/remote/clients/rest_call.h"
#include "dashboard/presentation/blocs/dashboard_list/dashboard_list_bloc.h"
#include "dashboard/presentation/screens/dashboard_list/dashboard_list_binding.h"
#include "dashboard/tests/page_picture.h"
#include "foundation/store/persisted_state_store.h"
#include "testing/api_world.h"
#include "testing/shots.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/presentation/widgets/lists/pull_to_refresh.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"

using namespace dashboard;

namespace {

const QString kPath = QStringLiteral("/apiv2/test/contracts");

// A record of this test's own: the list holder takes any record with a key and a codec.
struct Row {
    qint64 id = 0;
    QString name;
    bool operator==(const Row&) const = default;
    // clang-format off
    PELM_JSON_MODEL(Row, PELM_JSON_FIELD("id", id), PELM_JSON_FIELD("name", name))
    // clang-format on
};

struct RowSource {
    core::ApiSource api = core::ApiSource::fromLocator();
};

struct RowSpec {
    using Record = Row;
    using Repository = RowSource;
    static constexpr std::string_view kTypeName = "ContractBloc";
    static constexpr const char* kListKey = "contracts";
    static qint64 keyOf(const Row& r) { return r.id; }
    static QCoro::Task<core::MetaListResponse<Row>> fetch(RowSource& source, int page,
                                                          QString keyword) {
        const auto base = source.api.base();
        foundation::net::QueryParams query;
        query.add(QStringLiteral("page"), qint64(page));
        if (!keyword.isEmpty()) query.add(QStringLiteral("keyword"), keyword);
        co_return co_await core::rest::fetch<core::MetaListResponse<Row>>(
            source.api.http, core::rest::get(*base, QStringLiteral("/test/contracts"), query));
    }
};
using RowBloc = DashboardListBloc<RowSpec>;

// The same list as a long one: its entry is read and written on the store's worker.
struct LongRowSpec : RowSpec {
    static constexpr std::string_view kTypeName = "LongRowsBloc";
    static constexpr bool kLargeList = true;
};
using LongRowBloc = DashboardListBloc<LongRowSpec>;

// 45 contracts, 20 a page; a keyword keeps the names that hold it.
void serveRows(testing::FakeBackend& backend, int total = 45, int delayMs = 0) {
    backend.routeHandler("GET", kPath, [total, delayMs](const testing::RecordedRequest& r) {
        const int page = r.query.queryItemValue("page").toInt();
        const QString keyword = r.query.queryItemValue("keyword");
        boost::json::array data;
        std::vector<int> ids;
        for (int i = 1; i <= total; ++i) {
            const QString name = QStringLiteral("Hợp đồng %1").arg(i);
            if (keyword.isEmpty() || name.endsWith(keyword)) ids.push_back(i);
        }
        const int pages = int((ids.size() + 19) / 20);
        for (int k = (page - 1) * 20; k < std::min<int>(int(ids.size()), page * 20); ++k)
            data.push_back(boost::json::object{
                {"id", ids[std::size_t(k)]},
                {"name", QStringLiteral("Hợp đồng %1").arg(ids[std::size_t(k)]).toStdString()}});
        const std::string body = boost::json::serialize(
            boost::json::object{{"meta", boost::json::object{{"totalPage", pages}, {"page", page}}},
                                {"data", std::move(data)}});
        auto reply = testing::FakeReply::json(QByteArray::fromStdString(body));
        reply.delayMs = delayMs;
        return reply;
    });
}

// A stored entry of `count` rows as the whole tree serialises it (what every build wrote).
QByteArray entryOf(int count, qint64 page = 3) {
    ListLoaded<LongRowSpec> s;
    std::vector<Row> rows;
    for (int i = 1; i <= count; ++i) rows.push_back({i, QStringLiteral("Hợp đồng %1").arg(i)});
    s.rows = rows;
    s.page = page;
    return QByteArray::fromStdString(boost::json::serialize(*LongRowBloc::toJson(s)));
}

// The file of a stored entry as it stands, torn or not.
void storeRaw(std::string_view type, const QByteArray& text) {
    QFile file(foundation::PersistedStateStore::instance().entryPath(type));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

class RowDelegate : public QStyledItemDelegate {
  public:
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {300, 120};
    }
};

}  // namespace

class TestDashboardList : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Pages from 1 to the last; a refresh replaces the rows; the plain list is stored
    // and read back; a stored entry that does not read restores nothing.
    void holderPagesAndStores() {
        testing::ApiWorld world;
        serveRows(world.backend());
        {
            RowSource source;
            RowBloc bloc(source);
            bloc.add(GetListEvent<RowSpec>{});
            QTRY_COMPARE(int(bloc.listData().rows.size()), 20);
            QCOMPARE(world.backend().requestsTo(kPath).front().query.queryItemValue("page"),
                     QStringLiteral("1"));
            bloc.add(GetListEvent<RowSpec>{});
            QTRY_COMPARE(int(bloc.listData().rows.size()), 40);
            bloc.add(GetListEvent<RowSpec>{});
            QTRY_VERIFY(bloc.listData().hasReachedMax);
            QCOMPARE(int(bloc.listData().rows.size()), 45);
            bloc.add(RefreshListEvent<RowSpec>{});
            QTRY_VERIFY(bloc.is<ListLoaded<RowSpec>>() && bloc.listData().page == 1);
            QCOMPARE(int(bloc.listData().rows.size()), 20);
            bloc.flushState();
        }
        QVERIFY(testing::ApiWorld::stored("ContractBloc").contains("\"page\":1"));
        world.restart();
        {
            RowSource source;
            RowBloc restored(source);
            QVERIFY(restored.is<ListLoaded<RowSpec>>());
            QCOMPARE(int(restored.listData().rows.size()), 20);
        }
        testing::ApiWorld::store("ContractBloc",
                                 R"({"contracts":[],"page":"3","hasReachedMax":true})");
        world.restart();
        RowSource source;
        RowBloc broken(source);
        QVERIFY(broken.is<ListInitial<RowSpec>>());
    }

    // The search pages apart; an empty keyword ends it with two states; a failure keeps
    // the rows; a reset drops what is on its way.
    void holderSearchAndReset() {
        testing::ApiWorld world;
        serveRows(world.backend());
        RowSource source;
        RowBloc bloc(source);
        bloc.add(GetListEvent<RowSpec>{});
        QTRY_COMPARE(int(bloc.listData().rows.size()), 20);
        bloc.add(SearchListEvent<RowSpec>{QStringLiteral("1"), true});
        QTRY_VERIFY(bloc.is<SearchListLoaded<RowSpec>>());
        QCOMPARE(int(bloc.listData().searchRows.size()), 5);  // 1, 11, 21, 31, 41
        std::vector<RowBloc::State> states;
        QObject context;
        bloc.listen(&context, [&](const RowBloc::State& s) { states.push_back(s); });
        bloc.add(SearchListEvent<RowSpec>{QString(), false});
        QTRY_COMPARE(states.size(), std::size_t(2));
        QVERIFY(std::holds_alternative<SearchListLoaded<RowSpec>>(states[0]));
        QVERIFY(std::holds_alternative<ListLoaded<RowSpec>>(states[1]));
        QVERIFY(bloc.listData().searchRows.empty());

        world.backend().routeJson("GET", kPath, R"({"success":false})", 500);
        bloc.add(RefreshListEvent<RowSpec>{});
        QTRY_VERIFY(bloc.is<ListError<RowSpec>>());
        QCOMPARE(int(bloc.listData().rows.size()), 20);

        serveRows(world.backend(), 45, 300);
        bloc.add(GetListEvent<RowSpec>{});
        QTRY_VERIFY(bloc.is<ListLoading<RowSpec>>());
        bloc.add(ResetListEvent<RowSpec>{});
        QTRY_VERIFY(bloc.is<ListInitial<RowSpec>>());
        QTest::qWait(500);
        QVERIFY(bloc.is<ListInitial<RowSpec>>());
        QVERIFY(bloc.listData().rows.empty());
    }

    // A long list's states share their rows, and its entry is written on the store's
    // worker from the state the holder settled on: a burst of states leaves the last one
    // on disk, read back equal at the next start; a reset while a write of the old rows
    // is on its way leaves the empty list, never those rows.
    void longListWritesItsLastState() {
        testing::ApiWorld world;
        serveRows(world.backend());
        // Each run of the world has a store of its own.
        const auto store = []() -> foundation::PersistedStateStore& {
            return foundation::PersistedStateStore::instance();
        };
        std::vector<Row> expected;
        {
            RowSource source;
            LongRowBloc bloc(source);
            QTRY_VERIFY(!bloc.isRestoring());
            bloc.add(GetListEvent<LongRowSpec>{});
            QTRY_COMPARE(int(bloc.listData().rows.size()), 20);
            bloc.add(GetListEvent<LongRowSpec>{});
            QTRY_COMPARE(int(bloc.listData().rows.size()), 40);
            // States that bring no rows of their own carry the very same rows.
            const auto before = bloc.listData().rows;
            std::vector<LongRowBloc::State> states;
            QObject context;
            bloc.listen(&context, [&](const LongRowBloc::State& st) { states.push_back(st); });
            for (int i = 0; i < 3; ++i) bloc.add(SearchListEvent<LongRowSpec>{QString(), false});
            bloc.add(GetListEvent<LongRowSpec>{});
            // The search ended (3 × 2 states), loading, loaded.
            QTRY_COMPARE(states.size(), std::size_t(8));
            QVERIFY(bloc.listData().hasReachedMax);
            for (std::size_t i = 0; i + 1 < states.size(); ++i)
                QVERIFY(std::visit([&](const auto& st) { return st.rows.sharesWith(before); },
                                   states[i]));
            expected.assign(bloc.listData().rows.begin(), bloc.listData().rows.end());
            QCOMPARE(int(expected.size()), 45);
            store().flush();
        }
        world.restart();
        {
            RowSource source;
            LongRowBloc restored(source);
            QTRY_VERIFY(!restored.isRestoring());
            QVERIFY(restored.is<ListLoaded<LongRowSpec>>());
            QVERIFY(restored.listData().rows == expected);
            QVERIFY(restored.listData().hasReachedMax);

            // The worker is held busy: the write of the 45 rows waits behind it.
            QSemaphore release;
            store().writeLater("BusyWorker", [&release] {
                release.acquire();
                return std::optional<boost::json::value>();
            });
            restored.add(SearchListEvent<LongRowSpec>{QString(), false});
            QTest::qWait(50);
            restored.add(ResetListEvent<LongRowSpec>{});
            QTRY_VERIFY(restored.is<ListInitial<LongRowSpec>>());
            release.release();
            QTest::qWait(100);
            restored.flushState();
            store().flush();
        }
        world.restart();
        const QByteArray entry = testing::ApiWorld::stored("LongRowsBloc");
        QVERIFY2(entry.contains("\"contracts\":[]"), entry.left(200).constData());
        // What is written reads back by parsing it whole too (how earlier builds read it).
        QVERIFY(LongRowBloc::fromJson(foundation::json::parse(entry)));
        RowSource source;
        LongRowBloc empty(source);
        QTRY_VERIFY(!empty.isRestoring());
        QVERIFY(empty.listData().rows.empty());
    }

    // A long stored entry: its first rows show at once, then all of them as one more state,
    // added under the first in the screen's list (no row twice, the view not reset). An entry
    // that does not read whole shows nothing in the end: a torn one never shows its first
    // rows, an older one whose tail does not read withdraws them.
    void longEntryRestores_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<int>("rows");         // at the end
        QTest::addColumn<QList<int>>("seen");  // the rows of each state heard
        const QByteArray whole = entryOf(600);
        QByteArray olderTail = whole;
        olderTail.replace("{\"id\":550,", "{\"id\":\"550\",");
        QByteArray textPage = whole;
        textPage.replace("\"page\":3", "\"page\":\"3\"");
        QTest::newRow("whole") << whole << 600 << QList<int>{100, 600};
        QTest::newRow("short") << entryOf(40) << 40 << QList<int>{40};
        QTest::newRow("torn") << whole.left(whole.size() / 2) << 0 << QList<int>{};
        QTest::newRow("older row at the tail") << olderTail << 0 << QList<int>{100, 0};
        QTest::newRow("page as text") << textPage << 0 << QList<int>{};
    }
    void longEntryRestores() {
        QFETCH(QByteArray, entry);
        QFETCH(int, rows);
        QFETCH(QList<int>, seen);
        testing::ApiWorld world;
        // The screen's refresh fails: the restored rows stay.
        world.backend().routeJson("GET", kPath, R"({"success":false})", 500);
        storeRaw("LongRowsBloc", entry);
        world.restart();
        RowSource source;
        LongRowBloc bloc(source);
        QList<int> heard;
        QObject context;
        bloc.listen(&context, [&](const LongRowBloc::State& st) {
            if (!std::holds_alternative<ListError<LongRowSpec>>(st) &&
                !std::holds_alternative<ListRefreshing<LongRowSpec>>(st) &&
                !std::holds_alternative<ListLoading<LongRowSpec>>(st))
                heard << int(std::visit([](const auto& d) { return d.rows.size(); }, st));
        });
        QWidget host;
        host.resize(400, 700);
        auto* screen = makeDashboardListScreen(
            &bloc, {.title = [] { return QStringLiteral("Hợp đồng"); }}, new RowDelegate, &host);
        screen->resize(host.size());
        host.show();
        QAbstractItemModel* model = screen->list()->model();
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QTRY_VERIFY(!bloc.isRestoring());
        // Then the screen's refresh (or first page) runs, and fails.
        QTRY_VERIFY(bloc.is<ListError<LongRowSpec>>());
        QCOMPARE(heard, seen);
        QCOMPARE(model->rowCount(), rows);
        QCOMPARE(int(bloc.listData().rows.size()), rows);
        auto* shown = dynamic_cast<user_interface::PagedListModel<Row, qint64>*>(model);
        QVERIFY(shown);
        for (int i = 0; i < rows; ++i) {  // each row once, in order
            QCOMPARE(bloc.listData().rows[std::size_t(i)].id, qint64(i + 1));
            QCOMPARE(shown->at(i).id, qint64(i + 1));
        }
        if (seen == QList<int>{100, 600}) {
            QCOMPARE(resets.count(), 1);    // the first rows fill the empty list
            QCOMPARE(inserted.count(), 1);  // the others go under them
            QCOMPARE(inserted.front().at(1).toInt(), 100);
        }
    }

    // Sign-out while the entry is read: the reset waits for the restore and empties the list
    // and its entry; no restored row is left.
    void resetWhileRestoring() {
        testing::ApiWorld world;
        testing::ApiWorld::store("LongRowsBloc", entryOf(3000));
        world.restart();
        {
            RowSource source;
            LongRowBloc bloc(source);
            QVERIFY(bloc.isRestoring());
            bloc.add(ResetListEvent<LongRowSpec>{});
            QTRY_VERIFY(!bloc.isRestoring());
            QTRY_VERIFY(bloc.is<ListInitial<LongRowSpec>>());
            QVERIFY(bloc.listData().rows.empty());
            bloc.flushState();
            foundation::PersistedStateStore::instance().flush();
        }
        QVERIFY(testing::ApiWorld::stored("LongRowsBloc").contains("\"contracts\":[]"));
    }

    // The screen: it lies over the chat picture, refreshes on open, pages near the end,
    // searches from its field, shows the empty view with its words, and ends its search
    // when left.
    void screen() {
        testing::ApiWorld world;
        serveRows(world.backend());
        RowSource source;
        RowBloc bloc(source);
        QWidget host;
        host.resize(800, 700);
        DashboardListScreen::Params params;
        params.title = [] { return QStringLiteral("Hợp đồng"); };
        params.emptyMessage = [](bool withKeyword) {
            return withKeyword
                       ? QStringLiteral("Vui lòng kiểm tra lại thông tin hoặc tạo hợp đồng mới")
                       : QStringLiteral("Vui lòng tạo hợp đồng mới");
        };
        auto* screen = makeDashboardListScreen(&bloc, params, new RowDelegate, &host);
        screen->resize(host.size());
        host.show();
        QTRY_COMPARE(screen->list()->model()->rowCount(), 20);
        QCOMPARE(screen->area(), QStringLiteral("list"));
        QVERIFY(dashboard_tests::paintsAPicture(screen));
        QVERIFY(screen->searchIcon()->isVisible());
        // Within 2048 px of the end (20 rows of 120 in 600): the next page.
        screen->list()->verticalScrollBar()->setValue(
            screen->list()->verticalScrollBar()->maximum());
        QTRY_COMPARE(screen->list()->model()->rowCount(), 40);
        QVERIFY(screen->list()->verticalScrollBar()->value() > 0);  // the view stays
        QVERIFY(screen->grab().save(::testing::shotPath("dashboard-list.png")));

        screen->openSearch();
        QVERIFY(screen->searchField()->isVisible() && !screen->searchIcon()->isVisible());
        // A list that names no hint of its own gets the dashboard's search hint.
        QCOMPARE(screen->searchField()->input()->placeholderText(),
                 QStringLiteral("Nhập từ khoá tìm kiếm..."));
        screen->submit(QStringLiteral("  99 "));
        QCOMPARE(screen->keyword(), QStringLiteral("99"));
        QTRY_COMPARE(screen->area(), QStringLiteral("empty"));
        QCOMPARE(screen->emptyView()->messageLabel()->text(),
                 QStringLiteral("Vui lòng kiểm tra lại thông tin hoặc tạo hợp đồng mới"));
        screen->submit(QStringLiteral("7"));
        QTRY_COMPARE(screen->list()->model()->rowCount(), 4);  // 7, 17, 27, 37
        delete screen;                                         // left: the search ends
        QTRY_VERIFY(bloc.is<ListLoaded<RowSpec>>() && bloc.listData().searchRows.empty());
    }

    // A first page that does not fill a tall window asks the next ones until it is filled; a
    // page that fails is not asked again by itself, only on a reload, whose ring turns until
    // the reload ends.
    void shortAndFailedPages() {
        testing::ApiWorld world;
        auto failFrom = std::make_shared<int>(3);
        auto asked = std::make_shared<QList<int>>();
        world.backend().routeHandler(
            "GET", kPath, [failFrom, asked](const testing::RecordedRequest& r) {
                const int page = r.query.queryItemValue("page").toInt();
                asked->append(page);
                if (page >= *failFrom) return testing::FakeReply::json("{}", 502);
                boost::json::array data;
                for (int i = (page - 1) * 3 + 1; i <= page * 3; ++i)
                    data.push_back(boost::json::object{
                        {"id", i}, {"name", QStringLiteral("Hợp đồng %1").arg(i).toStdString()}});
                auto reply = testing::FakeReply::json(
                    QByteArray::fromStdString(boost::json::serialize(boost::json::object{
                        {"meta", boost::json::object{{"totalPage", 30}, {"page", page}}},
                        {"data", std::move(data)}})));
                reply.delayMs = 150;
                return reply;
            });
        RowSource source;
        RowBloc bloc(source);
        QWidget host;
        host.resize(1600, 1000);
        auto* screen = makeDashboardListScreen(
            &bloc, {.title = [] { return QStringLiteral("Hợp đồng"); }}, new RowDelegate, &host);
        screen->resize(host.size());
        host.show();
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        // Pages 1 and 2 (six rows of 120) leave the view short: page 3 is asked, and fails.
        QTRY_VERIFY(bloc.is<ListError<RowSpec>>());
        QCOMPARE(screen->list()->model()->rowCount(), 6);
        QTest::qWait(600);
        QCOMPARE(*asked, (QList<int>{1, 2, 3}));
        QCOMPARE(screen->list()->verticalScrollBar()->maximum(), 0);

        // A reload: page 1 again in place of the rows, its ring turning until it is in; then
        // the short list asks pages 2 and 3 again, which now answer, until the view is filled.
        *failFrom = 1000;
        QTest::keyClick(screen->list(), Qt::Key_F5);
        QVERIFY(screen->pull()->isRefreshing());
        QTRY_VERIFY(bloc.is<ListRefreshing<RowSpec>>());
        QVERIFY(screen->pull()->isRefreshing());
        QTRY_VERIFY(!screen->pull()->isRefreshing());
        QTRY_VERIFY(screen->list()->verticalScrollBar()->maximum() > 0);
        QTRY_VERIFY(bloc.is<ListLoaded<RowSpec>>());
        QTest::qWait(400);
        const int rows = screen->list()->model()->rowCount();
        QVERIFY(rows * 120 > screen->list()->viewport()->height());
        QVERIFY(rows * 120 < screen->list()->viewport()->height() + 4 * 120);
        QCOMPARE(asked->mid(0, 6), (QList<int>{1, 2, 3, 1, 2, 3}));
        QVERIFY(screen->grab().save(::testing::shotPath("dashboard-list-tall.png")));

        // A reload during a search ends its ring at once.
        screen->openSearch();
        screen->submit(QStringLiteral("1"));
        QTRY_VERIFY(bloc.is<SearchListLoaded<RowSpec>>());
        QTest::keyClick(screen->list(), Qt::Key_F5);
        QVERIFY(!screen->pull()->isRefreshing());
    }

    void emptyList() {
        testing::ApiWorld world;
        serveRows(world.backend(), 0);
        RowSource source;
        RowBloc bloc(source);
        QWidget host;
        auto* screen = makeDashboardListScreen(
            &bloc,
            {.title = [] { return QStringLiteral("Hợp đồng"); },
             .emptyMessage = [](bool) { return QStringLiteral("Vui lòng tạo hợp đồng mới"); }},
            new RowDelegate, &host);
        host.show();
        QTRY_COMPARE(screen->area(), QStringLiteral("empty"));
        QVERIFY(!screen->searchIcon()->isVisible());  // no search on an empty list
        QCOMPARE(screen->emptyView()->messageLabel()->text(),
                 QStringLiteral("Vui lòng tạo hợp đồng mới"));
        // its reload button follows the interface language
        auto* reload = screen->emptyView()->findChild<user_interface::BoxButton*>();
        QVERIFY(reload);
        QCOMPARE(reload->params().label, QStringLiteral("Tải lại"));
        user_interface::CurrentLanguage::set(user_interface::Language::en);
        QCOMPARE(reload->params().label, QStringLiteral("Reload"));
        user_interface::CurrentLanguage::set(user_interface::Language::vi);
    }
};

QTEST_MAIN(TestDashboardList)
#include "tst_dashboard_list.moc"
