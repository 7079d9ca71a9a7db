// The CRM customers and the ZNS contacts holders against the fake backend: paging to
// the end, searches that supersede each other, the local filter, sign-out, and the
// campaign list's hidden ZNS action.
#include <QFile>
#include <QtTest>

#include "core/data/repositories/customer_repository_imp.h"
#include "core/presentation/blocs/customer_bloc.h"
#include "core/presentation/blocs/zns_customer_bloc.h"
#include "core_world.h"
#include "foundation/json/codec.h"
#include "foundation/json/decode_error.h"
#include "foundation/store/persisted_state_store.h"
#include "testing/await.h"
#include "testing/customer_routes.h"

using namespace core;
using Kind = CustomerState::Kind;
using ZnsKind = ZnsCustomerState::Kind;

namespace {
constexpr int kWait = 10000;

template <class Rows>
QStringList namesOf(const Rows& rows) {
    QStringList out;
    for (const auto& c : rows) out << c.name;
    return out;
}

// A stored list of `count` customers as an earlier build wrote it (the whole tree serialised).
QByteArray customerEntry(int count) {
    CustomerState s;
    s.page = 9;
    for (int i = 1; i <= count; ++i) {
        Customer c;
        c.id = i;
        c.name = QStringLiteral("Khách hàng %1").arg(i);
        c.phone = {QStringLiteral("09%1").arg(12340000 + i)};
        s.customers.append(c);
    }
    return QByteArray::fromStdString(foundation::json::serialize(CustomerBloc::toJson(s)));
}

void storeEntry(const QByteArray& text) {
    QFile file(foundation::PersistedStateStore::instance().entryPath("CustomerBloc"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QList<qint64> pagesAsked(testing::FakeBackend& backend, const QString& path) {
    QList<qint64> out;
    for (const auto& r : backend.requestsTo(path))
        out << r.query.queryItemValue(QStringLiteral("page")).toLongLong();
    return out;
}
// The ZNS contacts' holder on its first page, its further pages answered 400 ms late.
struct SlowZnsPages {
    SlowZnsPages() {
        const auto pages = world.backend().handler("GET", path);
        world.backend().routeHandler("GET", path, [pages](const testing::RecordedRequest& r) {
            auto reply = pages(r);
            if (r.query.queryItemValue(QStringLiteral("page")) != QStringLiteral("0"))
                reply.delayMs = 400;
            return reply;
        });
        bloc.add(FetchZnsCustomer{0, false});
    }
    CoreWorld world;
    CustomerListRepositoryImp repository{world.api()};
    ZnsCustomerBloc bloc{repository};
    const QString path = QStringLiteral("/apiv2/v3/customer/get-customer-zns-connect-list");
};
}  // namespace

class TstCustomers : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // A refresh of an empty list loads page 1; pages follow to the last; nothing is
    // asked past it; the list comes back from disk on the next run.
    void customersPageToTheEndAndPersist() {
        CoreWorld world;
        CustomerRepositoryImp repository(world.api());
        {
            CustomerBloc bloc(repository);
            bloc.add(RefreshCustomersEvent{});
            QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::CustomerLoaded), kWait);
            QCOMPARE(bloc.state().customers.size(), testing::kCustomerPage);
            for (int i = 0; i < 3; ++i) {
                bloc.add(GetCustomersEvent{});
                QTRY_VERIFY_WITH_TIMEOUT(
                    bloc.state().is(Kind::CustomerLoaded) &&
                        (bloc.state().hasReachedMax || bloc.state().page == i + 2),
                    kWait);
            }
            QCOMPARE(bloc.state().customers.size(), testing::kCustomerCount);
            QVERIFY(bloc.state().hasReachedMax);
            QCOMPARE(pagesAsked(world.backend(), "/apiv2/customer"), (QList<qint64>{1, 2, 3}));
            QCOMPARE(bloc.state().customers.front().name, QStringLiteral("Nguyễn Văn An"));
            QCOMPARE(bloc.state().customers.front().firstPhone(), QStringLiteral("0981230007"));
        }
        world.restart();
        CustomerBloc again(repository);
        QTRY_COMPARE_WITH_TIMEOUT(again.state().customers.size(), testing::kCustomerCount, kWait);
        QVERIFY(again.state().is(Kind::CustomerLoaded));
        // A refresh of a full list replaces it with page 1 and pages again from there.
        world.backend().clearRequests();
        again.add(RefreshCustomersEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(
            world.backend().requestCount() == 1 && again.state().is(Kind::CustomerLoaded), kWait);
        QCOMPARE(again.state().customers.size(), testing::kCustomerPage);
        QCOMPARE(again.state().page, 1);
        QVERIFY(!again.state().hasReachedMax);
    }

    // A long stored list: its first customers show at once, then all of them; an entry that
    // does not read whole leaves the empty list in the end (a torn one shows nothing, an
    // older one whose tail does not read withdraws the first customers).
    void storedListRestores_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QList<int>>("heard");
        const QByteArray whole = customerEntry(250);
        QByteArray olderTail = whole;
        olderTail.replace("{\"id\":240,", "{\"id\":\"240\",");
        QByteArray textPage = whole;
        textPage.replace("\"page\":9", "\"page\":\"9\"");
        QTest::newRow("whole") << whole << QList<int>{100, 250};
        QTest::newRow("torn") << whole.left(whole.size() - 40) << QList<int>{};
        QTest::newRow("older row at the tail") << olderTail << QList<int>{100, 0};
        QTest::newRow("page as text") << textPage << QList<int>{};
    }
    void storedListRestores() {
        QFETCH(QByteArray, entry);
        QFETCH(QList<int>, heard);
        CoreWorld world;
        storeEntry(entry);
        world.restart();
        CustomerRepositoryImp repository(world.api());
        CustomerBloc bloc(repository);
        QList<int> sizes;
        QObject context;
        bloc.listen(&context, [&](const CustomerState& st) { sizes << int(st.customers.size()); });
        QTRY_VERIFY_WITH_TIMEOUT(!bloc.isRestoring(), kWait);
        QCOMPARE(sizes, heard);
        QCOMPARE(int(bloc.state().customers.size()), heard.isEmpty() ? 0 : heard.back());
        if (!heard.isEmpty() && heard.back() == 250) {
            for (int i = 0; i < 250; ++i) QCOMPARE(bloc.state().customers[i].id, qint64(i + 1));
            QVERIFY(bloc.state().is(Kind::CustomerLoaded) && bloc.state().page == 9);
        } else {
            QVERIFY(bloc.state().is(Kind::CustomerInitial));
        }
    }

