// The notifications tab against the demo backend, driven as a user would: the
// category tabs and their counts, the badge, paging, tapping a card, read all,
// and what the user sees when the server or the network fails.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "chatting/presentation/blocs/internal_chat/internal_chat_bloc.h"
#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "chatting/presentation/screens/chatting_tabs/internal_chat.h"
#include "chatting/presentation/screens/chatting_tabs/social_chat.h"
#include "core/presentation/blocs/app_bloc.h"
#include "core/services/connectivity.h"
#include "core/services/notifications/unread_notifications.h"
#include "core/services/screens/dashboard_screen_opener.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "notifications/presentation/blocs/all_notifications_bloc.h"
#include "notifications/presentation/blocs/notification_category_bloc.h"
#include "notifications/presentation/screens/notifications.h"
#include "notifications/presentation/widgets/notification_rows.h"
#include "pelm/presentation/screens/home/home.h"
#include "pelm/presentation/screens/home/server_status_bar.h"
#include "pelm/presentation/window/main_window.h"
#include "shell_world.h"
#include "testing/shots.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/dialog/dialogs.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/tests/screen_checks.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"

using notifications::NotificationsMain;

namespace {

struct Tab {
    ShellWorld world;
    std::shared_ptr<core::FixedConnectivity> connectivity =
        std::make_shared<core::FixedConnectivity>(true);
    pelm::Home* home = nullptr;
    NotificationsMain* screen = nullptr;

    bool open() {
        foundation::Locator::instance().registerSingleton<core::Connectivity>(connectivity);
        if (!world.signInDemo(false)) return false;
        home = world.top<pelm::Home>();
        QTest::mouseClick(home->railButton(4), Qt::LeftButton);
        screen = home->findChild<NotificationsMain*>();
        return screen && QTest::qWaitFor([this] { return screen->tabBar()->count() > 1; }, 5000) &&
               QTest::qWaitFor([this] { return screen->model()->items().size() == 10; }, 5000);
    }
    notifications::NotificationCategoryBloc& counters() {
        return foundation::Scope::of(screen).get<notifications::NotificationCategoryBloc>();
    }
    // Taps the card of `row` in the middle of its title.
    void tap(int row) {
        QListView* list = screen->listView();
        const QRect rect = list->visualRect(screen->model()->index(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(rect.x() + 40, rect.y() + 16));
    }
    int rowOf(qint64 id) const { return screen->model()->rowOf(id); }
    QString toast() const {
        auto* card = user_interface::MyToast::current();
        return card ? card->message() : QString();
    }
};

// What the dashboard registers: its screens for the other modules (the world's end
// empties the locator).
struct DashboardOpeners {
    struct Opener : core::DashboardScreenOpener {
        void openOrderLookup(QWidget*, QString, QString) override {}
        QCoro::Task<QVariant> openContactNotes(QWidget*, std::optional<qint64>, qint64) override {
            co_return QVariant();
        }
        void openCustomerDetail(QWidget*, qint64, QString) override {}
        void openTicketDetail(QWidget*, qint64 id) override { tickets.append(id); }
        QList<qint64> tickets;
    };
    std::shared_ptr<Opener> opener = std::make_shared<Opener>();
    DashboardOpeners() {
        foundation::Locator::instance().unregister<core::DashboardScreenOpener>();
        foundation::Locator::instance().registerSingleton<core::DashboardScreenOpener>(opener);
    }
};

}  // namespace

class TstNotificationsTab : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { user_interface::MyToast::reset(); }

