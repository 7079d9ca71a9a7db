// The catalogue and the saved carts: what the catalogue asks the fake backend (bare keys,
// category, keyword), its paging and category rules, a late page after a reset, the
// stored entry; the saved carts' merge and limit rules, keys per user and server, the
// stored form; the money texts and the quantity bounds.
#include <QtTest>
#include <boost/json.hpp>

#include "dashboard/data/models/cart/cart.h"
#include "dashboard/data/repositories/product_repository_imp.h"
#include "dashboard/presentation/blocs/my_carts/my_carts_bloc.h"
#include "dashboard/presentation/blocs/product/product_bloc.h"
#include "dashboard/utils/money.h"
#include "foundation/store/persisted_state_store.h"
#include "testing/api_world.h"
#include "testing/json_replies.h"
#include "testing/product_routes.h"
#include "testing/state_log.h"

using namespace dashboard;
namespace bj = boost::json;

namespace {

// Milliseconds, and an upper bound: the QTRY macros poll and return once their condition holds, so
// a large value costs time just in a failing run.
constexpr int kWait = 10000;

// The id goes into a field that also takes text (a test below puts "TODAY" there), so the integer
// type given here matters. category(4) is named "c4".
core::IdName category(qint64 id) {
    core::IdName c;
    c.id = id;
    c.name = QStringLiteral("c") + QString::number(id);
    return c;
}

// The defaults make a line without a quantity limit (-1) at 100000 VND. Fields not set here, such
// as tax, keep the defaults of Cart; a test that needs them sets them afterwards.
Cart line(qint64 id, qint64 quantity, qint64 max = -1, QString note = {},
          QString currency = QStringLiteral("VND"), double price = 100000) {
    Cart c;
    c.idProduct = id;
    c.productName = QStringLiteral("p") + QString::number(id);
    c.quantity = quantity;
    c.maxProductQuantity = max;
    c.note = std::move(note);
    c.currency = std::move(currency);
    c.basePrice = price;
    return c;
}

// The query as it went over the wire, still percent-encoded, so a comparison also checks key order
// and escaping. Before the first request it is empty, which lets a QTRY poll it without indexing
// an empty list.
QByteArray lastQuery(testing::ApiWorld& world) {
    const auto all = world.backend().requestsTo(QStringLiteral("/apiv2/order/get-products"));
    return all.isEmpty() ? QByteArray() : all.last().rawQuery;
}

// Gives the lambdas handed to MyCartsBloc the return type std::optional<QString>; returning the
// bare string would make them deduce QString.
std::optional<QString> fixedDomain(QString d) { return d; }

}  // namespace

Q_DECLARE_METATYPE(Cart)

