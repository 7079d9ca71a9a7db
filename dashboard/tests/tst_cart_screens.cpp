// The saved carts screen and its line cards, driven as an agent would: ticks, totals in
// two currencies, the sheet handing back only lines the form lacks, the list following
// the store when an order removes lines, swipe, Del and check-all; the card's reports
// (steps, typing, leaving a field, the empty-quantity toast).
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "dashboard/presentation/blocs/my_carts/my_carts_bloc.h"
#include "dashboard/presentation/openers/product_sheets.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/my_cart/my_cart_list.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/product/product_list.h"
#include "dashboard/presentation/widgets/cart/my_cart_info_card.h"
#include "dashboard/presentation/widgets/cart/quantity_stepper.h"
#include "dashboard/presentation/widgets/product/product_grid.h"
#include "dashboard/product_providers.h"
#include "product_host.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/container/swipable.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/utils/toast.h"

using namespace dashboard;
using CartHost = dashboard_tests::ProductHost;
using dashboard_tests::toastShows;

namespace {

constexpr int kWait = 10000;
constexpr qint64 kUser = 1024;  // the fixtures' agent

Cart line(qint64 id, qint64 quantity, QString currency, double price, qint64 max = -1) {
    Cart c;
    c.idProduct = id;
    c.productName = QStringLiteral("San pham ") + QString::number(id);
    c.quantity = quantity;
    c.maxProductQuantity = max;
    c.currency = std::move(currency);
    c.basePrice = price;
    return c;
}

}  // namespace

