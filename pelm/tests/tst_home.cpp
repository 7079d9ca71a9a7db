// The home window: its rail of six tabs, the navigators each tab keeps, the
// rules of re-taps and back requests, the unread badges, the call bubble and
// what the module navigators tell the bottom area.
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <boost/json.hpp>

#include "chatting/presentation/blocs/internal_chat/internal_chat_bloc.h"
#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "core/constants/global_vars.h"
#include "core/constants/navigation_keys.h"
#include "core/data/models/chat_info.h"
#include "core/presentation/blocs/app_bloc.h"
#include "core/presentation/blocs/mqtt_bloc.h"
#include "core/presentation/blocs/size_height_bloc.h"
#include "core/services/calls/call_engines.h"
#include "core/services/p2p/sip/sip_api.h"
#include "dashboard/presentation/screens/routes/main1/campaign_carousel.h"
#include "dashboard/presentation/screens/routes/main1/home_main1.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "pelm/controllers/app_auth_controller.h"
#include "pelm/controllers/app_core_controller.h"
#include "pelm/presentation/app/app.h"
#include "pelm/presentation/screens/home/desktop/tab_navigator_desktop.h"
#include "pelm/presentation/screens/home/home.h"
#include "pelm/presentation/window/main_window.h"
#include "shell_world.h"
#include "testing/state_log.h"
#include "user_interface/foundation/extensions/context_extensions.h"
#include "user_interface/presentation/widgets/bottom_sheet/confirmation.h"
#include "user_interface/presentation/widgets/dialog/dialogs.h"

using pelm::Home;

namespace {

// Stands in for a SIP engine: records the numbers it is asked to call and
// whether it was stopped.
class RecordingEngine : public core::CallEngine {
    Q_OBJECT
  public:
    explicit RecordingEngine(Kind kind = Kind::tls) : _kind(kind) {}
    QStringList called;
    bool disposed = false;
    Kind kind() const override { return _kind; }
    bool makeCall(const QString& number) override {
        called << number;
        return true;
    }
    void dispose() override { disposed = true; }

