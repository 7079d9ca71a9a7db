// The order data layer against the fake backend: the records' reading rules, what each
// call sends (the list's bare keyword, the creation body, the lookup's query), the
// creation answers, and the three holders (paging, search, creation, choice lists,
// lookups, the stored list, late answers after a sign-out).
#include <QFile>
#include <QtTest>
#include <boost/json.hpp>
#include <functional>

#include "core/core_providers.h"
#include "dashboard/dashboard_module.h"
#include "dashboard/dashboard_reset.h"
#include "dashboard/data/models/order/order.h"
#include "dashboard/data/models/search_order/search_order_model.h"
#include "dashboard/data/repositories/order_repository_imp.h"
#include "dashboard/data/repositories/search_order_repository_imp.h"
#include "dashboard/presentation/blocs/order/order_bloc.h"
#include "dashboard/presentation/blocs/order/order_items_bloc.h"
#include "dashboard/presentation/blocs/search_order/search_order_bloc.h"
#include "foundation/di/scope.h"
#include "foundation/json/codec.h"
#include "foundation/store/persisted_state_store.h"
#include "testing/api_world.h"
#include "testing/await.h"
#include "testing/customer_routes.h"
#include "testing/json_replies.h"
#include "testing/order_routes.h"

using namespace dashboard;
namespace bj = boost::json;

namespace {
constexpr int kWait = 10000;
const QString kOrders = QStringLiteral("/apiv2/order");
const QString kCreate = QStringLiteral("/apiv2/order/create");
const QString kLookup = QStringLiteral("/apiv2/vorandel/search/order");

// Gives nothing when the path was not asked. The callers dereference the result at once, so they
// first await a call that must have reached that path.
std::optional<testing::RecordedRequest> lastTo(testing::ApiWorld& world, const QString& path) {
    const auto all = world.backend().requestsTo(path);
    // last() requires a non-empty list.
    if (all.isEmpty()) return std::nullopt;
    return all.last();
}

// Runs the text through the same decoder as the records of an answer. Broken JSON throws in parse
// and a wrong type in decode; the refusal checks below rely on that exception passing through.
template <class T>
T read(const char* json) {
    return foundation::json::decode<T>(bj::parse(json));
}

// The state is a variant and its alternative tells what the holder is doing. listData() can be
// read whichever alternative is held, so the tests check kind and contents separately.
template <class S>
bool holds(const OrderBloc& b) {
    return std::holds_alternative<S>(b.state());
}

// The order that the creation tests send. The four ids differ, so two keys swapped in the body
// would show.
OrderCreatingEntity entity() {
    OrderCreatingEntity e;
    e.parent = 3;
    e.idCustomer = 5;
    e.idStore = 7;
    e.idService = 9;
    Cart a;
    a.idProduct = 7001;
    a.productName = QStringLiteral("Serum dưỡng ẩm Hoa Sen 30ml");
    a.quantity = 2;
    a.tax = 10;
    // A whole amount on purpose: the request test checks that it still goes out as a real number.
    a.basePrice = 450000;
    a.currency = QStringLiteral("VND");
    // The second line starts as a copy, so the two differ just in product, quantity and note. Only
    // this one has a note.
    Cart b = a;
    b.idProduct = 7002;
    b.quantity = 1;
    b.note = QStringLiteral("Gói quà");
    e.cart = {a, b};
    return e;
}

// The member order matters: the repository takes the world's HTTP client and the bloc takes the
// repository. Destruction runs the other way round, so the bloc goes while both are still there.
struct Orders {
    testing::ApiWorld world;
    OrderRepositoryImp repository{core::ApiSource{world.http()}};
    OrderBloc bloc{repository};
};
}  // namespace