class TstCartScreens : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void cleanup() { user_interface::MyToast::reset(); }

    // In the sheet, the form's lines start checked and count in the totals; "Add" hands
    // back only the newly checked line; totals of two currencies in the order they came.
    void sheetHandsBackOnlyNewLines() {
        std::vector<Cart> handed;
        std::vector<qint64> ids;
        int calls = 0;
        CartHost host;
        host.seed({line(1, 2, QStringLiteral("VND"), 150000),
                   line(2, 1, QStringLiteral("USD"), 0.5),
                   line(3, 1, QStringLiteral("VND"), 99000)});
        auto* list = host.push(
            new MyCartList({.asSheet = true,
                            .onCartsChosen =
                                [&](const std::vector<Cart>& l, const std::vector<qint64>& i) {
                                    handed = l;
                                    ids = i;
                                    ++calls;
                                },
                            .usedProductIds = std::vector<qint64>{1}},
                           &host.window),
            QStringLiteral("sheet"));
        QCOMPARE(list->lines().size(), size_t(3));
        QVERIFY(list->cardOf(1)->isChecked());
        QCOMPARE(list->totalsText(), QString::fromUtf8("₫300,000"));
        QTest::mouseClick(list->cardOf(2)->checkBox(), Qt::LeftButton);
        QCOMPARE(list->totalsText(), QString::fromUtf8("₫300,000 + $0.50"));
        QVERIFY(list->button()->params().enabled);
        host.shot(QStringLiteral("cart_sheet.png"));
        list->submit();
        QCOMPARE(calls, 1);
        QCOMPARE(handed.size(), size_t(1));
        QCOMPARE(handed.front().idProduct, 2);
        QCOMPARE(ids, std::vector<qint64>{2});
        // Unchecking the only line of a currency takes the currency off; none left: "0".
        QTest::mouseClick(list->cardOf(2)->checkBox(), Qt::LeftButton);
        QTest::mouseClick(list->cardOf(1)->checkBox(), Qt::LeftButton);
        QCOMPARE(list->totalsText(), QStringLiteral("0"));
        QVERIFY(!list->button()->params().enabled);
    }

    // A long saved cart opens with only the cards near the view built, the others built
    // as the list scrolls to them. The lines the form holds count as checked before their
    // cards exist; check-all ticks every line, built or not, and later cards show it.
    void longCartBuildsAsItScrolls_data() {
        QTest::addColumn<bool>("asSheet");
        QTest::newRow("sheet") << true;
        QTest::newRow("page") << false;
    }
    void longCartBuildsAsItScrolls() {
        QFETCH(bool, asSheet);
        constexpr int kLines = 240;
        CartHost host;
        std::vector<Cart> lines;
        for (int i = 0; i < kLines; ++i)
            lines.push_back(line(9000 + i, 1, QStringLiteral("VND"), 1000));
        host.seed(lines);
        const qint64 last = host.store->linesOf(kUser)->back().idProduct;
        MyCartList::Params params;
        if (asSheet) {
            params.asSheet = true;
            params.onCartsChosen = [](const std::vector<Cart>&, const std::vector<qint64>&) {};
            params.usedProductIds = std::vector<qint64>{last};
        }
        auto* list =
            host.push(new MyCartList(std::move(params), &host.window), QStringLiteral("cart"));
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->lines().size(), size_t(kLines));
        QVERIFY(list->builtCards() > 0);
        QVERIFY2(list->builtCards() < 40, qPrintable(QString::number(list->builtCards())));
        QVERIFY(!list->cardOf(last));
        if (asSheet) {
            QCOMPARE(list->totalsText(), QString::fromUtf8("₫1,000"));
        } else {
            list->checkAll();
            QVERIFY(list->allChecked());
            QCOMPARE(list->totalsText(), QString::fromUtf8("₫240,000"));
        }
        host.shot(QStringLiteral("cart_long_%1.png").arg(asSheet ? "sheet" : "page"));
        auto* bar = list->scrollArea()->verticalScrollBar();
        QTRY_VERIFY_WITH_TIMEOUT((bar->setValue(bar->maximum()), list->cardOf(last)), kWait);
        QVERIFY(list->cardOf(last)->isChecked());
        QVERIFY(list->builtCards() < kLines);  // the middle was passed over, not built
        QTest::mouseClick(list->cardOf(last)->checkBox(), Qt::LeftButton);
        QCOMPARE(list->totalsText(), asSheet ? QStringLiteral("0") : QString::fromUtf8("₫239,000"));
    }

    // Lines an order removed leave the screen at once and never come back with its next
    // edit; a line saved meanwhile shows up first.
    void followsTheStore() {
        CartHost host;
        host.seed(
            {line(1, 2, QStringLiteral("VND"), 10000), line(2, 1, QStringLiteral("VND"), 20000)});
        auto* list = host.push(new MyCartList({}, &host.window), QStringLiteral("cart"));
        list->checkAll();
        QVERIFY(list->allChecked());
        QCOMPARE(list->totalsText(), QString::fromUtf8("₫40,000"));
        host.store->add(RemoveMyCartsEvent{kUser, {1}});
        QTRY_COMPARE_WITH_TIMEOUT(list->lines().size(), size_t(1), kWait);
        QVERIFY(!list->cardOf(1));
        QCOMPARE(list->totalsText(), QString::fromUtf8("₫20,000"));
        // An edit now saves the store's list, without the removed line.
        list->cardOf(2)->stepper()->increase();
        QTRY_VERIFY_WITH_TIMEOUT(host.store->is<MyCartUpdated>(), kWait);
        QCOMPARE(host.store->linesOf(kUser)->size(), size_t(1));
        QCOMPARE(host.store->linesOf(kUser)->front().quantity, 2);
        QCOMPARE(list->totalsText(), QString::fromUtf8("₫40,000"));  // a step commits
        host.store->add(SaveCartEvent{kUser, line(7, 3, QStringLiteral("USD"), 2)});
        QTRY_COMPARE_WITH_TIMEOUT(list->lines().size(), size_t(2), kWait);
        QCOMPARE(list->lines().front().idProduct, 7);
        QVERIFY(!list->allChecked());
    }

    // A swipe to either end, the delete button and the Del key each remove a line from the
    // saved cart at once, its amount leaving the totals; the last one leaves "No data". A
    // short swipe removes nothing.
    void removeLines() {
        CartHost host;
        host.seed({line(1, 1, QStringLiteral("VND"), 1000), line(2, 1, QStringLiteral("VND"), 2000),
                   line(3, 1, QStringLiteral("VND"), 3000),
                   line(4, 1, QStringLiteral("VND"), 4000)});
        auto* list = host.push(new MyCartList({}, &host.window), QStringLiteral("cart"));
        list->checkAll();
        const auto swipe = [&](qint64 product, double dx) {
            auto* s =
                qobject_cast<user_interface::Swipable*>(list->cardOf(product)->parentWidget());
            QVERIFY(s);
            s->dragStart();
            s->dragUpdate(dx);
            s->dragEnd();
        };
        swipe(4, -40);
        QTest::qWait(100);
        QCOMPARE(host.store->linesOf(kUser)->size(), size_t(4));
        swipe(4, -400);
        QTRY_COMPARE_WITH_TIMEOUT(host.store->linesOf(kUser)->size(), size_t(3), kWait);
        swipe(3, 400);
        QTRY_COMPARE_WITH_TIMEOUT(host.store->linesOf(kUser)->size(), size_t(2), kWait);
        QCOMPARE(list->totalsText(), QString::fromUtf8("₫3,000"));
        QTest::mouseClick(list->cardOf(2)->removeButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(host.store->linesOf(kUser)->size(), size_t(1), kWait);
        list->cardOf(1)->setFocus();
        QTest::keyClick(list->cardOf(1), Qt::Key_Delete);
        QTRY_VERIFY_WITH_TIMEOUT(host.store->linesOf(kUser)->empty(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(list->emptyView()->isVisible(), kWait);
        QCOMPARE(list->totalsText(), QStringLiteral("0"));
        // An existing but empty list counts as all checked (nothing of nothing).
        QVERIFY(list->allChecked());
    }

    // A card without a check box (the order form) commits every step and every leaving,
    // typing only reports the edit; typed values are brought inside the bounds.
    void cardReports_data() {
        QTest::addColumn<qint64>("min");
        QTest::addColumn<qint64>("max");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::newRow("0 with lower bound 1") << 1ll << -1ll << "0"
                                              << "1";
        QTest::newRow("above the maximum") << 1ll << 10ll << "15"
                                           << "10";
        QTest::newRow("inside") << 1ll << 10ll << "7"
                                << "7";
        QTest::newRow("letters refused") << 1ll << -1ll << "4x"
                                         << "4";
        QTest::newRow("ten digits cut") << 1ll << -1ll << "1234567890"
                                        << "123456789";
    }
    void cardReports() {
        QFETCH(qint64, min);
        QFETCH(qint64, max);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        std::vector<Cart> committed, changed;
        CartHost host;
        host.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host.window));
        Cart c = line(5, 3, QStringLiteral("USD"), 2.5, max);
        c.minProductQuantity = min;
        auto* card =
            new MyCartInfoCard({.cart = c,
                                .onCommitted = [&](const Cart& l) { committed.push_back(l); },
                                .onChanged = [&](const Cart& l) { changed.push_back(l); }},
                               &host.window);
        card->resize(420, card->sizeHint().height());
        card->show();
        QVERIFY(!card->hasCheckBox());
        QLineEdit* edit = card->stepper()->field();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), field);
        QVERIFY(committed.empty());
        QVERIFY(!changed.empty());
        QCOMPARE(QString::number(changed.back().quantity), field);
        card->noteField()->setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(committed.size(), size_t(1), kWait);
        QCOMPARE(QString::number(committed.back().quantity), field);
    }

    // Checking rules: an empty quantity blocks a check with the toast; leaving the empty
    // field refills the line's quantity; an unchecked card's steps only report the edit.
    void cardChecking() {
        std::vector<std::pair<Cart, bool>> picked;
        std::vector<Cart> committed;
        CartHost host;
        host.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host.window));
        auto* card = new MyCartInfoCard(
            {.cart = line(5, 3, QStringLiteral("VND"), 1000),
             .onPicked = [&](const Cart& l, bool on) { picked.emplace_back(l, on); },
             .onCommitted = [&](const Cart& l) { committed.push_back(l); },
             .onChanged = [](const Cart&) {}},
            &host.window);
        card->resize(420, card->sizeHint().height());
        card->show();
        card->stepper()->increase();
        QVERIFY(committed.empty());
        card->stepper()->field()->setFocus();
        card->stepper()->field()->clear();
        QTest::keyClick(card->stepper()->field(), Qt::Key_Backspace);
        card->toggle();
        QVERIFY(toastShows(QStringLiteral("Vui lòng điền số lượng!")));
        QVERIFY(picked.empty() && !card->isChecked());
        card->noteField()->setFocus();
        QTRY_COMPARE_WITH_TIMEOUT(card->stepper()->field()->text(), QStringLiteral("3"), kWait);
        card->toggle();
        QCOMPARE(picked.size(), size_t(1));
        QVERIFY(picked.back().second);
        card->stepper()->increase();
        QCOMPARE(committed.size(), size_t(1));
        QCOMPARE(committed.back().quantity, 4);
        QCOMPARE(card->amountText(), QString::fromUtf8("₫4,000"));
    }

    // The order form's openers: the saved carts and the catalogue in draggable sheets.
    void sheetOpeners() {
        CartHost host;
        host.seed({line(1, 2, QStringLiteral("VND"), 10000)});
        auto* page = host.push(new QWidget(&host.window), QStringLiteral("form"));
        QVERIFY(
            showCartList({1}, page, [](const std::vector<Cart>&, const std::vector<qint64>&) {}));
        const auto sheet = [&host]() -> MyCartList* {
            for (auto* l : host.window.findChildren<MyCartList*>())
                if (l->isVisible()) return l;
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(sheet(), kWait);
        QVERIFY(sheet()->cardOf(1)->isChecked());
        host.shot(QStringLiteral("cart_sheet_open.png"));
        host.nav->pop();
        QVERIFY(showProductList(page, [](const Cart&) {}));
        const auto shown = [&host]() -> ProductList* {
            for (auto* p : host.window.findChildren<ProductList*>())
                if (p->isVisible() && p->model()->productCount() > 0) return p;
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(shown(), kWait);
        QVERIFY(!shown()->cartButton());
        host.shot(QStringLiteral("product_sheet_open.png"));
    }

    // The full page's button opens the order form with the checked lines.
    void pageOpensTheOrderForm() {
        std::vector<Cart> opened;
        CartHost host;
        host.seed({line(1, 2, QStringLiteral("VND"), 10000), line(2, 1, QStringLiteral("USD"), 3)});
        setOrderFormOpener([&](QWidget*, const std::vector<Cart>& l) { opened = l; });
        auto* list = host.push(new MyCartList({}, &host.window), QStringLiteral("cart"));
        QTest::mouseClick(list->cardOf(2)->checkBox(), Qt::LeftButton);
        QTest::mouseClick(list->cardOf(1)->checkBox(), Qt::LeftButton);
        host.shot(QStringLiteral("cart_page.png"));
        QTest::mouseClick(list->button(), Qt::LeftButton);
        QCOMPARE(opened.size(), size_t(2));
        QCOMPARE(opened[0].idProduct, 2);  // the order they were checked in
        setOrderFormOpener({});
    }
};

QTEST_MAIN(TstCartScreens)
#include "tst_cart_screens.moc"
