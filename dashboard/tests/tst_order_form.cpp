// The order form against the fake backend, driven as an agent would: lines merged and
// refused by their limit, the saved carts handed over twice, totals across currencies,
// the required items in their order, one order per Create, a refused order, and a
// created one that removes its saved lines and closes the form.
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "customer_host.h"
#include "dashboard/order_providers.h"
#include "dashboard/order_screens.h"
#include "dashboard/presentation/blocs/my_carts/my_carts_bloc.h"
#include "dashboard/presentation/blocs/order/order_bloc.h"
#include "dashboard/presentation/blocs/order/order_items_bloc.h"
#include "dashboard/presentation/openers/product_sheets.h"
#include "dashboard/presentation/screens/order/order_creating.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/product/product_list.h"
#include "dashboard/presentation/widgets/bottom_sheet/my_dashboard_bottom_sheet.h"
#include "dashboard/presentation/widgets/cart/my_cart_info_card.h"
#include "dashboard/presentation/widgets/cart/quantity_stepper.h"
#include "dashboard/presentation/widgets/creating_form/customer_form_part.h"
#include "dashboard/presentation/widgets/product/product_grid.h"
#include "dashboard/presentation/widgets/product/product_picker.h"
#include "dashboard/product_providers.h"
#include "foundation/store/persisted_state_store.h"
#include "testing/json_replies.h"
#include "testing/order_routes.h"
#include "testing/product_routes.h"
#include "testing/shots.h"
#include "user_interface/presentation/widgets/appbar_custom1.h"
#include "user_interface/presentation/widgets/bottom_sheet/confirmation.h"
#include "user_interface/presentation/widgets/bottom_sheet/my_draggable_scrollable_sheet.h"
#include "user_interface/presentation/widgets/bottom_sheet/selectors/search_selector.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/buttons/pressable.h"
#include "user_interface/presentation/widgets/container/swipable.h"
#include "user_interface/presentation/widgets/text_fields/normal_text_field.h"

using namespace dashboard;
using dashboard_tests::Host;

namespace {
constexpr int kWait = 10000;
const QString kCreate = QStringLiteral("/apiv2/order/create");

void provide(Host& host) {
    foundation::Scope::of(&host.window)
        .provide(orderRepositoryProviders())
        .provide(orderBlocProviders())
        .provide(productRepositoryProviders())
        .provide(productBlocProviders());
}

Cart line(qint64 product, qint64 quantity, double price, QString currency = QStringLiteral("VND"),
          qint64 max = -1, QString note = {}) {
    Cart c;
    c.idProduct = product;
    c.productName = QStringLiteral("Serum dưỡng ẩm Hoa Sen %1").arg(product);
    c.quantity = quantity;
    c.basePrice = price;
    c.currency = std::move(currency);
    c.maxProductQuantity = max;
    c.note = std::move(note);
    return c;
}

core::Customer thu(bool phone = true) {
    core::Customer c;
    c.id = 53001;
    c.name = QStringLiteral("Trần Thị Thu");
    if (phone) c.phone = {QStringLiteral("0981230007")};
    return c;
}

void choose(OrderCreating* form, const char* name, qint64 id) {
    form->field(QString::fromLatin1(name))->params().onSelect(QVariant(qlonglong(id)));
}

bool marked(OrderCreating* form, const char* name) {
    return form->field(QString::fromLatin1(name))->params().requiredError.value_or(false);
}

OrderCreating* open(Host& host, std::optional<std::vector<Cart>> lines = std::nullopt) {
    auto* form = host.push(new OrderCreating({.initialCarts = std::move(lines)}, host.nav),
                           QStringLiteral("OrderCreating"));
    auto* items = foundation::Scope::of(form).findOrBuild<OrderItemsBloc>();
    QElapsedTimer t;
    t.start();
    while (!items->state().is(OrderItemsState::Kind::OrderItemsLoaded) && t.elapsed() < kWait)
        QTest::qWait(20);
    return form;
}
}  // namespace

