/*
 * Drives the older home screen and its task chart with QtTest, with canned backend replies behind
 * the screen. Tests of the screen build their own HomeWorld, open the page through openLegacy and
 * then mostly poll with the QTRY macros, since replies, layout and navigation need the event loop
 * to run. Clicks go to real widgets, and their effect is read from the current route of the tab's
 * navigator. The two chart tests leave the home screen out and feed TaskChart with figures built
 * by dailyTasks.
 */
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include "core/base/legacy_home_opener.h"
#include "dashboard/presentation/openers/dashboard_routes.h"
#include "dashboard/presentation/screens/dashboard/dashboard.h"
#include "dashboard/presentation/screens/routes/main/home_main.h"
#include "dashboard/presentation/screens/ticket/ticket_list.h"
#include "dashboard/presentation/widgets/charts/task_chart.h"
#include "dashboard/presentation/widgets/list/tickets.h"
#include "dashboard/presentation/widgets/sticky_header_area.h"
#include "dashboard/services/dashboard_screens.h"
#include "dashboard/tests/home_world.h"
#include "foundation/di/locator.h"
#include "foundation/nav/navigator.h"
#include "testing/shots.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/images/my_network_avatar.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"

using namespace dashboard;

namespace {

const QString kSummary = QStringLiteral("/apiv2/dashboard/summary");

// The older home as the menu opens it, over the dashboard tab's navigator.
HomeMain* openLegacy(HomeWorld& world) {
    // currentRoute() is read twice on purpose: first for the dashboard page that the opener starts
    // from, then for the page it has put on top. The result is null when the top route is not a
    // PageRoute or its page is not a HomeMain, so callers check it before use or rely on the page
    // having opened at once.
    DashboardScreens::registerAll();
    Dashboard* tab = world.open();
    foundation::Locator::instance().get<core::LegacyHomeOpener>().openLegacyHome(
        tab->navigator()->currentRoute()->view());
    auto* route = qobject_cast<foundation::PageRoute*>(tab->navigator()->currentRoute());
    return route ? qobject_cast<HomeMain*>(route->page()) : nullptr;
}

// Builds chart input from (status id, percent) pairs. Every status gets the same name and exactly
// three tasks, whatever the total or percent, so a 3 in a legend text can only come from the task
// list. No consistency is enforced: a total of 5 with two statuses holds six tasks.
core::DailyTasks dailyTasks(int total, std::vector<std::pair<qint64, double>> statuses) {
    core::DailyTasks t;
    t.total = total;
    for (auto [id, percent] : statuses) {
        core::DailyTasksStatistic s;
        s.status.id = id;
        s.status.name = QStringLiteral("Mới");
        s.percent = percent;
        s.tasks.resize(3);
        t.statistic.push_back(s);
    }
    return t;
}

}  // namespace

