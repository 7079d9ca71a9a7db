/*
 * Checks the customer summary widgets against records decoded from hand-built JSON: the tabbed
 * lists of orders, products and vouchers, the latest order, the header card and the header tab
 * around it. Helpers in the anonymous namespace make the input and read the widgets back by object
 * name, so those names are part of what is tested. Clicks go mostly through one helper that also
 * flushes pending deletions, because panels are searched again after a click. The last tests bring
 * in process-wide state, namely the data directory, the persisted stores and the service locator,
 * and reset it around their own use.
 */
#include <QLabel>
#include <QPushButton>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QVariantAnimation>
#include <QtTest>

#include "core/data/customer_summary/customer_detail_model.h"
#include "core/data/repositories/organization_repository_imp.h"
#include "core/presentation/blocs/organization_bloc.h"
#include "core/services/screens/dashboard_screen_opener.h"
#include "foundation/di/locator.h"
#include "foundation/json/codec.h"
#include "foundation/net/http_client.h"
#include "foundation/store/key_value_box.h"
#include "foundation/store/persisted_state_store.h"
#include "nav_host.h"
#include "testing/fake_backend.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/presentation/widgets/customer_summary/customer_infor.h"
#include "user_interface/presentation/widgets/customer_summary/customer_infor_history_tab.h"
#include "user_interface/presentation/widgets/customer_summary/customer_tab_view.h"
#include "user_interface/presentation/widgets/customer_summary/detail_last_product.h"
#include "user_interface/utils/color.h"

using namespace user_interface;

namespace {

// Builds a JSON array of `n` products by hand. The comma goes in front of an entry and is skipped
// for the first, so 0 gives "[]" and 2 gives two entries with one comma between them.
QByteArray skus(int n) {
    QByteArray out = "[";
    for (int i = 0; i < n; ++i)
        out += (i ? "," : "") + QByteArray(R"({"g_code":"G)") + QByteArray::number(i) +
               R"(","item_name":"Sữa rửa mặt )" + QByteArray::number(i) + R"(","sales":12})";
    return out + "]";
}

// Voucher 1 gets an empty `value` while the others get 50000, so two vouchers are enough to cover
// both cases. The last digit of `status_date` is `i % 9`, which keeps it to one digit and lets a
// test tell neighbouring vouchers apart: voucher 1 has 2026-01-01.
QByteArray vouchers(int n) {
    QByteArray out = "[";
    for (int i = 0; i < n; ++i)
        out += (i ? "," : "") + QByteArray(R"({"name":"Giảm )") + QByteArray::number(i) +
               R"(","code":["A",1],"value":")" + (i == 1 ? "" : "50000") +
               R"(","status_date":"2026-01-0)" + QByteArray::number(i % 9) +
               R"(","end_date":"2026-12-31","status":"Còn hạn","used_in_store":"Q1",)"
               R"("receipt_no":"R1","used_date":""})";
    return out + "]";
}

// The three orders are fixed and only the list lengths vary. The odd parts are deliberate input
// for the tests: totals with fractions, a third order with no `items` key and a date of "x", and a
// `top_5` list that is null instead of empty. Both voucher lists have the same content, so a
// difference between their tabs comes from the view.
core::OrderInfo orderInfo(int skuCount, int voucherCount) {
    const QByteArray json =
        R"({"last_three_order":[)"
        R"({"total_amount":1250000,"receipt_id":"HD001","order_date":"01/12/2026",)"
        R"("created_by":"Lan","items":[{"gcode":"P1","name":"Kem chống nắng"}]},)"
        R"({"total_amount":0.75,"receipt_id":"HD002","order_date":"02/12/2026",)"
        R"("created_by":"Minh","items":[{"gcode":"P2","name":"Toner"}]},)"
        R"({"total_amount":150000.75,"receipt_id":"HD003","order_date":"x",)"
        R"("created_by":"An"}],)"
        R"("top_10_sku_highest_sales":)" +
        skus(skuCount) + R"(,"top_5_sku_highest_purchase":null,"vouchers":)" +
        vouchers(voucherCount) + R"(,"vouchers_spa":)" + vouchers(voucherCount) + "}";
    // Going through the JSON decoder instead of filling the records directly means the widget
    // tests also depend on how null, missing and fractional values are decoded.
    return foundation::json::decode<core::OrderInfo>(json);
}

// Collects label texts first and then push button texts, at any depth and whether visible or not.
// Tool buttons are not included. `contains` on the result matches a whole text, not a part of one.
QStringList texts(QWidget* panel) {
    QStringList out;
    for (auto* l : panel->findChildren<QLabel*>()) out << l->text();
    for (auto* b : panel->findChildren<QPushButton*>()) out << b->text();
    return out;
}

QWidget* panel(CustomerTabView& view, int i) {
    return view.findChild<QWidget*>(QStringLiteral("panel_%1").arg(i));
}

