// The order list and the order lookup against the fake backend, driven as an agent
// would: cards and their taps, the add button by permission, the empty view, the notes
// sheet; the lookup's receipts, its two searches and a receipt's items.
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "customer_host.h"
#include "dashboard/order_providers.h"
#include "dashboard/order_screens.h"
#include "dashboard/presentation/blocs/order/order_bloc.h"
#include "dashboard/presentation/screens/dashboard_list/dashboard_list_screen.h"
#include "dashboard/presentation/screens/order/order_list.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_detail_tabs.h"
#include "dashboard/presentation/screens/search_order/search_order_screen.h"
#include "dashboard/presentation/widgets/cards/order/order_card_delegate.h"
#include "dashboard/presentation/widgets/order/order_notes.h"
#include "foundation/nav/modal_route.h"
#include "foundation/store/persisted_state_store.h"
#include "testing/json_replies.h"
#include "testing/order_routes.h"
#include "user_interface/presentation/widgets/appbar_custom1.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/presentation/widgets/buttons/utils_button.h"
#include "user_interface/presentation/widgets/error_view.h"

using namespace dashboard;
using dashboard_tests::Host;

namespace {
// Upper limit in milliseconds. The QTRY macros poll and go on as soon as their condition holds, so
// a passing run does not spend it.
constexpr int kWait = 10000;
const QString kLookup = QStringLiteral("/apiv2/vorandel/search/order");

// Puts the repositories and the holders into the window's scope. Call it before a screen is
// opened: the screen finds its holder through the scopes above it, and the list test later looks
// up the same one from the page.
void provideOrders(Host& host) {
    foundation::Scope::of(&host.window)
        .provide(orderRepositoryProviders())
        .provide(orderBlocProviders());
}

// The cast gives null when the view shows another model type. The callers use the result directly,
// so the list must already show an OrderListModel.
const OrderListModel* modelOf(OrderList* list) {
    return dynamic_cast<const OrderListModel*>(list->list()->model());
}

// Looks only at the rows loaded so far, in model order, so the caller waits for a page first.
int rowWith(OrderList* list, const std::function<bool(const Order&)>& pick) {
    const auto* m = modelOf(list);
    for (int i = 0; i < m->size(); ++i)
        if (pick(m->at(i))) return i;
    // No match. The caller has to rule this out before it uses the row as an index.
    return -1;
}

// Taps the card of `row` at the middle of the area `of` picks out of its layout.
void tapCard(OrderList* list, OrderCardDelegate& looks, int row,
             QRect OrderCardDelegate::Layout::*of) {
    // The row must be on screen first: a rectangle outside the viewport would make the click land
    // on nothing.
    list->list()->scrollTo(list->list()->model()->index(row, 0));
    // Lets the event loop work off the scroll before the rectangle is read.
    QTest::qWait(50);
    // Viewport coordinates, which already take the scroll position into account.
    const QRect rowRect = list->list()->visualRect(list->list()->model()->index(row, 0));
    // The card is painted by a delegate and has no child widgets to click, so its areas are
    // computed again here from the row's rectangle and its order; the member pointer then picks
    // one of them.
    const QRect area = looks.layout(rowRect, modelOf(list)->at(row)).*of;
    // An item view takes its mouse events on the viewport, and the area is in that widget's
    // coordinates.
    QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {}, area.center());
}
}  // namespace

