#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

#include "core/presentation/blocs/app_bloc.h"
#include "core/presentation/blocs/mqtt_bloc.h"
#include "core/services/notifications/unread_notifications.h"
#include "dashboard/presentation/blocs/task_items/task_items_bloc.h"
#include "dashboard/presentation/blocs/ticket_items/ticket_items_bloc.h"
#include "dashboard/presentation/screens/dashboard/dashboard.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_list/customer_list_screen.h"
#include "dashboard/presentation/screens/routes/main1/campaign_carousel.h"
#include "dashboard/presentation/screens/routes/main1/campaign_page.h"
#include "dashboard/presentation/screens/routes/main1/campaign_statistic_card.h"
#include "dashboard/presentation/screens/routes/main1/home_main1.h"
#include "dashboard/presentation/screens/ticket/ticket_detail/ticket_detail.h"
#include "dashboard/presentation/screens/ticket/ticket_list.h"
#include "dashboard/presentation/widgets/appbar/appbar_main1.h"
#include "dashboard/presentation/widgets/list/tickets.h"
#include "dashboard/services/dashboard_screens.h"
#include "dashboard/tests/home_world.h"
#include "dashboard/tests/stand_in_openers.h"
#include "foundation/nav/navigator.h"
#include "testing/dashboard_routes.h"
#include "testing/shots.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/utils/toast.h"

using namespace dashboard;

namespace {

const QString kPersonal = QStringLiteral("/apiv2/v2/dashboard-config/personal");
const QString kFeed = QStringLiteral("/apiv2/v2/ob-campaign/index");
const QString kRequests = QStringLiteral("/apiv2/v2/ob-campaign/get-request-exception-campaign");

HomeMain1* homeOf(Dashboard* d) {
    auto* route = qobject_cast<foundation::PageRoute*>(d->navigator()->currentRoute());
    return route ? qobject_cast<HomeMain1*>(route->page()) : nullptr;
}

QByteArray configuration(const char* todo, const char* feedback, const char* chat,
                         const char* campaign) {
    return QStringLiteral(
               R"({"data":{"todoList":"%1","feedback":"%2","socialChat":"%3","campaign":"%4"}})")
        .arg(todo, feedback, chat, campaign)
        .toUtf8();
}

}  // namespace

