// The notifications tab against the demo backend, driven as a user would: the
// category tabs and their counts, the badge, paging, tapping a card, read all,
// and what the user sees when the server or the network fails.
#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QTabBar>
#include <QtTest>

#include "core/services/connectivity.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "notifications/presentation/blocs/all_notifications_bloc.h"
#include "notifications/presentation/blocs/notification_category_bloc.h"
#include "notifications/presentation/screens/notifications.h"
#include "notifications/presentation/widgets/notification_list_model.h"
#include "pelm/presentation/screens/home/home.h"
#include "pelm/presentation/window/main_window.h"
#include "shell_world.h"
#include "user_interface/presentation/localization/language.h"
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
               QTest::qWaitFor([this] { return screen->model()->rows().size() == 10; }, 5000);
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
    int rowOf(qint64 id) const {
        const auto& rows = screen->model()->rows();
        for (int i = 0; i < int(rows.size()); ++i)
            if (rows[std::size_t(i)].id == id) return i;
        return -1;
    }
    QString toast() const {
        auto* card = user_interface::MyToast::current();
        return card ? card->message() : QString();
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
        QCOMPARE(tab.home->badge(4)->text(), QStringLiteral("9"));
        QVERIFY(tab.home->badge(4)->isVisible());
        QVERIFY(
            tab.world.window()->grab().save(QDir::temp().filePath("pelm-notifications-vi.png")));

        // A category shows only its own notifications.
        QTest::mouseClick(tab.screen->tabBar(), Qt::LeftButton, {},
                          tab.screen->tabBar()->tabRect(3).center());
        QTRY_COMPARE(tab.screen->currentType(), QStringLiteral("FEEDBACK"));
        QTRY_VERIFY(!tab.screen->model()->rows().empty() &&
                    tab.screen->model()->rows().front().type == QStringLiteral("FEEDBACK"));
        for (const auto& n : tab.screen->model()->rows())
            QCOMPARE(n.type, QStringLiteral("FEEDBACK"));

        // In English the strip follows.
        user_interface::CurrentLanguage::set(user_interface::Language::en);
        QTRY_COMPARE(tab.screen->tabBar()->tabText(0), QStringLiteral("All (9)"));
        QVERIFY(
            tab.world.window()->grab().save(QDir::temp().filePath("pelm-notifications-en.png")));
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
            return int(tab.screen->model()->rows().size());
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
        QTRY_COMPARE(int(tab.screen->model()->rows().size()), 10);
        QCOMPARE(tab.world.backend.requestsTo(QStringLiteral("/apiv2/user/notification/index"))
                     .last()
                     .rawQuery,
                 QByteArray("page=0&type="));
        // Offline: a toast, and the rows stay.
        tab.connectivity->setOnline(false);
        tab.screen->refresh();
        QTRY_COMPARE(tab.toast(), QStringLiteral("Không có kết nối mạng"));
        QCOMPARE(int(tab.screen->model()->rows().size()), 10);
    }

    void tapMarksReadAndOpens() {
        Tab tab;
        QVERIFY(tab.open());
        // A campaign: its row turns read at once, the counters drop, the home tab opens.
        const int row = tab.rowOf(9104);
        QVERIFY(row >= 0);
        tab.tap(row);
        QTRY_COMPARE(tab.screen->model()->shown(row).read, qint64(1));
        QTRY_COMPARE(tab.home->currentIndex(), 3);
        QTRY_COMPARE(tab.home->badge(4)->text(), QStringLiteral("8"));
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

        // The server refuses: the row is unread again and the counters come back.
        tab.world.backend.routeJson("POST", QStringLiteral("/apiv2/user/notification/action"),
                                    R"({"success":false,"errors":["Lỗi máy chủ"]})", 500);
        const int call = tab.rowOf(9107);  // a missed call: nothing opens
        tab.tap(call);
        QTRY_COMPARE(tab.screen->model()->shown(call).read, qint64(1));
        QTRY_COMPARE(tab.screen->model()->shown(call).read, qint64(0));
        QTRY_COMPARE(tab.home->badge(4)->text(), QStringLiteral("8"));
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
        QVERIFY(tab.world.window()->grab().save(
            QDir::temp().filePath("pelm-notifications-readall.png")));
        QTest::mouseClick(yes, Qt::LeftButton);
        QTRY_COMPARE(tab.toast(), QStringLiteral("Lỗi khi đánh dấu đã đọc"));
        QTRY_VERIFY(!tab.world.window()->findChild<QWidget*>(QStringLiteral("ReadAllYes")));
        QCOMPARE(tab.home->badge(4)->text(), QStringLiteral("9"));

        // It works: everything reads as read and the badge goes.
        tab.world.backend.removeRoute("POST",
                                      QStringLiteral("/apiv2/user/notification/set-read-all"));
        tab.world.backend.addDefaultRoutes();
        QTest::mouseClick(tab.screen->readAllBar(), Qt::LeftButton);
        QTRY_VERIFY((yes = tab.world.window()->findChild<QWidget*>(QStringLiteral("ReadAllYes"))));
        QTest::mouseClick(yes, Qt::LeftButton);
        QTRY_VERIFY(tab.home->badge(4)->isHidden());
        QTRY_VERIFY(!tab.screen->model()->rows().empty());
        QTRY_VERIFY(std::all_of(tab.screen->model()->rows().begin(),
                                tab.screen->model()->rows().end(),
                                [](const core::Notification& n) { return n.read == 1; }));
        QCOMPARE(tab.screen->tabBar()->tabText(0), QStringLiteral("Tất cả"));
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
        QCOMPARE(int(tab.screen->model()->rows().size()), 10);
        tab.screen->selectTab(1);  // another category: nothing of it is held
        QTRY_VERIFY(tab.screen->errorPage()->isVisible());
        tab.world.backend.addDefaultRoutes();
        tab.screen->reload();
        QTRY_VERIFY(tab.screen->listView()->isVisible());
        QVERIFY(!tab.screen->model()->rows().empty());
    }
};

QTEST_MAIN(TstNotificationsTab)
#include "tst_notifications_tab.moc"
