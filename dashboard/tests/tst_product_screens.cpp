// The catalogue screen against the fake backend, driven as an agent would: the first
// page and paging, placeholders of a page on its way, adding to the saved cart through
// the picker (merge, limit toast, the marker and the badge), sold-out products, the
// sheet for an order form, the category filter, the search's empty view, no right to
// order; the picker's bounds.
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QtTest>

#include "dashboard/presentation/blocs/my_carts/my_carts_bloc.h"
#include "dashboard/presentation/blocs/product/product_bloc.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/product/product_list.h"
#include "dashboard/presentation/widgets/cart/box_button_slot.h"
#include "dashboard/presentation/widgets/cart/quantity_stepper.h"
#include "dashboard/presentation/widgets/product/product_cart_button.h"
#include "dashboard/presentation/widgets/product/product_grid.h"
#include "dashboard/presentation/widgets/product/product_picker.h"
#include "dashboard/product_providers.h"
#include "foundation/nav/route.h"
#include "product_host.h"
#include "testing/json_replies.h"
#include "testing/product_routes.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/utils/toast.h"

using namespace dashboard;
using dashboard_tests::ProductHost;
using dashboard_tests::toastShows;

namespace {

constexpr int kWait = 10000;
constexpr qint64 kUser = 1024;
const QString kProducts = QStringLiteral("/apiv2/order/get-products");

// The catalogue pushed; its first page has come.
ProductList* openList(dashboard_tests::ProductHost& host, ProductList::Params params = {}) {
    auto* list =
        host.push(new ProductList(std::move(params), &host.window), QStringLiteral("products"));
    QElapsedTimer t;
    t.start();
    while (list->model()->productCount() < testing::kProductPage && t.elapsed() < kWait)
        QTest::qWait(20);
    return list;
}

ProductBloc* productsOf(dashboard_tests::ProductHost& host) {
    return foundation::Scope::of(&host.window).findOrBuild<ProductBloc>();
}

// The row of the product with `id` in the grid.
int rowOf(ProductList* list, qint64 id) {
    for (int r = 0; r < list->model()->productCount(); ++r)
        if (list->model()->productAt(r)->id == id) return r;
    return -1;
}

void clickAdd(ProductList* list, qint64 id) {
    const QModelIndex index = list->model()->index(rowOf(list, id));
    list->grid()->scrollTo(index);
    const QRect button = list->delegate()->addButtonRect(index);
    QTest::mouseClick(list->grid()->viewport(), Qt::LeftButton, {}, button.center());
}

ProductPicker* picker(QWidget& window) { return window.findChild<ProductPicker*>(); }

}  // namespace

