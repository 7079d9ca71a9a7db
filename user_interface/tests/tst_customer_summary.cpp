#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "core/data/customer_summary/customer_detail_model.h"
#include "foundation/json/codec.h"
#include "user_interface/presentation/widgets/customer_summary/customer_tab_view.h"

using namespace user_interface;

namespace {

QByteArray skus(int n) {
    QByteArray out = "[";
    for (int i = 0; i < n; ++i)
        out += (i ? "," : "") + QByteArray(R"({"g_code":"G)") + QByteArray::number(i) +
               R"(","item_name":"Sữa rửa mặt )" + QByteArray::number(i) + R"(","sales":12})";
    return out + "]";
}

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
    return foundation::json::decode<core::OrderInfo>(json);
}

QStringList texts(QWidget* panel) {
    QStringList out;
    for (auto* l : panel->findChildren<QLabel*>()) out << l->text();
    for (auto* b : panel->findChildren<QPushButton*>()) out << b->text();
    return out;
}

QWidget* panel(CustomerTabView& view, int i) {
    return view.findChild<QWidget*>(QStringLiteral("panel_%1").arg(i));
}

void click(QAbstractButton* b) {
    QVERIFY(b);
    b->click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class TstCustomerSummary : public QObject {
    Q_OBJECT

  private Q_SLOTS:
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
            QCOMPARE(panel(view, i)->isVisibleTo(&view), i == 0);
        }
        click(view.findChild<CustomTab*>(QStringLiteral("tab_3")));
        QCOMPARE(view.currentIndex(), 3);
        QVERIFY(panel(view, 3)->isVisibleTo(&view));
        QVERIFY(!panel(view, 0)->isVisibleTo(&view));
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
        for (int i = 1; i < 5; ++i) {
            auto* box = panel(view, i)->findChild<QLabel*>("noData");
            QVERIFY2(box, qPrintable(QString::number(i)));
            QCOMPARE(box->text(), text);
            QVERIFY(!texts(panel(view, i)).contains("Product code"));
        }
        CustomerTabView none(std::nullopt, {.dashboard = dashboard});
        for (int i = 0; i < 5; ++i) QVERIFY(panel(none, i)->findChild<QLabel*>("noData"));
    }

    void tenRowLimitAndArrow_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("firstShown");
        QTest::addColumn<bool>("arrow");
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
        QVERIFY(panel(view, tab)->findChild<QWidget*>(arrow ? "showAll" : "footerPlaceholder"));
        if (!arrow) return;
        QCOMPARE(toggle->arrowType(), Qt::DownArrow);
        click(toggle);
        QCOMPARE(rows(), count);
        QCOMPARE(panel(view, tab)->findChild<QToolButton*>("showAll")->arrowType(), Qt::UpArrow);
        // Another tab keeps its own flag.
        view.setCurrentIndex(tab == 1 ? 2 : (tab == 3 ? 4 : 3));
        view.setCurrentIndex(tab);
        QCOMPARE(rows(), count);
        click(panel(view, tab)->findChild<QToolButton*>("showAll"));
        QCOMPARE(rows(), firstShown);
    }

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
        QVERIFY(lines.contains("2026-01-01"));
        click(panel(view, 3)->findChild<QPushButton*>("voucher_1"));
        QVERIFY(!view.expandedRow());
        view.setCurrentIndex(0);
        QVERIFY(!panel(view, 0)->findChild<QWidget*>("openedOrder"));
        click(panel(view, 0)->findChild<QPushButton*>("order_0"));
        click(panel(view, 0)->findChild<QPushButton*>("order_2"));
        QCOMPARE(view.expandedRow(), std::optional<int>(2));
        // A new order picture keeps the opened row.
        view.setOrderInfo(orderInfo(1, 1));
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
        QCOMPARE(values(3), (QStringList{"50.000 đ", ""}));
        QCOMPARE(values(4), (QStringList{spaValue, ""}));
        QVERIFY(!texts(panel(view, 1)).contains("12"));
    }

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

    void looksRight() {
        CustomerTabView view(orderInfo(11, 3), {.vietnamese = true});
        view.resize(560, 420);
        click(panel(view, 0)->findChild<QPushButton*>("order_0"));
        view.show();
        QVERIFY(!view.grab().isNull());
        if (const QByteArray dir = qgetenv("PELM_SCREENSHOT_DIR"); !dir.isEmpty())
            view.grab().save(QString::fromUtf8(dir) + "/customer_tabs.png");
    }
};

QTEST_MAIN(TstCustomerSummary)
#include "tst_customer_summary.moc"
