#include <QLabel>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest>

#include "core/services/screens/chat_views.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/campaign/chat_cs/tab_chat_social.h"
#include "dashboard/presentation/widgets/tabs/swipe_tab_view.h"
#include "dashboard/tests/customer_host.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/error_view.h"

using namespace dashboard;
using dashboard_tests::Host;

namespace {

// The chat module's views stand in as labels: these tests are about the panel.
struct LabelViews : core::ChatViews {
    QWidget* socialChatList(QWidget* parent) override {
        auto* list = new QLabel(QStringLiteral("Hội thoại"), parent);
        // An open conversation's header can ask for more than the home's width.
        if (wide) list->setMinimumWidth(1600);
        return list;
    }
    static inline bool wide = false;
    QWidget* znsCustomers(QWidget* parent) override {
        return new QLabel(QStringLiteral("Khách hàng ZNS"), parent);
    }
    void clearSocialSearch(QWidget*) override { ++cleared; }
    QCoro::Task<bool> openSocialConversation(QWidget*, qint64, qint64) override { co_return false; }
    static inline int cleared = 0;
};

const QColor yellow = QColor::fromRgba(CustomTab::selectedColour);

QByteArray permissions(bool social) {
    return social ? R"({"conversation":["index"],"campaign":["index"]})"
                  : R"({"campaign":["index"]})";
}

struct Panel {
    explicit Panel(bool social, user_interface::Language language = user_interface::Language::vi)
        : host(permissions(social), language) {
        foundation::Scope::of(&host.window)
            .provide(foundation::Provider::of<core::ChatViews>(
                [](QWidget*) { return std::make_unique<LabelViews>(); }));
        panel = new TabChatSocial(user_interface::Scale::current(), host.nav);
        host.push(panel, QStringLiteral("panel"));
    }
    Host host;
    TabChatSocial* panel;
};

}  // namespace

class TestChatContainer : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Opens on the chat page; a tap on "ZNS" (or a swipe) moves the page and the colours.
    void tabs() {
        Panel p(true);
        auto* tabs = p.panel->tabs();
        QCOMPARE(tabs->tab(0)->text(), QStringLiteral("Tin nhắn"));
        QCOMPARE(tabs->tab(1)->text(), QStringLiteral("ZNS"));
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->tab(0)->boxColour(), yellow);
        QVERIFY(qobject_cast<QLabel*>(p.panel->chatPage()->list()));
        QTest::mouseClick(tabs->tab(1), Qt::LeftButton);
        QCOMPARE(tabs->stack()->currentWidget()->objectName(), QStringLiteral("TabChatSocialZns"));
        QTRY_COMPARE(tabs->tab(1)->boxColour(), yellow);
        p.host.shot(QStringLiteral("dashboard-chat-panel-zns-vi.png"));
        tabs->setCurrentIndex(0);
        p.host.shot(QStringLiteral("dashboard-chat-panel-vi.png"));
    }

    // The home scrolls up and down only: a chat page wider than the home is squeezed into
    // it, so the tabs and the page stay inside the window.
    void staysInsideTheHome() {
        LabelViews::wide = true;
        const auto narrowAgain = qScopeGuard([] { LabelViews::wide = false; });
        Panel p(true);
        auto* home = new QScrollArea(p.host.nav);
        home->setWidgetResizable(true);
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        home->setWidget(column);
        auto* panel = new TabChatSocial(user_interface::Scale::current(), column);
        layout->addWidget(panel);
        p.host.push(home, QStringLiteral("home"));
        QTRY_VERIFY(home->isVisible());
        QTRY_VERIFY(panel->width() > 0);
        QVERIFY2(
            column->width() <= home->viewport()->width(),
            qPrintable(
                QStringLiteral("%1 > %2").arg(column->width()).arg(home->viewport()->width())));
        QVERIFY(!home->horizontalScrollBar()->isVisible());
        QVERIFY(panel->tabs()->tab(1)->geometry().right() <= panel->width());
    }

    // Without the social right the chat page says so; leaving drops the list's search.
    void permissionGate() {
        LabelViews::cleared = 0;
        {
            Panel p(false, user_interface::Language::en);
            auto* chat = p.panel->chatPage();
            QVERIFY(!chat->list());
            auto* denied = qobject_cast<user_interface::ErrorView*>(chat->deniedView());
            QVERIFY(denied);
            QCOMPARE(denied->messageLabel()->text(),
                     QStringLiteral("You do not have permission to access this function."));
            QCOMPARE(p.panel->tabs()->tab(0)->text(), QStringLiteral("Chat"));
            p.host.shot(QStringLiteral("dashboard-chat-panel-denied-en.png"));
            // The language switched in the menu while the home is up: both texts follow.
            using user_interface::CurrentLanguage;
            user_interface::unpinLanguage(&p.host.window);
            CurrentLanguage::set(user_interface::Language::en);
            CurrentLanguage::set(user_interface::Language::vi);
            QCOMPARE(p.panel->tabs()->tab(0)->text(), QStringLiteral("Tin nhắn"));
            QCOMPARE(denied->messageLabel()->text(),
                     QStringLiteral("Bạn không có quyền truy cập chức năng này."));
            p.host.nav->pop();
            QTest::qWait(400);
        }
        QVERIFY(LabelViews::cleared >= 1);
    }
};

QTEST_MAIN(TestChatContainer)
#include "tst_chat_container.moc"