  private:
    Kind _kind;
};

class PaintCounter : public QObject {
  public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

foundation::PageRoute* page(const QString& name) {
    return new foundation::PageRoute(new QLabel(name), foundation::RouteSettings{name});
}

// A home window on the main navigator of a freshly opened application view.
Home* openHome(ShellWorld& world) {
    world.open();
    auto* home = new Home(world.mainNavigator());
    world.mainNavigator()->push(
        new foundation::PageRoute(home, foundation::RouteSettings{QStringLiteral("Home")}));
    return home;
}

}  // namespace

class TstHome : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void opensOnHomeWithSixTabs() {
        ShellWorld world;
        Home* home = openHome(world);
        QCOMPARE(home->currentIndex(), 3);
        QCOMPARE(home->currentTab(), QStringLiteral("Home"));
        const QStringList labels{"Bên ngoài", "Nội bộ",    "Danh bạ",
                                 "Trang chủ", "Thông báo", "Menu"};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(home->railButton(i)->text(), labels[i]);
            QCOMPARE(home->railButton(i)->isChecked(), i == 3);
            // Every tab is built at once, over its module navigator and key.
            auto* module = home->tabNavigator(i)->moduleNavigator();
            QVERIFY(module);
            QCOMPARE(pelm::HomeTabs::moduleKey(i)->navigator(), static_cast<QWidget*>(module));
            // The chat tabs run their own frames, the calling tab and the dashboard their
            // modules' roots.
            QWidget* page = module->currentRoute()->view();
            if (i < 2)
                QVERIFY(page->findChild<QWidget*>(i == 0 ? QStringLiteral("SocialChat")
                                                         : QStringLiteral("InternalChat")));
            else if (i == 2)
                QCOMPARE(page->objectName(), QStringLiteral("Calling"));
            else if (i == 3)
                QCOMPARE(page->objectName(), QStringLiteral("HomeMain1"));
        }
        QVERIFY(home->tabNavigator(3)->isVisible());
        QVERIFY(!home->tabNavigator(0)->isVisible());
        // The chat key no navigator carries finds none.
        QVERIFY(!core::NavigationKeys::navChattingState().navigator());
    }

    // The stand-in pages of the tabs speak the interface language; the rail
    // keeps its Vietnamese labels.
    void homeTabFollowsTheLanguage() {
        ShellWorld world;
        Home* home = openHome(world);
        user_interface::CurrentLanguage::set(user_interface::Language::en);
        auto* page = home->tabNavigator(3)->moduleNavigator()->currentRoute()->view();
        home->onRailTapped(3);
        QTRY_VERIFY(page->isVisible());
        auto* todo = page->findChild<QWidget*>(QStringLiteral("HomeTodoList"));
        QVERIFY(todo);
        QCOMPARE(todo->findChild<QLabel*>()->text(), QStringLiteral("To-do list"));
        QCOMPARE(home->railButton(3)->text(), QStringLiteral("Trang chủ"));
        QCOMPARE(home->railButton(4)->text(), QStringLiteral("Thông báo"));
        user_interface::CurrentLanguage::set(user_interface::Language::vi);
        QCOMPARE(todo->findChild<QLabel*>()->text(), QStringLiteral("Việc Cần Làm"));
    }

    void tabsKeepTheirPagesAndReTapsReturnToTheRoot() {
        ShellWorld world;
        Home* home = openHome(world);
        std::vector<int> answers;
        auto& bus = foundation::Scope::of(home).get<core::AppBloc>();
        QObject context;
        bus.listen(&context, [&](const core::AppState& state) {
            if (const auto* changed = std::get_if<core::IndexChanged>(&state))
                answers.push_back(changed->index);
        });

        auto* dashboard = home->tabNavigator(3)->moduleNavigator();
        dashboard->push(page(QStringLiteral("ticket")));
        QTest::mouseClick(home->railButton(1), Qt::LeftButton);
        QCOMPARE(home->currentIndex(), 1);
        QCOMPARE(home->currentTab(), QStringLiteral("ChatInternal"));
        QVERIFY(home->tabNavigator(1)->isVisible());
        QTRY_COMPARE(answers, std::vector<int>{1});
        // Another tab keeps its pages while hidden.
        QCOMPARE(dashboard->depth(), 2);

        auto* chats = home->tabNavigator(1)->moduleNavigator();
        chats->push(page(QStringLiteral("chat")));
        chats->push(page(QStringLiteral("group info")));
        QTest::mouseClick(home->railButton(1), Qt::LeftButton);
        QCOMPARE(chats->depth(), 1);
        QTRY_COMPARE(answers, (std::vector<int>{1, 1}));

        // Back on Home the ticket is still there; a re-tap returns to the root.
        QTest::mouseClick(home->railButton(3), Qt::LeftButton);
        QCOMPARE(dashboard->depth(), 2);
        QTest::mouseClick(home->railButton(3), Qt::LeftButton);
        QCOMPARE(dashboard->depth(), 1);

        // Another module switches tabs through the bus only.
        bus.add(core::ChangeIndex{5});
        QTRY_COMPARE(home->currentIndex(), 5);
        QCOMPARE(home->currentTab(), QStringLiteral("Menu"));
        bus.add(core::ChangeIndex{42});  // no such tab: nothing changes
        QTest::qWait(50);
        QCOMPARE(home->currentIndex(), 5);
    }

    void backRequestsPopThenFallBackToTheFirstTab() {
        ShellWorld world;
        Home* home = openHome(world);
        auto* dashboard = home->tabNavigator(3)->moduleNavigator();
        dashboard->push(page(QStringLiteral("ticket")));
        QVERIFY(!home->onBackRequested());
        QCOMPARE(dashboard->depth(), 1);
        QCOMPARE(home->currentIndex(), 3);
        // Nothing left on Home: the first tab.
        QVERIFY(!home->onBackRequested());
        QCOMPARE(home->currentIndex(), 0);
        QCOMPARE(home->currentTab(), QStringLiteral("ChatSocial"));
        // Nothing left there either: the first request arms the flag, the next
        // lets the window itself leave.
        QVERIFY(!home->onBackRequested());
        QVERIFY(home->leaveFlag());
        QVERIFY(home->onBackRequested());
        // A page pushed in the chat tab's own navigator disarms it again.
        home->tabNavigator(0)->push(page(QStringLiteral("conversation")));
        QVERIFY(!home->onBackRequested());
        QVERIFY(!home->leaveFlag());
    }

    void backKeyFollowsTheRules() {
        ShellWorld world;
        Home* home = openHome(world);
        world.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world.window()));
        auto* dashboard = home->tabNavigator(3)->moduleNavigator();
        dashboard->push(page(QStringLiteral("ticket")));
        QTest::keySequence(world.window(), QKeySequence(QKeySequence::Back));
        QCOMPARE(dashboard->depth(), 1);
        QTest::keySequence(world.window(), QKeySequence(QKeySequence::Back));
        QCOMPARE(home->currentIndex(), 0);
        // A dismissible dialog on top takes the request first.
        user_interface::ContextExtensions::showAppDialog(
            home, new user_interface::ErrorDialog(QStringLiteral("x")), true);
        QCOMPARE(world.rootNavigator()->depth(), 2);
        world.app()->requestBack();
        QCOMPARE(world.rootNavigator()->depth(), 1);
        QVERIFY(!home->leaveFlag());
        QCOMPARE(world.mainNavigator()->depth(), 2);  // the splash is still beneath here
    }

    void controllersStartEachEngineOnceThenGoHome() {
        ShellWorld world;
        world.open();
        auto* tlsEngine = new RecordingEngine(core::CallEngine::Kind::tls);
        auto* webRtcEngine = new RecordingEngine(core::CallEngine::Kind::webRtc);
        QPointer<RecordingEngine> tlsAlive = tlsEngine, webRtcAlive = webRtcEngine;
        int tls = 0, webRtc = 0;
        pelm::AppAuthController controller;
        // The engines register themselves when they start.
        controller.setTlsStarter([&](const core::SipAccount&) {
            ++tls;
            core::CallEngines::instance().tls = tlsEngine;
        });
        controller.setWebRtcStarter([&](const core::SipAccount&) {
            ++webRtc;
            core::CallEngines::instance().webRtcMain = webRtcEngine;
        });
        core::SipAccount account;
        account.protocol = QStringLiteral("tls");
        controller.onGetSipAccountSuccess(account);
        controller.onGetSipAccountSuccess(account);
        QCOMPARE(tls, 1);
        account.protocol = QStringLiteral("WSS");  // protocols compare exactly
        controller.onGetSipAccountSuccess(account);
        QCOMPARE(webRtc, 0);
        account.protocol = QStringLiteral("wss");
        controller.onGetSipAccountSuccess(account);
        QCOMPARE(webRtc, 1);

        // Sign-out disposes of both; a failed preload without an account
        // starts none and opens home in place of every page.
        pelm::AppCoreController core;
        Home* home = openHome(world);
        core.onLogOut(home);
        QVERIFY(!core::CallEngines::instance().tls && !core::CallEngines::instance().webRtcMain);
        QVERIFY(tlsEngine->disposed && webRtcEngine->disposed);  // stopped before they go
        QTRY_VERIFY(!tlsAlive && !webRtcAlive);
        controller.onPreloadFail(world.mainNavigator()->currentRoute()->view(), std::nullopt);
        QCOMPARE(tls + webRtc, 2);
        QVERIFY(world.top<Home>());
        QVERIFY(world.top<Home>() != home);
        QCOMPARE(world.mainNavigator()->depth(), 1);
    }

    void badges_data() {
        QTest::addColumn<QList<qint64>>("counts");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QList<qint64>{} << "";
        QTest::newRow("all read") << QList<qint64>{0, 0} << "";
        QTest::newRow("one") << QList<qint64>{1} << "1";
        QTest::newRow("missing counts as 0") << QList<qint64>{-1, 4, -1} << "4";
        QTest::newRow("99") << QList<qint64>{90, 9} << "99";
        QTest::newRow("100") << QList<qint64>{60, 40} << "99+";
        QTest::newRow("huge") << QList<qint64>{qint64(1) << 40, qint64(1) << 40} << "99+";
    }
    void badges() {
        QFETCH(QList<qint64>, counts);
        QFETCH(QString, text);
        std::vector<core::ChatInfo> chats;
        for (qint64 n : counts) {
            core::ChatInfo chat;
            chat.unreadCount = n;
            chats.push_back(chat);
        }
        QCOMPARE(Home::badgeText(Home::unreadSumOf(chats)), text);

        // The staff chats the server lists with these counts: the "Nội bộ" badge
        // follows the loaded list (an empty list keeps the last sum, tested below). No
        // other tab carries a badge, the notifications none whatever their unread count.
        if (counts.isEmpty()) return;
        ShellWorld world;
        QVERIFY(world.signInDemo(false));
        Home* home = world.waitForHome();
        QVERIFY(home);
        boost::json::array data;
        for (qsizetype i = 0; i < counts.size(); ++i)
            data.push_back(boost::json::object{{"internal_chat_id", 700 + i},
                                               {"name", "Nhóm " + std::to_string(i)},
                                               {"unread_count", counts.at(i)}});
        const auto n = std::int64_t(counts.size());
        const boost::json::object page{
            {"meta", {{"total", n}, {"page", 1}, {"totalPage", 1}, {"pageSize", 20}}},
            {"data", data}};
        const QString path = QStringLiteral("/apiv2/internal-chat");
        world.backend.routeJson("GET", path,
                                QByteArray::fromStdString(boost::json::serialize(page)));
        auto* staff = foundation::Scope::of(home).findOrBuild<chatting::InternalChatBloc>();
        QVERIFY(staff);
        // Heard after the home's own listener: the badge has taken the loaded list.
        testing::StateLog<chatting::InternalChatBloc> heard(*staff);
        const qsizetype asked = world.backend.requestsTo(path).size();
        staff->add(chatting::GetInternalChatEvent{});
        const auto loaded = [&] {
            if (world.backend.requestsTo(path).size() <= qsizetype(asked)) return false;
            for (const auto& state : heard.states)
                if (chatting::InternalChatBloc::isSettled(state) &&
                    qsizetype(staff->data().chatList.size()) == counts.size())
                    return true;
            return false;
        };
        QTRY_VERIFY(loaded());
        QCOMPARE(int(staff->data().chatList.size()), int(counts.size()));
        QCOMPARE(home->badge(1)->text(), text);
        QCOMPARE(home->badge(1)->isVisible(), !text.isEmpty());
        // the whole text shows, inside the rail button
        QLabel* badge = home->badge(1);
        QVERIFY(badge->contentsRect().width() >= badge->fontMetrics().horizontalAdvance(text));
        QVERIFY(badge->parentWidget()->rect().contains(badge->geometry()));
        for (int tab : {2, 3, 4, 5}) QVERIFY(!home->badge(tab));
    }

    // The chat badges follow the loaded lists; a list that passes through an empty state (a
    // filter chosen) and whose reload fails keeps the last number instead of clearing it.
    void badgesKeepTheLastSumOfALoadedList() {
        ShellWorld world;
        QVERIFY(world.signInDemo(false));
        Home* home = world.waitForHome();
        QVERIFY(home);
        auto* social = foundation::Scope::of(home).findOrBuild<chatting::SocialChatBloc>();
        QVERIFY(social);
        // The sum of the last settled list that had rows: what the badge must show.
        auto lastSum = std::make_shared<int>(-1);
        const auto track = [social, lastSum](const chatting::SocialChatState& state) {
            if (chatting::SocialChatBloc::isSettled(state) && !social->data().chatList.empty())
                *lastSum = social->unreadSum();
        };
        track(social->state());
        social->listen(home, track);
        QTRY_VERIFY_WITH_TIMEOUT(*lastSum > 0, 10000);

        world.backend.routeJson("GET", QStringLiteral("/apiv2/v2/conversation"),
                                R"({"message":"down"})", 500);
        chatting::ConversationForm done;
        done.form = QStringLiteral("done");
        social->add(chatting::ChooseFormSocialChatEvent{done});
        QTRY_VERIFY_WITH_TIMEOUT(
            social->data().chatList.empty() &&
                std::holds_alternative<chatting::SocialChatError>(social->state()),
            10000);
        QCOMPARE(home->badge(0)->text(), Home::badgeText(*lastSum));
        QVERIFY(home->badge(0)->isVisible());
    }

    // The sign-in starts the TLS engine; with no SIP server here its registration
    // fails and a retry waits 5 s. A world's end ends that as a sign-out does, so
    // the next world never finds an engine it did not start.
    void aWorldEndsItsCallingEngines() {
        core::SipApi& api = core::SipApi::instance();
        bool started = false;
        bool dropped = false;
        int changesAfterTheWorld = 0;
        bool worldGone = false;
        QObject context;
        connect(&api, &core::SipApi::engineChanged, &context, [&] {
            if (worldGone) ++changesAfterTheWorld;
            if (api.helper())
                started = true;
            else if (started)
                dropped = true;
        });
        {
            ShellWorld world;
            QVERIFY(world.signInDemo(false));
            QVERIFY(world.waitForHome());
            QTRY_VERIFY_WITH_TIMEOUT(dropped, 15000);
        }
        worldGone = true;
        QTest::qWait(int(api.retryDelayMs()) + 1000);
        QCOMPARE(changesAfterTheWorld, 0);
        QVERIFY(!api.helper());
        QVERIFY(!core::CallEngines::instance().tls);
    }

    void callBubble_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("incoming");  // the TLS engine's incoming-call flag
        QTest::addColumn<QString>("name");   // what the engine reported of the caller
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("vietnamese");
        using S = core::CallSipState;
        QTest::newRow("ended") << int(S::ended) << true << "An"
                               << ""
                               << "End call"
                               << "Kết thúc cuộc gọi";
        QTest::newRow("rejected") << int(S::failed) << true << "An"
                                  << ""
                                  << "Rejected"
                                  << "Đã từ chối";
        QTest::newRow("failed outgoing") << int(S::failed) << false << ""
                                         << ""
                                         << "Ended"
                                         << "Đã kết thúc";
        QTest::newRow("ringing") << int(S::progress) << true << "An"
                                 << ""
                                 << "Incoming call..."
                                 << "Đang gọi đến...";
        QTest::newRow("ringing, caller without a name") << int(S::initiation) << true << ""
                                                        << ""
                                                        << "Incoming call..."
                                                        << "Đang gọi đến...";
        QTest::newRow("calling a number") << int(S::progress) << false << ""
                                          << "0901234567"
                                          << "Calling 0901234567..."
                                          << "Đang gọi 0901234567...";
        QTest::newRow("calling a named party") << int(S::progress) << false << "An"
                                               << "0901234567"
                                               << "Calling 0901234567..."
                                               << "Đang gọi 0901234567...";
        QTest::newRow("calling, no number") << int(S::connecting) << false << ""
                                            << ""
                                            << "Calling..."
                                            << "Đang gọi...";
    }
    void callBubble() {
        QFETCH(int, state);
        QFETCH(bool, incoming);
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, english);
        QFETCH(QString, vietnamese);
        core::GlobalVars::currentTargetPhone =
            phone.isEmpty() ? std::nullopt : std::optional<QString>(phone);
        core::CallLoaded call;
        call.sipCall = core::SipCall{QStringLiteral("0901234567"), name, core::CallSipState(state)};
        QCOMPARE(pelm::CallBubble::statusText(call, false, user_interface::Language::en, incoming),
                 english);
        QCOMPARE(pelm::CallBubble::statusText(call, false, user_interface::Language::vi, incoming),
                 vietnamese);
        core::GlobalVars::currentTargetPhone.reset();
    }

    // A tap on the bubble during a connected TLS call opens its call screen on
    // the root navigator, with the running time; a second tap opens no second one.
    void callBubbleTapReopensTheCallScreen() {
        ShellWorld world;
        Home* home = openHome(world);
        auto* bubble = home->callBubble();
        auto* root = core::NavigationKeys::navState().navigatorAs<foundation::Navigator>();
        QVERIFY(root);
        const int before = int(root->routes().size());
        core::CallLoaded call;
        call.sipCall =
            core::SipCall{QStringLiteral("0901234567"), QString(), core::CallSipState::confirmed};
        call.timer = std::make_shared<foundation::StopWatch>();
        bubble->setCall(call, false);
        QTRY_VERIFY(bubble->isVisible());
        QTest::mouseClick(bubble, Qt::LeftButton, {}, bubble->rect().center());
        QTRY_COMPARE(int(root->routes().size()), before + 1);
        auto* page = qobject_cast<foundation::PageRoute*>(root->currentRoute());
        QVERIFY(page && page->page()->findChild<QWidget*>(QStringLiteral("CallStatus")));
        QTest::mouseClick(bubble, Qt::LeftButton, {}, bubble->rect().center());
        QTest::qWait(100);
        QCOMPARE(int(root->routes().size()), before + 1);
        // The screen's back control leaves it with the call in the bubble, which
        // opens the screen again.
        auto* back = page->page()->findChild<QPushButton*>(QStringLiteral("CallBack"));
        QVERIFY(back && back->isVisible());
        QTest::mouseClick(back, Qt::LeftButton);
        QTRY_COMPARE(int(root->routes().size()), before);
        QVERIFY(bubble->isVisible());
        QTest::mouseClick(bubble, Qt::LeftButton, {}, bubble->rect().center());
        QTRY_COMPARE(int(root->routes().size()), before + 1);
    }

    // A WebSocket call's state and direction, as its engine reports them.
    void callBubbleOfAWebSocketCall_data() {
        using S = core::WebRtcCallState;
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("name");  // only a call from the far end carries one
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("vietnamese");
        QTest::newRow("calling") << int(S::progress) << ""
                                 << "Calling..."
                                 << "Đang gọi...";
        QTest::newRow("ringing in") << int(S::progress) << "Trần Minh"
                                    << "Incoming call..."
                                    << "Đang gọi đến...";
        QTest::newRow("ended") << int(S::ended) << ""
                               << "End call"
                               << "Kết thúc cuộc gọi";
        QTest::newRow("ended, from the far end") << int(S::ended) << "Trần Minh"
                                                 << "End call"
                                                 << "Kết thúc cuộc gọi";
        QTest::newRow("failed outgoing") << int(S::failed) << ""
                                         << "Ended"
                                         << "Đã kết thúc";
        QTest::newRow("failed incoming") << int(S::failed) << "Trần Minh"
                                         << "Rejected"
                                         << "Đã từ chối";
    }
    void callBubbleOfAWebSocketCall() {
        QFETCH(int, state);
        QFETCH(QString, name);
        QFETCH(QString, english);
        QFETCH(QString, vietnamese);
        struct Call : core::WebRtcCall {
            QString name;
            core::WebRtcCallState state_ = core::WebRtcCallState::none;
            QString remoteDisplayName() const override { return name; }
            core::WebRtcCallState state() const override { return state_; }
        } webRtcCall;
        webRtcCall.name = name;
        webRtcCall.state_ = core::WebRtcCallState(state);
        core::CallLoaded call;
        call.webRtcCall = &webRtcCall;
        QCOMPARE(pelm::CallBubble::statusText(call, true, user_interface::Language::en), english);
        QCOMPARE(pelm::CallBubble::statusText(call, true, user_interface::Language::vi),
                 vietnamese);
    }

    void callBubbleShowsOnlyDuringACall() {
        QCOMPARE(pelm::CallBubble::elapsedText(3725), QStringLiteral("62:05"));
        QCOMPARE(pelm::CallBubble::elapsedText(7), QStringLiteral("00:07"));
        ShellWorld world;
        Home* home = openHome(world);
        auto* bubble = home->callBubble();
        QVERIFY(!bubble->isVisible());
        core::CallLoaded call;
        call.sipCall =
            core::SipCall{QStringLiteral("0901"), QString(), core::CallSipState::progress};
        bubble->setCall(call, false);
        QVERIFY(bubble->isVisible());
        // Half of it hidden past the right edge of the tab area.
        QVERIFY(bubble->geometry().right() > bubble->parentWidget()->width());
        QVERIFY(bubble->geometry().left() < bubble->parentWidget()->width());
        bubble->setCall(core::CurrentCallInitial{}, false);
        QVERIFY(!bubble->isVisible());
    }

    // The bubble repaints when the call's stop-watch ticks, and only then: a
    // paused watch leaves it still however often something else repaints it.
    void callBubbleRepaintsOnTheWatchTick() {
        ShellWorld world;
        Home* home = openHome(world);
        auto* bubble = home->callBubble();
        // The dashboard beneath settles first: its loads repaint what lies under the bubble.
        auto* dashboardHome = home->findChild<dashboard::HomeMain1*>();
        QTRY_VERIFY(dashboardHome && !dashboardHome->shownSections().contains("spinner") &&
                    !dashboardHome->carousel()->spinner()->isVisible());
        PaintCounter paints;
        bubble->installEventFilter(&paints);
        auto watch = std::make_shared<foundation::StopWatch>(nullptr, 100);
        core::CallLoaded call;
        call.sipCall =
            core::SipCall{QStringLiteral("0901"), QString(), core::CallSipState::confirmed};
        call.timer = watch;
        bubble->setCall(call, false);
        for (int i = 0; i < 4; ++i) bubble->repaint();
        QTest::qWait(50);  // the paint that showing it asked for
        paints.count = 0;
        QTest::qWait(1300);
        QCOMPARE(paints.count, 0);

        int ticks = 0;
        connect(watch.get(), &foundation::StopWatch::ticked, this, [&ticks] { ++ticks; });
        watch->start();
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, 5000);
        QVERIFY(paints.count >= 1);
        QVERIFY(paints.count <= ticks + 1);
    }

    void deepLinkAsksBeforeCalling() {
        ShellWorld world;
        openHome(world);
        RecordingEngine engine;
        const auto question = [&]() -> QString {
            auto* sheet = world.topOverlay<user_interface::ConfirmationV2>();
            if (!sheet) return {};
            QStringList texts;
            for (QLabel* label : sheet->findChildren<QLabel*>()) texts << label->text();
            return texts.join(QLatin1Char('\n'));
        };

        // No engine runs yet (the launching link, under the splash): not even asked.
        world.app()->handleLinks({QStringLiteral("sip:0901234567")});
        QTest::qWait(100);
        QVERIFY2(question().isEmpty(), qPrintable(question()));
        core::CallEngines::instance().tls = &engine;

        // Refused: nothing is dialled.
        world.app()->handleLinks({QStringLiteral("sip:0901234567")});
        QTRY_VERIFY(question().contains(QStringLiteral("0901234567")));
        QVERIFY(world.answerConfirmation(false));
        QTRY_VERIFY(question().isEmpty());
        QTest::qWait(50);
        QVERIFY(engine.called.isEmpty());

        // Accepted: the engine places the call.
        world.app()->handleLinks({QStringLiteral("sip:%2B84901234567")});
        QTRY_VERIFY(question().contains(QStringLiteral("+84901234567")));
        QVERIFY(world.answerConfirmation(true));
        QTRY_COMPARE(engine.called, QStringList{QStringLiteral("+84901234567")});

        // Not a dialable number: nobody is asked.
        world.app()->handleLinks(
            {QStringLiteral("sip:1;transport=tcp"), QStringLiteral("tel:123")});
        QTest::qWait(100);
        QVERIFY(question().isEmpty());
        QCOMPARE(engine.called.size(), 1);
        core::CallEngines::instance().tls = nullptr;
    }

    void moduleNavigatorsTellTheBottomArea() {
        ShellWorld world;
        Home* home = openHome(world);
        auto& sizeHeight = foundation::Scope::of(home).get<core::SizeHeightBloc>();
        std::vector<bool> told;
        QObject context;
        sizeHeight.listen(&context,
                          [&](const core::SizeHeightState& s) { told.push_back(s.isVisible); });
        auto* menu = home->tabNavigator(5)->moduleNavigator();
        menu->push(page(QStringLiteral("profile")));
        QTRY_COMPARE(told, std::vector<bool>{false});
        menu->pop();
        QTRY_COMPARE(told, (std::vector<bool>{false, true}));
        // A sheet over the first page tells nothing; closing it shows the area.
        auto* route = user_interface::ContextExtensions::showAppBottomSheet(
            menu->currentRoute()->view(), new QLabel(QStringLiteral("sheet")));
        QVERIFY(route);
        QCOMPARE(route->navigator(), menu);
        QTest::qWait(50);
        QCOMPARE(told.size(), std::size_t(2));
        menu->removeRoute(route);
        QTRY_COMPARE(told, (std::vector<bool>{false, true, true}));
    }
};

QTEST_MAIN(TstHome)
#include "tst_home.moc"