    void categoriesCountsAndBadge() {
        Tab tab;
        QVERIFY(tab.open());
        // Every category with notifications, in the server's order, with its unread count.
        const QStringList labels{"Tất cả (9)",  "Chat khách hàng (2)", "Chat nội bộ (2)",
                                 "Yêu cầu (2)", "Chiến dịch (2)",      "Cuộc gọi (1)"};
        QCOMPARE(tab.screen->tabBar()->count(), labels.size());
        for (int i = 0; i < labels.size(); ++i)
            QCOMPARE(tab.screen->tabBar()->tabText(i), labels[i]);
        QCOMPARE(core::UnreadNotifications::instance().total(), qint64(9));
        QVERIFY(!tab.home->badge(4));  // the rail's entry carries none
        QVERIFY(tab.world.window()->grab().save(::testing::shotPath("pelm-notifications-vi.png")));
        // The labels of the tabs not chosen read on the picture beneath (4.5:1 at least).
        {
            QTest::qWait(500);  // the tab's page has faded in
            QTabBar* bar = tab.screen->tabBar();
            const QImage shot = tab.world.window()->grab().toImage();
            const QRect r(bar->mapTo(tab.world.window(), bar->tabRect(1).topLeft()),
                          bar->tabRect(1).size());
            const auto luminance = [](QColor c) {
                const auto lin = [](double v) {
                    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
                };
                return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
            };
            double lightest = 0;
            for (int y = r.top() + 2; y < r.bottom() - 2; ++y)
                for (int x = r.left() + 2; x < r.right() - 2; ++x) {
                    const double l = luminance(
                        shot.pixelColor(x * shot.devicePixelRatio(), y * shot.devicePixelRatio()));
                    lightest = std::max(lightest, l);
                }
            // most of the tab is its ground; the lightest pixels are the label's
            std::vector<double> all;
            for (int y = r.top() + 2; y < r.bottom() - 2; ++y)
                for (int x = r.left() + 4; x < r.right() - 4; ++x)
                    all.push_back(luminance(
                        shot.pixelColor(x * shot.devicePixelRatio(), y * shot.devicePixelRatio())));
            std::nth_element(all.begin(), all.begin() + all.size() / 2, all.end());
            const double groundLuminance = all[all.size() / 2];
            const double contrast = (lightest + 0.05) / (groundLuminance + 0.05);
            QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
        }

        // A category shows only its own notifications.
        QTest::mouseClick(tab.screen->tabBar(), Qt::LeftButton, {},
                          tab.screen->tabBar()->tabRect(3).center());
        QTRY_COMPARE(tab.screen->currentType(), QStringLiteral("FEEDBACK"));
        QTRY_VERIFY(!tab.screen->model()->items().empty() &&
                    tab.screen->model()->items().front().type == QStringLiteral("FEEDBACK"));
        for (const auto& n : tab.screen->model()->items())
            QCOMPARE(n.type, QStringLiteral("FEEDBACK"));

        // In English the strip follows.
        user_interface::CurrentLanguage::set(user_interface::Language::en);
        QTRY_COMPARE(tab.screen->tabBar()->tabText(0), QStringLiteral("All (9)"));
        QVERIFY(tab.world.window()->grab().save(::testing::shotPath("pelm-notifications-en.png")));
        user_interface::CurrentLanguage::set(user_interface::Language::vi);
    }

    void pagingAndRefresh() {
        Tab tab;
        QVERIFY(tab.open());
        QScrollBar* bar = tab.screen->listView()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        // The agent keeps the view at its end while the pages come.
        const auto rowsAtTheEnd = [&] {
            bar->setValue(bar->maximum());
            return int(tab.screen->model()->items().size());
        };
        QTRY_VERIFY(rowsAtTheEnd() >= 20);
        QTRY_COMPARE(rowsAtTheEnd(), 23);
        QVERIFY(!tab.screen->model()->hasFooter());  // the end: no progress row
        const auto pageRequests = [&] {
            return tab.world.backend.requestsTo(QStringLiteral("/apiv2/user/notification/index"))
                .size();
        };
        const auto asked = pageRequests();
        bar->setValue(bar->maximum());
        QTest::qWait(200);
        QCOMPARE(pageRequests(), asked);

        // Refresh goes back to the first page.
        tab.screen->refresh();
        QTRY_COMPARE(int(tab.screen->model()->items().size()), 10);
        QCOMPARE(tab.world.backend.requestsTo(QStringLiteral("/apiv2/user/notification/index"))
                     .last()
                     .rawQuery,
                 QByteArray("page=0&type="));
        // Offline: a toast, and the rows stay.
        tab.connectivity->setOnline(false);
        tab.screen->refresh();
        QTRY_COMPARE(tab.toast(), QStringLiteral("Không có kết nối mạng"));
        QCOMPARE(int(tab.screen->model()->items().size()), 10);
    }