class TstProductData : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Every request carries its three keys in order; a key without a value goes bare.
    void catalogueQueries() {
        // Locals are destroyed in reverse: the bloc goes first, then the repository it was built
        // on, and the fake backend outlives both.
        testing::ApiWorld world;
        ProductRepositoryImp repository(core::ApiSource::fromLocator());
        ProductBloc bloc(repository);
        bloc.add(RefreshProductsEvent{});  // nothing loaded: the first page
        QTRY_COMPARE_WITH_TIMEOUT(bloc.listData().products.size(), size_t(testing::kProductPage),
                                  kWait);
        QCOMPARE(lastQuery(world), QByteArray("page=1&id_category&keyword"));
        bloc.add(GetProductsEvent{});
        QTRY_COMPARE_WITH_TIMEOUT(bloc.listData().page, 2, kWait);
        // The loading state already names the page asked, so page 2 can be seen before its rows
        // have arrived. This second wait makes the size check below read the finished list.
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<ProductLoaded>(), kWait);
        QCOMPARE(bloc.listData().products.size(), size_t(2 * testing::kProductPage));

        bloc.add(SearchProductsEvent{QStringLiteral("sữa rửa"), true});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<SearchProductLoaded>(), kWait);
        // The keyword is sent as UTF-8 percent escapes and the space as %20, not as a plus sign.
        QCOMPARE(lastQuery(world),
                 QByteArray("page=1&id_category&keyword=s%E1%BB%AFa%20r%E1%BB%ADa"));
        QVERIFY(!bloc.listData().searchProducts.empty());
        // Search results live in a list of their own: the two catalogue pages loaded before are
        // still there.
        QCOMPARE(bloc.listData().products.size(), size_t(2 * testing::kProductPage));
        // An empty keyword clears the search with two states and no request.
        world.backend().clearRequests();
        // Attached only here, because the log holds the states emitted after its creation; index 0
        // is thus the first answer to the empty keyword.
        testing::StateLog log(bloc);
        bloc.add(SearchProductsEvent{QString(), false});
        QTRY_COMPARE_WITH_TIMEOUT(log.count(), size_t(2), kWait);
        QVERIFY(log.is<SearchProductLoaded>(0) && log.is<ProductLoaded>(1));
        QVERIFY(bloc.listData().searchProducts.empty());
        QVERIFY(world.backend().requests().isEmpty());

        // A category empties both lists and asks its first page with its id.
        bloc.add(ChooseProductCategoryEvent{category(testing::kFirstProductCategoryId + 2)});
        // The request is recorded before its answer is handled, so this proves just what was
        // asked. The next wait is for the rows; as choosing a category emptied the list, rows
        // found there belong to the new category.
        QTRY_COMPARE_WITH_TIMEOUT(lastQuery(world), QByteArray("page=1&id_category=13&keyword"),
                                  kWait);
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<ProductLoaded>() && !bloc.listData().products.empty(),
                                 kWait);
        for (const Product& p : bloc.listData().products)
            QCOMPARE(p.category.id, bj::value(testing::kFirstProductCategoryId + 2));
        // The search keeps the category.
        bloc.add(SearchProductsEvent{QStringLiteral("x"), true});
        QTRY_VERIFY_WITH_TIMEOUT(lastQuery(world) == "page=1&id_category=13&keyword=x", kWait);
        // The all-categories entry goes back to the bare key.
        bloc.add(ChooseProductCategoryEvent{category(-1)});
        QTRY_VERIFY_WITH_TIMEOUT(lastQuery(world) == "page=1&id_category&keyword", kWait);
    }

    // A category whose id is no integer is a failed page: the error state, the rows kept.
    void categoryWithoutIntegerId() {
        testing::ApiWorld world;
        ProductRepositoryImp repository(core::ApiSource::fromLocator());
        ProductBloc bloc(repository);
        core::IdName odd;
        odd.id = "TODAY";
        // The same rule seen from both sides: text is refused and the integer 4 accepted. The bloc
        // is then given the refused category anyway, to show that it copes without this check.
        QVERIFY(!isOfferableCategory(odd));
        QVERIFY(isOfferableCategory(category(4)));
        bloc.add(ChooseProductCategoryEvent{odd});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<ProductError>(), kWait);
        // Page 0 means that no page was loaded. The failure comes before anything is sent, which
        // the empty request list below confirms.
        QCOMPARE(bloc.listData().page, 0);
        QVERIFY(world.backend().requestsTo(QStringLiteral("/apiv2/order/get-products")).isEmpty());
    }

    // A page of the wrong shape fails the page and keeps the rows; the stored entry keeps
    // the list and reads back at a restart; a torn entry restores nothing.
    void wrongPageAndStoredEntry() {
        testing::ApiWorld world;
        {
            ProductRepositoryImp repository(core::ApiSource::fromLocator());
            ProductBloc bloc(repository);
            bloc.add(GetProductsEvent{});
            QTRY_COMPARE_WITH_TIMEOUT(bloc.listData().products.size(),
                                      size_t(testing::kProductPage), kWait);
            // Replaces the route after page 1 has loaded, so the bad answer meets the request for
            // page 2. It is valid JSON, but "name" holds a number where text is expected.
            world.backend().routeJson("GET", QStringLiteral("/apiv2/order/get-products"),
                                      R"({"meta":{"totalPage":6},"data":[{"id":1,"name":7}]})");
            bloc.add(GetProductsEvent{});
            QTRY_VERIFY_WITH_TIMEOUT(bloc.is<ProductError>(), kWait);
            // The failed page is not counted: the bloc stays at page 1 with the rows of page 1.
            QCOMPARE(bloc.listData().page, 1);
            QCOMPARE(bloc.listData().products.size(), size_t(testing::kProductPage));
            // Flushed while the bloc is in its error state. The order matters: first the bloc
            // hands its state to the store, then the store is flushed, then the world restarts; a
            // later flush would miss the restart.
            bloc.flushState();
        }
        foundation::PersistedStateStore::instance().flush();
        world.restart();
        {
            ProductRepositoryImp repository(core::ApiSource::fromLocator());
            ProductBloc bloc(repository);
            // No event was added to this bloc: the loaded state comes from the stored entry alone,
            // and the earlier error does not come back with it.
            QTRY_VERIFY_WITH_TIMEOUT(bloc.is<ProductLoaded>(), kWait);
            QCOMPARE(bloc.listData().products.size(), size_t(testing::kProductPage));
            QCOMPARE(bloc.listData().products.front().id, testing::kFirstProductId);
            QCOMPARE(bloc.listData().page, 1);
            QVERIFY(!bloc.listData().category);
        }
        // Torn by type, not by syntax: the id is the text "7" instead of a number. The one bad row
        // makes the whole entry unusable.
        testing::ApiWorld::store("ProductBloc",
                                 R"({"products":[{"id":"7"}],"page":1,"hasReachedMax":false})");
        world.restart();
        ProductRepositoryImp repository(core::ApiSource::fromLocator());
        ProductBloc bloc(repository);
        // A fixed wait, because the expected state is also the starting one: a QTRY would pass at
        // once and miss a restore that finishes a little later.
        QTest::qWait(200);
        QVERIFY(bloc.is<ProductInitial>());
    }

    // A long entry as an earlier build wrote it (the whole tree serialised) restores, its
    // first products shown before the rest; after a sign-out the list never comes back.
    void olderLongEntry() {
        ProductLoaded older;
        std::vector<Product> products;
        for (int i = 0; i < 130; ++i) {
            Product p;
            p.id = 7000 + i;
            // The name holds quotes and square brackets on purpose. Inside a JSON string they are
            // plain text, and a reader that cuts the long entry into parts must not take them for
            // the end of a string or of the list.
            p.name = QStringLiteral("Kem dưỡng \"Hoa Sen\" %1 [30ml]").arg(i);
            products.push_back(p);
        }
        older.products = products;
        older.page = 7;
        testing::ApiWorld world;
        testing::ApiWorld::store(
            "ProductBloc",
            QByteArray::fromStdString(boost::json::serialize(*ProductBloc::toJson(older))));
        world.restart();
        {
            ProductRepositoryImp repository(core::ApiSource::fromLocator());
            ProductBloc bloc(repository);
            QObject context;
            QList<int> heard;
            // Listening starts right after construction, before the event loop runs again, so the
            // first restored part is heard too. The generic visitor needs a products list in every
            // alternative of ProductState.
            bloc.listen(&context, [&](const ProductState& state) {
                heard << std::visit([](const auto& d) { return int(d.products.size()); }, state);
            });
            QTRY_VERIFY_WITH_TIMEOUT(!bloc.isRestoring(), kWait);
            QTRY_VERIFY_WITH_TIMEOUT(!heard.isEmpty() && heard.back() == 130, kWait);
            // The 130 products arrive in steps: the first state heard has 100 of them, the last
            // has the full list.
            QCOMPARE(heard.front(), 100);
            QVERIFY(bloc.listData().products == products);
            QCOMPARE(bloc.listData().page, 7);
            // Ends the session before the reset, as at a sign-out. The flush and restart below
            // then check that the 130 stored products are gone from the store too, not just from
            // memory.
            bloc.endSession();
            bloc.add(ResetProductsEvent{});
            QTRY_VERIFY_WITH_TIMEOUT(bloc.is<ProductInitial>(), kWait);
        }
        foundation::PersistedStateStore::instance().flush();
        world.restart();
        ProductRepositoryImp repository(core::ApiSource::fromLocator());
        ProductBloc again(repository);
        QTRY_VERIFY_WITH_TIMEOUT(!again.isRestoring(), kWait);
        // Restoring is already over here; the extra time would let rows delivered late show up
        // before the list is checked.
        QTest::qWait(100);
        QVERIFY(again.listData().products.empty());
    }

    // An app quit while a next page is on its way keeps the page it had: the loading
    // state (which names the page asked) is never the stored one.
    void quitWhileAPageLoads() {
        testing::ApiWorld world;
        ProductRepositoryImp repository(core::ApiSource::fromLocator());
        ProductBloc bloc(repository);
        bloc.add(GetProductsEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<ProductLoaded>() && bloc.listData().page == 1, kWait);
        // Puts page 1 in the store first, so the second flush below has a good entry that it could
        // spoil.
        bloc.flushState();
        // Routed after page 1 has loaded, so the delay hits page 2 alone.
        world.backend().routeHandler(
            "GET", QStringLiteral("/apiv2/order/get-products"),
            [](const testing::RecordedRequest&) {
                auto reply = testing::FakeReply::json(
                    R"({"meta":{"totalPage":6},"data":[{"id":99,"name":"Kem"}]})");
                reply.delayMs = 600;
                return reply;
            });
        bloc.add(GetProductsEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<ProductLoading>(), kWait);
        // Far shorter than the 600 ms delay of the reply, so the bloc is still loading when it is
        // flushed again.
        QTest::qWait(50);
        bloc.flushState();
        foundation::PersistedStateStore::instance().flush();
        const bj::value stored =
            bj::parse(testing::ApiWorld::stored(ProductBloc::kTypeName).toStdString());
        // The loading state would give 2 here. With 2 stored, a restart would count a page whose
        // rows never arrived.
        QCOMPARE(stored.at("page").as_int64(), 1);
        QCOMPARE(stored.at("products").as_array().size(), std::size_t(testing::kProductPage));
    }

    // A page asked before a reset (sign-out) answers for nobody: it is dropped.
    void latePageAfterReset() {
        testing::ApiWorld world;
        world.backend().routeHandler(
            "GET", QStringLiteral("/apiv2/order/get-products"),
            [](const testing::RecordedRequest&) {
                auto reply = testing::FakeReply::json(
                    R"({"meta":{"totalPage":1},"data":[{"id":5,"name":"Kem"}]})");
                reply.delayMs = 400;
                return reply;
            });
        ProductRepositoryImp repository(core::ApiSource::fromLocator());
        ProductBloc bloc(repository);
        bloc.add(GetProductsEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<ProductLoading>(), kWait);
        bloc.endSession();
        bloc.add(ResetProductsEvent{});
        // Twice the 400 ms delay, so the reply has come in by the time of the checks. If it were
        // taken, product 5 would be in the list and the state would no longer be the initial one.
        QTest::qWait(800);
        QVERIFY(bloc.is<ProductInitial>());
        QVERIFY(bloc.listData().products.empty());
    }

    // Merge and limit: quantities add up within the new line's maximum (equal passes),
    // the merged line goes first, notes newest first; a refusal keeps everything.
    void mergeAndLimit_data() {
        // The ll suffixes in the rows are needed: Qt Test checks each value against the type of
        // its column, and a plain 2 would be an int, not a qint64.
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<QString>("storedNote");
        QTest::addColumn<qint64>("added");
        QTest::addColumn<QString>("addedNote");
        QTest::addColumn<qint64>("max");
        QTest::addColumn<qint64>("quantity");  // -1: refused
        QTest::addColumn<QString>("note");
        QTest::newRow("no limit") << 2ll << "" << 3ll << "" << -1ll << 5ll << "";
        // 3 + 2 = 5 is still allowed at a maximum of 5; the next row, 3 + 3 = 6, is refused and
        // leaves the stored note "a" without the new "b".
        QTest::newRow("sum equal to the limit") << 3ll << "" << 2ll << "" << 5ll << 5ll << "";
        QTest::newRow("sum past the limit") << 3ll << "a" << 3ll << "b" << 5ll << -1ll << "a";
        QTest::newRow("both notes") << 1ll << "cu" << 1ll << "moi" << -1ll << 2ll << "moi\ncu";
        // With one note empty the result is the other alone, with no stray line break before or
        // after it.
        QTest::newRow("stored note only") << 1ll << "cu" << 1ll << "" << -1ll << 2ll << "cu";
        QTest::newRow("new note only") << 1ll << "" << 1ll << "moi" << -1ll << 2ll << "moi";
    }
    void mergeAndLimit() {
        QFETCH(qint64, stored);
        QFETCH(QString, storedNote);
        QFETCH(qint64, added);
        QFETCH(QString, addedNote);
        QFETCH(qint64, max);
        QFETCH(qint64, quantity);
        QFETCH(QString, note);
        testing::ApiWorld world;
        MyCartsBloc bloc([] { return fixedDomain(QStringLiteral("crm.example.vn")); });
        testing::StateLog log(bloc);
        bloc.add(SaveCartEvent{7, line(1, stored, max, storedNote)});
        // A second product, saved later and so placed first. It makes the order visible: a merge
        // moves product 1 to the front, a refusal leaves it second.
        bloc.add(SaveCartEvent{7, line(2, 1)});
        QTRY_COMPARE_WITH_TIMEOUT(log.count(), size_t(2), kWait);
        const Cart sent = line(1, added, max, addedNote);
        bloc.add(SaveCartEvent{7, sent});
        // At least three, since the count depends on the row: a merge emits one state, a refusal
        // two.
        QTRY_VERIFY_WITH_TIMEOUT(log.count() >= 3, kWait);
        const auto& lines = *bloc.linesOf(7);
        QCOMPARE(lines.size(), size_t(2));
        if (quantity < 0) {
            QTRY_COMPARE_WITH_TIMEOUT(log.count(), size_t(4), kWait);
            QVERIFY(log.is<MyCartReachMaxError>(2));
            // The refusal is followed by a loaded state without a cart, so the bloc does not stay
            // in the error and no line is reported as saved.
            QVERIFY(log.is<MyCartsLoaded>(3) && !log.at<MyCartsLoaded>(3).cart);
            QCOMPARE(lines[0].idProduct, 2);
            QCOMPARE(lines[1].quantity, stored);
            QCOMPARE(lines[1].note, note);
        } else {
            QVERIFY(log.is<MyCartsLoaded>(2));
            QCOMPARE(*log.at<MyCartsLoaded>(2).cart, sent);  // the line as sent
            QCOMPARE(lines[0].idProduct, 1);
            QCOMPARE(lines[0].quantity, quantity);
            QCOMPARE(lines[0].note, note);
            QCOMPARE(lines[1].idProduct, 2);
        }
    }

    // Keys per user and server; update and removal of a user without an entry do
    // nothing; removal keeps the entry; the stored form has the eleven keys in order and
    // reads back; a torn entry restores nothing; a line of nothing is never saved.
    void keysUpdatesAndStoredForm() {
        testing::ApiWorld world;
        QString domain = QStringLiteral("a.example.vn");
        {
            // The domain is captured by reference and asked for again on use, so assigning the
            // variable below switches the server under a living bloc.
            MyCartsBloc bloc([&domain] { return fixedDomain(domain); });
            testing::StateLog log(bloc);
            bloc.add(UpdateCartsEvent{7, {line(1, 1)}});
            bloc.add(RemoveMyCartsEvent{7, {1}});
            bloc.add(SaveCartEvent{7, line(1, 0)});
            // Nothing is expected, so there is no state to wait for; the pause gives the three
            // events above time to be handled.
            QTest::qWait(100);
            QCOMPARE(log.count(), size_t(0));
            bloc.add(SaveCartEvent{7, line(1, 2)});
            bloc.add(SaveCartEvent{8, line(3, 1)});
            QTRY_COMPARE_WITH_TIMEOUT(log.count(), size_t(2), kWait);
            domain = QStringLiteral("b.example.vn");
            QVERIFY(!bloc.linesOf(7));
            bloc.add(SaveCartEvent{7, line(4, 1)});
            QTRY_COMPARE_WITH_TIMEOUT(log.count(), size_t(3), kWait);
            // Three entries: users 7 and 8 on the first server and user 7 on the second. The
            // switch left the first two in place.
            QCOMPARE(cartsOf(bloc.state()).size(), size_t(3));
            domain = QStringLiteral("a.example.vn");
            // Product 99 is not in the cart; the unknown id is passed over and does not stop the
            // removal of product 1.
            bloc.add(RemoveMyCartsEvent{7, {1, 99}});
            QTRY_VERIFY_WITH_TIMEOUT(bloc.is<MyCartRemoved>(), kWait);
            // The entry stays with an empty list, and that counts: the update that follows takes
            // effect, while the one sent before user 7 had an entry did nothing.
            QVERIFY(bloc.linesOf(7) && bloc.linesOf(7)->empty());
            bloc.add(UpdateCartsEvent{7, {line(5, 2)}});
            QTRY_VERIFY_WITH_TIMEOUT(bloc.is<MyCartUpdated>(), kWait);
            QCOMPARE(bloc.linesOf(7)->front().idProduct, 5);
            bloc.flushState();
        }
        foundation::PersistedStateStore::instance().flush();
        const bj::value stored = bj::parse(testing::ApiWorld::stored("MyCartsBloc").toStdString());
        // The key is the user id, "&" and the domain. A missing key makes at() throw, which fails
        // the test.
        const auto& entry = stored.at("carts").at("7&a.example.vn").as_array().at(0).as_object();
        QStringList keys;
        // A boost::json object iterates in insertion order, so the joined text checks the order of
        // the keys as well as their names.
        for (const auto& kv : entry) keys << QString::fromStdString(std::string(kv.key()));
        QCOMPARE(keys.join(','), QStringLiteral("id_product,product_name,unit,quantity,"
                                                "minProductQuantity,maxProductQuantity,tax,"
                                                "base_price,discount,note,currency"));
        world.restart();
        {
            MyCartsBloc bloc([] { return fixedDomain(QStringLiteral("b.example.vn")); });
            // Checked without a wait: this bloc has its stored state as soon as it is constructed,
            // unlike ProductBloc, which restores over several turns of the event loop.
            QVERIFY(bloc.is<MyCartsLoaded>());
            QCOMPARE(bloc.linesOf(7)->front().idProduct, 4);
        }
        testing::ApiWorld::store("MyCartsBloc", R"({"carts":{"7&a":[{"quantity":"2"}]}})");
        world.restart();
        MyCartsBloc torn;
        QVERIFY(torn.is<MyCartsInitial>());
    }

    // The simple currency text: symbol, usual decimals, en_US grouping.
    void money_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("USD") << 1234.5 << "USD"
                             << "$1,234.50";
        QTest::newRow("VND") << 1234567.0 << "VND" << QString::fromUtf8("₫1,234,567");
        // VND has no decimals, so 99.5 is rounded to a whole number, here upwards; the JPY row
        // rounds 1500.4 down.
        QTest::newRow("VND rounds") << 99.5 << "VND" << QString::fromUtf8("₫100");
        QTest::newRow("EUR") << 0.5 << "EUR" << QString::fromUtf8("€0.50");
        QTest::newRow("GBP") << 12.0 << "GBP" << QString::fromUtf8("£12.00");
        QTest::newRow("JPY no decimals") << 1500.4 << "JPY" << QString::fromUtf8("￥1,500");
        // With no symbol for the currency its code takes that place, without a space.
        QTest::newRow("KWD three decimals") << 1.2345 << "KWD"
                                            << "KWD1.235";
        // The minus sign goes before the symbol, not between symbol and digits.
        QTest::newRow("negative") << -5.0 << "USD"
                                  << "-$5.00";
        QTest::newRow("unknown code") << 3.0 << "XYZ"
                                      << "XYZ3.00";
        // Without a code just the number is left, with two decimals as for an unknown currency.
        QTest::newRow("no code") << 3.0 << ""
                                 << "3.00";
    }
    void money() {
        QFETCH(double, amount);
        QFETCH(QString, code);
        QFETCH(QString, text);
        QCOMPARE(money::simpleCurrency(amount, code), text);
    }

    // Totals in minor units per currency, in the order they came; a currency stays while
    // a line has it, whatever its total.
    void totals() {
        QCOMPARE(totalsOf({}).text(), QStringLiteral("0"));
        // The USD lines add up to 10 + 20 + 20 = 50 cents, exact in whole cents where doubles
        // could drift. USD comes first because its first line does; the later ones join that
        // total.
        std::vector<Cart> lines = {line(1, 1, -1, {}, QStringLiteral("USD"), 0.1),
                                   line(2, 2, -1, {}, QStringLiteral("VND"), 50000),
                                   line(3, 1, -1, {}, QStringLiteral("USD"), 0.2),
                                   line(4, 1, -1, {}, QStringLiteral("USD"), 0.2)};
        // Tax is a percentage on the line: 2 x 50000 = 100000, plus 10 percent makes 110,000.
        lines[1].tax = 10;
        QCOMPARE(totalsOf(lines).text(), QString::fromUtf8("$0.50 + ₫110,000"));
        // Three pieces at price 0: the total is zero, yet the text names the currency, unlike the
        // bare "0" for no lines.
        Cart free = line(5, 3, -1, {}, QStringLiteral("EUR"), 0);
        QCOMPARE(totalsOf({free}).text(), QString::fromUtf8("€0.00"));
        QCOMPARE(money::vietnameseDong(1234567), QString::fromUtf8("1.234.567 đ"));
        QCOMPARE(money::vietnameseDong(0), QString::fromUtf8("0 đ"));
    }

    // Bounds: min x max -> lower and upper; the typed text brought inside them.
    void bounds_data() {
        QTest::addColumn<qint64>("min");
        QTest::addColumn<qint64>("max");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("lower");
        QTest::addColumn<qint64>("field");  // -1: the text reads as nothing
        // Without a maximum the minimum of 5 is not enforced: the lower bound is 1 and a typed 3
        // stays 3.
        QTest::newRow("min 5 no max: lower 1") << 5ll << -1ll << "3" << 1ll << 3ll;
        QTest::newRow("min 0 reads 1") << 0ll << 10ll << "0" << 1ll << 1ll;
        QTest::newRow("negative min reads 1") << -4ll << -1ll << "1" << 1ll << 1ll;
        // The maximum wins over a larger minimum: both bounds become 3, so a typed 4 turns into 3.
        QTest::newRow("min above max") << 5ll << 3ll << "4" << 3ll << 3ll;
        QTest::newRow("typed above max") << 1ll << 100ll << "150" << 1ll << 100ll;
        // A maximum of 0 means sold out, and here alone the lower bound falls to 0; -1 means no
        // maximum.
        QTest::newRow("sold out") << 1ll << 0ll << "2" << 0ll << 0ll;
        QTest::newRow("letters") << 1ll << -1ll << "12a" << 1ll << -1ll;
        QTest::newRow("sign") << 1ll << -1ll << "-3" << 1ll << -1ll;
        // Ten digits are refused as text, not clamped; the nine digits of the next row are read in
        // full.
        QTest::newRow("ten digits") << 1ll << -1ll << "1234567890" << 1ll << -1ll;
        QTest::newRow("nine digits") << 1ll << -1ll << "999999999" << 1ll << 999999999ll;
    }
    void bounds() {
        QFETCH(qint64, min);
        QFETCH(qint64, max);
        QFETCH(QString, typed);
        QFETCH(qint64, lower);
        QFETCH(qint64, field);
        const auto b = QuantityBounds::of(min, max);
        QCOMPARE(b.lower, lower);
        QCOMPARE(b.soldOut(), max == 0);
        const auto v = quantityOfText(typed);
        // -1 marks unreadable text and cannot be mistaken for a quantity, since the lower bounds
        // in these rows are 0 or 1.
        QCOMPARE(v ? b.clamp(*v) : -1, field);
    }
};

QTEST_MAIN(TstProductData)
#include "tst_product_data.moc"