// `QVERIFY` returns only from this helper, so after a null button the failure is recorded but the
// calling test runs on.
void click(QAbstractButton* b) {
    QVERIFY(b);
    b->click();
    QCoreApplication::processEvents();
    // `processEvents` does not by itself carry out a `deleteLater` posted at this level. Without
    // this call, widgets replaced by the click could still be found by `findChildren` and be
    // counted twice. The clicked button itself may be gone afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// An order picture whose latest order has `lines` (amount before discount, discount).
core::OrderInfo orderWithLines(qint64 total, const QList<std::pair<int, int>>& lines) {
    core::LastThreeOrder order;
    // The total is taken as given and not summed from the lines, so a test can pass an order whose
    // total disagrees with its lines, such as 90000 with no lines at all.
    order.totalAmount = total;
    order.orderDate = QStringLiteral("20/12/2026");
    order.createdBy = QStringLiteral("Lê Thị Hoa");
    for (int i = 0; i < lines.size(); ++i) {
        core::LastThreeOrderItem item;
        item.gcode = QStringLiteral("SP%1").arg(1001 + i);
        item.name = QStringLiteral("Sản phẩm %1").arg(i + 1);
        item.quantity = 1;
        item.amountBeforeDiscount = lines[i].first;
        item.totalDiscount = lines[i].second;
        // For the pair {650000, 50000} the line comes to 600000 after discount.
        item.amountAfterDiscount = lines[i].first - lines[i].second;
        order.items.push_back(item);
    }
    core::OrderInfo info;
    info.lastThreeOrder = std::vector<core::LastThreeOrder>{order};
    return info;
}

QString labelText(QWidget* in, const char* name) {
    auto* l = in->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<none>");
}

int lineRows(DetailLastProduct& view) { return int(view.findChildren<QWidget*>("lineRow").size()); }

// The dashboard's notes page, which the dashboard has not brought yet: it records what
// it was opened for and closes with the result the test gives it.
class NotesPage : public core::DashboardScreenOpener {
  public:
    void openOrderLookup(QWidget*, QString phone, QString brand) override {
        // Both openers write to the same list, so comparing the whole list also shows that nothing
        // else was opened.
        opened << phone + u'|' + brand;
    }
    void openCustomerDetail(QWidget*, qint64, QString) override {}
    QCoro::Task<QVariant> openContactNotes(QWidget*, std::optional<qint64> id,
                                           qint64 campaignId) override {
        // Records the contact and campaign as "5512|77", or "none|77" when there is no contact id.
        // The record is made before the coroutine returns, so a test can wait on `opened` to know
        // that the page was asked for.
        opened << QStringLiteral("%1|%2").arg(id ? QString::number(*id) : "none").arg(campaignId);
        co_return result;
    }
    QStringList opened;
    QVariant result;
};

core::CustomerDataList contactOf(const QByteArray& json) {
    return foundation::json::decode<core::CustomerDataList>(json);
}

}  // namespace

// Lets the optional record be a test data column and be read back with `QFETCH`. The macro has to
// stand at global scope, outside the anonymous namespace, and before the first use of the type as
// a column.
Q_DECLARE_METATYPE(std::optional<core::OrderInfo>)