class TstOrderForm : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() {
        foundation::PersistedStateStore::instance().remove(OrderBloc::kTypeName);
        foundation::PersistedStateStore::instance().remove(MyCartsBloc::kTypeName);
    }
    void cleanup() { user_interface::MyToast::reset(); }

    // A picked product already listed adds its quantity, goes first and keeps the notes
    // newest first; a sum past the line's maximum is refused with the limit toast; a
    // line of nothing is never added.
    void mergeAndLimit() {
        Host host;
        provide(host);
        auto* form = open(host);
        form->_onProductsChosen(
            line(7001, 2, 100000, QStringLiteral("VND"), 5, QStringLiteral("Gói quà")), false);
        form->_onProductsChosen(line(7002, 1, 50000), false);
        form->_onProductsChosen(
            line(7001, 1, 100000, QStringLiteral("VND"), 5, QStringLiteral("Giao nhanh")), false);
        QCOMPARE(form->carts().size(), std::size_t(2));
        QCOMPARE(form->carts().front().idProduct, 7001);
        QCOMPARE(form->carts().front().quantity, 3);
        QCOMPARE(form->carts().front().note, QStringLiteral("Giao nhanh\nGói quà"));
        const auto before = form->carts();
        form->_onProductsChosen(line(7001, 3, 100000, QStringLiteral("VND"), 5), false);
        QCOMPARE(user_interface::MyToast::current()->message(),
                 QStringLiteral("Tổng số lượng sản phẩm vượt quá giới hạn!"));
        QCOMPARE(form->carts(), before);
        form->_onProductsChosen(line(7003, 0, 10), false);
        QCOMPARE(form->carts(), before);
    }

    // Totals per currency in exact minor units, the first currency on the left; a line
    // of half a dollar stays.
    void totals() {
        Host host;
        provide(host);
        auto* form = open(host);
        QCOMPARE(form->totalsText(), QStringLiteral("0"));
        form->_onProductsChosen(line(7001, 1, 0.5, QStringLiteral("USD")), false);
        form->_onProductsChosen(line(7002, 3, 0.1, QStringLiteral("USD")), false);
        form->_onProductsChosen(line(7003, 2, 150000), false);
        QCOMPARE(form->totalsText(), QStringLiteral("$0.80 + ₫300,000"));
        form->_onDismissed(1);  // 7002
        form->_onDismissed(0);  // 7003
        QCOMPARE(form->totalsText(), QStringLiteral("$0.50"));
    }

    // The total shows whole wherever the window has room for it, at the form's opening
    // width and after the window grows; it is cut only where the row is too narrow.
    void totalsShownWhole_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("800 px") << 800;
        QTest::newRow("1600 px") << 1600;
    }
    void totalsShownWhole() {
        QFETCH(int, width);
        Host host;
        provide(host);
        host.window.resize(width, 860);
        auto* form = open(host, std::vector<Cart>{line(7001, 3, 25000), line(7002, 1, 12.5, "USD"),
                                                  line(7003, 2, 1.5, "EUR")});
        QTRY_COMPARE_WITH_TIMEOUT(form->lineCards().size(), 3, kWait);
        auto* totals = form->findChild<QLabel*>(QStringLiteral("Totals"));
        QVERIFY(totals);
        const QString whole = QStringLiteral("₫75,000 + $12.50 + €3.00");
        QCOMPARE(form->totalsText(), whole);
        QTRY_COMPARE(totals->text(), whole);
        // Narrowed until the amount no longer fits, then back.
        host.window.resize(200, 860);
        QTRY_VERIFY(totals->text() != whole);
        host.window.resize(width, 860);
        QTRY_COMPARE(totals->text(), whole);
        host.window.grab().save(
            ::testing::shotPath(QStringLiteral("order_form_totals_%1.png").arg(width)));
    }

    // The saved carts handed over twice: each line by the same rules, the ids once each;
    // a line swiped away keeps its saved line.
    void savedCartsTwice() {
        Host host;
        provide(host);
        auto* form = open(host);
        host.nav->push(new foundation::PageRoute(new QWidget, {QStringLiteral("CartSheet")}));
        form->_onMyCartsChosen({line(7001, 1, 10), line(7002, 2, 10)}, {7001, 7002});
        QVERIFY(!host.nav->routeNames().contains(QStringLiteral("CartSheet")));
        QCOMPARE(form->carts().front().idProduct, 7002);
        host.nav->push(new foundation::PageRoute(new QWidget, {QStringLiteral("CartSheet")}));
        form->_onMyCartsChosen({line(7003, 1, 10)}, {7003, 7001});
        QCOMPARE(form->usedProductIds(), (std::vector<qint64>{7003, 7001, 7002}));
        QCOMPARE(form->carts().size(), std::size_t(3));
        form->_onDismissed(0);
        QCOMPARE(form->usedProductIds(), (std::vector<qint64>{7001, 7002}));
        QTRY_COMPARE_WITH_TIMEOUT(form->lineCards().size(), 2, kWait);
    }

    // A line is swiped away either way; a short swipe removes nothing; a saved line
    // swiped away is no longer used, so a created order leaves it in the saved cart.
    void swipeRemovesLines() {
        Host host;
        provide(host);
        auto* form = open(host);
        form->_onMyCartsChosen({line(7001, 1, 1000), line(7002, 1, 2000), line(7003, 1, 4000)},
                               {7001, 7002, 7003});
        QTRY_COMPARE_WITH_TIMEOUT(form->lineCards().size(), 3, kWait);
        const auto swipe = [&](qint64 product, double dx) {
            const auto cards = form->lineCards();
            const auto card = std::find_if(cards.begin(), cards.end(), [&](MyCartInfoCard* c) {
                return c->cart().idProduct == product;
            });
            QVERIFY(card != cards.end());
            auto* s = qobject_cast<user_interface::Swipable*>((*card)->parentWidget());
            QVERIFY(s);
            s->dragStart();
            s->dragUpdate(dx);
            s->dragEnd();
        };
        swipe(7002, -40);
        QCOMPARE(form->carts().size(), std::size_t(3));
        swipe(7002, -400);
        QCOMPARE(form->carts().size(), std::size_t(2));
        swipe(7001, 400);
        QCOMPARE(form->carts().size(), std::size_t(1));
        QCOMPARE(form->carts().front().idProduct, 7003);
        QCOMPARE(form->usedProductIds(), (std::vector<qint64>{7003}));
        QCOMPARE(form->totalsText(), QStringLiteral("₫4,000"));
        QTRY_COMPARE_WITH_TIMEOUT(form->lineCards().size(), 1, kWait);
    }

    // The catalogue's category filter opened before the order categories are in waits for
    // them and offers them after "Tất cả"; opened again, at once.
    void categoryFilterWaitsForCategories() {
        Host host;
        provide(host);
        registerOrderScreens();
        const QString path = QStringLiteral("/apiv2/order/get-categories");
        const auto real = host.world.backend().handler("GET", path);
        host.world.backend().routeHandler("GET", path, [real](const testing::RecordedRequest& r) {
            auto reply = real(r);
            reply.delayMs = 500;
            return reply;
        });
        auto* list = host.push(new ProductList({}, &host.window), QStringLiteral("products"));
        list->showFilter();
        list->showFilter();  // a second tap while it waits opens nothing more
        user_interface::SearchSelector* selector = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (selector = host.window.findChild<user_interface::SearchSelector*>()), kWait);
        QVERIFY(selector->shown().size() > 1);
        QCOMPARE(selector->rowLabel(0), QStringLiteral("Tất cả"));
        QCOMPARE(host.window.findChildren<user_interface::SearchSelector*>().size(), 1);
        host.shot(QStringLiteral("product-categories-vi.png"));
    }

    // The catalogue sheet opened by the form: a tapped card opens the picker, whose amount
    // comes back as the form's line and closes the sheet; the same product picked again
    // adds to its line; a sold-out card opens no picker.
    void pickerThroughTheCatalogue() {
        Host host;
        provide(host);
        auto* form = open(host);
        const auto pick = [&](int row, bool expectPicker) {
            form->_pickProduct();
            // The sheet is looked for anew on each try: the one found first may be a
            // measuring copy that goes away.
            ProductList* sheet = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((sheet = host.window.findChild<ProductList*>()) &&
                                         sheet->isVisible() && sheet->model()->productCount() > row,
                                     kWait);
            const QModelIndex index = sheet->model()->index(row);
            sheet->grid()->scrollTo(index);
            QTest::mouseClick(sheet->grid()->viewport(), Qt::LeftButton, {},
                              sheet->grid()->visualRect(index).center());
            if (!expectPicker) {
                QTest::qWait(200);
                QVERIFY(!host.window.findChild<ProductPicker*>());
                host.nav->pop();
                QTRY_VERIFY_WITH_TIMEOUT(!host.window.findChild<ProductList*>(), kWait);
                return;
            }
            ProductPicker* picker = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((picker = host.window.findChild<ProductPicker*>()), kWait);
            picker->stepper()->increase();
            picker->add();
            QTRY_VERIFY_WITH_TIMEOUT(!host.window.findChild<ProductList*>(), kWait);
            QTRY_VERIFY_WITH_TIMEOUT(!host.window.findChild<ProductPicker*>(), kWait);
        };
        pick(1, true);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(form->carts().size(), std::size_t(1));
        QCOMPARE(form->carts().front().idProduct, testing::kFirstProductId + 1);
        QCOMPARE(form->carts().front().quantity, 2);  // no maximum: from 1, plus one
        pick(1, true);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(form->carts().size(), std::size_t(1));
        QCOMPARE(form->carts().front().quantity, 4);
        pick(8, false);  // sold out
        if (QTest::currentTestFailed()) return;
        QCOMPARE(form->carts().size(), std::size_t(1));
        QTRY_COMPARE_WITH_TIMEOUT(form->lineCards().size(), 1, kWait);
        host.shot(QStringLiteral("order-form-picked-vi.png"));
    }

    // The required items in order, each marked and scrolled to; then one order for two
    // Creates, its body, its saved lines removed and the form closed.
    void createFlow() {
        Host host;
        host.window.resize(480, 560);
        provide(host);
        auto* carts = foundation::Scope::of(&host.window).findOrBuild<MyCartsBloc>();
        const qint64 me = signedInUserId(host.nav);
        carts->add(SaveCartEvent{me, line(7001, 1, 450000)});
        carts->add(SaveCartEvent{me, line(7002, 1, 120000)});
        carts->add(SaveCartEvent{me, line(7005, 1, 80000)});
        QTRY_VERIFY_WITH_TIMEOUT(carts->linesOf(me) && carts->linesOf(me)->size() == 3, kWait);
        auto* form = open(host, std::vector<Cart>{line(7001, 1, 450000), line(7002, 1, 120000)});
        QTRY_COMPARE_WITH_TIMEOUT(form->carts().size(), std::size_t(2), kWait);

        form->_startCreating();
        QCOMPARE(user_interface::MyToast::current()->message(),
                 QStringLiteral("Vui lòng điền đầy đủ vào các mục bắt buộc!"));
        QCOMPARE(form->customerPart()->view(), CustomerFormPart::View::expanded);
        QVERIFY(marked(form, "store") && marked(form, "service") && marked(form, "payment"));
        form->customerPart()->onCustomerCreated(thu());
        choose(form, "store", 11);
        choose(form, "service", 22);
        QVERIFY(!marked(form, "store") && marked(form, "payment"));
        user_interface::MyToast::reset();
        form->_startCreating();
        QTRY_VERIFY_WITH_TIMEOUT(form->scrollArea()->verticalScrollBar()->value() > 0, kWait);
        QVERIFY(host.world.backend().requestsTo(kCreate).isEmpty());
        host.shot(QStringLiteral("order_form_required_vi.png"));

        choose(form, "payment", 2);
        form->_startCreating();
        form->_startCreating();
        QTRY_COMPARE_WITH_TIMEOUT(host.world.backend().requestsTo(kCreate).size(), 1, kWait);
        const auto body =
            boost::json::parse(host.world.backend().requestsTo(kCreate).first().body.toStdString());
        QCOMPARE(body.at("parent").as_int64(), 2);
        QCOMPARE(body.at("id_customer").as_int64(), 53001);
        QCOMPARE(body.at("id_store").as_int64(), 11);
        QCOMPARE(body.at("id_service").as_int64(), 22);
        QCOMPARE(body.at("cart").as_array().size(), std::size_t(2));
        QTRY_VERIFY_WITH_TIMEOUT(!host.nav->routeNames().contains(QStringLiteral("OrderCreating")),
                                 kWait);
        QTRY_COMPARE_WITH_TIMEOUT(carts->linesOf(me)->size(), std::size_t(1), kWait);
        QCOMPARE(carts->linesOf(me)->front().idProduct, 7005);
        QCOMPARE(host.world.backend().requestsTo(kCreate).size(), 1);
    }

    // A refused order keeps the form with all it holds; Create works again.
    void refused() {
        Host host(std::nullopt, user_interface::Language::en);
        provide(host);
        host.world.backend().routeHandler("POST", kCreate, [](const testing::RecordedRequest&) {
            return testing::FakeReply::json(
                R"({"success": false, "errors": ["Hết hàng"], "data": {"id_order": 5}})");
        });
        auto* form = open(host);
        form->customerPart()->onCustomerCreated(thu());
        form->_onProductsChosen(line(7001, 1, 12.5, QStringLiteral("USD")), false);
        choose(form, "store", 12);
        choose(form, "service", 21);
        choose(form, "payment", 1);
        form->_startCreating();
        QTRY_VERIFY_WITH_TIMEOUT(
            user_interface::MyToast::current() &&
                user_interface::MyToast::current()->message() == QStringLiteral("Unachievable!"),
            kWait);
        QVERIFY(host.nav->routeNames().contains(QStringLiteral("OrderCreating")));
        QCOMPARE(form->carts().size(), std::size_t(1));
        form->_startCreating();
        QTRY_COMPARE_WITH_TIMEOUT(host.world.backend().requestsTo(kCreate).size(), 2, kWait);
        host.shot(QStringLiteral("order_form_en.png"));
    }

    // In the order sheet the form shows no title bar of its own and finds the shared holders.
    void inSheet() {
        Host host;
        provide(host);
        auto* page = host.push(new QWidget(host.nav), QStringLiteral("OrderListStandIn"));
        MyDashboardBottomSheet::showOrderCreating(page);
        QTRY_VERIFY_WITH_TIMEOUT(
            host.nav->routeNames().contains(QStringLiteral("OrderCreatingSheet")), kWait);
        // The sheet builds its content again once it has measured itself.
        QTest::qWait(100);
        QPointer<OrderCreating> form = host.window.findChild<OrderCreating*>();
        QVERIFY(form);
        QVERIFY(!form->findChild<user_interface::AppbarCustom1*>());
        QTRY_COMPARE_WITH_TIMEOUT(form->field(QStringLiteral("store"))->params().items.size(), 3,
                                  kWait);
        QVERIFY(form);
        host.shot(QStringLiteral("order_form_sheet_vi.png"));
    }

    // Esc, or a tap beside the order sheet, closes an empty form at once; a form holding a
    // line or a choice asks first: "Tiếp tục nhập" keeps everything, "Bỏ" closes it.
    void leavingAFilledFormAsks_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("escape");
        QTest::newRow("empty, Esc") << QString() << true;
        QTest::newRow("a line, Esc") << QStringLiteral("line") << true;
        QTest::newRow("a store, Esc") << QStringLiteral("store") << true;
        QTest::newRow("a line, tap beside the sheet") << QStringLiteral("line") << false;
    }
    void leavingAFilledFormAsks() {
        QFETCH(QString, entry);
        QFETCH(bool, escape);
        Host host;
        provide(host);
        auto* page = host.push(new QWidget(host.nav), QStringLiteral("OrderListStandIn"));
        MyDashboardBottomSheet::showOrderCreating(page);
        const QString sheetName = QStringLiteral("OrderCreatingSheet");
        QTRY_VERIFY_WITH_TIMEOUT(host.nav->routeNames().contains(sheetName), kWait);
        // The sheet builds its content again once it has measured itself.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                auto* f = host.window.findChild<OrderCreating*>();
                return f && f->isVisible() &&
                       f->field(QStringLiteral("store"))->params().items.size() == 3;
            }(),
            kWait);
        QPointer<OrderCreating> form = host.window.findChild<OrderCreating*>();
        if (entry == u"line") form->_onProductsChosen(line(7001, 2, 37500), false);
        if (entry == u"store") choose(form, "store", 1);
        const auto leave = [&] {
            if (escape) {
                QTest::keyClick(form, Qt::Key_Escape);
                return;
            }
            auto* sheet = host.window.findChild<user_interface::MyDraggableScrollableSheet*>();
            auto* beside =
                sheet->findChild<user_interface::Pressable*>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(beside);
            QTest::mouseClick(beside, Qt::LeftButton, {}, QPoint(10, 10));
        };
        const auto question = [&] {
            return host.window.findChild<user_interface::Confirmation*>();
        };
        leave();
        if (entry.isEmpty()) {
            QTRY_VERIFY(!host.nav->routeNames().contains(sheetName));
            QVERIFY(!question());
            return;
        }
        QTRY_VERIFY(question());
        QVERIFY(host.nav->routeNames().contains(sheetName));
        QCOMPARE(question()->rejectButton()->params().label, QStringLiteral("Tiếp tục nhập"));
        host.window.grab().save(::testing::shotPath(QStringLiteral("order_form_discard.png")));
        // Asked once, however often the agent asks to leave while the question stands.
        leave();
        QCOMPARE(host.window.findChildren<user_interface::Confirmation*>().size(), 1);
        QTest::mouseClick(question()->rejectButton(), Qt::LeftButton);
        QTRY_VERIFY(!question());
        QVERIFY(host.nav->routeNames().contains(sheetName));
        QVERIFY(form && form->holdsEntries());
        leave();
        QTRY_VERIFY(question());
        QCOMPARE(question()->acceptButton()->params().label, QStringLiteral("Bỏ"));
        QTest::mouseClick(question()->acceptButton(), Qt::LeftButton);
        QTRY_VERIFY(!host.nav->routeNames().contains(sheetName));
        QTRY_VERIFY(!question());
        QCOMPARE(host.nav->routeNames().last(), QStringLiteral("OrderListStandIn"));
    }

    // Choice lists that failed are asked again when the form opens; ids that are not
    // integers are not offered.
    void choiceLists() {
        Host host;
        provide(host);
        host.world.backend().routeHandler(
            "GET", QStringLiteral("/apiv2/order/get-payments"),
            [](const testing::RecordedRequest&) { return testing::FakeReply::json("{}", 500); });
        auto* items = foundation::Scope::of(&host.window).findOrBuild<OrderItemsBloc>();
        items->add(GetOrderItemsEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(items->state().is(OrderItemsState::Kind::OrderItemsError), kWait);
        host.world.backend().routeHandler(
            "GET", QStringLiteral("/apiv2/order/get-payments"),
            [](const testing::RecordedRequest&) {
                return testing::listOf(
                    boost::json::array{boost::json::object{{"id", "CASH"}, {"name", "Tiền mặt"}},
                                       boost::json::object{{"id", 2}, {"name", "Chuyển khoản"}}});
            });
        auto* form = open(host);
        QTRY_COMPARE_WITH_TIMEOUT(form->field(QStringLiteral("payment"))->params().items.size(), 1,
                                  kWait);
        QCOMPARE(form->field(QStringLiteral("store"))->params().items.size(), 3);
    }
};

QTEST_MAIN(TstOrderForm)
#include "tst_order_form.moc"