    // A further page that fails is asked again at the next scroll: no page is skipped.
    void failedFurtherPageIsAskedAgain() {
        Tab tab;
        QVERIFY(tab.open());
        const QString index = QStringLiteral("/apiv2/user/notification/index");
        QScrollBar* bar = tab.screen->listView()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        tab.world.backend.routeJson("GET", index, R"({"data":"not a list"})");
        const auto asked = tab.world.backend.requestsTo(index).size();
        bar->setValue(bar->maximum());
        QTRY_VERIFY(tab.world.backend.requestsTo(index).size() > asked);
        QCOMPARE(tab.world.backend.requestsTo(index).last().rawQuery, QByteArray("page=1&type="));
        QTest::qWait(200);
        QCOMPARE(int(tab.screen->model()->items().size()), 10);
        tab.world.backend.addDefaultRoutes();
        const auto failed = tab.world.backend.requestsTo(index).size();
        QTRY_VERIFY([&] {
            bar->setValue(bar->maximum() - 1);
            bar->setValue(bar->maximum());
            return tab.world.backend.requestsTo(index).size() > failed;
        }());
        QCOMPARE(tab.world.backend.requestsTo(index).at(failed).rawQuery,
                 QByteArray("page=1&type="));
        QTRY_VERIFY([&] {
            bar->setValue(bar->maximum());
            return tab.screen->model()->items().size() == 23;
        }());
    }

    // Read marks from a conversation opened elsewhere turn its rows read where they
    // stand: the list does not move under the agent. F5 reloads the first page and
    // shows it from the top.
    void readMarksKeepTheViewAndF5Reloads() {
        Tab tab;
        QVERIFY(tab.open());
        QListView* list = tab.screen->listView();
        QScrollBar* bar = list->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum() / 2);  // short of the next page's mark
        const int place = bar->value();
        QVERIFY(place > 0);
        const int row = tab.rowOf(9101);  // about the customer conversation 8011
        QCOMPARE(tab.screen->model()->shown(row).read, qint64(0));
        auto& all = foundation::Scope::of(tab.screen).get<notifications::AllNotificationsBloc>();
        all.add(notifications::ReadSocialChatAllNotificationsEvent{8011});
        QTRY_COMPARE(tab.screen->model()->shown(row).read, qint64(1));
        QTest::qWait(100);
        QCOMPARE(bar->value(), place);