class TestLegacyHome : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // QtTest calls init before each test function and again for each data row, so these timings
    // are in force in all of them.
    void init() { user_interface::MyToast::setTimings({200, 400, 10}); }

    // What the permissions show: the counters, the grid of their functions (rows of three
    // keeping their columns), the chart and KPI cards, the utility menu.
    void byPermissions_data() {
        // QtTest pairs this function with byPermissions by its name and runs the test once per
        // row. The columns are fetched by name and type there, so a renamed or retyped column must
        // change in both places.
        QTest::addColumn<QByteArray>("permissions");
        QTest::addColumn<QString>("cards");  // ticket, task
        QTest::addColumn<int>("functions");
        QTest::addColumn<bool>("chart");
        QTest::addColumn<bool>("utilities");
        // An empty JSON object grants nothing, which differs from the null QByteArray of the
        // "fixture" row, where both cards and eight functions are expected.
        QTest::newRow("none") << QByteArray(R"({})") << "" << 0 << false << false;
        QTest::newRow("tickets only")
            << QByteArray(R"({"ticket":["index"]})") << "ticket" << 0 << false << false;
        // Four functions need a second row: three buttons in the first, one button and two filler
        // cells in the second. Only the task permission has a counter card, so "ticket" is missing
        // from the expected cards.
        QTest::newRow("four functions")
            << QByteArray(
                   R"({"task":["index"],"customer":["index"],"campaign":["index"],"contract":["index"]})")
            << "task" << 4 << true << false;
        QTest::newRow("fixture") << QByteArray() << "ticket,task" << 8 << true << true;
    }
    void byPermissions() {
        QFETCH(QByteArray, permissions);
        QFETCH(QString, cards);
        QFETCH(int, functions);
        QFETCH(bool, chart);
        QFETCH(bool, utilities);
        HomeWorld world(permissions);
        HomeMain* home = openLegacy(world);
        QVERIFY(home);
        QStringList shown;
        // isHidden() tells whether the card itself was hidden, while isVisible() would also be
        // false when some parent is not shown yet. The names are joined in the order ticket, task,
        // which the rows must follow.
        if (!home->ticketCard()->isHidden()) shown << "ticket";
        if (!home->taskCard()->isHidden()) shown << "task";
        QCOMPARE(shown.join(','), cards);
        // The counters' container goes away exactly when neither card is left in it.
        QCOMPARE(home->counters()->isHidden(), cards.isEmpty());
        int buttons = 0;
        QGridLayout* grid = home->functionGrid();
        // Filler cells are counted by count() too, so buttons are told apart by their object name
        // prefix. Each cell has to hold a widget, fillers included, because widget() is
        // dereferenced unchecked. With eight functions the loop sees nine cells and counts eight
        // buttons.
        for (int i = 0; i < grid->count(); ++i)
            if (grid->itemAt(i)->widget()->objectName().startsWith("function_")) ++buttons;
        QCOMPARE(buttons, functions);
        QCOMPARE(grid->count() % 3, 0);  // a short last row is filled with empty cells
        if (functions == 4) QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(!home->chartCard()->isHidden(), chart);
        // The utility menu is judged by its pointer, not by isHidden() as the cards are: without
        // the permission, utilities() must be null.
        QCOMPARE(bool(home->utilities()), utilities);
    }

    // Each function button opens its page on the tab's navigator, and the quick-create
    // entry for customers its form (pages built before they had a parent found no scope).
    void functionButtonsOpenTheirPages_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("page");
        QTest::newRow("customer") << "customer"
                                  << "CustomerList";
        QTest::newRow("contract") << "contract"
                                  << "ContractList";
        QTest::newRow("check in") << "check_in"
                                  << "CheckInList";
        QTest::newRow("booking") << "booking"
                                 << "BookingList";
        QTest::newRow("customer creating") << ""
                                           << "CustomerCreating";
    }
    void functionButtonsOpenTheirPages() {
        QFETCH(QString, key);
        QFETCH(QString, page);
        HomeWorld world;
        HomeMain* home = openLegacy(world);
        QVERIFY(home);
        foundation::Navigator* nav = foundation::Navigator::of(home);
        // The row without a key has no button to press and calls the route function directly,
        // passing the home page as the starting widget. The other rows look their button up by
        // object name.
        if (key.isEmpty()) {
            routes::customerCreating(home);
        } else {
            auto* button = home->findChild<QWidget*>("function_" + key);
            QVERIFY(button);
            // The click is aimed at the centre of the button, which means something only once the
            // layout has given it a size.
            QTRY_VERIFY(!button->rect().isEmpty());
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        }
        // The route is recognised by its settings name, so this checks the name a page is
        // registered under, not the class of its widget.
        QTRY_COMPARE(nav->currentRoute()->settings().name, page);
    }

    // The counters are fetched again when the screen opens; the badges read as the
    // summary says, the task badge only once loaded.
    void counters() {
        HomeWorld world;
        HomeMain* home = openLegacy(world);
        QTRY_COMPARE(world.api.backend().requestsTo(kSummary).size(), 1);
        // The badge is taken as the last QLabel found in the card. A label added after it would
        // become the one read and clicked here.
        auto* ticket = home->ticketCard()->findChildren<QLabel*>().last();
        auto* task = home->taskCard()->findChildren<QLabel*>().last();
        QTRY_COMPARE(ticket->text(), QStringLiteral("+4 Mới"));
        // The comparison is exact: the task badge has two spaces after the number, the ticket
        // badge one.
        QTRY_COMPARE(task->text(), QStringLiteral("+2  Mới"));
        QTRY_VERIFY(home->chart());
        QCOMPARE(home->chart()->showingSections().size(), 3);

        // The badge opens the ticket list at the new tickets' preset; the card's tap (and a
        // tap on the badge when the summary names no preset) the list as it opens.
        foundation::Navigator* nav = foundation::Navigator::of(home);
        // Reads the navigator afresh on each call and gives null for any other page, so it can be
        // polled both for the list appearing and for it being gone after pop().
        const auto openedList = [&]() -> TicketList* {
            auto* route = qobject_cast<foundation::PageRoute*>(nav->currentRoute());
            return route ? qobject_cast<TicketList*>(route->page()) : nullptr;
        };
        QTRY_VERIFY(!ticket->rect().isEmpty());
        QTest::mouseClick(ticket, Qt::LeftButton, {}, ticket->rect().center());
        QTRY_VERIFY(openedList());
        TicketList* list = openedList();
        // The tab count is awaited before a tab is read, and the selected preset is polled as
        // well, because the selection may follow the tabs.
        QTRY_VERIFY(list->tabCount() > 1);
        const auto presetShown = [&] {
            return list->tabList(list->tabBar()->currentIndex())->preset().id;
        };
        QTRY_COMPARE(presetShown(), qint64(5));
        nav->pop();
        QTRY_VERIFY(!openedList());
        // The tap lands at half the card's width, six pixels below its top edge, so that the card
        // takes it and not the badge.
        QTest::mouseClick(home->ticketCard(), Qt::LeftButton, {},
                          QPoint(home->ticketCard()->width() / 2, 6));
        QTRY_VERIFY(openedList());
        list = openedList();
        QTRY_VERIFY(list->tabCount() > 1);
        // Index 0 may hold from the start, so polling would pass at once and prove nothing. The
        // pause gives a late preset selection time to show itself.
        QTest::qWait(100);
        QCOMPARE(list->tabBar()->currentIndex(), 0);
    }

    // A badge whose summary names no preset takes no tap of its own: the tap falls to its
    // card, which opens the ticket list at its first tab.
    void badgeWithoutPreset() {
        HomeWorld world;
        // The reply is replaced before the screen opens, so that its first fetch already gets it.
        // It has the four counts and no preset; new_ticket 4 gives the badge "+4 Mới".
        world.api.backend().routeJson(
            "GET", kSummary,
            R"({"success":true,"errors":[],"data":{"incomplete_ticket":12,"new_ticket":4,)"
            R"("incomplete_task":7,"new_task":2}})");
        HomeMain* home = openLegacy(world);
        QVERIFY(home);
        auto* badge = home->ticketCard()->findChildren<QLabel*>().last();
        QTRY_COMPARE(badge->text(), QStringLiteral("+4 Mới"));
        QTRY_VERIFY(!badge->rect().isEmpty());
        foundation::Navigator* nav = foundation::Navigator::of(home);
        QTest::mouseClick(badge, Qt::LeftButton, {}, badge->rect().center());
        TicketList* list = nullptr;
        // QTRY_VERIFY evaluates its expression repeatedly, so the assignment inside leaves list
        // pointing at the page found on the successful try. The conditional keeps a route that is
        // not a PageRoute from being dereferenced.
        QTRY_VERIFY((list = qobject_cast<TicketList*>(
                         qobject_cast<foundation::PageRoute*>(nav->currentRoute())
                             ? qobject_cast<foundation::PageRoute*>(nav->currentRoute())->page()
                             : nullptr)));
        QTRY_VERIFY(list->tabCount() > 1);
        QTest::qWait(100);  // a preset asked for would be selected by now
        QCOMPARE(list->tabBar()->currentIndex(), 0);
    }

    // Scrolling by the top band's height turns the title into "Trang chủ"; back, the name.
    void stickyHeader() {
        HomeWorld world;
        // The low window makes the content taller than the view. Without enough overflow the
        // scroll bar would clamp the value set below and the title would never change, hence the
        // check of maximum().
        world.host.resize(800, 480);
        HomeMain* home = openLegacy(world);
        QTRY_VERIFY(home->chart());
        QScrollBar* bar = home->page()->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > user_interface::sy(60));
        QCOMPARE(home->titleLine()->text(), QStringLiteral("Nguyễn Thị Lan"));
        // The cast drops the fraction of the scaled height, and the 2 puts the value surely past
        // it: a height of 60.5 would become 60, then 62.
        bar->setValue(int(user_interface::sy(60)) + 2);
        QTRY_COMPARE(home->titleLine()->text(), QStringLiteral("Trang chủ"));
        QCOMPARE(home->avatar()->width(), int(user_interface::sy(32)));
        bar->setValue(0);
        QTRY_COMPARE(home->titleLine()->text(), QStringLiteral("Nguyễn Thị Lan"));
        // At the very bottom the page must report its end, and the utility menu must have moved
        // from its resting offset of zero.
        bar->setValue(bar->maximum());
        QTRY_VERIFY(home->page()->atEnd());
        QTRY_VERIFY(home->utilities()->offset() > 0);
    }

    // The language changes while the page is open, so kpiTitleFor has to follow the language
    // current at the call.
    void kpiTitle() {
        HomeWorld world;
        HomeMain* home = openLegacy(world);
        user_interface::CurrentLanguage::set(user_interface::Language::en);
        QCOMPARE(home->kpiTitleFor(7), QStringLiteral("July personal KPI statistics"));
        user_interface::CurrentLanguage::set(user_interface::Language::vi);
        QVERIFY(home->kpiTitleFor(7).startsWith(QStringLiteral("Thống kê KPI cá nhân ")));
        // Lower-casing the whole title and restoring only its opening words must give the same
        // title back. A capital anywhere else, such as in the month's name, would make the two
        // differ.
        QCOMPARE(home->kpiTitleFor(7),
                 home->kpiTitleFor(7).toLower().replace("thống kê kpi", "Thống kê KPI"));
    }

    // The ring: slices and legend, hovered and tapped as the mouse does.
    void chartSlices() {
        // The titles are the percents with one decimal. The legend shows the number of tasks in
        // the status, 3 from the helper, not the total of 5 or the percent.
        TaskChart chart(dailyTasks(5, {{5, 60}, {2, 40}}));
        const auto slices = chart.showingSections();
        QCOMPARE(slices.size(), 2);
        QCOMPARE(slices.at(0).title, QStringLiteral("60.0%"));
        QCOMPARE(slices.at(1).title, QStringLiteral("40.0%"));
        QCOMPARE(slices.at(0).colour, QColor(0xFF4CAF50));
        QCOMPARE(slices.at(1).colour, QColor(0xFF777777));
        QCOMPARE(chart.legend().at(0).text, QStringLiteral("Mới - 3"));
        QVERIFY(chart.holeRadius() > user_interface::sy(16));

        // With no statuses the ring becomes a full disc: no hole and a single slice of value 100,
        // so something is still drawn and the legend can say there is no work.
        TaskChart empty(dailyTasks(0, {}));
        QCOMPARE(empty.holeRadius(), 0.0);
        QCOMPARE(empty.showingSections().size(), 1);
        QCOMPARE(empty.showingSections().at(0).value, 100.0);
        QCOMPARE(empty.legend().at(0).text, QStringLiteral("Không có công việc nào"));
    }

    // Follows one chart through hover, slice tap, tap in the hole and legend presses. The steps
    // share the highlight and the spy's running count, so their order matters.
    void chartPointer() {
        QWidget host;
        host.resize(420, 500);
        auto* chart = new TaskChart(dailyTasks(5, {{5, 60}, {2, 40}}), &host);
        // The host has no layout, so the chart is given its size by hand, with the height it asks
        // for at that width.
        chart->resize(400, chart->heightForWidth(400));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QSignalSpy tapped(chart, &TaskChart::statusTapped);
        const QPointF c = chart->centre();
        // Half-way points of the ring are not needed, only a radius beyond the hole. Angles run
        // clockwise from three o'clock because y grows downwards: 1.0 radian is about 57 degrees
        // and 4.0 about 229. A 60% slice measured from there spans 216 degrees, so the first point
        // lies in it and the second past its end.
        const double r = chart->holeRadius() + user_interface::sy(50);
        const QPoint onFirst = (c + QPointF(r * std::cos(1.0), r * std::sin(1.0))).toPoint();
        const QPoint onSecond = (c + QPointF(r * std::cos(4.0), r * std::sin(4.0))).toPoint();
        QCOMPARE(chart->sliceAt(onFirst), 0);
        QCOMPARE(chart->sliceAt(onSecond), 1);
        QCOMPARE(chart->sliceAt(c.toPoint()), -1);  // the hole
        QTest::mouseMove(chart, onSecond);
        QTRY_COMPARE(chart->highlighted(), 1);
        QCOMPARE(chart->showingSections().at(1).radius, user_interface::sy(112));
        QCOMPARE(chart->showingSections().at(1).titleSize, user_interface::sy(16));
        // A click in the hole hits no slice: it emits nothing and also clears the highlight left
        // by the hover.
        QTest::mouseClick(chart, Qt::LeftButton, {}, c.toPoint());
        QCOMPARE(tapped.size(), 0);
        QCOMPARE(chart->highlighted(), -1);
        QTest::mouseClick(chart, Qt::LeftButton, {}, onFirst);
        QCOMPARE(tapped.size(), 1);
        QCOMPARE(tapped.at(0).at(0).toInt(), 0);
        QCOMPARE(chart->highlighted(), 0);  // stays until the pointer leaves
        // The legend: a short tap opens; a long press only highlights while held.
        const QPoint entry = chart->legendRect(1).center().toPoint();
        QTest::mousePress(chart, Qt::LeftButton, {}, entry);
        QCOMPARE(chart->highlighted(), 1);
        QTest::mouseRelease(chart, Qt::LeftButton, {}, entry);
        QCOMPARE(chart->highlighted(), -1);
        QCOMPARE(tapped.size(), 2);
        // The wait runs the event loop while the button is held, so the press can turn into a long
        // one. Its release must not emit, and the count stays at the 2 reached by the slice tap
        // and the short legend tap.
        QTest::mousePress(chart, Qt::LeftButton, {}, entry);
        QTest::qWait(600);
        QTest::mouseRelease(chart, Qt::LeftButton, {}, entry);
        QCOMPARE(tapped.size(), 2);
        QVERIFY(chart->grab().save(::testing::shotPath("dashboard-task-chart.png")));
    }
};

// The test class is defined in a .cpp file with Q_OBJECT, so the moc output is included here,
// after the definition it refers to.
QTEST_MAIN(TestLegacyHome)
#include "tst_legacy_home.moc"