    // What the holder writes reads back as an earlier build reads it (the whole text
    // parsed), after a page and after a creation at the head.
    void writtenListReadsBackWhole() {
        CoreWorld world;
        storeEntry(customerEntry(250));
        world.restart();
        CustomerRepositoryImp repository(world.api());
        CustomerBloc bloc(repository);
        QTRY_VERIFY_WITH_TIMEOUT(!bloc.isRestoring(), kWait);
        bloc.add(RefreshCustomersEvent{});  // page 1 of the fake backend replaces the rows
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::CustomerLoaded) && bloc.state().page == 1,
                                 kWait);
        bloc.add(GetCustomersEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::CustomerLoaded) && bloc.state().page == 2,
                                 kWait);
        bloc.flushState();
        const auto shown = bloc.state().customers;
        world.restart();  // read from the file
        const auto stored =
            CustomerBloc::fromJson(foundation::json::parse(CoreWorld::storedEntry("CustomerBloc")));
        QVERIFY(stored);
        QCOMPARE(stored->customers, shown);
        QCOMPARE(stored->page, 2);
    }

    // A new search supersedes one still on its way: its late answer never shows under
    // the newer keyword. More pages of a search append; a blank search ends it.
    void searchesSupersedeAndEnd() {
        CoreWorld world;
        CustomerRepositoryImp repository(world.api());
        CustomerBloc bloc(repository);
        auto& backend = world.backend();
        backend.routeHandler("GET", "/apiv2/customer", [](const testing::RecordedRequest& r) {
            const QString k = r.query.queryItemValue("keyword", QUrl::FullyDecoded);
            const bool slow = k == QStringLiteral("Trần");
            const QString name =
                slow ? QStringLiteral("Trần Thị Bích") : QStringLiteral("Lê Thị Cúc");
            const QString page = r.query.queryItemValue("page");
            auto reply = testing::FakeReply::json(
                QStringLiteral(
                    R"({"meta":{"totalPage":2},"data":[{"id":%1,"name":"%2","phone":[]}]})")
                    .arg(page.toInt() * 10 + (slow ? 1 : 2))
                    .arg(name)
                    .toUtf8());
            if (slow) reply.delayMs = 400;
            return reply;
        });
        bloc.add(SearchCustomersEvent{QStringLiteral("Trần"), true});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::SearchCustomerLoading), kWait);
        bloc.add(SearchCustomersEvent{QStringLiteral("  Lê "), true});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::SearchCustomerLoaded), kWait);
        QTest::qWait(600);
        QCOMPARE(namesOf(bloc.state().searchCustomers), QStringList{QStringLiteral("Lê Thị Cúc")});
        QStringList keywords;
        for (const auto& r : backend.requestsTo("/apiv2/customer"))
            keywords << r.query.queryItemValue("keyword", QUrl::FullyDecoded);
        keywords.sort();
        QCOMPARE(keywords, (QStringList{QStringLiteral("Lê"), QStringLiteral("Trần")}));

        bloc.add(SearchCustomersEvent{QStringLiteral("Lê"), false});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().searchReachedMax, kWait);
        QCOMPARE(bloc.state().searchCustomers.size(), 2);
        backend.clearRequests();
        bloc.add(SearchCustomersEvent{QStringLiteral("Lê"), false});
        QTest::qWait(200);
        QCOMPARE(backend.requestCount(), 0);

        StateLog<CustomerBloc> log(bloc);
        bloc.add(SearchCustomersEvent{QStringLiteral("   "), true});
        QTRY_COMPARE_WITH_TIMEOUT(log.count(), std::size_t(2), kWait);
        QVERIFY(log.states[0].is(Kind::SearchCustomerLoaded) &&
                log.states[0].searchCustomers.isEmpty());
        QVERIFY(log.states[1].is(Kind::CustomerLoaded));
        QCOMPARE(backend.requestCount(), 0);
    }

    // A further page lists only the customers not listed yet, whether it is a search's or
    // the next page of a long stored list (whose listed ids are gathered on a worker).
    void furtherPagesListNewCustomersOnly_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("keyword");
        QTest::newRow("search") << 0 << QStringLiteral("Lê");
        QTest::newRow("long stored list") << 2500 << QString();
    }
    void furtherPagesListNewCustomersOnly() {
        QFETCH(int, stored);
        QFETCH(QString, keyword);
        CoreWorld world;
        if (stored > 0) {
            storeEntry(customerEntry(stored));
            world.restart();
        }
        // A page repeats the last customer of the page before it (the list moved) and one
        // of its own: page 10 follows the 2 500 stored customers with 2500, 2501, 2501; a
        // search's page p brings 2p-1, 2p+1, 2p+1.
        world.backend().routeHandler(
            "GET", "/apiv2/customer", [](const testing::RecordedRequest& r) {
                const qint64 page = r.query.queryItemValue("page").toLongLong();
                const qint64 first = page == 10 ? 2500 : 2 * page - 1;
                const qint64 next = page == 10 ? 2501 : 2 * page + 1;
                return testing::FakeReply::json(
                    QStringLiteral(
                        R"({"meta":{"totalPage":20},"data":[{"id":%1},{"id":%2},{"id":%2}]})")
                        .arg(first)
                        .arg(next)
                        .toUtf8());
            });
        CustomerRepositoryImp repository(world.api());
        CustomerBloc bloc(repository);
        QTRY_VERIFY_WITH_TIMEOUT(!bloc.isRestoring(), kWait);
        if (keyword.isEmpty()) {
            QCOMPARE(int(bloc.state().customers.size()), stored);
            bloc.add(GetCustomersEvent{});  // page 10
            QTRY_VERIFY_WITH_TIMEOUT(
                bloc.state().is(Kind::CustomerLoaded) && bloc.state().page == 10, kWait);
            const auto& rows = bloc.state().customers;
            QCOMPARE(int(rows.size()), stored + 1);
            QCOMPARE(rows.back().id, qint64(stored + 1));
            QCOMPARE(rows.at(stored - 1).id, qint64(stored));
        } else {
            bloc.add(SearchCustomersEvent{keyword, true});  // page 1: 1, 3, 3 as given
            QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::SearchCustomerLoaded), kWait);
            bloc.add(SearchCustomersEvent{keyword, false});  // page 2: 3, 5, 5
            QTRY_VERIFY_WITH_TIMEOUT(
                bloc.state().is(Kind::SearchCustomerLoaded) && bloc.state().searchPage == 2, kWait);
            QList<qint64> heard;
            for (const auto& c : bloc.state().searchCustomers) heard << c.id;
            QCOMPARE(heard, (QList<qint64>{1, 3, 3, 5}));
        }
    }

    // A failed page keeps the list and its page; sign-out empties the holder and drops
    // the answer still on its way.
    void failureKeepsAndResetDrops() {
        CoreWorld world;
        CustomerRepositoryImp repository(world.api());
        CustomerBloc bloc(repository);
        bloc.add(RefreshCustomersEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::CustomerLoaded), kWait);
        world.backend().routeJson("GET", "/apiv2/customer", "{}", 500);
        bloc.add(GetCustomersEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::CustomerError), kWait);
        QCOMPARE(bloc.state().customers.size(), testing::kCustomerPage);
        QCOMPARE(bloc.state().page, 1);

        world.backend().routeHandler("GET", "/apiv2/customer", [](const testing::RecordedRequest&) {
            auto r = testing::FakeReply::json(R"({"meta":{"totalPage":9},"data":[{"id":1}]})");
            r.delayMs = 300;
            return r;
        });
        bloc.add(GetCustomersEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::CustomerLoading), kWait);
        bloc.add(ResetCustomersEvent{});
        QTest::qWait(500);
        QVERIFY(bloc.state().is(Kind::CustomerInitial));
        QVERIFY(bloc.state().customers.isEmpty());
    }

    // Pages from 0 until one has no `meta.next`, the holder's own next page whatever
    // the asked one; the filter is local, by contact name in any case, and counts.
    void znsPagesAndFilter() {
        CoreWorld world;
        CustomerListRepositoryImp repository(world.api());
        ZnsCustomerBloc bloc(repository);
        const QString path = QStringLiteral("/apiv2/v3/customer/get-customer-zns-connect-list");
        bloc.add(SearchZnsCustomer{QStringLiteral("an")});  // nothing loaded yet: nothing
        bloc.add(FetchZnsCustomer{0, false});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(ZnsKind::ZnsCustomerLoaded), kWait);
        QCOMPARE(int(bloc.state().rows().size()), testing::kZnsPage);
        QVERIFY(!bloc.state().hasReachedMax);
        bloc.add(FetchZnsCustomer{3, false});
        QTRY_COMPARE_WITH_TIMEOUT(int(bloc.state().rows().size()), 2 * testing::kZnsPage, kWait);
        bloc.add(FetchZnsCustomer{7, false});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().hasReachedMax && !bloc.state().isLoadingMore, kWait);
        QCOMPARE(int(bloc.state().rows().size()), testing::kZnsContactCount);
        QCOMPARE(pagesAsked(world.backend(), path), (QList<qint64>{0, 1, 2}));
        QCOMPARE(world.backend().requestsTo(path).first().query.queryItemValue("clearCache"),
                 QStringLiteral("false"));
        QCOMPARE(bloc.state().currentPage, 2);
        QCOMPARE(bloc.state().customerList.meta->total, testing::kZnsContactCount);

        bloc.add(SearchZnsCustomer{QStringLiteral("  NGUYỄN ")});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().customerList.meta->total < testing::kZnsContactCount,
                                 kWait);
        const auto& shown = bloc.state().rows();
        QVERIFY(!shown.empty());
        for (const auto& r : shown)
            QVERIFY(r.contactName->toLower().contains(QStringLiteral("nguyễn")));
        QCOMPARE(bloc.state().customerList.meta->total, qint64(shown.size()));
        QVERIFY(bloc.state().hasReachedMax);
        bloc.add(SearchZnsCustomer{QString()});
        QTRY_COMPARE_WITH_TIMEOUT(int(bloc.state().rows().size()), testing::kZnsContactCount,
                                  kWait);

        // An empty page ends the list, whatever its paging record says.
        world.backend().routeJson("GET", path, R"({"meta":{"total":40,"next":"1"},"data":[]})");
        bloc.add(FetchZnsCustomer{0, true});
        QTRY_VERIFY_WITH_TIMEOUT(
            bloc.state().is(ZnsKind::ZnsCustomerLoaded) && bloc.state().rows().empty(), kWait);
        QVERIFY(bloc.state().hasReachedMax);

        // A failed first page: an error with no rows, and its text.
        world.backend().routeJson("GET", path, "{}", 503);
        bloc.add(FetchZnsCustomer{0, true});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(ZnsKind::ZnsCustomerError), kWait);
        QVERIFY(bloc.state().rows().empty());
        QVERIFY(!bloc.state().message.isEmpty());
        QCOMPARE(world.backend().requestsTo(path).last().query.queryItemValue("clearCache"),
                 QStringLiteral("true"));
    }

    // The rows are shared between the kept list and the states: a state a listener holds
    // keeps its rows when a page more arrives; a search typed while a page is on its way
    // shows, once the page is in, only matching rows (the page's too), counted, and ends
    // paging; clearing it shows every kept row.
    void znsSearchWhilePageArrives() {
        SlowZnsPages zns;
        auto& [world, repository, bloc, path] = zns;
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(ZnsKind::ZnsCustomerLoaded), kWait);
        const ZnsCustomerState firstPage = bloc.state();
        const CustomerDataList firstRow = firstPage.rows().front();

        bloc.add(FetchZnsCustomer{1, false});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().isLoadingMore, kWait);
        bloc.add(SearchZnsCustomer{QStringLiteral(" THỊ")});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().hasReachedMax, kWait);
        const int beforePage = int(bloc.state().rows().size());
        QVERIFY(beforePage > 0);
        QTRY_COMPARE_WITH_TIMEOUT(world.backend().requestsTo(path).size(), 2, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(int(bloc.state().rows().size()) > beforePage, kWait);
        QTest::qWait(100);
        const auto& shown = bloc.state().rows();
        for (const auto& r : shown)
            QVERIFY2(r.contactName->contains(QStringLiteral("Thị")), qPrintable(*r.contactName));
        QCOMPARE(bloc.state().customerList.meta->total, qint64(shown.size()));
        QVERIFY(bloc.state().is(ZnsKind::ZnsCustomerLoaded) && bloc.state().hasReachedMax);
        QVERIFY(!bloc.state().isLoadingMore);

        // The state held from the first page is as it was.
        QCOMPARE(int(firstPage.rows().size()), testing::kZnsPage);
        QCOMPARE(firstPage.rows().front(), firstRow);

        // After the search no page is asked; clearing it shows both pages kept.
        bloc.add(FetchZnsCustomer{2, false});
        QTest::qWait(200);
        QCOMPARE(world.backend().requestsTo(path).size(), 2);
        bloc.add(SearchZnsCustomer{QString()});
        QTRY_COMPARE_WITH_TIMEOUT(int(bloc.state().rows().size()), 2 * testing::kZnsPage, kWait);
        QCOMPARE(bloc.state().rows().front(), firstRow);
        QCOMPARE(bloc.state().customerList.meta->total, 2 * testing::kZnsPage);
    }

    // A sign-out while a page is on its way drops the page and what was kept (a search
    // finds nothing); a first page that carries no list keeps nothing either.
    void znsResetAndEmptyAnswer() {
        SlowZnsPages zns;
        auto& [world, repository, bloc, path] = zns;
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(ZnsKind::ZnsCustomerLoaded), kWait);
        bloc.add(FetchZnsCustomer{1, false});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().isLoadingMore, kWait);
        bloc.add(ResetZnsCustomer{});
        QTRY_COMPARE_WITH_TIMEOUT(world.backend().requestsTo(path).size(), 2, kWait);
        QTest::qWait(600);
        QVERIFY(bloc.state().is(ZnsKind::ZnsCustomerInitial));
        bloc.add(SearchZnsCustomer{QString()});
        QTest::qWait(100);
        QVERIFY(bloc.state().is(ZnsKind::ZnsCustomerInitial));

        bloc.add(FetchZnsCustomer{0, false});
        QTRY_COMPARE_WITH_TIMEOUT(int(bloc.state().rows().size()), testing::kZnsPage, kWait);
        world.backend().routeJson("GET", path, R"({"meta":{"total":0}})");
        bloc.add(FetchZnsCustomer{0, true});
        QTRY_VERIFY_WITH_TIMEOUT(
            bloc.state().is(ZnsKind::ZnsCustomerLoaded) && bloc.state().rows().empty(), kWait);
        bloc.add(SearchZnsCustomer{QString()});
        QTest::qWait(100);
        QVERIFY(bloc.state().rows().empty());
        QCOMPARE(bloc.state().customerList.meta->total, 0);
    }

    // The campaign list hides the ZNS action of exactly the contact named.
    void znsActionHidden() {
        CustomerNewModal list;
        list.data.emplace();
        CustomerDataList bare;
        bare.idCampaignPhonestock = 71000;
        CustomerDataList checked;
        checked.idCampaignPhonestock = 71001;
        checked.checkZnsConnect.emplace();
        checked.checkZnsConnect->show = true;
        checked.checkZnsConnect->error =
            std::vector<boost::json::value>{boost::json::value("giới hạn")};
        list.data->push_back(bare);
        list.data->push_back(checked);
        const auto first = CustomerListBloc::withZnsHidden(list, 71000);
        QCOMPARE(first.data->at(0).checkZnsConnect->show, std::optional<bool>(false));
        QCOMPARE(first.data->at(0).checkZnsConnect->error,
                 std::optional(std::vector<boost::json::value>{}));
        QCOMPARE(first.data->at(1), checked);
        const auto second = CustomerListBloc::withZnsHidden(list, 71001);
        QCOMPARE(second.data->at(1).checkZnsConnect->show, std::optional<bool>(false));
        QCOMPARE(second.data->at(1).checkZnsConnect->error, checked.checkZnsConnect->error);
        QVERIFY(!second.data->at(0).checkZnsConnect);
    }

    // One contact record for the ZNS list and the customer summary: a social id sent as
    // text or as a whole number reads as text; anything else fails the record.
    void contactSocialId_data() {
        QTest::addColumn<QByteArray>("socialId");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<QString>("text");
        QTest::newRow("text") << QByteArray(R"("849000001")") << true << "849000001";
        QTest::newRow("whole number") << QByteArray("849000001") << true << "849000001";
        QTest::newRow("null") << QByteArray("null") << true << "";
        QTest::newRow("real") << QByteArray("8.5") << false << "";
        QTest::newRow("object") << QByteArray("{}") << false << "";
    }
    void contactSocialId() {
        QFETCH(QByteArray, socialId);
        QFETCH(bool, decodes);
        QFETCH(QString, text);
        const QByteArray json = R"({"id_campaign_phonestock":71001,"encrypted_phone":"0912***678",)"
                                R"("contact_info":{"customer":{"id_customer":53002},)"
                                R"("zalo":{"social_id":)" +
                                socialId + "}}}";
        try {
            const auto contact = foundation::json::decode<CustomerDataList>(json);
            QVERIFY(decodes);
            QCOMPARE(contact.customerId(), std::optional<qint64>(53002));
            QCOMPARE(contact.hasZaloSocialId(), !text.isEmpty());
            QCOMPARE(contact.contactInfo->zalo->socialId.value_or(QString()), text);
            QCOMPARE(foundation::json::decode<CustomerDataList>(foundation::json::encode(contact)),
                     contact);
        } catch (const foundation::json::DecodeError&) {
            QVERIFY(!decodes);
        }
    }
};

QTEST_MAIN(TstCustomers)
#include "tst_customers.moc"