// Each test that opens a screen builds its own Host, so window, navigator and backend start anew.
// The state store and the toasts are reached through static functions and outlast a Host, which is
// why init and cleanup deal with them.
class TstOrderScreens : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test runs this before every test function, and before every data row. A list stored by
    // one test would otherwise be restored into the next one's holder.
    void init() { foundation::PersistedStateStore::instance().remove(OrderBloc::kTypeName); }
    // Runs after a failed test as well, so a toast left by it does not reach the next.
    void cleanup() { user_interface::MyToast::reset(); }

    // The first page as cards; a tap on a name opens the customer, on a note section of
    // several notes the notes sheet; pages follow as the list is scrolled.
    void list() {
        Host host;
        provideOrders(host);
        auto* page = host.push(new OrderList(host.nav), QStringLiteral("OrderList"));
        // The cards come with an asynchronous answer, so the first page is awaited before anything
        // else on the page is checked.
        QTRY_COMPARE_WITH_TIMEOUT(modelOf(page)->size(), testing::kOrderPage, kWait);
        QCOMPARE(page->screen()->area(), QStringLiteral("list"));
        QVERIFY(page->addButton()->isVisible());
        // The group lies over the whole page, its round button at the lower right.
        QCOMPARE(page->addButton()->geometry(), page->rect());
        // geometry() is relative to the button's own parent; mapTo brings its origin into the
        // page's coordinates, in which the checks below are made.
        const QRect main(page->addButton()->mainButton()->mapTo(page, QPoint(0, 0)),
                         page->addButton()->mainButton()->size());
        QVERIFY(page->rect().contains(main) && main.center().x() > page->width() / 2 &&
                main.center().y() > page->height() / 2);
        host.shot(QStringLiteral("order_list_vi.png"));
        // A delegate of the test's own, used only for its layout(). It takes the current scale and
        // the page's texts so that the areas it computes match the cards on screen.
        OrderCardDelegate looks(
            user_interface::Scale::current(), [page]() -> const auto& {
                return ModuleLocalization::of(page);
            });

        // Three or more notes make sure that the section stands for several and the tap has a
        // sheet to open.
        const int notes = rowWith(page, [](const Order& o) { return o.noteHistory.size() >= 3; });
        QVERIFY(notes >= 0);
        tapCard(page, looks, notes, &OrderCardDelegate::Layout::note);
        QTRY_VERIFY_WITH_TIMEOUT(host.nav->routeNames().contains(QStringLiteral("OrderNotesSheet")),
                                 kWait);
        host.shot(QStringLiteral("order_notes_vi.png"));
        // The sheet's route must be gone before the next tap, because the check after that tap
        // looks for the same route name.
        host.nav->pop();
        QTRY_VERIFY_WITH_TIMEOUT(
            !host.nav->routeNames().contains(QStringLiteral("OrderNotesSheet")), kWait);
        // One note: no sheet.
        const int one = rowWith(page, [](const Order& o) { return o.noteHistory.size() == 1; });
        tapCard(page, looks, one, &OrderCardDelegate::Layout::note);
        // That something does not open cannot be polled for; the fixed wait gives a sheet the time
        // to appear before its absence is checked.
        QTest::qWait(100);
        QVERIFY(!host.nav->routeNames().contains(QStringLiteral("OrderNotesSheet")));

        tapCard(page, looks, 0, &OrderCardDelegate::Layout::name);
        QTRY_VERIFY_WITH_TIMEOUT(host.nav->routeNames().contains(QStringLiteral("CustomerDetail")),
                                 kWait);
        // The list has to be the top route again before it is scrolled.
        host.nav->pop();
        QTRY_COMPARE_WITH_TIMEOUT(host.nav->routeNames().last(), QStringLiteral("OrderList"),
                                  kWait);

        // Further pages go under the rows shown, which stay the holder's own (not a copy).
        QSignalSpy resets(modelOf(page), &QAbstractItemModel::modelReset);
        // The macro evaluates the lambda anew on each poll. Each time the bar goes to its current
        // maximum, which grows with every page added, until all the backend's orders are rows.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                auto* bar = page->list()->verticalScrollBar();
                bar->setValue(bar->maximum());
                return modelOf(page)->size() == testing::kOrderCount;
            }(),
            kWait);
        // Pages have to arrive as inserted rows: a model reset would make the view drop its scroll
        // position and selection.
        QCOMPARE(resets.count(), 0);
        // Resolved from the page's scope, this is the holder that feeds the list. sharesWith then
        // asks for common storage, which equal contents alone would not prove.
        auto* bloc = foundation::Scope::of(page).findOrBuild<OrderBloc>();
        QVERIFY(modelOf(page)->rows().sharesWith(bloc->listData().orders));
        // The maximum can still grow while the last rows are laid out, so the bar is pushed down
        // on each poll until the page itself reports its end.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                auto* bar = page->list()->verticalScrollBar();
                bar->setValue(bar->maximum());
                return page->isAtEnd();
            }(),
            kWait);
        // At the end of the list the add button has moved from its resting place.
        QVERIFY(page->addButton()->offset() > 0);
    }

    // No right to create orders: no add button; no orders: the empty view; English texts.
    void emptyAndRights() {
        // The rights are given as JSON: for orders only "index" is granted, which lets the list
        // load but not offer a creation.
        Host host(QByteArray(R"({"order":["index"]})"), user_interface::Language::en);
        provideOrders(host);
        // Set before the page is pushed, so that its very first request gets the empty answer.
        host.world.backend().routeHandler(
            "GET", QStringLiteral("/apiv2/order"), [](const testing::RecordedRequest&) {
                return testing::FakeReply::json(R"({"meta": {"totalPage": 0}, "data": []})");
            });
        auto* page = host.push(new OrderList(host.nav), QStringLiteral("OrderList"));
        QTRY_COMPARE_WITH_TIMEOUT(page->screen()->area(), QStringLiteral("empty"), kWait);
        QCOMPARE(page->screen()->emptyView()->messageLabel()->text(),
                 QStringLiteral("Please create a new order"));
        QVERIFY(!page->addButton()->isVisible());
        QVERIFY(!page->screen()->searchIcon()->isVisible());
        host.shot(QStringLiteral("order_list_empty_en.png"));
    }

    // The view counts as empty when there is no note, or a single one without text. Two notes
    // without text still make a list, with a line between them.
    void notes_data() {
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<bool>("empty");
        QTest::newRow("none") << QStringList() << true;
        QTest::newRow("one without text") << QStringList{QString()} << true;
        QTest::newRow("two without text") << QStringList{QString(), QString()} << false;
        QTest::newRow("three") << QStringList{"Khách hẹn giao sau 17h", "Đã gọi xác nhận",
                                              "Đã giao"}
                               << false;
    }
    void notes() {
        QFETCH(QStringList, notes);
        QFETCH(bool, empty);
        std::vector<NoteHistory> list;
        for (const QString& n : notes) list.push_back(NoteHistory{.note = n});
        QWidget parent;
        auto* view = makeOrderNotes(list, &parent);
        QCOMPARE(view->showsEmpty(), empty);
        // Between two notes a faint line (black at 8 %) with room above and below.
        const auto lines = view->widget()->findChildren<QWidget*>(QStringLiteral("Divider"));
        // One line fewer than notes: three notes give 2 lines, two give 1, and the empty view has
        // none. In the empty rows the loop below therefore has nothing to check.
        QCOMPARE(lines.size(), empty ? 0 : int(notes.size()) - 1);
        parent.resize(400, 600);
        view->resize(parent.size());
        parent.show();
        // Places the children at once, so the geometries read below are those of the final size
        // and not of a layout still pending.
        view->widget()->layout()->activate();
        for (QWidget* line : lines) {
            QImage drawn(line->size(), QImage::Format_RGB32);
            drawn.fill(Qt::white);
            // The flags leave out DrawWindowBackground, which is on by default. The translucent
            // line then blends with the white fill and its real colour can be measured.
            line->render(&drawn, {}, {}, QWidget::DrawChildren);
            // Black at 8 % over white leaves 255 * 0.92 = 234.6, so about 235, with 2 levels for
            // rounding. The line is grey, so the red channel is enough.
            QVERIFY(qAbs(qRed(drawn.pixel(line->width() / 2, 0)) - 235) <= 2);
            const QRect at = line->geometry();
            // 12 design units in the vertical scale, cut to whole pixels, less one pixel for
            // rounding in the layout.
            const int gap = int(user_interface::Scale::current().sy(12)) - 1;
            for (QLabel* text : view->widget()->findChildren<QLabel*>()) {
                const QRect g = text->geometry();
                // QRect::bottom() is the last row inside the rectangle: a label at 0 with height
                // 20 ends at 19, and a line at 32 gives 32 - 19 = 13 for 12 free pixels. A label
                // that overlaps the line falls into the second branch and fails there.
                QVERIFY(g.bottom() < at.top() ? at.top() - g.bottom() >= gap
                                              : g.top() - at.bottom() >= gap);
            }
        }
    }

    // The opener shows the customer's receipts; the free text goes with the opening phone,
    // the phone search with the typed digits; an empty input sends nothing.
    void lookup() {
        Host host;
        provideOrders(host);
        openOrderLookupScreen(host.page<QWidget>() ? host.page<QWidget>() : host.nav,
                              QStringLiteral("0981230007"), QStringLiteral("Hoa Sen Spa"));
        SearchOrderScreen* page = nullptr;
        // The condition also assigns: page stays null until the screen is up, and is usable once
        // the wait has passed.
        QTRY_VERIFY_WITH_TIMEOUT((page = host.page<SearchOrderScreen>()), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(page->body(), QStringLiteral("list"), kWait);
        QVERIFY(!page->rows().isEmpty());
        auto r = host.world.backend().requestsTo(kLookup).last();
        // Here searchTerm has no equals sign, unlike the phone search further down, which sends
        // "searchTerm=". The comparison covers the order of the keys too.
        QCOMPARE(r.rawQuery, QByteArray("phone=0981230007&brand=Hoa+Sen+Spa&searchTerm&page=0"));
        host.shot(QStringLiteral("order_lookup_vi.png"));

        // Later counts are compared with this one, so the opening request does not matter.
        const auto asked = host.world.backend().requestsTo(kLookup).size();
        QTest::mouseClick(page->phoneSearchButton(), Qt::LeftButton);
        // Time for a request that must not be sent; the phone input is still empty at this point.
        QTest::qWait(100);
        QCOMPARE(host.world.backend().requestsTo(kLookup).size(), asked);
        // Typed key by key: the letter and the dash are refused one at a time and the digits
        // around them stay.
        QTest::keyClicks(page->phoneInput(), QStringLiteral("09a12-34"));
        QCOMPARE(page->phoneInput()->text(), QStringLiteral("091234"));
        // A pasted number keeps its digits, its spaces and dashes dropped.
        page->phoneInput()->selectAll();
        // insert() replaces the selection and runs the input's validation, as a paste does, but
        // hands over the text in one piece.
        page->phoneInput()->insert(QStringLiteral("0912 345-678"));
        QCOMPARE(page->phoneInput()->text(), QStringLiteral("0912345678"));
        page->phoneInput()->setText(QStringLiteral("091234"));
        QTest::mouseClick(page->phoneSearchButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(host.world.backend().requestsTo(kLookup).size(), asked + 1,
                                  kWait);
        // The typed phone replaces the opener's, the brand stays, and the empty text input goes
        // out as an empty value.
        QCOMPARE(host.world.backend().requestsTo(kLookup).last().rawQuery,
                 QByteArray("phone=091234&brand=Hoa+Sen+Spa&searchTerm=&page=0"));
        QTest::keyClicks(page->textInput(), QStringLiteral("serum"));
        QTest::keyClick(page->textInput(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(host.world.backend().requestsTo(kLookup).size(), asked + 2,
                                  kWait);
        // The text search goes back to the phone the screen was opened with, although 091234 still
        // stands in the phone input.
        QCOMPARE(host.world.backend().requestsTo(kLookup).last().rawQuery,
                 QByteArray("phone=0981230007&brand=Hoa+Sen+Spa&searchTerm=serum&page=0"));
        // A counted request does not mean that its rows are built, so the body is awaited before a
        // row is tapped.
        QTRY_COMPARE_WITH_TIMEOUT(page->body(), QStringLiteral("list"), kWait);

        // A receipt opens its items.
        QTest::mouseClick(page->rows().first(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(host.page<OrderDetail>(), kWait);
        host.shot(QStringLiteral("order_lookup_detail_vi.png"));
    }

    // A receipt's items: -1 without a quantity, 0 đ without sales, dots between thousands,
    // a leading minus.
    void items() {
        // The first item leaves out the quantity; the second has neither a code nor a name.
        PurchaseDetail d;
        d.items = {OrderItem{.orderCode = QStringLiteral("SP101"),
                             .itemName = QStringLiteral("Serum"),
                             .sales = 1500000},
                   OrderItem{.quantity = 2, .sales = -250000}};
        OrderDetail detail(d);
        QCOMPARE(detail.itemTexts(0).mid(1),
                 QStringList({"Serum", "-1", QStringLiteral("1.500.000 đ")}));
        // The quantity is the third text of a row, so mid(2) skips the number and the unset name.
        QCOMPARE(detail.itemTexts(1).mid(2), QStringList({"2", QStringLiteral("-250.000 đ")}));
        // The numbers start at one, so index 1 shows 2. This item has no order code, hence nothing
        // follows the space.
        QCOMPARE(detail.itemTexts(1).first(), QStringLiteral("<b>2.</b> "));
    }

    // An answer without receipts says so; a failing one empties the panel.
    void lookupAnswers() {
        Host host(std::nullopt, user_interface::Language::en);
        provideOrders(host);
        host.world.backend().routeHandler("GET", kLookup, [](const testing::RecordedRequest&) {
            return testing::FakeReply::json(R"({"data": {"purchase_details": []}})");
        });
        auto* page =
            host.push(new SearchOrderScreen(QStringLiteral("0912"), QStringLiteral("B"), host.nav),
                      QStringLiteral("SearchOrderScreen"));
        QTRY_COMPARE_WITH_TIMEOUT(page->body(), QStringLiteral("empty"), kWait);
        host.shot(QStringLiteral("order_lookup_empty_en.png"));
        // Takes the place of the handler above for the same path.
        host.world.backend().routeHandler("GET", kLookup, [](const testing::RecordedRequest&) {
            return testing::FakeReply::json("{}", 500);
        });
        QTest::keyClicks(page->textInput(), QStringLiteral("x"));
        QTest::mouseClick(page->textSearchButton(), Qt::LeftButton);
        // A failure ends in "list" with no rows, not in "empty", so it is not shown as an answer
        // without receipts.
        QTRY_COMPARE_WITH_TIMEOUT(page->body(), QStringLiteral("list"), kWait);
        QVERIFY(page->rows().isEmpty());

        // A tap outside the inputs takes the keyboard focus away.
        host.window.activateWindow();
        page->phoneInput()->setFocus();
        // Focus arrives only once the window is active, which the window system does in its own
        // time.
        QTRY_VERIFY(page->phoneInput()->hasFocus());
        // The title is a plain label that takes no input, so a tap on it counts as one outside.
        QLabel* title = page->findChild<user_interface::AppbarCustom1*>()->titleLabel();
        QTest::mouseClick(title, Qt::LeftButton, {}, title->rect().center());
        QTRY_VERIFY(!page->phoneInput()->hasFocus());
        // The focus must be gone, not moved on to the other input.
        QVERIFY(!page->textInput()->hasFocus());
    }
};

// Supplies main() with a QApplication and runs the private slots. The moc output is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstOrderScreens)
#include "tst_order_screens.moc"