class TstProductScreens : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void cleanup() { user_interface::MyToast::reset(); }

    // The first page shows, scrolling near the end asks the next (inside the wait), and
    // the whole catalogue ends the paging.
    void pagesAsItScrolls() {
        ProductHost host;
        auto* list = openList(host);
        QCOMPARE(list->area(), QStringLiteral("grid"));
        QTRY_VERIFY_WITH_TIMEOUT((list->grid()->verticalScrollBar()->setValue(
                                      list->grid()->verticalScrollBar()->maximum()),
                                  list->model()->productCount() == testing::kProductCount),
                                 kWait);
        QCOMPARE(host.world.backend().requestsTo(kProducts).last().rawQuery,
                 QByteArray("page=6&id_category&keyword"));
        host.shot(QStringLiteral("products_vi.png"));
    }

    // A page that fails is asked again on the agent's scroll or a reload, never by itself
    // (a first page that leaves the grid short asks it once), on the page and in the order
    // form's sheet alike.
    void failedPageNotAskedInALoop_data() {
        QTest::addColumn<bool>("asSheet");
        QTest::newRow("page") << false;
        QTest::newRow("order form's sheet") << true;
    }
    void failedPageNotAskedInALoop() {
        QFETCH(bool, asSheet);
        ProductHost host;
        host.window.resize(1600, 1000);
        host.world.backend().routeHandler(
            "GET", kProducts, [](const testing::RecordedRequest& r) -> testing::FakeReply {
                if (r.query.queryItemValue(QStringLiteral("page")) != "1")
                    return testing::FakeReply::json("{}", 502);
                boost::json::array rows;
                for (int i = 0; i < 4; ++i)
                    rows.push_back(boost::json::object{{"id", 100 + i}, {"name", "Kem"}});
                return testing::FakeReply::json(testing::serialized(
                    boost::json::object{{"meta", {{"totalPage", 3}}}, {"data", std::move(rows)}}));
            });
        const auto pageTwo = [&] {
            int n = 0;
            for (const auto& r : host.world.backend().requestsTo(kProducts))
                n += r.query.queryItemValue(QStringLiteral("page")) == "2";
            return n;
        };
        auto* list = host.push(new ProductList({.asSheet = asSheet}, &host.window),
                               QStringLiteral("products"));
        QTRY_COMPARE_WITH_TIMEOUT(pageTwo(), 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(productsOf(host)->is<ProductError>(), kWait);
        QTest::qWait(500);
        QCOMPARE(pageTwo(), 1);
        QCOMPARE(list->model()->productCount(), 4);
        list->refresh();
        QTRY_COMPARE_WITH_TIMEOUT(pageTwo(), 2, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(productsOf(host)->is<ProductError>(), kWait);
        QTest::qWait(300);
        QCOMPARE(pageTwo(), 2);
    }

    // A catalogue whose first page fails says it failed (not "create a product"); its
    // Reload asks again and shows the grid.
    void failedFirstPageIsSaid() {
        ProductHost host;
        const testing::FakeHandler original = host.world.backend().handler("GET", kProducts);
        host.world.backend().routeJson("GET", kProducts, R"({"message":"Lỗi máy chủ"})", 502);
        auto* list = host.push(new ProductList({}, &host.window), QStringLiteral("products"));
        QTRY_COMPARE_WITH_TIMEOUT(list->area(), QStringLiteral("empty"), kWait);
        auto* empty =
            host.window.findChild<user_interface::ErrorView*>(QStringLiteral("ProductEmpty"));
        QVERIFY(empty);
        QTRY_COMPARE_WITH_TIMEOUT(empty->messageLabel()->text(),
                                  QStringLiteral("Không tải được dữ liệu, vui lòng thử lại"),
                                  kWait);
        host.world.backend().routeHandler("GET", kProducts, original);
        list->refresh();
        QTRY_COMPARE_WITH_TIMEOUT(list->area(), QStringLiteral("grid"), kWait);
    }

    // A page on its way completes the last row (one placeholder after 7 cards) or adds
    // a row (two after 8); an empty catalogue's first load shows two.
    void placeholders_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("placeholders");
        QTest::newRow("nothing yet") << 0 << 2;
        QTest::newRow("after 7") << 7 << 1;
        QTest::newRow("after 8") << 8 << 2;
    }
    void placeholders() {
        QFETCH(int, first);
        QFETCH(int, placeholders);
        ProductHost host;
        host.world.backend().routeHandler(
            "GET", kProducts, [first](const testing::RecordedRequest& r) -> testing::FakeReply {
                const bool one = r.query.queryItemValue(QStringLiteral("page")) == "1";
                boost::json::array rows;
                for (int i = 0; one && i < first; ++i)
                    rows.push_back(boost::json::object{{"id", 100 + i}, {"name", "Kem"}});
                auto reply = testing::FakeReply::json(testing::serialized(
                    boost::json::object{{"meta", {{"totalPage", 2}}}, {"data", std::move(rows)}}));
                reply.delayMs = one && first > 0 ? 0 : 1500;
                return reply;
            });
        auto* list = host.push(new ProductList({}, &host.window), QStringLiteral("products"));
        if (first > 0) {
            QTRY_COMPARE_WITH_TIMEOUT(list->model()->productCount(), first, kWait);
            productsOf(host)->add(GetProductsEvent{});
        }
        QTRY_COMPARE_WITH_TIMEOUT(list->model()->placeholders(), placeholders, kWait);
        QCOMPARE(list->area(), QStringLiteral("grid"));
    }

    // Adding from a card: the picker saves the line, closes, the marker flies and the
    // badge counts lines (a merge keeps the count); past the maximum the toast shows and
    // the picker stays.
    void addToTheSavedCart() {
        ProductHost host;
        auto* list = openList(host);
        const qint64 limited = testing::kFirstProductId;  // maximum 5
        clickAdd(list, limited);
        QTRY_VERIFY_WITH_TIMEOUT(picker(host.window), kWait);
        host.shot(QStringLiteral("product_picker.png"));
        QCOMPARE(picker(host.window)->stepper()->value(), 1);
        picker(host.window)->stepper()->increase();
        picker(host.window)->stepper()->increase();
        // The cart button grows into its pill over 200 ms here.
        const bool animated = foundation::animationsEnabled();
        foundation::setAnimationsEnabled(true);
        QTest::mouseClick(picker(host.window)->addButton()->button(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!picker(host.window), kWait);
        QVERIFY(list->marker()->flying());
        QTRY_COMPARE_WITH_TIMEOUT(list->cartButton()->count(), 1, kWait);
        QCOMPARE(host.store->linesOf(kUser)->front().quantity, 3);
        // Widened into a pill with its badge, the button keeps its right edge in the list.
        QWidget* area = list->cartButton()->parentWidget();
        QTRY_COMPARE_WITH_TIMEOUT(list->cartButton()->geometry().right() + 1, area->width() - 16,
                                  kWait);
        QVERIFY(list->cartButton()->width() > list->cartButton()->height());
        foundation::setAnimationsEnabled(animated);
        QTRY_VERIFY_WITH_TIMEOUT(!list->marker()->flying(), kWait);
        // The grid ends with room for the button: at its end, the last cards' add icons
        // stand above the button's resting place.
        {
            QListView* grid = list->grid();
            const int resting = list->cartButton()->y();
            QScrollBar* bar = grid->verticalScrollBar();
            const auto lastBottom = [grid, area] {
                const QModelIndex last = grid->model()->index(grid->model()->rowCount() - 1, 0);
                return grid->viewport()->mapTo(area, grid->visualRect(last).bottomLeft()).y();
            };
            QTRY_VERIFY_WITH_TIMEOUT((bar->setValue(bar->maximum()), lastBottom() < resting),
                                     kWait);
            bar->setValue(0);
        }
        // 3 + 2 = 5 is taken (merged, one line); 5 + 1 is refused with the toast.
        clickAdd(list, limited);
        QTRY_VERIFY_WITH_TIMEOUT(picker(host.window), kWait);
        picker(host.window)->stepper()->increase();
        picker(host.window)->add();
        QTRY_VERIFY_WITH_TIMEOUT(!picker(host.window), kWait);
        QCOMPARE(host.store->linesOf(kUser)->front().quantity, 5);
        QCOMPARE(list->cartButton()->count(), 1);
        clickAdd(list, limited);
        QTRY_VERIFY_WITH_TIMEOUT(picker(host.window), kWait);
        picker(host.window)->add();
        QVERIFY(toastShows(QStringLiteral("Tổng số lượng sản phẩm vượt quá giới hạn!")));
        QVERIFY(picker(host.window));
        QCOMPARE(host.store->linesOf(kUser)->front().quantity, 5);
    }

    // A sold-out product (maximum 0) opens no picker from its add button, nor from a
    // tap in the sheet; the picker itself never adds 0.
    void soldOutCannotBePicked() {
        ProductHost host;
        auto* list = openList(host);
        const qint64 soldOut = testing::kFirstProductId + 8;
        QVERIFY(rowOf(list, soldOut) >= 0);
        clickAdd(list, soldOut);
        QTest::qWait(100);
        QVERIFY(!picker(host.window));
        Product p;
        p.id = soldOut;
        p.maxQuantity = 0;
        auto* sheet = new ProductPicker({.product = p, .addToCart = false}, &host.window);
        QCOMPARE(sheet->stepper()->value(), 0);
        QVERIFY(!sheet->canAdd());
        QVERIFY(!sheet->stepper()->minusButton()->isEnabled());
        QVERIFY(!sheet->stepper()->plusButton()->isEnabled());
        delete sheet;
    }

    // In the sheet a tap on a card opens the picker, whose line goes to the order form
    // (the saved cart untouched); a search that finds nothing shows the keyword message.
    void sheetForTheOrderForm() {
        std::vector<Cart> chosen;
        ProductHost host;
        auto* list = openList(host, {.asSheet = true, .onProductChosen = [&](const Cart& c) {
                                         chosen.push_back(c);
                                     }});
        QVERIFY(!list->cartButton());
        QVERIFY(list->searchField()->isVisible());
        const QModelIndex index = list->model()->index(1);
        QTest::mouseClick(list->grid()->viewport(), Qt::LeftButton, {},
                          list->grid()->visualRect(index).center());
        QTRY_VERIFY_WITH_TIMEOUT(picker(host.window), kWait);
        picker(host.window)->stepper()->increase();
        picker(host.window)->add();
        QCOMPARE(chosen.size(), size_t(1));
        QCOMPARE(chosen.front().idProduct, testing::kFirstProductId + 1);
        QCOMPARE(chosen.front().quantity, 2);  // no maximum: the lower bound is 1, plus one
        QVERIFY(!host.store->linesOf(kUser));
        list->search(QStringLiteral("  khong co san pham nay  "));
        QCOMPARE(list->keyword(), QStringLiteral("khong co san pham nay"));
        QTRY_COMPARE_WITH_TIMEOUT(list->area(), QStringLiteral("empty"), kWait);
        QCOMPARE(list->emptyView()->messageLabel()->text(),
                 QStringLiteral("Vui lòng kiểm tra lại thông tin hoặc tạo sản phẩm mới"));
        // Spaces only clear the search and show the catalogue again.
        list->search(QStringLiteral("   "));
        QTRY_COMPARE_WITH_TIMEOUT(list->area(), QStringLiteral("grid"), kWait);
    }

    // The filter offers "All" and the integer-id categories of its source, asks the
    // chosen one and labels it; leaving the screen ends its search.
    void categoryFilter() {
        ProductHost host;
        ProductList::setCategorySource([](QWidget*, ProductList::CategoriesDone done) {
            core::IdName skin, odd;
            skin.id = testing::kFirstProductCategoryId;
            skin.name = QStringLiteral("Chăm sóc da");
            odd.id = "TODAY";
            odd.name = QStringLiteral("x");
            done({skin, odd});
        });
        auto* list = openList(host);
        QCOMPARE(list->categoryLabel()->text(), QStringLiteral("Tất cả"));
        core::IdName skin;
        skin.id = testing::kFirstProductCategoryId;
        skin.name = QStringLiteral("Chăm sóc da");
        list->chooseCategory(skin);
        QTRY_COMPARE_WITH_TIMEOUT(list->categoryLabel()->text(), QStringLiteral("Chăm sóc da"),
                                  kWait);
        const auto asked = [&host] {
            for (const auto& r : host.world.backend().requestsTo(kProducts))
                if (r.rawQuery == "page=1&id_category=11&keyword") return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(asked(), kWait);
        ProductList::setCategorySource({});
        list->search(QStringLiteral("khan"));  // within the category: "Khăn tắm sợi tre"
        QTRY_VERIFY_WITH_TIMEOUT(!productsOf(host)->listData().searchProducts.empty(), kWait);
        host.nav->pop();
        QTRY_VERIFY_WITH_TIMEOUT(productsOf(host)->listData().searchProducts.empty(), kWait);
    }

    // Without the right to order: no cart button, no add buttons, taps do nothing; the
    // English table says "Sold out".
    void withoutTheRightToOrder() {
        ProductHost host(QByteArray(R"({"order":["index","view"]})"), user_interface::Language::en);
        auto* list = openList(host);
        QVERIFY(!list->cartButton()->isVisible());
        clickAdd(list, testing::kFirstProductId);
        QTest::qWait(100);
        QVERIFY(!picker(host.window));
        QCOMPARE(ModuleLocalization::of(list).soldOut, QStringLiteral("Sold out"));
        host.shot(QStringLiteral("products_en.png"));
    }
};

QTEST_MAIN(TstProductScreens)
#include "tst_product_screens.moc"
