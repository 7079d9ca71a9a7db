// The holder of one preset tab against the fake backend: what each event asks for and
// which state each answer leaves, and a ticket's row kept current by updates and fetches.
#include <QtTest>

#include "dashboard/data/repositories/ticket_repository_imp.h"
#include "dashboard/presentation/blocs/ticket_tab/ticket_tab_bloc.h"
#include "testing/api_world.h"
#include "testing/ticket_routes.h"

using namespace dashboard;

namespace {

constexpr int kWait = 10000;
const QString kIndex = QStringLiteral("/apiv2/v2/feedback/index");
const QString kInfo = QStringLiteral("/apiv2/v2/feedback/info");
// Preset 3's block of the data set.
constexpr qint64 kFirstOfPreset3 = testing::kFirstTicketId + 3 * testing::kTicketsPerPreset;

QString stateName(const TicketTabState& s) {
    static const char* const names[] = {"initial", "loading", "loaded", "refreshing", "error"};
    return QString::fromLatin1(names[s.index()]);
}

bool settled(const TicketTabBloc& bloc) {
    return !bloc.loading() && !bloc.is<TicketTabRefreshing>() && !bloc.is<TicketTabInitial>();
}

struct TabWorld {
    testing::ApiWorld world;
    TicketRepositoryImp repository{core::ApiSource{world.http()}};

    int asked() { return int(world.backend().requestsTo(kIndex).size()); }
    QByteArray lastQuery() {
        const auto all = world.backend().requestsTo(kIndex);
        return all.isEmpty() ? QByteArray() : all.last().rawQuery;
    }
    // Pages 1..n of `bloc` from the data set.
    bool load(TicketTabBloc& bloc, int pages) {
        for (int page = 1; page <= pages; ++page) {
            bloc.add(GetTicketTabPage{});
            if (!QTest::qWaitFor([&] { return settled(bloc) && asked() >= page; }, kWait))
                return false;
        }
        return true;
    }
    // The next answer of the list path, late by `delayMs`.
    void answerSlowly(int delayMs) {
        world.backend().routeHandler("GET", kIndex, [delayMs](const testing::RecordedRequest&) {
            auto r = testing::FakeReply::json(
                R"({"meta":{"totalPage":1},"data":[{"id":1,"info":{"name":"Chậm"}}]})");
            r.delayMs = delayMs;
            return r;
        });
    }
};

}  // namespace