// Each test makes its own backend world and holders. The state store is a single instance for the
// whole process, so what a test left under the order list's name is removed before the next.
class TstOrdersData : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { foundation::PersistedStateStore::instance().remove(OrderBloc::kTypeName); }

    // An order with only its id; snake_case forms of the camelCase keys are not read;
    // whole numbers from reals; a written order reads back equal.
    void orderRecord() {
        // 12.9 is cut to 12. The notes and months stand under snake_case keys and are ignored
        // without an error, while total_price is itself the key that is read.
        const auto bare = read<Order>(R"({"id_order": 12.9, "note_history": [{"note": "x"}],
                                          "service_month": ["1"], "total_price": 100})");
        QCOMPARE(bare.id, 12);
        // A missing customer id reads as -1.
        QCOMPARE(bare.idCustomer, -1);
        QVERIFY(bare.noteHistory.empty() && bare.serviceMonth.empty());
        QCOMPARE(bare.totalPrice, 100.0);
        // A missing status keeps a JSON null as its id, not a number.
        QVERIFY(bare.status.id.is_null() && bare.status.name.isEmpty());
        QCOMPARE(bare.creator, core::User{});
        const auto full = read<Order>(R"({"id_order": 4, "status": {"id": 3, "name": "Đã xác nhận"},
            "products": [{"id": 1, "product_quantity": 2, "product_price": 12.5, "currency": "USD"}],
            "noteHistory": [{"note": "Khách hẹn giao sau 17h", "updated_at": 1766000000}],
            "serviceMonth": ["11/2026"], "creator": {"id": 2001, "full_name": "Nguyễn Thị Lan"}})");
        QCOMPARE(foundation::json::decode<Order>(foundation::json::encode(full)), full);
        // The status id is held as a JSON value; statusId() turns it into a number when there is
        // one.
        QCOMPARE(full.statusId(), std::optional<qint64>(3));
        // withStatus() returns a changed order and leaves the const original as it is.
        QCOMPARE(
            full.withStatus(core::IdName{bj::value(7), QStringLiteral("Hoàn thành")}).statusId(),
            std::optional<qint64>(7));
        // Wrong types are refused, not converted: neither a numeric string for the id nor a plain
        // string for the status object is accepted.
        QVERIFY_THROWS_EXCEPTION(std::exception, read<Order>(R"({"id_order": "4"})"));
        QVERIFY_THROWS_EXCEPTION(std::exception, read<Order>(R"({"status": "Mới"})"));
    }

    void lookupRecord() {
        const auto item = read<OrderItem>(R"({"quantity": -2.7})");
        // The fraction is cut towards zero: -2.7 gives -2, where rounding down would give -3.
        QCOMPARE(item.quantity, -2);
        QCOMPARE(item.sales, 0);
        // A missing discount amount stays unset, so it can be told from an amount of zero.
        QVERIFY(!item.amountBeforeDiscount && !item.amountAfterDiscount);
        // A missing quantity is -1, which the items test of the screens shows as it stands.
        QCOMPARE(read<OrderItem>("{}").quantity, -1);
        QVERIFY(!read<SearchOrderModel>("{}").meta && !read<SearchOrderModel>("{}").data);
        // Whether there is more depends on "next" being there, not on its content: a meta without
        // it is the end, and an empty string still counts as a further page.
        QVERIFY(read<SearchOrderModel>(R"({"meta": {"total": 3}})").hasReachedMax());
        QVERIFY(!read<SearchOrderModel>(R"({"meta": {"next": ""}})").hasReachedMax());
        // An empty list in place of the data object throws; it is not read as missing data.
        QVERIFY_THROWS_EXCEPTION(std::exception, read<SearchOrderModel>(R"({"data": []})"));
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 read<SearchOrderModel>(R"({"data": {"customer_name": 5}})"));
    }

    // What goes on the wire: the list's two keys (bare keyword outside a search), the
    // creation's five keys in order, the lookup's four keys in order.
    void requests() {
        testing::ApiWorld world;
        OrderRepositoryImp orders{core::ApiSource{world.http()}};
        SearchOrderRepositoryImp lookup{core::ApiSource{world.http()}};
        // Each call is awaited before its request is looked up, so lastTo() finds this call's
        // request and not an earlier one.
        QVERIFY(testing::await(orders.getOrderList(1), kWait).ok());
        QCOMPARE(lastTo(world, kOrders)->rawQuery, QByteArray("page=1&keyword"));
        QVERIFY(testing::await(orders.getOrderList(2, QStringLiteral("Thu Trần")), kWait).ok());
        // Form encoding: the space becomes a plus sign, and the one letter outside ASCII becomes
        // its three UTF-8 bytes.
        QCOMPARE(lastTo(world, kOrders)->rawQuery, QByteArray("page=2&keyword=Thu+Tr%E1%BA%A7n"));
        const auto made = testing::await(orders.createAnOrder(entity()), kWait);
        QVERIFY(made.ok());
        // The answer's order carries the customer id of the entity that was sent.
        QCOMPARE(made.value->idCustomer, 5);
        // Each line in the saved line's form: all eleven keys, in their order.
        const auto body = bj::parse(lastTo(world, kCreate)->body.toStdString()).as_object();
        // Boost.JSON objects iterate in the order in which they were parsed, so this list shows
        // the key order on the wire.
        QStringList keys;
        for (const auto& kv : body) keys << QString::fromStdString(std::string(kv.key()));
        QCOMPARE(keys, QStringList({"parent", "id_customer", "id_store", "id_service", "cart"}));
        QCOMPARE(body.at("parent").as_int64(), 3);
        QCOMPARE(body.at("id_service").as_int64(), 9);
        const auto& cart = body.at("cart").as_array();
        QCOMPARE(cart.size(), std::size_t(2));
        QStringList lineKeys;
        // The second line is the one with a note.
        for (const auto& kv : cart[1].as_object())
            lineKeys << QString::fromStdString(std::string(kv.key()));
        QCOMPARE(lineKeys, QStringList({"id_product", "product_name", "unit", "quantity",
                                        "minProductQuantity", "maxProductQuantity", "tax",
                                        "base_price", "discount", "note", "currency"}));
        // Decoding the sent line gives back the cart line it was made from, so no field changes on
        // the way out.
        QCOMPARE(foundation::json::decode<Cart>(cart[1]), entity().cart[1]);
        // The parser yields a double only for a number written with a fraction or an exponent. The
        // whole price 450000 must therefore be written as a real, and the quantity without one.
        QVERIFY(cart[0].at("base_price").is_double() && cart[0].at("quantity").is_int64());
        // No term is passed here, which sends the bare key. The next call passes a null QString,
        // and a term that is given, even without text, sends the key with an equals sign.
        QVERIFY(testing::await(lookup.getSearchOrder(QStringLiteral("Hoa Sen Spa"), 0,
                                                     QStringLiteral("0912345637")),
                               kWait)
                    .ok());
        QCOMPARE(lastTo(world, kLookup)->rawQuery,
                 QByteArray("phone=0912345637&brand=Hoa+Sen+Spa&searchTerm&page=0"));
        QVERIFY(testing::await(lookup.getSearchOrder(QStringLiteral("Hoa Sen"), 0,
                                                     QStringLiteral("0987"), QString()),
                               kWait)
                    .ok());
        QCOMPARE(lastTo(world, kLookup)->rawQuery,
                 QByteArray("phone=0987&brand=Hoa+Sen&searchTerm=&page=0"));
    }

    // The rule behind the rows: data has to be there, and success must not be false. A missing
    // success does not refuse the order, while data beside an explicit false does not save it.
    void createAnswers_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("created");
        QTest::newRow("refused without data")
            << QByteArray(R"({"success": false, "errors": ["Khách hàng không tồn tại"]})") << false;
        QTest::newRow("refused with data")
            << QByteArray(R"({"success": false, "errors": [], "data": {"id_order": 9}})") << false;
        QTest::newRow("no data") << QByteArray(R"({"success": true})") << false;
        QTest::newRow("created") << QByteArray(R"({"success": true, "data": {"id_order": 9}})")
                                 << true;
        QTest::newRow("created without success")
            << QByteArray(R"({"data": {"id_order": 9}})") << true;
    }
    // Only an answer that holds the order and does not say no creates it.
    void createAnswers() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, created);
        testing::ApiWorld world;
        // The answer is captured by value, so the handler does not depend on the life of the local
        // variable.
        world.backend().routeHandler("POST", kCreate, [answer](const testing::RecordedRequest&) {
            return testing::FakeReply::json(answer);
        });
        OrderRepositoryImp orders{core::ApiSource{world.http()}};
        const auto r = testing::await(orders.createAnOrder(entity()), kWait);
        // Checked apart from ok(): a call that merely ran out of time could otherwise pass for one
        // of the refusals.
        QVERIFY(r.finished);
        QCOMPARE(r.ok(), created);
    }

    // The list from page 1 to its end; a search with its own pages; an empty keyword
    // clears it in two states with no request.
    void paging() {
        Orders o;
        o.bloc.add(RefreshOrdersEvent{});
        QTRY_COMPARE_WITH_TIMEOUT(o.bloc.listData().orders.size(), qsizetype(testing::kOrderPage),
                                  kWait);
        QCOMPARE(o.world.backend().requestsTo(kOrders).first().rawQuery,
                 QByteArray("page=1&keyword"));
        // Each page is awaited up to the loaded state before the next is asked, so the counts
        // after the loop belong to finished loads.
        for (int page = 2; page <= 3; ++page) {
            o.bloc.add(GetOrdersEvent{});
            QTRY_COMPARE_WITH_TIMEOUT(o.bloc.listData().page, page, kWait);
            QTRY_VERIFY_WITH_TIMEOUT(holds<OrderLoaded>(o.bloc), kWait);
        }
        // Three pages hold all the orders of the fake backend, so the end must be known now.
        QCOMPARE(o.bloc.listData().orders.size(), qsizetype(testing::kOrderCount));
        QVERIFY(o.bloc.listData().hasReachedMax);
        const auto asked = o.world.backend().requestsTo(kOrders).size();
        o.bloc.add(GetOrdersEvent{});
        // At the end a further request must not go out; the wait gives it the time to show up.
        QTest::qWait(100);
        QCOMPARE(o.world.backend().requestsTo(kOrders).size(), asked);

        o.bloc.add(SearchOrdersEvent{QStringLiteral("Trần Thị Thu"), true});
        QTRY_VERIFY_WITH_TIMEOUT(holds<order_list::SearchOrderLoaded>(o.bloc), kWait);
        // Search results live beside the list: 3 are found while the full list keeps its length,
        // so leaving the search needs no reload.
        QCOMPARE(o.bloc.listData().searchOrders.size(), qsizetype(3));
        QCOMPARE(o.bloc.listData().orders.size(), qsizetype(testing::kOrderCount));
        // Counts the states from here on, so only those caused by clearing the search are
        // included.
        int states = 0;
        QObject listener;
        o.bloc.listen(&listener, [&states](const OrderState&) { ++states; });
        o.bloc.add(SearchOrdersEvent{QString(), false});
        // Exactly two states are expected for the clearing.
        QTRY_COMPARE_WITH_TIMEOUT(states, 2, kWait);
        QVERIFY(holds<OrderLoaded>(o.bloc));
        QVERIFY(o.bloc.listData().searchOrders.empty());
        // The one request more is the search itself; clearing it added none.
        QCOMPARE(o.world.backend().requestsTo(kOrders).size(), asked + 1);
    }

    // A created order goes first and is reported once; before any load it is reported on
    // an initial state; a failure keeps everything.
    void creation() {
        Orders o;
        // The number given with the event comes back as addRequest, so whoever asked can tell its
        // own result from another's.
        o.bloc.add(AddNewOrder{entity(), 5});
        QTRY_VERIFY_WITH_TIMEOUT(o.bloc.listData().createdOrder.has_value(), kWait);
        QVERIFY(holds<OrderInitial>(o.bloc));
        // The order is reported but not put in the list: a list holding only that order would look
        // like a loaded one.
        QVERIFY(o.bloc.listData().orders.empty());
        QCOMPARE(o.bloc.listData().addRequest, 5);

        o.bloc.add(RefreshOrdersEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(holds<OrderLoaded>(o.bloc), kWait);
        // The report lasts until the next load; after that createdOrder is empty again, so it is
        // not handled twice.
        QVERIFY(!o.bloc.listData().createdOrder);
        // A second page is loaded first, so the checks after the creation can show that the page
        // number survives it.
        o.bloc.add(GetOrdersEvent{});
        QTRY_COMPARE_WITH_TIMEOUT(o.bloc.listData().page, 2, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(holds<OrderLoaded>(o.bloc), kWait);
        o.bloc.add(AddNewOrder{entity(), 6});
        QTRY_VERIFY_WITH_TIMEOUT(o.bloc.listData().createdOrder.has_value(), kWait);
        // A copy, because the holder's data changes with the events that follow.
        const Order made = *o.bloc.listData().createdOrder;
        QCOMPARE(o.bloc.listData().orders.front(), made);
        // The new first row does not move the paging: two pages were loaded and the number stays
        // at 2.
        QCOMPARE(o.bloc.listData().page, 2);
        // A search drops the report too, just as the refresh did above.
        o.bloc.add(SearchOrdersEvent{QStringLiteral("DH"), true});
        QTRY_VERIFY_WITH_TIMEOUT(holds<order_list::SearchOrderLoaded>(o.bloc), kWait);
        QVERIFY(!o.bloc.listData().createdOrder);

        // An order just made is found by its customer's phone number.
        OrderCreatingEntity forAn = entity();
        // The customer whose phone the search below uses; the entity's own customer would not be
        // found by it.
        forAn.idCustomer = testing::kFirstCustomerId;
        o.bloc.add(AddNewOrder{forAn, 8});
        // The search before has cleared the earlier report, so this wait can only end with the new
        // order.
        QTRY_VERIFY_WITH_TIMEOUT(o.bloc.listData().createdOrder.has_value(), kWait);
        const Order forAnMade = *o.bloc.listData().createdOrder;
        o.bloc.add(SearchOrdersEvent{QStringLiteral("0981230007"), true});
        QTRY_VERIFY_WITH_TIMEOUT(holds<order_list::SearchOrderLoaded>(o.bloc), kWait);
        QVERIFY(!o.bloc.listData().searchOrders.empty());
        // The newest order comes first among the results, and the loop after it checks that the
        // rest belong to the same customer.
        QCOMPARE(o.bloc.listData().searchOrders.front().id, forAnMade.id);
        for (const Order& found : o.bloc.listData().searchOrders)
            QCOMPARE(found.idCustomer, testing::kFirstCustomerId);

        // From here on a creation is refused; the handler goes in last because the steps above
        // need the backend's own answer.
        o.world.backend().routeHandler("POST", kCreate, [](const testing::RecordedRequest&) {
            return testing::FakeReply::json(R"({"success":false,"errors":["Hết hàng"]})");
        });
        // Taken before the refused creation, so the comparison shows that no row was added or
        // lost.
        const auto before = o.bloc.listData().orders;
        o.bloc.add(AddNewOrder{entity(), 7});
        QTRY_VERIFY_WITH_TIMEOUT(holds<AddOrderError>(o.bloc), kWait);
        QCOMPARE(o.bloc.listData().orders, before);
        // A failure carries its request number as well.
        QCOMPARE(o.bloc.listData().addRequest, 7);
    }

    // A page of the wrong JSON types fails and keeps the rows; a page asked before a
    // sign-out that answers after it is dropped, and the stored entry stays empty.
    void badAndLatePages() {
        Orders o;
        o.bloc.add(RefreshOrdersEvent{});
        // One full page, so there are rows that the bad page could damage.
        QTRY_COMPARE_WITH_TIMEOUT(o.bloc.listData().orders.size(), qsizetype(10), kWait);
        // The id is a string, so decoding this one row throws and the whole page fails with it.
        o.world.backend().routeHandler("GET", kOrders, [](const testing::RecordedRequest&) {
            return testing::FakeReply::json(
                R"({"meta": {"totalPage": 3}, "data": [{"id_order": "88001"}]})");
        });
        o.bloc.add(GetOrdersEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(holds<OrderError>(o.bloc), kWait);
        QCOMPARE(o.bloc.listData().orders.size(), qsizetype(10));
        // The page number stays with the rows: page 2 has failed, so 1 is still the last one
        // loaded.
        QCOMPARE(o.bloc.listData().page, 1);

        // A readable page this time, held back for 400 ms, so that the sign-out can come between
        // request and answer.
        o.world.backend().routeHandler("GET", kOrders, [](const testing::RecordedRequest&) {
            auto reply = testing::FakeReply::json(
                R"({"meta": {"totalPage": 3}, "data": [{"id_order": 1}]})");
            reply.delayMs = 400;
            return reply;
        });
        o.bloc.add(GetOrdersEvent{});
        // The loading state shows that the request is under way; ending the session earlier would
        // not test a late answer.
        QTRY_VERIFY_WITH_TIMEOUT(holds<OrderLoading>(o.bloc), kWait);
        // The session ends before the reset event, while the page is still on its way. The answer
        // must then change neither the emptied list nor the stored entry.
        o.bloc.endSession();
        o.bloc.add(ResetOrdersEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(holds<OrderInitial>(o.bloc), kWait);
        // Longer than the 400 ms delay, so the late answer has arrived by the time the state is
        // checked again.
        QTest::qWait(700);
        QVERIFY(holds<OrderInitial>(o.bloc));
        QVERIFY(o.bloc.listData().orders.empty());
        // Two steps: the holder hands its state to the store, then the store writes it out. Only
        // after both does the entry show what was kept.
        o.bloc.flushState();
        foundation::PersistedStateStore::instance().flush();
        const auto stored = testing::ApiWorld::stored(OrderBloc::kTypeName);
        // A search in the raw text for the key that every written order has; it also holds when
        // there is no entry at all.
        QVERIFY(!stored.contains("\"id_order\""));
    }

    // The torn row is cut off in the middle and is not JSON; the next is JSON with an id of the
    // wrong type; the last lacks keys that the first one has. All three must give 0 orders.
    void storedEntry_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<int>("orders");
        QTest::newRow("list")
            << QByteArray(
                   R"({"orders": [{"id_order": 5}, {"id_order": 4}], "page": 1, "hasReachedMax": true})")
            << 2;
        QTest::newRow("torn") << QByteArray(R"({"orders": [{"id_order": 5}], "page": )") << 0;
        QTest::newRow("wrong type")
            << QByteArray(R"({"orders": [{"id_order": "5"}], "page": 1, "hasReachedMax": true})")
            << 0;
        QTest::newRow("no page") << QByteArray(R"({"orders": []})") << 0;
    }
    // A readable entry shows at once with no search; anything else starts empty.
    void storedEntry() {
        QFETCH(QByteArray, entry);
        QFETCH(int, orders);
        testing::ApiWorld world;
        // Creates the entry through the store, after which its file is overwritten with raw bytes.
        // That way even text that is not JSON gets to the disk.
        testing::ApiWorld::store(OrderBloc::kTypeName, "{}");
        {
            // The block closes the file, and so writes its buffer, before the restart.
            QFile file(foundation::PersistedStateStore::instance().entryPath(OrderBloc::kTypeName));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(entry);
        }
        // Stands between the raw write and the new holder, so what is restored is the file's text
        // and not the entry stored before it.
        world.restart();
        OrderRepositoryImp repository{core::ApiSource{world.http()}};
        OrderBloc bloc(repository);
        // Restoring is asynchronous; the counts mean nothing until it has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!bloc.isRestoring(), kWait);
        QCOMPARE(int(bloc.listData().orders.size()), orders);
        QVERIFY(bloc.listData().searchOrders.empty());
        // Only the readable row has orders, so the flag is checked for that one alone.
        if (orders) QVERIFY(bloc.listData().hasReachedMax);
    }

    // A long entry as an earlier build wrote it (the whole tree serialised) restores, its
    // first orders shown before the rest; what the holder writes next is the tree's own
    // text, so that build reads it back; after a sign-out the list never comes back.
    void olderLongEntry() {
        // Escaped quotes, a comma and non-ASCII letters inside a string: when the text of the
        // entry is split into orders, none of them may be taken for its structure.
        const char* const kNote =
            ", \"noteHistory\": [{\"note\": \"Giao \\\"nhanh\\\" trước 17h, Q.1\", "
            "\"updated_at\": 1766000000}]";
        std::vector<Order> orders;
        // 160 orders, more than the 100 shown at first, so the restore has to come in two parts.
        // The ids run from 90000 to 90159. Orders whose index divides by three have no notes: 0
        // and 3 go without, 1 and 2 have one, so the records differ in length.
        for (int i = 0; i < 160; ++i) {
            const std::string json =
                R"({"id_order": )" + std::to_string(90000 + i) +
                R"(, "status": {"id": 3, "name": "Đã xác nhận"}, "total_price": )" +
                std::to_string(150000 + i * 1000) + (i % 3 ? std::string(kNote) : std::string()) +
                "}";
            orders.push_back(read<Order>(json.c_str()));
        }
        OrderLoaded older;
        older.orders = orders;
        older.page = 8;
        older.hasReachedMax = false;
        testing::ApiWorld world;
        testing::ApiWorld::store(OrderBloc::kTypeName, "{}");
        {
            QFile file(foundation::PersistedStateStore::instance().entryPath(OrderBloc::kTypeName));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The complete tree is serialised and written straight to the file, past the store's
            // own writer, whose text is compared further down.
            const std::string text = bj::serialize(*OrderBloc::toJson(OrderState(older)));
            file.write(text.data(), qint64(text.size()));
        }
        world.restart();
        OrderRepositoryImp repository{core::ApiSource{world.http()}};
        {
            OrderBloc bloc(repository);
            QObject context;
            QList<int> heard;
            // Registered before the event loop runs again, so the first, partial state is heard
            // too.
            bloc.listen(&context, [&](const OrderState& state) {
                heard << std::visit([](const auto& d) { return int(d.orders.size()); }, state);
            });
            QTRY_VERIFY_WITH_TIMEOUT(!bloc.isRestoring(), kWait);
            // The end of the restore and the state with all 160 orders are awaited separately, so
            // the test does not depend on which comes first.
            QTRY_VERIFY_WITH_TIMEOUT(!heard.isEmpty() && heard.back() == 160, kWait);
            // The first state heard holds the 100 orders shown ahead of the rest.
            QCOMPARE(heard.front(), 100);
            // The contents too must equal the orders written, so joining the two parts loses and
            // reorders nothing.
            QVERIFY(bloc.listData().orders == foundation::ChunkedList<Order>(orders));
            QCOMPARE(bloc.listData().page, 8);

            // A new order changes the restored state, which gives the holder something to write:
            // 160 + 1 = 161.
            bloc.add(AddNewOrder{entity(), 3});
            QTRY_VERIFY_WITH_TIMEOUT(bloc.listData().createdOrder.has_value(), kWait);
            QCOMPARE(bloc.listData().orders.size(), qsizetype(161));
            bloc.flushState();
            foundation::PersistedStateStore::instance().flush();
            QFile file(foundation::PersistedStateStore::instance().entryPath(OrderBloc::kTypeName));
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Byte for byte the text of the whole tree, however the holder put it together.
            QCOMPARE(file.readAll().toStdString(), bj::serialize(*OrderBloc::toJson(bloc.state())));

            // The same sequence as a sign-out: end the session, then reset. Leaving the block
            // afterwards destroys the holder before the store is flushed and the world restarted.
            bloc.endSession();
            bloc.add(ResetOrdersEvent{});
            QTRY_VERIFY_WITH_TIMEOUT(holds<OrderInitial>(bloc), kWait);
        }
        foundation::PersistedStateStore::instance().flush();
        world.restart();
        OrderRepositoryImp reopened{core::ApiSource{world.http()}};
        // A new holder over the same store stands for the next start of the program.
        OrderBloc again(reopened);
        QTRY_VERIFY_WITH_TIMEOUT(!again.isRestoring(), kWait);
        // A list that came back late would show within this wait.
        QTest::qWait(100);
        QVERIFY(again.listData().orders.empty());
    }

    // A long entry whose end is sound shows its first orders before the text between is
    // split; when that text turns out broken the orders go again and nothing restores.
    void longEntryBrokenBetweenItsEnds() {
        // 600 orders, enough to leave a long middle between the 100 shown at once and the end of
        // the entry.
        OrderLoaded stored;
        std::vector<Order> orders;
        for (int i = 0; i < 600; ++i)
            orders.push_back(
                read<Order>(("{\"id_order\": " + std::to_string(90000 + i) + "}").c_str()));
        stored.orders = orders;
        stored.page = 30;
        std::string text = bj::serialize(*OrderBloc::toJson(OrderState(stored)));
        // Removes only the comma before order 90450, so two objects stand side by side there. The
        // first 100 orders (90000 to 90099) and the end of the text are untouched, and the fault
        // shows only when the middle is split.
        text.erase(text.find(",{\"id_order\":90450"), 1);
        testing::ApiWorld world;
        testing::ApiWorld::store(OrderBloc::kTypeName, "{}");
        {
            QFile file(foundation::PersistedStateStore::instance().entryPath(OrderBloc::kTypeName));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text.data(), qint64(text.size()));
        }
        world.restart();
        OrderRepositoryImp repository{core::ApiSource{world.http()}};
        OrderBloc bloc(repository);
        QObject context;
        QList<int> heard;
        bloc.listen(&context, [&](const OrderState& state) {
            heard << std::visit([](const auto& d) { return int(d.orders.size()); }, state);
        });
        QTRY_VERIFY_WITH_TIMEOUT(!bloc.isRestoring(), kWait);
        // Compared as a whole: the 100 are shown once, then withdrawn, with no other state between
        // or after them up to this point.
        QTRY_COMPARE_WITH_TIMEOUT(heard, QList<int>({100, 0}), kWait);
        QVERIFY(holds<OrderInitial>(bloc));
    }

    // Three lists together; a failing store list keeps the lists of before.
    void choiceLists() {
        testing::ApiWorld world;
        OrderRepositoryImp repository{core::ApiSource{world.http()}};
        OrderItemsBloc items(repository);
        // Nothing has been loaded yet, so the lists are wanted; after the load they are not.
        QVERIFY(items.state().wanted());
        items.add(GetOrderItemsEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(items.state().is(OrderItemsState::Kind::OrderItemsLoaded), kWait);
        QCOMPARE(items.state().payments.size(), std::size_t(3));
        QCOMPARE(items.state().stores.front().name, QStringLiteral("PELM Quận 1"));
        QCOMPARE(items.state().categories.size(), std::size_t(4));
        QVERIFY(!items.state().wanted());
        // Stores now fail while payments answer with a single new entry. The three lists count as
        // one load, so this good answer must not be taken over alone.
        world.backend().routeHandler(
            "GET", QStringLiteral("/apiv2/order/get-stores"),
            [](const testing::RecordedRequest&) { return testing::FakeReply::json("{}", 500); });
        world.backend().routeHandler("GET", QStringLiteral("/apiv2/order/get-payments"),
                                     [](const testing::RecordedRequest&) {
                                         return testing::listOf(bj::array{bj::object{{"id", 9}}});
                                     });
        // A copy to compare with after the failed load.
        const auto before = items.state();
        items.add(GetOrderItemsEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(items.state().is(OrderItemsState::Kind::OrderItemsError), kWait);
        // Still the three payments of before and not the new one with id 9.
        QCOMPARE(items.state().payments, before.payments);
        QCOMPARE(items.state().stores, before.stores);
        // After a failure the lists are wanted again, although the old ones are still held.
        QVERIFY(items.state().wanted());
        items.add(ResetOrderItemsEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(items.state().payments.empty(), kWait);
    }

    // moc needs the slot declared inside the class; the body follows below it.
    void signOutReset();

    // What shows answers the last request, a failure empties the receipts, and a lookup
    // with no phone sends nothing.
    void lookups() {
        testing::ApiWorld world;
        SearchOrderRepositoryImp repository{core::ApiSource{world.http()}};
        SearchOrderBloc bloc(repository);
        // -1 means that there is no data at all, which 0, an answer with an empty list, would not
        // tell.
        const auto receipts = [&bloc]() -> int {
            const auto& d = bloc.data().searchOrder.data;
            return d ? int(d->purchaseDetails.size()) : -1;
        };
        // The first phone gets three receipts after 500 ms, the second gets one without delay, so
        // the number of receipts tells which answer is shown.
        world.backend().routeHandler("GET", kLookup, [](const testing::RecordedRequest& r) {
            const bool slow =
                r.query.queryItemValue(QStringLiteral("phone")) == QStringLiteral("0911111111");
            auto reply = testing::FakeReply::json(
                slow
                    ? R"({"data": {"purchase_details": [{}, {}, {}]}})"
                    : R"({"meta": {"next": "2"}, "data": {"purchase_details": [{"receipt_id": "HD1"}]}})");
            reply.delayMs = slow ? 500 : 0;
            return reply;
        });
        // The second request goes out while the first is still waiting, and its answer overtakes
        // it.
        bloc.add(FetchOrderList{QStringLiteral("0911111111"), QStringLiteral("Hoa Sen")});
        bloc.add(
            SearchOrderList{QStringLiteral("0922222222"), QStringLiteral("Hoa Sen"), QString()});
        QTRY_VERIFY_WITH_TIMEOUT(std::holds_alternative<SearchOrderLoaded>(bloc.state()), kWait);
        // Longer than the 500 ms of the slow answer. Had it been taken, the count would now be 3
        // and not 1.
        QTest::qWait(800);
        QCOMPARE(receipts(), 1);
        // The fast answer has a "next", the slow one has no meta; the flag too must belong to the
        // last request.
        QVERIFY(!bloc.data().hasReachedMax);

        world.backend().routeHandler("GET", kLookup, [](const testing::RecordedRequest&) {
            return testing::FakeReply::json("{}", 502);
        });
        bloc.add(SearchOrderList{QStringLiteral("0922222222"), QStringLiteral("Hoa Sen"),
                                 QStringLiteral("serum")});
        QTRY_VERIFY_WITH_TIMEOUT(std::holds_alternative<SearchOrderError>(bloc.state()), kWait);
        // A failure removes the data itself, so receipts of an earlier lookup do not stay under a
        // new search.
        QCOMPARE(receipts(), -1);

        const auto asked = world.backend().requestsTo(kLookup).size();
        bloc.add(SearchOrderList{QString(), QStringLiteral("Hoa Sen"), QString()});
        // The state was an error before this event, so the wait cannot pass on an old loaded
        // state. A lookup without a phone ends as loaded, without data and without a request.
        QTRY_VERIFY_WITH_TIMEOUT(std::holds_alternative<SearchOrderLoaded>(bloc.state()), kWait);
        QCOMPARE(world.backend().requestsTo(kLookup).size(), asked);
        QCOMPARE(receipts(), -1);
    }
};

// The module provides the three holders; the sign-out reset empties those built (the
// order list, its stored entry, the choice lists and the last lookup) and builds none.
void TstOrdersData::signOutReset() {
    // Declared before the root widget, so the backend is destroyed after it.
    testing::ApiWorld world;
    QWidget root;
    auto& scope = foundation::Scope::attach(&root);
    scope.provide(core::coreRepositoryProviders())
        .provide(core::coreBlocProviders())
        .provide(DashboardModule::instance().repositoryProviders())
        .provide(DashboardModule::instance().blocProviders());
    // An entry on the store while no holder is built yet: the first reset has to remove it
    // directly.
    testing::ApiWorld::store(OrderBloc::kTypeName,
                             R"({"orders": [{"id_order": 5}], "page": 1, "hasReachedMax": true})");
    resetDashboard(scope);
    // Asks only whether they exist; get() would build them and spoil the check.
    QVERIFY(!scope.isBuilt<OrderBloc>() && !scope.isBuilt<OrderItemsBloc>());
    QVERIFY(!foundation::PersistedStateStore::instance().read(OrderBloc::kTypeName));

    // Now the three are built, so the second reset has to empty living holders.
    auto& orders = scope.get<OrderBloc>();
    auto& items = scope.get<OrderItemsBloc>();
    auto& lookup = scope.get<SearchOrderBloc>();
    orders.add(RefreshOrdersEvent{});
    items.add(GetOrderItemsEvent{});
    lookup.add(FetchOrderList{QStringLiteral("0981230007"), QStringLiteral("Hoa Sen")});
    // All three must hold something first, or the reset would have nothing to prove.
    QTRY_VERIFY_WITH_TIMEOUT(!orders.listData().orders.empty() && !items.state().stores.empty() &&
                                 std::holds_alternative<SearchOrderLoaded>(lookup.state()),
                             kWait);
    resetDashboard(scope);
    // The holders take up the reset in their own time, so their empty states are awaited.
    QTRY_VERIFY_WITH_TIMEOUT(std::holds_alternative<OrderInitial>(orders.state()) &&
                                 items.state().stores.empty() &&
                                 std::holds_alternative<SearchOrderInitial>(lookup.state()),
                             kWait);
    // Writes out whatever is still pending, so that an old list on its way to the store would be
    // seen below.
    orders.flushState();
    const auto stored = foundation::PersistedStateStore::instance().read(OrderBloc::kTypeName);
    // Either outcome is accepted: no entry at all, or one whose list of orders is empty.
    QVERIFY(!stored || stored->at("orders").as_array().empty());
}

QTEST_MAIN(TstOrdersData)
#include "tst_orders_data.moc"