class TstCustomerSummary : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Pins down what the other tests take for granted about decoding: a null list stays absent
    // instead of becoming empty, a missing `items` becomes an empty list, and 150000.75 is cut to
    // 150000. A voucher code mixing text and a number keeps both parts.
    void recordsKeepAbsentListsAndTruncateAmounts() {
        const core::OrderInfo info = orderInfo(3, 2);
        QVERIFY(!info.top5SkuHighestPurchase);
        QCOMPARE(info.lastThreeOrder->at(2).totalAmount, 150000);
        QCOMPARE(info.lastThreeOrder->at(2).items.size(), std::size_t(0));
        QCOMPARE(info.vouchers->at(0).code.size(), std::size_t(2));
        QCOMPARE(info.top10SkuHighestSales->at(0).sales, 12.0);
    }

    void money_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("million") << 1250000.0 << "1.250.000";
        // The formatter rounds, while decoding an order total truncates. So 49999.6 passed here
        // shows as 50.000, but an order total of 150000.75 has already lost its fraction and shows
        // as 150.000.
        QTest::newRow("fraction rounds") << 49999.6 << "50.000";
        QTest::newRow("below a thousand") << 999.0 << "999";
    }
    void money() {
        QFETCH(double, amount);
        QFETCH(QString, shown);
        QCOMPARE(CustomerTabView::formatMoney(amount), shown);
    }

    void tabTitlesInBothLanguagesFirstSelected_data() {
        QTest::addColumn<bool>("vi");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("vi") << true
                            << QStringList{"3 đơn hàng gần nhất", "Top SKU theo sales",
                                           "Top SKU theo qty", "Vouchers", "Vouchers SPA"};
        QTest::newRow("en") << false
                            << QStringList{"3 recent orders", "Top SKUs by sales",
                                           "Top SKUs by quantity", "Vouchers", "Vouchers SPA"};
    }
    void tabTitlesInBothLanguagesFirstSelected() {
        QFETCH(bool, vi);
        QFETCH(QStringList, titles);
        CustomerTabView view(orderInfo(1, 1), {.vietnamese = vi});
        for (int i = 0; i < 5; ++i) {
            auto* tab = view.findChild<CustomTab*>(QStringLiteral("tab_%1").arg(i));
            QCOMPARE(tab->text(), titles[i]);
            QCOMPARE(tab->isSelected(), i == 0);
            // `isVisibleTo` asks whether the panel would show if the view did. The view is never
            // shown in this test, so `isVisible` would be false for the selected panel too.
            QCOMPARE(panel(view, i)->isVisibleTo(&view), i == 0);
        }
        click(view.findChild<CustomTab*>(QStringLiteral("tab_3")));
        QCOMPARE(view.currentIndex(), 3);
        QVERIFY(panel(view, 3)->isVisibleTo(&view));
        QVERIFY(!panel(view, 0)->isVisibleTo(&view));
    }

    // A change of tab eases the two buttons' fills over 300 ms, and showing all rows
    // or ten again eases the panel's height; both end where the state says.
    void tabsEaseTheirFillsAndHeights() {
        // Twelve products are two over the ten-row limit, which is what makes the `showAll` button
        // exist on tab 1.
        CustomerTabView view(orderInfo(12, 1), {.vietnamese = true});
        view.resize(420, 600);
        view.show();
        const QColor orange = QColor::fromRgba(colors::brand);
        const QColor amber = QColor::fromRgba(colors::amber);
        QCOMPARE(view.tab(0)->fill(), amber);
        click(view.tab(1));
        QCOMPARE(view.currentIndex(), 1);
        QCOMPARE(view.fillAnimation()->duration(), 300);
        // Checked straight after the click, while the 300 ms are still running, to show that the
        // fill eases and does not jump to its end. The final colours are compared only once the
        // animation has stopped.
        QCOMPARE(view.fillAnimation()->state(), QAbstractAnimation::Running);
        QTRY_COMPARE(view.fillAnimation()->state(), QAbstractAnimation::Stopped);
        QCOMPARE(view.tab(1)->fill(), amber);
        QCOMPARE(view.tab(0)->fill(), orange);

        QWidget* top = panel(view, 1);
        // The panel has just become current and gets its height from the layout when events run,
        // so the test waits for a real height before keeping it as the starting point.
        QTRY_VERIFY(top->height() > 0);
        const int ten = top->height();
        click(top->findChild<QToolButton*>(QStringLiteral("showAll")));
        QCOMPARE(view.heightAnimation()->duration(), 300);
        // The animation has to start from the height the ten rows had. Starting from anything else
        // would make the panel jump before it grows.
        QTRY_COMPARE(view.heightAnimation()->startValue().toInt(), ten);
        QTRY_COMPARE(view.heightAnimation()->state(), QAbstractAnimation::Stopped);
        // Looked up again instead of reusing `top`, so the checks hold even if the click replaced
        // the panel with a new one.
        QWidget* all = panel(view, 1);
        // The height cap must be lifted once the animation ends. A cap left in place would keep
        // the panel from growing with later content or a wider window.
        QCOMPARE(all->maximumHeight(), QWIDGETSIZE_MAX);
        QTRY_VERIFY(all->height() > ten);
        QCOMPARE(view.heightAnimation()->endValue().toInt(), all->sizeHint().height());
    }

    void absentAndEmptyListsShowNoData_data() {
        QTest::addColumn<bool>("dashboard");
        QTest::addColumn<QString>("text");
        QTest::newRow("calling") << false << "Không có dữ liệu nào";
        QTest::newRow("dashboard") << true << "Không có dữ liệu";
    }
    void absentAndEmptyListsShowNoData() {
        QFETCH(bool, dashboard);
        QFETCH(QString, text);
        CustomerTabView view(orderInfo(0, 0), {.dashboard = dashboard});
        // Starts at 1 because `orderInfo` puts three orders on tab 0 whatever the counts are.
        // Among the rest, tab 2 has a null list and the others have empty ones, so both forms of
        // "nothing" must show the same box.
        for (int i = 1; i < 5; ++i) {
            auto* box = panel(view, i)->findChild<QLabel*>("noData");
            QVERIFY2(box, qPrintable(QString::number(i)));
            QCOMPARE(box->text(), text);
            QVERIFY(!texts(panel(view, i)).contains("Product code"));
        }
        CustomerTabView none(std::nullopt, {.dashboard = dashboard});
        // With no order picture at all the orders tab has nothing to show either, so here the loop
        // starts at 0.
        for (int i = 0; i < 5; ++i) QVERIFY(panel(none, i)->findChild<QLabel*>("noData"));
    }

    void tenRowLimitAndArrow_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("firstShown");
        QTest::addColumn<bool>("arrow");
        // The rows sit on both sides of the limit: exactly ten entries show in full with no arrow,
        // and eleven show ten plus the arrow.
        QTest::newRow("ten skus") << 1 << 10 << 10 << false;
        QTest::newRow("eleven skus") << 1 << 11 << 10 << true;
        QTest::newRow("ten vouchers") << 3 << 10 << 10 << false;
        QTest::newRow("eleven spa vouchers") << 4 << 11 << 10 << true;
    }
    void tenRowLimitAndArrow() {
        QFETCH(int, tab);
        QFETCH(int, count);
        QFETCH(int, firstShown);
        QFETCH(bool, arrow);
        CustomerTabView view(orderInfo(count, count), {.vietnamese = false});
        view.setCurrentIndex(tab);
        // Finds the panel anew on every call, because a click or a change of tab may have replaced
        // it. The pattern for vouchers is anchored at both ends so that only buttons named
        // `voucher_` plus digits are counted.
        auto rows = [&] {
            QWidget* p = panel(view, tab);
            return tab == 1
                       ? p->findChildren<QWidget*>("skuRow").size()
                       : int(p->findChildren<QPushButton*>(QRegularExpression("^voucher_\\d+$"))
                                 .size());
        };
        QCOMPARE(rows(), firstShown);
        auto* toggle = panel(view, tab)->findChild<QToolButton*>("showAll");
        QCOMPARE(toggle != nullptr, arrow);
        // One of the two is expected under the list: the arrow when there is more to show, or a
        // placeholder when there is not.
        QVERIFY(panel(view, tab)->findChild<QWidget*>(arrow ? "showAll" : "footerPlaceholder"));
        if (!arrow) return;
        QCOMPARE(toggle->arrowType(), Qt::DownArrow);
        click(toggle);
        QCOMPARE(rows(), count);
        QCOMPARE(panel(view, tab)->findChild<QToolButton*>("showAll")->arrowType(), Qt::UpArrow);
        // Another tab keeps its own flag.
        view.setCurrentIndex(tab == 1 ? 2 : (tab == 3 ? 4 : 3));
        // The cases that get this far go from tab 1 to 2 or from tab 4 to 3 and back. All eleven
        // rows must still be there, so leaving a tab does not fold it.
        view.setCurrentIndex(tab);
        QCOMPARE(rows(), count);
        click(panel(view, tab)->findChild<QToolButton*>("showAll"));
        QCOMPARE(rows(), firstShown);
    }

    // There is a single opened index for all tabs, not one per list. Opening order 1 therefore
    // also opens voucher 1 after a change of tab, and closing that voucher leaves the orders tab
    // with nothing opened.
    void openedRowIsSharedByOrdersAndVouchers() {
        CustomerTabView view(orderInfo(2, 3), {.vietnamese = true});
        click(panel(view, 0)->findChild<QPushButton*>("order_1"));
        QCOMPARE(view.expandedRow(), std::optional<int>(1));
        QVERIFY(texts(panel(view, 0)).contains("Toner"));
        QVERIFY(!texts(panel(view, 0)).contains("Kem chống nắng"));
        view.setCurrentIndex(3);
        QWidget* opened = panel(view, 3)->findChild<QWidget*>("openedVoucher");
        QVERIFY(opened);
        const QStringList lines = texts(opened);
        for (const char* label :
             {"Start date", "End date", "Status", "Used in store", "Receipt No", "Use date"})
            QVERIFY2(lines.contains(QString::fromLatin1(label)), label);
        // This is the status date of voucher 1 alone, which shows that the opened part belongs to
        // the shared index and not simply to the first voucher.
        QVERIFY(lines.contains("2026-01-01"));
        click(panel(view, 3)->findChild<QPushButton*>("voucher_1"));
        QVERIFY(!view.expandedRow());
        view.setCurrentIndex(0);
        QVERIFY(!panel(view, 0)->findChild<QWidget*>("openedOrder"));
        click(panel(view, 0)->findChild<QPushButton*>("order_0"));
        // A click on another row moves the opening from 0 to 2. Only a click on the row already
        // open closes it.
        click(panel(view, 0)->findChild<QPushButton*>("order_2"));
        QCOMPARE(view.expandedRow(), std::optional<int>(2));
        // A new order picture keeps the opened row.
        view.setOrderInfo(orderInfo(1, 1));
        // The index is kept as it is and not checked against the new lists: 2 stays although the
        // new picture has only one voucher. It still points at an order, since `orderInfo` always
        // gives three.
        QCOMPARE(view.expandedRow(), std::optional<int>(2));
    }

    void amountsAndVoucherValues_data() {
        QTest::addColumn<bool>("dashboard");
        QTest::addColumn<QString>("spaValue");
        QTest::newRow("calling") << false << "50.000 đ";
        QTest::newRow("dashboard") << true << "50.000đ";
    }
    void amountsAndVoucherValues() {
        QFETCH(bool, dashboard);
        QFETCH(QString, spaValue);
        CustomerTabView view(orderInfo(1, 2), {.dashboard = dashboard});
        const QStringList orders = texts(panel(view, 0));
        QVERIFY(orders.contains("1.250.000 đ"));
        // This comes from the second order, whose total of 0.75 is truncated to 0 when decoded.
        QVERIFY(orders.contains("0 đ"));
        QVERIFY(orders.contains("150.000 đ"));
        QVERIFY(orders.contains(dashboard ? "Tổng tiền" : "Tổng tiền"));
        QVERIFY(orders.contains(dashboard ? "Ngày" : "Ngày: "));
        auto values = [&](int tab) {
            QStringList out;
            for (auto* l : panel(view, tab)->findChildren<QLabel*>("voucherValue"))
                out << l->text();
            return out;
        };
        // The second voucher has an empty value and keeps an empty label, not "0 đ". The SPA list
        // differs only on the dashboard, where the space before the currency sign is dropped.
        QCOMPARE(values(3), (QStringList{"50.000 đ", ""}));
        QCOMPARE(values(4), (QStringList{spaValue, ""}));
        // Every product in the test data has sales of 12, so a label reading exactly "12" would
        // mean that the list gives the sales figure away.
        QVERIFY(!texts(panel(view, 1)).contains("12"));
    }

    // A `QLabel` left on its default guesses whether its text is rich, so server text with tags
    // could be drawn as markup. The label is therefore fixed to plain text. A tooltip has no such
    // setting, so its text must be escaped: reading it as HTML has to give back the very same
    // characters.
    void serverTextIsNeverMarkup() {
        const QString text = QStringLiteral("<img src=\"https://x.example/a.png\"><b>Mai</b> & co");
        QLabel* label = summary::cell(text, false, nullptr);
        // The cell is made without a parent, so nothing else would delete it.
        std::unique_ptr<QLabel> owner(label);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), text);
        QCOMPARE(QTextDocumentFragment::fromHtml(label->toolTip()).toPlainText(), text);
        core::CustomerInfo card;
        card.name = text;
        CustomerInfor view(card, {});
        QCOMPARE(QTextDocumentFragment::fromHtml(view.titleLabel()->toolTip()).toPlainText(), text);
        // Empty text must stay empty and not be wrapped in markup, because Qt shows no tooltip for
        // an empty string.
        QCOMPARE(summary::plainToolTip(QString()), QString());
    }

    // A value that does not parse as a number is shown as it came, and the name and status beside
    // it stay in place.
    void badVoucherValueStillShowsTheRow() {
        core::OrderInfo info;
        core::Voucher v;
        v.name = "Quà tặng";
        v.status = "Đã dùng";
        v.value = "abc";
        info.vouchers = std::vector<core::Voucher>{v};
        CustomerTabView view(info, {});
        view.setCurrentIndex(3);
        const QStringList shown = texts(panel(view, 3));
        QVERIFY(shown.contains("Quà tặng"));
        QVERIFY(shown.contains("Đã dùng"));
        QVERIFY(shown.contains("abc"));
    }

    void latestOrder_data() {
        QTest::addColumn<std::optional<core::OrderInfo>>("info");
        QTest::addColumn<bool>("dashboard");
        QTest::addColumn<QString>("noOrder");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("arrow");
        // An empty `struck` means that the label must not exist at all, not that it is blank. A
        // filled `noOrder` marks a case with no order, where the columns after it are not looked
        // at.
        QTest::addColumn<QString>("struck");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("discount");
        using L = QList<std::pair<int, int>>;
        const std::optional<core::OrderInfo> none;
        core::OrderInfo emptyList;
        emptyList.lastThreeOrder = std::vector<core::LastThreeOrder>{};
        QTest::newRow("absent list") << std::optional(core::OrderInfo{}) << false
                                     << "Không có dữ liệu nào" << 0 << false << ""
                                     << ""
                                     << "";
        QTest::newRow("empty list")
            << std::optional(emptyList) << false << "Không có dữ liệu nào" << 0 << false << ""
            << ""
            << "";
        QTest::newRow("dashboard without a picture")
            << none << true << "Không có dữ liệu" << 0 << false << ""
            << ""
            << "";
        // The lines add up to 3 × 250.000 = 750.000, the same as the total, so no struck-through
        // amount is expected.
        QTest::newRow("three lines adding up")
            << std::optional(orderWithLines(750000, L{{250000, 0}, {250000, 0}, {250000, 0}}))
            << false << "" << 3 << false << ""
            << "750.000đ"
            << "0đ";
        // Before discount the lines make 650.000 + 400.000 + 150.000 + 100.000 = 1.300.000. That
        // differs from the total of 1.250.000, so the sum is shown struck through, with 50.000 as
        // the discount. Four lines are also one more than the folded list shows, hence the arrow.
        QTest::newRow("four lines with a discount")
            << std::optional(orderWithLines(
                   1250000, L{{650000, 50000}, {400000, 0}, {150000, 0}, {100000, 0}}))
            << false << "" << 3 << true << "1.300.000đ"
            << "1.250.000đ"
            << "50.000đ";
        QTest::newRow("no lines, nothing to pay")
            << std::optional(orderWithLines(0, {})) << false << "" << 0 << false << ""
            << "0đ"
            << "0đ";
        // The lines sum to 0 while 90.000 is due, so the struck amount appears as "0đ". The
        // discount stays at "0đ" and does not turn into a negative difference.
        QTest::newRow("no lines, an amount to pay")
            << std::optional(orderWithLines(90000, {})) << false << "" << 0 << false << "0đ"
            << "90.000đ"
            << "0đ";
    }
    void latestOrder() {
        QFETCH(std::optional<core::OrderInfo>, info);
        QFETCH(bool, dashboard);
        QFETCH(QString, noOrder);
        QFETCH(int, shown);
        QFETCH(bool, arrow);
        QFETCH(QString, struck);
        QFETCH(QString, total);
        QFETCH(QString, discount);
        DetailLastProduct view(info, {.dashboard = dashboard});
        QCOMPARE(labelText(&view, "latestOrderHeading"),
                 dashboard ? "Chi tiết đơn hàng gần nhất" : "Chi tiết đơn hàng gần nhất: ");
        if (!noOrder.isEmpty()) {
            QCOMPARE(labelText(&view, "noOrder"), noOrder);
            QVERIFY(!view.findChild<QWidget*>("orderLines"));
            return;
        }
        QCOMPARE(labelText(&view, "orderDate"), "Ngày: 20/12/2026");
        QCOMPARE(labelText(&view, "totalAmount"), total);
        QCOMPARE(labelText(&view, "amountBeforeDiscount"), struck.isEmpty() ? "<none>" : struck);
        if (!struck.isEmpty())
            QVERIFY(view.findChild<QLabel*>("amountBeforeDiscount")->font().strikeOut());
        QCOMPARE(labelText(&view, "discount"), discount);
        QCOMPARE(labelText(&view, "staff"), "Lê Thị Hoa");
        QVERIFY(texts(&view).contains("Mã SP"));
        QCOMPARE(lineRows(view), shown);
        // The line amount is the one after discount and has a space before the currency sign,
        // unlike the totals above. `findChild` returns the first match, so it is compared with the
        // first item.
        if (shown > 0)
            QCOMPARE(view.findChild<QLabel*>("lineAmount")->text(),
                     summary::formatMoney(
                         double(info->lastThreeOrder->front().items[0].amountAfterDiscount)) +
                         " đ");
        auto* unfold = view.findChild<QToolButton*>("unfold");
        QCOMPARE(unfold != nullptr, arrow);
        // The placeholder and the arrow exclude each other: whichever is absent, the other has to
        // be there.
        QCOMPARE(view.findChild<QWidget*>("unfoldPlaceholder") != nullptr, !arrow);
        if (!arrow) return;
        QCOMPARE(unfold->arrowType(), Qt::DownArrow);
        click(unfold);
        QVERIFY(view.unfolded());
        QCOMPARE(lineRows(view), int(info->lastThreeOrder->front().items.size()));
        QCOMPARE(view.findChild<QToolButton*>("unfold")->arrowType(), Qt::UpArrow);
        // A new picture keeps the unfolded state; a second tap folds again.
        view.setOrderInfo(info);
        // `setOrderInfo` is called directly and not through `click`, so pending deletions have to
        // be flushed here. Otherwise old rows waiting for deletion could be counted with the new
        // ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(lineRows(view), int(info->lastThreeOrder->front().items.size()));
        click(view.findChild<QToolButton*>("unfold"));
        QCOMPARE(lineRows(view), 3);
    }

    void longLineNameEndsWithAnEllipsisOnItsThirdLine() {
        summary::ClampedText text(QString("Kem chống nắng Anessa Perfect UV ").repeated(8), 3);
        text.resize(120, 200);
        const QStringList lines = text.shownLines();
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.last().endsWith(QChar(0x2026)));
        // The height asked for is capped at three lines of the font, however much text there is.
        QCOMPARE(text.heightForWidth(120), 3 * QFontMetrics(text.font()).lineSpacing());
        summary::ClampedText shortText(QStringLiteral("Toner"), 3);
        shortText.resize(120, 40);
        // Text that fits is given back unchanged, with no ellipsis and no blank lines added up to
        // the limit.
        QCOMPARE(shortText.shownLines(), QStringList{"Toner"});
    }

    void headerCardRows_data() {
        QTest::addColumn<bool>("vi");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<QStringList>("labels");
        const QStringList vi{"Địa chỉ",           "Mã thẻ 13",         "Email",
                             "Ngày mua đầu tiên", "Ngày mua gần nhất", "Hạng thành viên"};
        const QStringList en{"Address",          "Card code 13",         "Email",
                             "First order date", "Recent purchase date", "Membership"};
        // An empty card keeps all six rows with blank values, so the labels expected do not depend
        // on whether the card is filled.
        QTest::newRow("vi, empty card") << true << false << vi;
        QTest::newRow("en, empty card") << false << false << en;
        QTest::newRow("vi, filled card") << true << true << vi;
    }
    void headerCardRows() {
        QFETCH(bool, vi);
        QFETCH(bool, filled);
        QFETCH(QStringList, labels);
        core::CustomerInfo card;
        if (filled)
            card = foundation::json::decode<core::CustomerInfo>(QByteArray(
                R"({"name":"Nguyễn Văn An","phone_1":"0981230007","address":"12 Nguyễn Trãi",)"
                R"("card_code":"2900001234567","email":"an@example.vn","rank":"VIP",)"
                R"("first_purchase_date":"2021-02-03T08:00:00","last_purchase_date":"20/12/2026"})"));
        CustomerInfor view(card, {.vietnamese = vi});
        QCOMPARE(view.titleLabel()->text(), filled ? "Nguyễn Văn An" : "");
        QStringList shownLabels, values;
        // The comma operator runs both appends for each row, which keeps labels and values in
        // step.
        for (const auto& [label, value] : view.rows()) shownLabels << label, values << value;
        QCOMPARE(shownLabels, labels);
        // The order is that of the rows and not of the JSON, where the rank comes before the
        // dates. Dates are shown exactly as received, whether ISO with a time or day first.
        const QStringList expected =
            filled ? QStringList{"12 Nguyễn Trãi",      "2900001234567", "an@example.vn",
                                 "2021-02-03T08:00:00", "20/12/2026",    "VIP"}
                   : QStringList(6, QString());
        QCOMPARE(values, expected);
        // The phones are never on the calling card.
        QVERIFY(!texts(&view).contains("0981230007"));
        QVERIFY(!view.phoneButton());
    }

    void dashboardCardOfACampaignContact_data() {
        QTest::addColumn<QByteArray>("contact");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("channels");
        QTest::newRow("no contact info") << QByteArray("{}") << ""
                                         << "";
        QTest::newRow("no phone") << QByteArray(R"({"contact_info":{}})") << ""
                                  << "";
        QTest::newRow("masked phone")
            << QByteArray(R"({"contact_name":"Chị Mai","contact_info":{"phone":"0981230007"}})")
            << "098****007"
            << "";
        QTest::newRow("zalo only")
            << QByteArray(R"({"contact_info":{"zalo":{"social_id":"4410","social_type":2}}})") << ""
            << "zalo";
        // The JSON names Facebook first, yet Zalo is expected first: the order of the buttons is
        // fixed by the card and not by the data.
        QTest::newRow("zalo then facebook")
            << QByteArray(R"({"contact_info":{"facebook":{"social_id":"88"},)"
                          R"("zalo":{"social_id":"4410"}}})")
            << ""
            << "zalo,facebook";
    }
    void dashboardCardOfACampaignContact() {
        QFETCH(QByteArray, contact);
        QFETCH(QString, phone);
        QFETCH(QString, channels);
        QList<std::pair<qint64, qint64>> chats;
        CustomerHeaderActions actions;
        // Keeps the first and last three characters, so 0981230007 becomes 098****007. The card
        // shows what this callback returns.
        actions.maskPhone = [](const QString& p) { return p.left(3) + "****" + p.right(3); };
        actions.onOpenChat = [&](qint64 id, qint64 type) { chats.append({id, type}); };
        CustomerInfor view(contactOf(contact), core::CustomerInfo{}, {.vietnamese = true}, actions);
        view.resize(420, 400);
        view.show();
        // Lets the layout place the buttons. Before that their `x()` values would say nothing
        // about which one is on the left.
        QCoreApplication::processEvents();
        const auto rows = view.rows();
        QCOMPARE(rows.first().first, "Số điện thoại");
        QCOMPARE(rows.first().second, phone);
        QCOMPARE(rows.at(3).first, "Thư điện tử");
        QCOMPARE(view.phoneButton() != nullptr, !phone.isEmpty());
        // This works because the only data row with a phone is also the only one with a
        // `contact_name`. A new row with just one of the two needs a column for the title.
        QCOMPARE(view.titleLabel()->text(), phone.isEmpty() ? "" : "Chị Mai");
        QStringList shown;
        if (view.zaloButton()) shown << "zalo";
        if (view.facebookButton()) shown << "facebook";
        QCOMPARE(shown.join(','), channels);
        if (view.zaloButton() && view.facebookButton())
            QVERIFY(view.zaloButton()->x() < view.facebookButton()->x());
        if (view.zaloButton()) {
            QTest::mouseClick(view.zaloButton(), Qt::LeftButton);
            // The text "4410" must arrive as the number 4410. The type is passed on when the
            // contact has one, here 2, and is 0 when it is missing.
            QCOMPARE(chats, (QList<std::pair<qint64, qint64>>{
                                {4410, contact.contains("social_type") ? 2 : 0}}));
        }
    }

    void dashboardChannelsNeedAnOpenerAndAWholeNumber() {
        const auto contact =
            contactOf(R"({"contact_info":{"zalo":{"social_id":"abc"},"phone":"0981230007"}})");
        CustomerInfor hidden(contact, {}, {}, CustomerHeaderActions{});
        // The contact does have a Zalo entry. The button is left out because no `onOpenChat` was
        // given, so there would be nothing for it to call.
        QVERIFY(!hidden.zaloButton());
        // Without the agent's masking the number is not shown at all.
        QCOMPARE(hidden.rows().first().second, "****");
        int opened = 0;
        CustomerHeaderActions actions;
        actions.onOpenChat = [&](qint64, qint64) { ++opened; };
        CustomerInfor view(contact, {}, {}, actions);
        view.show();
        QTest::mouseClick(view.zaloButton(), Qt::LeftButton);
        // The button is there because an opener was given, but "abc" is not a whole number, so the
        // click must not reach the callback, not even with 0 as the id.
        QCOMPARE(opened, 0);
    }

    void headerTabFetchesTheOrganisationsOnStart() {
        QTemporaryDir dir;
        // Set before the two resets below, so that neither store is used again while the variable
        // still has its earlier value. `dir` is declared first and therefore outlives everything
        // that is built on it in this test.
        qputenv("PELM_DATA_DIR", dir.path().toUtf8());
        foundation::KeyValueBox::resetForTests();
        foundation::PersistedStateStore::resetForTests();
        ::testing::FakeBackend backend;
        backend.addDefaultRoutes();
        core::OrganizationRepositoryImp repository(
            core::ApiSource{std::make_shared<foundation::net::HttpClient>(),
                            [d = backend.domain()] { return std::optional<QString>(d); }});
        const QString path = QStringLiteral("/apiv2/vorandel/search/organization");
        {
            // The inner scope ends the first holder and its tab before the second holder is made,
            // so what `again` starts with cannot come from a live object.
            core::OrganizationBloc organizations(repository);
            CustomerInforHistoryTab tab(core::CustomerInfo{}, {.vietnamese = false},
                                        &organizations);
            QCOMPARE(tab.headingLabel()->text(), "Customer");
            QVERIFY(!tab.notesButton());
            QTRY_VERIFY(std::holds_alternative<core::OrganizationLoaded>(organizations.state()));
            // The test adds no event of its own here, so this one request was caused by creating
            // the tab.
            QCOMPARE(backend.requestsTo(path).size(), 1);
            QCOMPARE(organizations.organization().data.size(), std::size_t(2));
            QCOMPARE(organizations.organization().data.front().name, "PELM Beauty");
        }
        // A new holder starts from the last list; a failed fetch leaves an empty one.
        backend.routeJson("GET", path, R"({"message":"lỗi"})", 500);
        core::OrganizationBloc again(repository);
        // Checked before any event is added: the two organisations are already there although the
        // route now answers with 500.
        QCOMPARE(again.organization().data.size(), std::size_t(2));
        again.add(core::FetchOrganization{});
        QTRY_VERIFY(std::holds_alternative<core::OrganizationError>(again.state()));
        // A failed fetch clears the list. The restored entries must not stay on show as if they
        // were current.
        QVERIFY(again.organization().data.empty());
        foundation::PersistedStateStore::resetForTests();
    }

    void dashboardHeaderTabOpensTheContactNotes_data() {
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<bool>("closed");
        QTest::newRow("closed with a result") << QVariant(QStringLiteral("saved")) << true;
        QTest::newRow("closed without one") << QVariant() << false;
    }
    void dashboardHeaderTabOpensTheContactNotes() {
        QFETCH(QVariant, result);
        QFETCH(bool, closed);
        // Starts with no opener registered, whatever ran before, since the locator is shared by
        // the whole process.
        foundation::Locator::instance().reset();
        {
            // While the dashboard offers no notes page there is no button for it.
            CustomerInforHistoryTab alone(std::nullopt, std::nullopt, 77, {}, {}, nullptr);
            QVERIFY(!alone.notesButton());
            QCOMPARE(alone.card()->titleLabel()->text(), QString());
        }
        auto notes = std::make_shared<NotesPage>();
        notes->result = result;
        // Registered before the tab is built, because the tab offers the button only when an
        // opener is known. The test keeps its own pointer to read `opened` later.
        foundation::Locator::instance().registerSingleton<core::DashboardScreenOpener>(notes);
        user_interface::testing::NavHost host;
        auto* tab = new CustomerInforHistoryTab(
            std::nullopt, contactOf(R"({"id_campaign_phonestock":5512,"contact_name":"Chị Mai"})"),
            77, {.vietnamese = true}, {}, nullptr);
        // A starting value that no case returns. It separates "the route never closed" from "the
        // route closed with an empty result", which a default `QVariant` could not do.
        QVariant received = QStringLiteral("not closed");
        host.nav->push(new foundation::PageRoute(tab, {QStringLiteral("customer")}),
                       [&](const QVariant& r) { received = r; });
        QCoreApplication::processEvents();
        QCOMPARE(tab->headingLabel()->text(), "Thông tin");
        QCOMPARE(tab->card()->titleLabel()->text(), "Chị Mai");
        QVERIFY(tab->notesButton());
        QTest::mouseClick(tab->notesButton(), Qt::LeftButton);
        QTRY_COMPARE(notes->opened, QStringList{"5512|77"});
        // A result from the notes page closes the customer page as well and is handed on
        // unchanged. Without a result the customer page stays open.
        if (closed) {
            QTRY_COMPARE(received, result);
        } else {
            // Nothing is supposed to happen here, so there is no condition to wait for. The pause
            // gives a wrong close the time to show itself.
            QTest::qWait(50);
            QCOMPARE(received, QVariant(QStringLiteral("not closed")));
            QCOMPARE(host.nav->routeNames().last(), "customer");
        }
        // A failed check returns before this line, and the reset at the start then covers the next
        // run of this test.
        foundation::Locator::instance().reset();
    }

    // Checks only that both widgets can be drawn with full data. The pictures are for a person to
    // look at and are written only when `PELM_SCREENSHOT_DIR` is set.
    void looksRight() {
        CustomerTabView view(orderInfo(11, 3), {.vietnamese = true});
        view.resize(560, 420);
        click(panel(view, 0)->findChild<QPushButton*>("order_0"));
        view.show();
        QVERIFY(!view.grab().isNull());
        if (const QByteArray dir = qgetenv("PELM_SCREENSHOT_DIR"); !dir.isEmpty())
            view.grab().save(QString::fromUtf8(dir) + "/customer_tabs.png");
        // The dashboard's header tab of a campaign contact, in English.
        CustomerHeaderActions actions;
        actions.maskPhone = [](const QString& p) { return p.left(3) + "****" + p.right(3); };
        actions.onOpenChat = [](qint64, qint64) {};
        core::CustomerInfo card;
        card.address = QStringLiteral("25 Lê Lợi, Quận 1");
        card.rank = QStringLiteral("Gold");
        CustomerInforHistoryTab header(
            card,
            contactOf(R"({"contact_name":"Trần Thị Mai","contact_info":{"phone":"0981230007",)"
                      R"("zalo":{"social_id":"4410"},"facebook":{"social_id":"88"}}})"),
            77, {.vietnamese = false}, actions, nullptr);
        header.resize(420, 360);
        header.show();
        QVERIFY(!header.grab().isNull());
        if (const QByteArray dir = qgetenv("PELM_SCREENSHOT_DIR"); !dir.isEmpty())
            header.grab().save(QString::fromUtf8(dir) + "/customer_header_dashboard_en.png");
    }
};

// Supplies a `main` that creates the application object before the tests run. The class with
// `Q_OBJECT` is declared in a .cpp file, so the generated moc code has to be included after it.
QTEST_MAIN(TstCustomerSummary)
#include "tst_customer_summary.moc"