        const QString index = QStringLiteral("/apiv2/user/notification/index");
        const auto asked = tab.world.backend.requestsTo(index).size();
        QTest::keyClick(list, Qt::Key_F5);
        QTRY_VERIFY(tab.world.backend.requestsTo(index).size() > asked);
        QCOMPARE(tab.world.backend.requestsTo(index).last().rawQuery, QByteArray("page=0&type="));
        QTRY_COMPARE(bar->value(), 0);
    }

    // The sign-out's reset empties the list and its cards' read marks: nothing of the
    // agent who left stays behind the failure view.
    void resetEmptiesTheList() {
        Tab tab;
        QVERIFY(tab.open());
        const int row = tab.rowOf(9107);
        tab.screen->model()->setShownRead(tab.screen->model()->at(row), 1);
        auto& all = foundation::Scope::of(tab.screen).get<notifications::AllNotificationsBloc>();
        all.add(notifications::ResetAllNotificationsEvent{});
        QTRY_VERIFY(tab.screen->errorPage()->isVisible());
        QCOMPARE(tab.screen->model()->rowCount(), 0);
        QVERIFY(!tab.screen->readAllBar()->isVisible());
        tab.screen->reload();
        QTRY_COMPARE(tab.screen->model()->size(), 10);
        QCOMPARE(tab.screen->model()->shown(tab.rowOf(9107)).read, qint64(0));
    }

    // Tickets and campaigns open dashboard screens: without the dashboard's openers a tap
    // says the screen is not there, and the notification stays unread.
    void ticketAndCampaignWaitForTheDashboard_data() {
        QTest::addColumn<qint64>("id");
        QTest::newRow("ticket") << qint64(9102);
        QTest::newRow("campaign") << qint64(9104);
    }
    void ticketAndCampaignWaitForTheDashboard() {
        QFETCH(qint64, id);
        Tab tab;
        QVERIFY(tab.open());
        // An app without the dashboard's screens.
        foundation::Locator::instance().unregister<core::DashboardScreenOpener>();
        const int row = tab.rowOf(id);
        tab.tap(row);
        QTRY_COMPARE(tab.toast(), QStringLiteral("Màn hình này chưa có trên ứng dụng máy tính."));
        QTest::qWait(200);
        QCOMPARE(tab.screen->model()->shown(row).read, qint64(0));
        QCOMPARE(tab.home->currentIndex(), 4);
        QCOMPARE(core::UnreadNotifications::instance().total(), qint64(9));
        QVERIFY(tab.world.backend.requestsTo(QStringLiteral("/apiv2/user/notification/action"))
                    .isEmpty());
    }

    void tapMarksReadAndOpens() {
        Tab tab;
        QVERIFY(tab.open());
        DashboardOpeners openers;
        // A campaign: its row turns read at once, the counters drop, the home tab opens.
        const int row = tab.rowOf(9104);
        QVERIFY(row >= 0);
        tab.tap(row);
        QTRY_COMPARE(tab.screen->model()->shown(row).read, qint64(1));
        QTRY_COMPARE(tab.home->currentIndex(), 3);
        QTRY_COMPARE(core::UnreadNotifications::instance().total(), qint64(8));
        QTRY_COMPARE(
            tab.world.backend.requestsTo(QStringLiteral("/apiv2/user/notification/action")).size(),
            1);
        // A second tap on the read row opens it again and sends nothing more.
        QTest::mouseClick(tab.home->railButton(4), Qt::LeftButton);
        QCOMPARE(tab.home->currentIndex(), 4);
        tab.tap(row);
        QTRY_COMPARE(tab.home->currentIndex(), 3);
        QTest::qWait(200);
        QCOMPARE(
            tab.world.backend.requestsTo(QStringLiteral("/apiv2/user/notification/action")).size(),
            1);
        QTest::mouseClick(tab.home->railButton(4), Qt::LeftButton);

        // A ticket opens its detail where the dashboard shows tickets.
        const int ticket = tab.rowOf(9102);
        QVERIFY(ticket >= 0);
        tab.tap(ticket);
        QTRY_COMPARE(openers.opener->tickets.size(), 1);
        QTRY_COMPARE(tab.screen->model()->shown(ticket).read, qint64(1));

        // The server refuses: the row is unread again and the counters come back.
        tab.world.backend.routeJson("POST", QStringLiteral("/apiv2/user/notification/action"),
                                    R"({"success":false,"errors":["Lỗi máy chủ"]})", 500);
        const int call = tab.rowOf(9107);  // a missed call: nothing opens
        tab.tap(call);
        QTRY_COMPARE(tab.screen->model()->shown(call).read, qint64(1));
        QTRY_COMPARE(tab.screen->model()->shown(call).read, qint64(0));
        QTRY_COMPARE(core::UnreadNotifications::instance().total(), qint64(8));
        QCOMPARE(tab.home->currentIndex(), 4);
    }

    void readAll() {
        Tab tab;
        QVERIFY(tab.open());
        // The server fails: a toast, and the counters stay.
        tab.world.backend.routeJson("POST", QStringLiteral("/apiv2/user/notification/set-read-all"),
                                    R"({"success":false,"affected":0})");
        QTest::mouseClick(tab.screen->readAllBar(), Qt::LeftButton);
        QWidget* yes = nullptr;
        QTRY_VERIFY((yes = tab.world.window()->findChild<QWidget*>(QStringLiteral("ReadAllYes"))));
        QVERIFY(
            tab.world.window()->grab().save(::testing::shotPath("pelm-notifications-readall.png")));
        QTest::mouseClick(yes, Qt::LeftButton);
        QTRY_COMPARE(tab.toast(), QStringLiteral("Lỗi khi đánh dấu đã đọc"));
        QTRY_VERIFY(!tab.world.window()->findChild<QWidget*>(QStringLiteral("ReadAllYes")));
        QCOMPARE(core::UnreadNotifications::instance().total(), qint64(9));

        // It works: everything reads as read and the badge goes.
        tab.world.backend.removeRoute("POST",
                                      QStringLiteral("/apiv2/user/notification/set-read-all"));
        tab.world.backend.addDefaultRoutes();
        QTest::mouseClick(tab.screen->readAllBar(), Qt::LeftButton);
        QTRY_VERIFY((yes = tab.world.window()->findChild<QWidget*>(QStringLiteral("ReadAllYes"))));
        QTest::mouseClick(yes, Qt::LeftButton);
        QTRY_COMPARE(core::UnreadNotifications::instance().total(), qint64(0));
        QTRY_VERIFY(!tab.screen->model()->items().empty());
        QTRY_VERIFY(std::all_of(tab.screen->model()->items().begin(),
                                tab.screen->model()->items().end(),
                                [](const core::Notification& n) { return n.read == 1; }));
        QCOMPARE(tab.screen->tabBar()->tabText(0), QStringLiteral("Tất cả"));
    }

    // Opening a conversation reads it: its notifications turn read in the list (and the
    // badge drops), and a staff chat is marked read on the server, so its unread count
    // stays cleared at the next page of the chat list.
    void openingAConversationReadsIt_data() {
        QTest::addColumn<bool>("staff");
        QTest::addColumn<qint64>("chatId");
        QTest::addColumn<qint64>("notificationId");
        QTest::newRow("staff chat") << true << qint64(400) << qint64(9103);
        QTest::newRow("customer conversation") << false << qint64(8011) << qint64(9101);
    }
    void openingAConversationReadsIt() {
        QFETCH(bool, staff);
        QFETCH(qint64, chatId);
        QFETCH(qint64, notificationId);
        Tab tab;
        QVERIFY(tab.open());
        const int row = tab.rowOf(notificationId);
        QVERIFY(row >= 0);
        QCOMPARE(tab.screen->model()->shown(row).read, qint64(0));
        const QString setRead = QStringLiteral("/apiv2/internal-chat/set-read");

        QTest::mouseClick(tab.home->railButton(staff ? 1 : 0), Qt::LeftButton);
        auto& scope = foundation::Scope::of(tab.screen);
        if (staff) {
            auto* list = tab.home->findChild<chatting::InternalChat*>();
            auto& chats = scope.get<chatting::InternalChatBloc>();
            std::optional<core::ChatInfo> chat;
            QTRY_VERIFY([&] {
                for (const auto& c : chats.data().chatList)
                    if (c.id == chatId) chat = c;
                return chat.has_value();
            }());
            QVERIFY(chat->unreadCount > 0);
            QTRY_COMPARE(tab.home->badge(1)->text().toInt(), chats.unreadSum());
            const int badge = chats.unreadSum();
            list->openChatInfo(*chat);
            // the rail's badge drops by the chat's unread messages
            QTRY_COMPARE(tab.home->badge(1)->text().toInt(), badge - int(chat->unreadCount));
            QTRY_COMPARE(tab.world.backend.requestsTo(setRead).size(), 1);
            QCOMPARE(tab.world.backend.requestsTo(setRead).first().rawQuery,
                     QByteArray("internal_chat_id=") + QByteArray::number(chatId));
        } else {
            auto* list = tab.home->findChild<chatting::SocialChat*>();
            auto& chats = scope.get<chatting::SocialChatBloc>();
            std::optional<chatting::ConversationInfo> chat;
            QTRY_VERIFY([&] {
                for (const auto& c : chats.data().chatList)
                    if (c.id == chatId) chat = c;
                return chat.has_value();
            }());
            list->openConversation(*chat);
        }
        QTRY_COMPARE(tab.screen->model()->shown(row).read, qint64(1));
        // The other notifications stay as they were.
        QCOMPARE(tab.screen->model()->shown(tab.rowOf(9102)).read, qint64(0));
        if (staff) {
            // The next page of the list has it read too.
            auto& chats = scope.get<chatting::InternalChatBloc>();
            const QString pages = QStringLiteral("/apiv2/internal-chat");
            const auto asked = tab.world.backend.requestsTo(pages).size();
            chats.add(chatting::RefreshInternalChatEvent{});
            QTRY_VERIFY(tab.world.backend.requestsTo(pages).size() > asked);
            QTest::qWait(300);  // the answer lands
            bool cleared = false;
            for (const auto& c : chats.data().chatList)
                if (c.id == chatId) cleared = c.unreadCount == 0;
            QVERIFY(cleared);
        }
    }

    // With the server gone the home says so over the lists (which keep their rows), in the
    // interface language, and the strip goes by itself once the server answers again.
    void serverGoneShowsOfflineStrip() {
        Tab tab;
        QVERIFY(tab.open());
        auto* strip = tab.home->serverStatus();
        QVERIFY(!strip->isVisible());
        tab.world.backend.setListening(false);
        tab.screen->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(strip->isVisible(), 15000);
        QCOMPARE(strip->text(), QStringLiteral("Không có kết nối mạng!"));
        QCOMPARE(int(tab.screen->model()->items().size()), 10);
        user_interface::CurrentLanguage::set(user_interface::Language::en);
        QCOMPARE(strip->text(), QStringLiteral("No internet connection!"));
        QVERIFY(tab.world.window()->grab().save(::testing::shotPath("pelm-offline-en.png")));
        user_interface::CurrentLanguage::set(user_interface::Language::vi);
        tab.world.backend.setListening(true);
        QTRY_VERIFY_WITH_TIMEOUT(!strip->isVisible(), 3 * pelm::ServerStatusBar::probeIntervalMs);
    }

    // The chat tabs at common window sizes, in both languages, with a conversation open:
    // the list keeps rows readable beside the conversation, no label is cut, and a button
    // whose label does not fit says it in its tooltip.
    void chatTabsFitCommonSizes_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("staff");
        QTest::addColumn<bool>("vietnamese");
        QTest::newRow("800x600 customer vi") << QSize(800, 600) << false << true;
        QTest::newRow("800x600 staff en") << QSize(800, 600) << true << false;
        QTest::newRow("1600x1000 customer en") << QSize(1600, 1000) << false << false;
        QTest::newRow("1600x1000 staff vi") << QSize(1600, 1000) << true << true;
    }
    void chatTabsFitCommonSizes() {
        QFETCH(QSize, size);
        QFETCH(bool, staff);
        QFETCH(bool, vietnamese);
        Tab tab;
        QVERIFY(tab.open());
        user_interface::CurrentLanguage::set(vietnamese ? user_interface::Language::vi
                                                        : user_interface::Language::en);
        tab.world.window()->resize(size);
        QTest::mouseClick(tab.home->railButton(staff ? 1 : 0), Qt::LeftButton);
        auto& scope = foundation::Scope::of(tab.screen);
        chatting::ChatTabFrame* frame = nullptr;
        if (staff) {
            auto* list = tab.home->findChild<chatting::InternalChat*>();
            auto& chats = scope.get<chatting::InternalChatBloc>();
            QTRY_VERIFY(!chats.data().chatList.empty());
            list->openChatInfo(chats.data().chatList.front());
            frame = list;
        } else {
            // the customer chat tab's list (the dashboard home holds one more in its panel)
            chatting::SocialChat* list = nullptr;
            QTRY_VERIFY([&] {
                for (auto* candidate : tab.home->findChildren<chatting::SocialChat*>())
                    if (candidate->isVisible()) list = candidate;
                return list != nullptr;
            }());
            auto& chats = scope.get<chatting::SocialChatBloc>();
            QTRY_VERIFY(!chats.data().chatList.empty());
            list->openConversation(chats.data().chatList.front());
            frame = list;
        }
        QTest::qWait(1500);  // the conversation and its header load
        QVERIFY2(
            frame->listPaneShown(),
            qPrintable(QStringLiteral("%1 %2 %3")
                           .arg(frame->width())
                           .arg(user_interface::sx(chatting::ChatTabFrame::minListWidth))
                           .arg(user_interface::sx(chatting::ChatTabFrame::minConversationWidth))));
        QVERIFY2(frame->listPane()->width() >=
                     int(user_interface::sx(chatting::ChatTabFrame::minListWidth)),
                 qPrintable(QString::number(frame->listPane()->width())));
        QWidget* window = tab.world.window();
        const QString name = QStringLiteral("pelm-chat-%1x%2-%3-%4.png")
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(staff ? "staff" : "customer")
                                 .arg(vietnamese ? "vi" : "en");
        QVERIFY(window->grab().save(::testing::shotPath(name)));
        QCOMPARE(screen_checks::clippedTexts(frame), QStringList());
        // the search box speaks the language chosen after it was built
        QCOMPARE(frame->searchField()->input()->placeholderText(),
                 vietnamese ? QStringLiteral("Nhập từ khoá tìm kiếm...")
                            : QStringLiteral("Input search keywords..."));
        QStringList silent;
        for (auto* b : frame->findChildren<QToolButton*>()) {
            if (!b->isVisibleTo(window) || b->text().isEmpty()) continue;
            const int needed = QFontMetrics(b->font()).horizontalAdvance(b->text());
            const int room = b->width() - (b->icon().isNull() ? 0 : b->iconSize().width());
            if (needed > room && b->toolTip().isEmpty()) silent << b->text();
        }
        QCOMPARE(silent, QStringList());
        user_interface::CurrentLanguage::set(user_interface::Language::vi);
    }

    // A conversation named from outside that the server does not know: a word, and the
    // conversation open before stays.
    void aConversationThatCannotBeFoundSaysSo_data() {
        QTest::addColumn<bool>("staff");
        QTest::newRow("staff chat") << true;
        QTest::newRow("customer conversation") << false;
    }
    void aConversationThatCannotBeFoundSaysSo() {
        QFETCH(bool, staff);
        Tab tab;
        QVERIFY(tab.open());
        auto& bus = foundation::Scope::of(tab.screen).get<core::AppBloc>();
        if (staff)
            bus.add(core::GoToInternalChat{987654});
        else
            bus.add(core::GoToSocialChat{987654});
        QTRY_COMPARE(tab.toast(), QStringLiteral("Không tìm thấy cuộc trò chuyện này."));
        // the loading dialog has gone with the answer
        QTRY_VERIFY(!tab.world.window()->findChild<user_interface::LoadingDialog*>());
    }

    // A failed reload keeps the rows on screen; a list with no rows that fails
    // shows the reload button.
    void failedListShowsReload() {
        Tab tab;
        QVERIFY(tab.open());
        const QString index = QStringLiteral("/apiv2/user/notification/index");
        tab.world.backend.routeJson("GET", index, R"({"data":"not a list"})");
        const auto asked = tab.world.backend.requestsTo(index).size();
        tab.screen->refresh();
        QTRY_VERIFY(tab.world.backend.requestsTo(index).size() > asked);
        QTest::qWait(200);
        QVERIFY(tab.screen->listView()->isVisible());
        QVERIFY(!tab.screen->errorPage()->isVisible());
        QCOMPARE(int(tab.screen->model()->items().size()), 10);
        tab.screen->selectTab(1);  // another category: nothing of it is held
        QTRY_VERIFY(tab.screen->errorPage()->isVisible());
        tab.world.backend.addDefaultRoutes();
        tab.screen->reload();
        QTRY_VERIFY(tab.screen->listView()->isVisible());
        QVERIFY(!tab.screen->model()->items().empty());
    }
};

QTEST_MAIN(TstNotificationsTab)
#include "tst_notifications_tab.moc"