class TestHomeScreen : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { user_interface::MyToast::setTimings({200, 400, 10}); }

    // The sections the configuration turns on (only "1"), the error card, the spinner.
    void sections_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        QTest::newRow("tickets only")
            << configuration("0", "1", "", "1") << 200 << "carousel,tickets,chats";
        QTest::newRow("all") << configuration("1", "1", "1", "1") << 200
                             << "carousel,todo,tickets,chatGap,chats";
        QTest::newRow("no data") << QByteArray(R"({"success":true})") << 200 << "carousel,chats";
        QTest::newRow("server error") << QByteArray(R"({"success":false})") << 500 << "error";
    }
    void sections() {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QString, shown);
        HomeWorld world;
        world.api.backend().routeJson("GET", kPersonal, answer, status);
        HomeMain1* home = homeOf(world.open());
        QVERIFY(home);
        QTRY_COMPARE(home->shownSections().join(','), shown);
        QVERIFY(home->header()->isVisible());
    }

    // The arrows follow the page on screen; one campaign has none; an empty feed shows
    // its card only with the campaign switch on.
    void carousel() {
        HomeWorld world;
        world.api.backend().routeJson("GET", kFeed, testing::campaignFeedJson(3));
        HomeMain1* home = homeOf(world.open());
        CampaignPager* pager = home->carousel()->pager();
        QTRY_COMPARE(pager->count(), 3);
        QTRY_VERIFY(pager->isVisible());
        QVERIFY(!pager->previousArrow()->isVisible() && pager->nextArrow()->isVisible());
        for (QToolButton* arrow : {pager->previousArrow(), pager->nextArrow()})
            QVERIFY(!arrow->icon().pixmap(arrow->iconSize()).isNull());
        // The second page, built beside the first but off screen, blinks only once in view,
        // and not while its window is hidden (nothing wakes the app for it).
        QTRY_VERIFY(pager->pageAt(1));
        BlinkingContainer* nearEnd = pager->pageAt(1)->endDate();
        QVERIFY(nearEnd->isBlinking() && !nearEnd->isRunning());
        QTest::mouseClick(pager->nextArrow(), Qt::LeftButton);
        QCOMPARE(pager->pageNow(), 1);
        QTRY_VERIFY(nearEnd->isRunning());
        home->window()->hide();
        QVERIFY(!nearEnd->isRunning());
        home->window()->show();
        QTRY_VERIFY(nearEnd->isRunning());
        QVERIFY(pager->previousArrow()->isVisible() && pager->nextArrow()->isVisible());
        QTest::mouseClick(pager->nextArrow(), Qt::LeftButton);
        QVERIFY(pager->previousArrow()->isVisible() && !pager->nextArrow()->isVisible());
        // Each page its own campaign: the second ends within the week and blinks.
        QTRY_VERIFY(pager->pageAt(1) && pager->pageAt(2));
        QVERIFY(pager->pageAt(1)->endDate()->isBlinking());
        QVERIFY(!pager->pageAt(2)->endDate()->isBlinking());
        // Requests wait for the first and third campaigns, whose flag shows them.
        QTRY_VERIFY(pager->pageAt(2)->exceptionButton()->isVisibleTo(pager->pageAt(2)));
        QVERIFY(!pager->pageAt(1)->exceptionButton()->isVisibleTo(pager->pageAt(1)));
        QVERIFY(pager->pageAt(2)->approvalButton());
        QVERIFY(!pager->pageAt(1)->approvalButton());

        world.api.backend().routeJson("GET", kFeed, testing::campaignFeedJson(1));
        home->refresh();
        QTRY_COMPARE(pager->count(), 1);
        QTRY_VERIFY(pager->isVisible());
        QVERIFY(!pager->previousArrow()->isVisible() && !pager->nextArrow()->isVisible());

        world.api.backend().routeJson("GET", kFeed, R"({"data":[]})");
        home->refresh();
        QTRY_VERIFY(home->carousel()->emptyCard()->isVisible());
        QVERIFY(home->carousel()->emptyCard()->findChild<QLabel*>()->text().contains(
            QStringLiteral("chưa có chiến dịch")));
        world.api.backend().routeJson("GET", kPersonal, configuration("1", "1", "1", "0"));
        home->refresh();
        QTRY_VERIFY(!home->carousel()->emptyCard()->isVisible());
        QVERIFY(!pager->isVisible());
    }

    // The dates stand on the card, under its top edge, whatever the text size was when the
    // page was built and whatever it is now; the title box lies over that edge.
    void datesStandOnTheCard_data() {
        QTest::addColumn<double>("built");
        QTest::addColumn<double>("shown");
        QTest::newRow("16") << 16.0 << 16.0;
        QTest::newRow("16 then 20") << 16.0 << 20.0;
        QTest::newRow("20") << 20.0 << 20.0;
        QTest::newRow("20 then 16") << 20.0 << 16.0;
    }
    void datesStandOnTheCard() {
        QFETCH(double, built);
        QFETCH(double, shown);
        using user_interface::FontSizeValue;
        FontSizeValue::set(built);
        const auto restore = qScopeGuard([] { FontSizeValue::set(FontSizeValue::defaultSize); });
        HomeWorld world;
        world.api.backend().routeJson("GET", kFeed, testing::campaignFeedJson(1));
        HomeMain1* home = homeOf(world.open());
        CampaignPager* pager = home->carousel()->pager();
        QTRY_VERIFY(pager->pageAt(0) && pager->pageAt(0)->isVisible());
        CampaignPage* page = pager->pageAt(0);
        FontSizeValue::set(shown);
        const auto& t = ModuleLocalization::of(page);
        QLabel* start = nullptr;
        for (auto* l : page->findChildren<QLabel*>())
            if (l->text() == t.startDate) start = l;
        QVERIFY(start);
        const auto top = [page](QWidget* w) { return w->mapTo(page, QPoint(0, 0)).y(); };
        const int edge = int(user_interface::sy(45));
        QTRY_VERIFY2(
            top(start) >= edge,
            qPrintable(
                QStringLiteral("the dates at %1, the edge at %2").arg(top(start)).arg(edge)));
        QVERIFY(top(page->titleBox()) < edge);
        // The approval button grows with its label.
        QWidget* approve = page->approvalButton();
        QVERIFY(approve);
        QTRY_VERIFY(approve->width() >= approve->sizeHint().width());
        page->grab().save(::testing::shotPath(
            QStringLiteral("dashboard_campaign_dates_%1_%2.png").arg(built).arg(shown)));
    }

    // A swipe that starts on a page's statistics turns the page and opens nothing, also
    // when it starts and ends on the agent's lines; a tap on a line still opens its list.
    void swipeOverStatistics() {
        HomeWorld world;
        world.api.backend().routeJson("GET", kFeed, testing::campaignFeedJson(3));
        HomeMain1* home = homeOf(world.open());
        CampaignPager* pager = home->carousel()->pager();
        QTRY_VERIFY(pager->isVisible() && pager->pageAt(0));
        const auto swipe = [&](CampaignStatisticCard* card, QPointF from, double dx) {
            const QPoint start = from.toPoint();
            QTest::mousePress(card, Qt::LeftButton, {}, start);
            for (int step = 1; step <= 6; ++step)
                QTest::mouseMove(card, start + QPoint(int(dx * step / 6), 0));
            QTest::mouseRelease(card, Qt::LeftButton, {}, start + QPoint(int(dx), 0));
        };
        CampaignStatisticCard* card = pager->pageAt(0)->statistics();
        // From the blank right of the first line, a third of the width to the left.
        swipe(card, QPointF(card->width() - 20, card->personalLineRect(0).top() - 30),
              -pager->width() / 3.0);
        QCOMPARE(pager->pageNow(), 1);
        // Back, from one of the agent's lines to another.
        card = pager->pageAt(1)->statistics();
        swipe(card, card->personalLineRect(2).center(), pager->width() / 3.0);
        QCOMPARE(pager->pageNow(), 0);
        QTest::qWait(400);  // the slide ends on the page, not between two
        QCOMPARE(pager->pageAt(0)->geometry().left(), 0);
        QCOMPARE(world.dashboard->navigator()->depth(), 1);

        card = pager->pageAt(0)->statistics();
        QTest::mouseClick(card, Qt::LeftButton, {}, card->personalLineRect(2).center().toPoint());
        QTRY_COMPARE(world.dashboard->navigator()->depth(), 2);
    }

    // The statistics card: lines, the success line's bracket, taps on the agent's lines.
    void statisticsCard() {
        CampaignNew c;
        c.id = 7;
        c.lockInfo.isLocked = true;
        c.generalStatistics.total = QStringLiteral("200");
        c.generalStatistics.statistic.success = {QStringLiteral("Thành công"), 1, 50};
        c.generalStatistics.totalPersonal = 8;
        c.generalStatistics.personal.success = {QStringLiteral("Thành công"), 1, 1};
        c.generalStatistics.personal.scheduled = {QStringLiteral("Hẹn gọi lại"), 5, 3};
        const auto all = CampaignStatisticCard::lines(c, 0);
        QCOMPARE(all.at(0).text, QStringLiteral(" Thành công (25%)"));
        QCOMPARE(all.at(1).text, QStringLiteral("  (0%)"));
        const auto mine = CampaignStatisticCard::lines(c, 1);
        QCOMPARE(mine.at(0).text, QStringLiteral(" Thành công(13%)"));
        QCOMPARE(mine.at(2).text, QStringLiteral(" Hẹn gọi lại (38%)"));
        QVERIFY(mine.at(2).opens && !mine.at(1).opens);
        CampaignStatisticCard card(c);
        card.resize(400, card.heightForWidth(400));
        QList<qint64> opened;
        card.setOnLine([&opened](qint64 status) { opened << status; });
        QTest::mouseClick(&card, Qt::LeftButton, {}, card.personalLineRect(2).center().toPoint());
        QTest::mouseClick(&card, Qt::LeftButton, {}, card.personalLineRect(1).center().toPoint());
        QCOMPARE(opened, QList<qint64>{5});
        // No statistics: every line reads 0 with "0.00" and none opens.
        CampaignNew empty;
        for (const auto& line : CampaignStatisticCard::lines(empty, 1)) {
            QVERIFY(line.text.endsWith(QStringLiteral("(0.00%)")));
            QVERIFY(!line.opens);
        }
    }

    // The ticket section is the ticket list in its embedded form: preset tabs and cards,
    // 600 high, no back button.
    void embeddedTicketList() {
        HomeWorld world;
        HomeMain1* home = homeOf(world.open());
        auto* list = home->findChild<TicketList*>(QStringLiteral("HomeTicketList"));
        QVERIFY(list);
        QCOMPARE(list->minimumHeight(), 600);
        QTRY_VERIFY(list->tabCount() > 0);
        QTRY_VERIFY(list->tabList(0) && list->tabList(0)->model().size() > 0);
        // A tap on a card's number and name opens its detail over the home.
        Tickets* tab = list->tabList(0);
        const QRect card = tab->view()->visualRect(tab->model().index(0));
        const int depth = world.dashboard->navigator()->depth();
        QTest::mouseClick(tab->view()->viewport(), Qt::LeftButton, {},
                          tab->delegate()->layout(card).title.center());
        QTRY_COMPARE(world.dashboard->navigator()->depth(), depth + 1);
        QTRY_VERIFY(world.dashboard->findChild<TicketDetail*>());
    }

    // The section takes its list from the ticket opener above the home; a stand-in that
    // makes none leaves the section's placeholder.
    void ticketSectionComesFromTheOpener() {
        HomeWorld world;
        dashboard_tests::OpenedScreens opened;
        opened.standIn(&world.host);
        HomeMain1* home = homeOf(world.open());
        QCOMPARE(opened.calls.count(u"makeTicketList"_qs), 1);
        QWidget* section = home->findChild<QWidget*>(QStringLiteral("HomeTicketList"));
        QVERIFY(section && !qobject_cast<TicketList*>(section));
        QCOMPARE(section->minimumHeight(), 200);
    }

    // The wheel over an inner list scrolls that list; once it is at its end (or its top)
    // the same wheel moves the home page.
    void wheelMovesThePageAtAnInnerListsEnd() {
        HomeWorld world;
        HomeMain1* home = homeOf(world.open());
        auto* page = home->findChild<QScrollArea*>(QStringLiteral("HomeBody"));
        auto* list = home->findChild<TicketList*>(QStringLiteral("HomeTicketList"));
        QVERIFY(page && list);
        QTRY_VERIFY(list->tabList(0) && list->tabList(0)->model().size() > 0);
        QAbstractScrollArea* inner = list->tabList(0)->view();
        QScrollBar* pageBar = page->verticalScrollBar();
        QTRY_VERIFY(pageBar->maximum() > 0);
        const auto turn = [](QAbstractScrollArea* over, int dy) {
            const QPointF at = QRectF(over->viewport()->rect()).center();
            QWheelEvent wheel(at, over->viewport()->mapToGlobal(at), {}, QPoint(0, dy),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(over->viewport(), &wheel);
        };
        // Down, at the inner list's end: the page moves down.
        inner->verticalScrollBar()->setValue(inner->verticalScrollBar()->maximum());
        pageBar->setValue(0);
        turn(inner, -120);
        QVERIFY(pageBar->value() > 0);
        // Up, at the inner list's top: the page moves up, nothing is pulled to refresh.
        inner->verticalScrollBar()->setValue(0);
        pageBar->setValue(pageBar->maximum());
        turn(inner, 120);
        QVERIFY(pageBar->value() < pageBar->maximum());
        // In between, the inner list takes the wheel.
        if (inner->verticalScrollBar()->maximum() > 0) {
            inner->verticalScrollBar()->setValue(inner->verticalScrollBar()->maximum() / 2);
            const int pageAt = pageBar->value();
            const int innerAt = inner->verticalScrollBar()->value();
            turn(inner, -120);
            QVERIFY(inner->verticalScrollBar()->value() > innerAt);
            QCOMPARE(pageBar->value(), pageAt);
        }
    }

    // The home loads the option lists of the ticket and task forms and of the task filter
    // (nothing else asks for them while they load fine).
    void optionListsLoadAtStart() {
        HomeWorld world;
        QVERIFY(homeOf(world.open()));
        auto* tasks = world.holder<TaskItemsBloc>();
        auto* tickets = world.holder<TicketItemsBloc>();
        QVERIFY(tasks && tickets);
        QTRY_VERIFY(tasks->is<TaskItemsLoaded>() && !tasks->data().statuses.empty() &&
                    !tasks->data().owners.empty());
        QTRY_VERIFY(tickets->is<TicketItemsLoaded>() && !tickets->data().stores.empty());
    }

    // Without a connection the title box tells so and opens nothing.
    void titleBoxOffline() {
        HomeWorld world;
        HomeMain1* home = homeOf(world.open());
        CampaignPager* pager = home->carousel()->pager();
        QTRY_VERIFY(pager->pageAt(0));
        world.connectivity->setOnline(false);
        QTest::mouseClick(pager->pageAt(0)->titleBox(), Qt::LeftButton);
        QTRY_VERIFY(user_interface::MyToast::current());
        QCOMPARE(user_interface::MyToast::current()->message(),
                 QStringLiteral("Không có kết nối mạng"));
        QCOMPARE(world.dashboard->navigator()->depth(), 1);
    }

    // Quick-create: the entries the permissions grant; one performs at once; none, no button.
    void quickCreate_data() {
        QTest::addColumn<QByteArray>("permissions");
        QTest::addColumn<bool>("button");
        QTest::addColumn<bool>("single");
        QTest::newRow("fixture") << QByteArray() << true << false;
        QTest::newRow("task only") << QByteArray(R"({"task":["create"]})") << true << true;
        QTest::newRow("none") << QByteArray(R"({"ticket":["index"]})") << false << false;
    }
    void quickCreate() {
        QFETCH(QByteArray, permissions);
        QFETCH(bool, button);
        QFETCH(bool, single);
        HomeWorld world(permissions);
        HomeMain1* home = homeOf(world.open());
        QCOMPARE(bool(home->quickCreate()), button);
        if (!home->quickCreate()) return;
        const QStringList labels = home->quickCreate()->property("labels").toStringList();
        QCOMPARE(labels.size() == 1, single);
        if (single) return;
        // the fixture's agent: tickets, tasks and customers
        QCOMPARE(labels,
                 (QStringList{QStringLiteral("Tạo yêu cầu"), QStringLiteral("Tạo công việc"),
                              QStringLiteral("Tạo khách hàng")}));
        // The entries follow a language switch.
        const auto restore =
            qScopeGuard([] { user_interface::CurrentLanguage::set(user_interface::Language::vi); });
        user_interface::CurrentLanguage::set(user_interface::Language::en);
        QVERIFY(home->quickCreate());
        QCOMPARE(home->quickCreate()->property("labels").toStringList(),
                 (QStringList{QStringLiteral("Ticket creating"), QStringLiteral("Task creating"),
                              QStringLiteral("Customer creating")}));
    }

    // The bell: its badge follows the unread total; a tap opens the notifications tab.
    void bell() {
        HomeWorld world;
        HomeMain1* home = homeOf(world.open());
        auto& unread = core::UnreadNotifications::instance();
        unread.setTotal(0);
        QCOMPARE(home->header()->bell()->badgeText(), QString());
        unread.setTotal(7);
        QCOMPARE(home->header()->bell()->badgeText(), QStringLiteral("7"));
        unread.setTotal(150);
        QCOMPARE(home->header()->bell()->badgeText(), QStringLiteral("99+"));
        // The tap asks for the notifications tab: the fifth of the desktop's tabs.
        QList<int> indexes;
        QObject seen;
        world.holder<core::AppBloc>()->listen(&seen, [&indexes](const core::AppState& s) {
            if (const auto* changed = std::get_if<core::IndexChanged>(&s))
                indexes << changed->index;
        });
        QTest::mouseClick(home->header()->bell(), Qt::LeftButton);
        QTRY_COMPARE(indexes, QList<int>{4});
        unread.setTotal(0);
    }

    // A campaign event of this agent refetches the requests and the feed; another's does not.
    void liveCampaignEvents() {
        HomeWorld world;
        HomeMain1* home = homeOf(world.open());
        QTRY_VERIFY(home->carousel()->pager()->count() > 0);
        auto& backend = world.api.backend();
        const int feeds = backend.requestsTo(kFeed).size();
        auto* mqtt = world.holder<core::MQTTBloc>();
        core::CampaignLogModel other;
        other.userId = 77;
        mqtt->add(core::MQTTOnMessageCampaign{QStringLiteral("t"), other});
        QTest::qWait(300);
        QCOMPARE(backend.requestsTo(kFeed).size(), feeds);
        core::CampaignLogModel mine;
        mine.userId = 1024;
        mqtt->add(core::MQTTOnMessageCampaign{QStringLiteral("t"), mine});
        QTRY_COMPARE(backend.requestsTo(kFeed).size(), feeds + 1);
        QVERIFY(backend.requestsTo(kRequests).size() >= 2);
        QVERIFY(!home->carousel()->spinner()->isVisible());  // silent
    }

    // After a sign-out and a new home only the new one answers the bus and the live
    // events: the first one's connections ended with it.
    void signOutAndIn() {
        HomeWorld world;
        world.open();
        QTRY_VERIFY(homeOf(world.dashboard)->carousel()->pager()->count() > 0);
        delete world.dashboard;  // sign-out
        world.dashboard = nullptr;
        world.open();
        HomeMain1* home = homeOf(world.dashboard);
        auto& backend = world.api.backend();
        QTRY_COMPARE(backend.requestsTo(kFeed).size(), 2);  // each home's first load
        QTRY_VERIFY(home->carousel()->pager()->count() > 0);
        const int feeds = 2;
        core::CampaignLogModel mine;
        mine.userId = 1024;
        world.holder<core::MQTTBloc>()->add(core::MQTTOnMessageCampaign{QStringLiteral("t"), mine});
        QTRY_COMPARE(backend.requestsTo(kFeed).size(), feeds + 1);
        QTest::qWait(300);
        QCOMPARE(backend.requestsTo(kFeed).size(), feeds + 1);
    }

    // The bus's campaign request opens the campaign's contacts over the home after popping
    // back to the home.
    void campaignOpened() {
        HomeWorld world;
        world.open();
        auto* nav = world.dashboard->navigator();
        auto* other = new QWidget;
        nav->push(new foundation::PageRoute(other, {QStringLiteral("other")}));
        QCOMPARE(nav->depth(), 2);
        world.holder<core::AppBloc>()->add(core::GotoCampaign{3101});
        QTRY_VERIFY(nav->depth() == 2 &&
                    world.dashboard->window()->findChild<dashboard::CustomerListScreen*>());
    }

    // As an agent sees it, 800 wide, in both languages.
    // The home speaks the agent's language: the campaign page's labels are those of the
    // language and none of the other; the pictures are kept to look at.
    void looks() {
        using user_interface::DashboardStrings;
        using user_interface::Language;
        HomeWorld world;
        HomeMain1* home = homeOf(world.open());
        const auto labels = [home] {
            QStringList out;
            for (auto* l : home->findChildren<QLabel*>())
                if (l->isVisibleTo(home)) out << l->text();
            return out;
        };
        const QString dir = QDir::tempPath();
        for (const Language language : {Language::vi, Language::en}) {
            const auto& t = DashboardStrings::forLanguage(language);
            const auto& other = DashboardStrings::forLanguage(
                language == Language::vi ? Language::en : Language::vi);
            user_interface::CurrentLanguage::set(language);
            home->refresh();
            QTRY_VERIFY(home->carousel()->pager()->pageAt(0));
            QTRY_VERIFY(labels().contains(t.startDate) && labels().contains(t.endDate));
            QVERIFY(!labels().contains(other.startDate) && !labels().contains(other.endDate));
            QCOMPARE(home->shownSections().join(QLatin1Char(',')),
                     QStringLiteral("carousel,todo,tickets,chatGap,chats"));
            home->grab().save(dir + (language == Language::vi
                                         ? QStringLiteral("/dashboard-home-vi.png")
                                         : QStringLiteral("/dashboard-home-en.png")));
        }
        user_interface::CurrentLanguage::set(Language::vi);
    }

    // A retry after a failed configuration shows its progress (the spinner, not the error
    // card) until the answer comes.
    void retryShowsItsProgress() {
        HomeWorld world;
        world.api.backend().routeJson("GET", kPersonal, R"({"success":false})", 500);
        HomeMain1* home = homeOf(world.open());
        QTRY_COMPARE(home->shownSections().join(','), QStringLiteral("error"));
        const QByteArray answer = configuration("1", "1", "1", "1");
        world.api.backend().routeHandler("GET", kPersonal,
                                         [answer](const testing::RecordedRequest&) {
                                             auto reply = testing::FakeReply::json(answer);
                                             reply.delayMs = 500;
                                             return reply;
                                         });
        home->refresh();
        QTRY_COMPARE(home->shownSections().join(','), QStringLiteral("spinner"));
        QTRY_COMPARE(home->shownSections().join(','),
                     QStringLiteral("carousel,todo,tickets,chatGap,chats"));
    }
};

QTEST_MAIN(TestHomeScreen)
#include "tst_home_screen.moc"