class TstTicketTab : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Event × answer → state, rows, page counter, end flag and the request sent (empty:
    // nothing asked). `before` pages are loaded from the data set first.
    void eventsAndAnswers_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<QByteArray>("body");  // empty: the data set answers
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("last");
        QTest::addColumn<QByteArray>("query");
        const QByteArray none;
        QTest::newRow("first page")
            << 0 << false << none << 200 << u"loaded"_qs << testing::kTicketPage << 1 << false
            << QByteArray("id_preset=3&page=1&keyword=");
        QTest::newRow("next page appended")
            << 1 << false << none << 200 << u"loaded"_qs << 2 * testing::kTicketPage << 2 << false
            << QByteArray("id_preset=3&page=2&keyword=");
        QTest::newRow("the server's last page ends the list")
            << 2 << false << none << 200 << u"loaded"_qs << testing::kTicketsPerPreset << 3 << true
            << QByteArray("id_preset=3&page=3&keyword=");
        QTest::newRow("after the last page nothing is asked")
            << 3 << false << none << 200 << u"loaded"_qs << testing::kTicketsPerPreset << 3 << true
            << QByteArray();
        QTest::newRow("an empty page ends the list, the counter steps back")
            << 1 << false << QByteArray(R"({"meta":{"totalPage":5},"data":[]})") << 200
            << u"loaded"_qs << testing::kTicketPage << 1 << true
            << QByteArray("id_preset=3&page=2&keyword=");
        QTest::newRow("a server error keeps the rows, the same page is asked next")
            << 1 << false << QByteArray(R"({"success":false})") << 500 << u"error"_qs
            << testing::kTicketPage << 1 << false << QByteArray("id_preset=3&page=2&keyword=");
        QTest::newRow("rows without their paging record are listed, more may follow")
            << 0 << false
            << QByteArray(R"({"data":[{"id":)" + QByteArray::number(kFirstOfPreset3) + "}]}") << 200
            << u"loaded"_qs << 1 << 1 << false << QByteArray("id_preset=3&page=1&keyword=");
        QTest::newRow("a page of wrong types fails")
            << 0 << false << QByteArray(R"({"meta":"x","data":{"a":1}})") << 200 << u"error"_qs << 0
            << 0 << false << QByteArray("id_preset=3&page=1&keyword=");
        QTest::newRow("refresh: page 1 in place of the rows")
            << 2 << true << none << 200 << u"loaded"_qs << testing::kTicketPage << 1 << false
            << QByteArray("id_preset=3&page=1&keyword=");
        QTest::newRow("refresh of an ended list starts it again")
            << 3 << true << none << 200 << u"loaded"_qs << testing::kTicketPage << 1 << false
            << QByteArray("id_preset=3&page=1&keyword=");
        QTest::newRow("refresh that fails keeps the rows with its error")
            << 2 << true << QByteArray("{}") << 502 << u"error"_qs << 2 * testing::kTicketPage << 2
            << false << QByteArray("id_preset=3&page=1&keyword=");
    }
    void eventsAndAnswers() {
        QFETCH(int, before);
        QFETCH(bool, refresh);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, state);
        QFETCH(int, rows);
        QFETCH(int, page);
        QFETCH(bool, last);
        QFETCH(QByteArray, query);
        TabWorld w;
        TicketTabBloc bloc(w.repository, 3, QString(), {});
        QCOMPARE(stateName(bloc.state()), u"initial"_qs);
        QVERIFY(w.load(bloc, before));
        if (!body.isEmpty()) w.world.backend().routeJson("GET", kIndex, body, status);
        const int asked = w.asked();
        if (refresh)
            bloc.add(RefreshTicketTab{});
        else
            bloc.add(GetTicketTabPage{});
        if (query.isEmpty()) {
            QTest::qWait(200);
            QCOMPARE(w.asked(), asked);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(w.asked(), asked + 1, kWait);
            QTRY_VERIFY_WITH_TIMEOUT(settled(bloc), kWait);
            QCOMPARE(w.lastQuery(), query);
        }
        QCOMPARE(stateName(bloc.state()), state);
        QCOMPARE(int(bloc.data().tickets.size()), rows);
        QCOMPARE(int(bloc.data().currentPage), page);
        QCOMPARE(bloc.data().isLastPage, last);
        if (rows > 0) QCOMPARE(bloc.data().tickets.front().id, kFirstOfPreset3);
    }

    // The keyword goes first and the filters after it, in their order; a bare filter key
    // is sent bare.
    void queryCarriesKeywordThenFilters() {
        TabWorld w;
        foundation::net::QueryParams filters;
        filters.add(QStringLiteral("id_status"), 2);
        filters.addBare(QStringLiteral("mine"));
        TicketTabBloc bloc(w.repository, 8, u"giao hàng"_qs, filters);
        QVERIFY(w.load(bloc, 1));
        QCOMPARE(w.lastQuery(), QByteArray("id_preset=8&page=1&keyword=giao%20h%C3%A0ng"
                                           "&id_status=2&mine"));
    }

    // One page on its way at a time: a second ask and a refresh while it loads ask nothing.
    void onePageAtATime() {
        TabWorld w;
        w.answerSlowly(400);
        TicketTabBloc bloc(w.repository, 3, QString(), {});
        bloc.add(GetTicketTabPage{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.loading(), kWait);
        bloc.add(GetTicketTabPage{});
        bloc.add(RefreshTicketTab{});
        QTRY_VERIFY_WITH_TIMEOUT(settled(bloc), kWait);
        QTest::qWait(100);
        QCOMPARE(w.asked(), 1);
        QCOMPARE(int(bloc.data().tickets.size()), 1);
    }

    // A row follows an update at once; a fetch of the ticket replaces the row, unless an
    // update of that ticket or a refresh of the tab came while it was on its way (what came
    // then is newer). A fetch of an unlisted ticket asks nothing.
    void rowKeptCurrent_data() {
        QTest::addColumn<QString>("between");  // "", "update", "other update", "refresh"
        QTest::addColumn<bool>("fetchedWins");
        QTest::newRow("fetch alone") << QString() << true;
        QTest::newRow("update of the ticket meanwhile") << u"update"_qs << false;
        QTest::newRow("update of another ticket meanwhile") << u"other update"_qs << true;
        QTest::newRow("refresh meanwhile") << u"refresh"_qs << false;
    }
    void rowKeptCurrent() {
        QFETCH(QString, between);
        QFETCH(bool, fetchedWins);
        TabWorld w;
        TicketTabBloc bloc(w.repository, 3, QString(), {});
        QVERIFY(w.load(bloc, 1));
        const core::Ticket listed = bloc.data().tickets.at(1);

        bloc.add(RefetchTicketInTab{testing::kFirstTicketId});  // not in this tab
        QTest::qWait(100);
        QCOMPARE(w.world.backend().requestsTo(kInfo).size(), 0);

        // The info answer is slow (the update or refresh below comes first) and names the ticket
        // apart from the page's row.
        w.world.backend().routeHandler("GET", kInfo, [&](const testing::RecordedRequest&) {
            auto r = testing::FakeReply::json(
                QByteArray(R"({"id":)") + QByteArray::number(listed.id) +
                R"(,"info":{"name":"Từ máy chủ"},"tasks":{"count_total":2}})");
            r.delayMs = 800;
            return r;
        });
        bloc.add(RefetchTicketInTab{listed.id});
        QTRY_COMPARE_WITH_TIMEOUT(w.world.backend().requestsTo(kInfo).size(), 1, kWait);
        core::Ticket updated = listed;
        updated.info.name = u"Đã cập nhật"_qs;
        if (between == u"update") {
            bloc.add(TicketUpdatedInTab{updated});
            QTRY_COMPARE(bloc.data().tickets.at(1).info.name, u"Đã cập nhật"_qs);
        } else if (between == u"other update") {
            core::Ticket other = bloc.data().tickets.at(4);
            other.info.name = u"Phiếu khác"_qs;
            bloc.add(TicketUpdatedInTab{other});
            QTRY_COMPARE(bloc.data().tickets.at(4).info.name, u"Phiếu khác"_qs);
        } else if (between == u"refresh") {
            bloc.add(RefreshTicketTab{});
        }
        const auto shown = [&] { return bloc.data().tickets.at(1).info.name; };
        if (fetchedWins) {
            QTRY_COMPARE_WITH_TIMEOUT(shown(), u"Từ máy chủ"_qs, kWait);
        } else {
            QTest::qWait(1200);  // the fetch's answer has come by now
            QTRY_VERIFY_WITH_TIMEOUT(settled(bloc), kWait);
            QVERIFY(shown() != u"Từ máy chủ"_qs);
        }
        QCOMPARE(bloc.data().tickets.at(1).id, listed.id);

        // An update of an unlisted ticket changes nothing; a failed fetch leaves the row.
        const auto before = bloc.data().tickets;
        core::Ticket stranger;
        stranger.id = 7;
        bloc.add(TicketUpdatedInTab{stranger});
        w.world.backend().routeJson("GET", kInfo, R"({"success":false})", 500);
        bloc.add(RefetchTicketInTab{listed.id});
        QTRY_COMPARE_WITH_TIMEOUT(w.world.backend().requestsTo(kInfo).size(), 2, kWait);
        QTest::qWait(100);
        QCOMPARE(bloc.data().tickets, before);
    }
};

QTEST_MAIN(TstTicketTab)
#include "tst_ticket_tab.moc"
