/*
 * Drives the customer summary page with real widgets and mouse clicks over a fake HTTP backend.
 * Each test builds a PageWorld, which stores an agent's permissions, fills the locator and shows a
 * navigator with a home route; most then push the in-call screen and click its caller box to reach
 * the summary. What follows is read from the navigator's route names, the page's widgets and small
 * recording classes. The locator, the global variables, the persisted login and the language are
 * shared by the whole process, so they are set anew for each world or put back after each test.
 */
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>
#include <boost/json.hpp>

#include "auth/data/local/auth_hive_service_imp.h"
#include "auth/data/repositories/auth_repository_imp.h"
#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "calling/presentation/screens/call_processing/call_processing.h"
#include "calling/presentation/screens/customer_summary/customer_view1.h"
#include "calling/services/call_placer_imp.h"
#include "calling_world.h"
#include "core/constants/global_vars.h"
#include "core/data/local/session_store.h"
#include "core/data/repositories/organization_repository_imp.h"
#include "core/presentation/blocs/current_call_bloc.h"
#include "core/presentation/blocs/organization_bloc.h"
#include "core/services/calls/call_engine.h"
#include "core/services/screens/dashboard_screen_opener.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "foundation/store/memory_secure_store.h"
#include "foundation/store/persisted_state_store.h"
#include "foundation/time/stop_watch.h"
#include "testing/await.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/appbar_custom1.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/presentation/widgets/buttons/pressable.h"
#include "user_interface/presentation/widgets/buttons/utils_button.h"
#include "user_interface/presentation/widgets/customer_summary/customer_infor_history_tab.h"
#include "user_interface/presentation/widgets/customer_summary/customer_tab_view.h"
#include "user_interface/presentation/widgets/customer_summary/detail_last_product.h"

using namespace calling;
namespace bj = boost::json;

namespace {

const QString kOrganizations = QStringLiteral("/apiv2/vorandel/search/organization");
const QString kCaller = QStringLiteral("0981230007");

// The signed-in agent of the fixtures, with the given permission lists.
void storeAgent(const QByteArray& permissions) {
    bj::value login =
        bj::parse(testing::FakeBackend::fixture(QStringLiteral("auth/login.json")).toStdString());
    // Assigning replaces the fixture's whole permissions value, so a row such as
    // {"ticket":["index","view"]} grants just those two rights and nothing from the fixture.
    login.as_object()["permissions"] = bj::parse(permissions.toStdString());
    // No login is performed in these tests; the agent comes from this stored record, which is why
    // PageWorld writes it before any AuthenticationBloc can be built.
    foundation::PersistedStateStore::instance().write(
        "AuthenticationBloc", bj::value(bj::object{{"information", login}}));
}

// The dashboard's screens as the dashboard will bring them: it records what was asked.
class DashboardScreens : public core::DashboardScreenOpener {
  public:
    void openOrderLookup(QWidget*, QString phone, QString brand) override {
        // Joins both arguments so that one comparison checks them together, for example
        // 0981230007|PELM Beauty.
        opened << phone + u'|' + brand;
    }
    void openCustomerDetail(QWidget*, qint64, QString) override {}
    QCoro::Task<QVariant> openContactNotes(QWidget*, std::optional<qint64>, qint64) override {
        co_return QVariant();
    }
    QStringList opened;
};

// Call engine that notes a number before it gives its verdict, so a refused call is recorded as
// well: the row "refused by the engine" still expects one dialled number but no saved id.
class RecordingEngine : public core::CallEngine {
  public:
    Kind kind() const override { return Kind::tls; }
    bool makeCall(const QString& number) override {
        dialled << number;
        return accept;
    }
    void dispose() override {}
    QStringList dialled;
    bool accept = true;
};

// A window with the root navigator of the app: the signed-in agent and the current
// call above it, the shared client and the stored domain of the fake backend.
struct PageWorld {
    // The default grants one of the rights with which the cart button appears, so tests that are
    // not about permissions need not pass any.
    explicit PageWorld(const QByteArray& permissions = R"({"ticket":["create"]})") {
        core::GlobalVars::reset();
        foundation::setAnimationsEnabled(false);
        storeAgent(permissions);
        core::SessionStore().saveDomain(world.backend.domain());
        auto& locator = foundation::Locator::instance();
        // The reset comes before the registrations, since it would drop them otherwise. Tests that
        // register more services must do so after building the PageWorld for the same reason.
        locator.reset();
        locator.registerSingleton<foundation::net::HttpClient>(world.http);
        local = std::make_shared<auth::AuthHiveServiceImp>(*secure);
        authRepository = std::make_shared<auth::AuthRepositoryImp>(*local, *world.http);
        auto& scope = foundation::Scope::attach(&window);
        // The factory captures this and reads authRepository when it runs, so the repository is
        // created above first.
        scope.provide(foundation::Provider::of<auth::AuthenticationBloc>([this](QWidget*) {
            return std::make_unique<auth::AuthenticationBloc>(*authRepository);
        }));
        scope.provide(foundation::Provider::of<core::CurrentCallBloc>(
            [](QWidget*) { return std::make_unique<core::CurrentCallBloc>(); }));
        window.resize(430, 860);
        auto* l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        nav = new foundation::Navigator(&window);
        l->addWidget(nav);
        // A bottom route that the tests leave in place, so closing the summary and the call screen
        // leaves exactly "home".
        nav->push(new foundation::PageRoute(new QWidget, {QStringLiteral("home")}));
        window.show();
    }
    ~PageWorld() {
        // The pages go first, while the blocs, the client and the locator entries they may use
        // still exist. Deleting a child widget takes it out of its parent, so window does not
        // delete the navigator a second time.
        delete nav;
        foundation::Locator::instance().reset();
    }

    core::CustomerData knownCustomer() {
        // The argument has the digits of kCaller without the leading zero, which an integer cannot
        // keep. A failed or empty answer gives a default CustomerData, so a test that needs the
        // real customer should check customerInfo first.
        const auto found = testing::await(world.repository.getCustomerDetail(981230007));
        return found.ok() && found.value->data ? *found.value->data : core::CustomerData{};
    }
    CustomerView1* page() const {
        // Gives null when the top route is not a PageRoute or shows another page, so a non-null
        // result also proves that the summary is on top.
        auto* route = qobject_cast<foundation::PageRoute*>(nav->currentRoute());
        return route ? qobject_cast<CustomerView1*>(route->page()) : nullptr;
    }
    // The page as the in-call screen opens it.
    CustomerView1* openFromCall(CallProcessing*& screen, core::CustomerData data) {
        screen = new CallProcessing(CallControls{}, kCaller, QString(), false, nav);
        nav->push(new foundation::PageRoute(screen, {QStringLiteral("CallProcessing")}));
        // The customer is set before the tap, because the summary is opened from what the in-call
        // screen holds at that moment.
        screen->setCustomerData(data);
        return openSummary(screen);
    }
    CustomerView1* openSummary(CallProcessing* screen) {
        // Events run before the click so that the freshly pushed screen is laid out and the label
        // has its place, and again after it so that the new route is current when page() looks.
        QCoreApplication::processEvents();
        // A tap on the caller box (here on the party's name in it).
        QTest::mouseClick(screen->nameLabel(), Qt::LeftButton);
        QCoreApplication::processEvents();
        return page();
    }
    core::CurrentCallBloc* current() {
        // Looked up from the window's scope, so a test changes the same call state that the pages
        // below the window find.
        return foundation::Scope::of(&window).findOrBuild<core::CurrentCallBloc>();
    }

    // The order of these members matters: they are destroyed from the bottom up, so the window
    // goes before the repositories, and each repository before the store and the client it was
    // built on.
    CallingWorld world;
    std::shared_ptr<foundation::MemorySecureStore> secure =
        std::make_shared<foundation::MemorySecureStore>();
    std::shared_ptr<auth::AuthHiveServiceImp> local;
    std::shared_ptr<auth::AuthRepositoryImp> authRepository;
    QWidget window;
    foundation::Navigator* nav = nullptr;
};

QStringList texts(QWidget* w) {
    QStringList out;
    // The search covers all descendants, hidden ones included, so finding a text here proves that
    // a label holds it, not that the agent sees it.
    for (auto* l : w->findChildren<QLabel*>()) out << l->text();
    return out;
}

void shoot(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("PELM_SHOTS_DIR");
    if (!dir.isEmpty()) w->window()->grab().save(dir + u'/' + name + QStringLiteral(".png"));
}

}  // namespace

class TstCustomerSummaryPage : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs after each data row too. Without it the "en" row would leave English set for the later
    // tests, which compare Vietnamese texts.
    void cleanup() { user_interface::CurrentLanguage::set(user_interface::Language::vi); }

    void knownCallerFromTheInCallScreen_data() {
        QTest::addColumn<bool>("vi");
        QTest::newRow("vi") << true;
        QTest::newRow("en") << false;
    }
    void knownCallerFromTheInCallScreen() {
        QFETCH(bool, vi);
        // Chosen before PageWorld builds any widget, so that the titles are made in the row's
        // language from the start.
        user_interface::CurrentLanguage::set(vi ? user_interface::Language::vi
                                                : user_interface::Language::en);
        PageWorld w;
        CallProcessing* screen = nullptr;
        const core::CustomerData data = w.knownCustomer();
        // Catches the empty fallback of knownCustomer() here, before the header checks below could
        // fail for a less obvious reason.
        QVERIFY(data.customerInfo);
        CustomerView1* page = w.openFromCall(screen, data);
        QVERIFY(page);
        QCOMPARE(w.nav->routeNames().last(), "CustomerView1");
        QCOMPARE(page->number(), kCaller);
        QCOMPARE(page->appBar()->titleLabel()->text(),
                 vi ? "Thông tin khách hàng" : "Customer information");
        QCOMPARE(page->headerTab()->headingLabel()->text(), vi ? "Khách hàng" : "Customer");
        const QStringList header = texts(page->headerTab());
        QVERIFY(header.contains("Nguyễn Văn An"));
        QVERIFY(header.contains("2900001234567"));
        // The header must not show the full number, although page->number() still holds it.
        QVERIFY(!header.contains(kCaller));
        const QStringList latest = texts(page->latestOrder());
        // The three amounts agree with each other: 1.300.000 less 50.000 is 1.250.000.
        QVERIFY(latest.contains("1.300.000đ"));
        QVERIFY(latest.contains("1.250.000đ"));
        QVERIFY(latest.contains("50.000đ"));
        auto* orders = page->tabs()->findChild<QWidget*>(QStringLiteral("panel_0"));
        QVERIFY(texts(orders).contains("HD-2026-00981"));
        // The in-call screen and the header tab each ask for the organisations.
        QTRY_COMPARE(w.world.backend.requestsTo(kOrganizations).size(), 2);
        QTRY_VERIFY(
            std::holds_alternative<core::OrganizationLoaded>(page->organizations()->state()));
        QCoreApplication::processEvents();
        shoot(&w.window, vi ? "customer_summary_page_vi" : "customer_summary_page_en");
        // Back closes the page only.
        QTest::mouseClick(page->appBar()->backButton(), Qt::LeftButton);
        QTRY_COMPARE(w.nav->routeNames(), (QStringList{"home", "CallProcessing"}));
    }

    // A caller the lookup did not find: the box opens the summary of an empty
    // customer; a tap on the facts opens nothing.
    void emptySummaryShowsEmptyBlocks() {
        PageWorld w;
        // Built by hand instead of through openFromCall(), which would set customer data; here the
        // screen must have none when the box is tapped.
        auto* screen = new CallProcessing(CallControls{}, kCaller, QString(), false, w.nav);
        w.nav->push(new foundation::PageRoute(screen, {QStringLiteral("CallProcessing")}));
        QCoreApplication::processEvents();
        screen->setCustomer(QString(), QStringLiteral("VIP"));
        QTest::mouseClick(screen->factValue(1), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(w.nav->routeNames().last(), "CallProcessing");
        CustomerView1* page = w.openSummary(screen);
        QVERIFY(page);
        QCOMPARE(page->number(), kCaller);
        QCOMPARE(page->headerTab()->card()->titleLabel()->text(), QString());
        // The second part of a row is its value: the rows may be there, but each value has to be
        // empty.
        for (const auto& row : page->headerTab()->card()->rows()) QCOMPARE(row.second, QString());
        QVERIFY(texts(page->latestOrder()).contains("Không có dữ liệu nào"));
        // The label is looked up inside each of the panels panel_0 to panel_4, so one panel's
        // label cannot pass for another's.
        for (int i = 0; i < 5; ++i)
            QVERIFY(page->tabs()
                        ->findChild<QWidget*>(QStringLiteral("panel_%1").arg(i))
                        ->findChild<QLabel*>("noData"));
    }

    void cartButtonForPermittedAgents_data() {
        QTest::addColumn<QByteArray>("permissions");
        QTest::addColumn<bool>("dashboardOffersLookup");
        QTest::addColumn<bool>("shown");
        // The create right in any one of the three groups is enough. The last row has the right
        // but no registered opener, which hides the button as well.
        QTest::newRow("no create right")
            << QByteArray(R"({"ticket":["index","view"]})") << true << false;
        QTest::newRow("tickets only") << QByteArray(R"({"ticket":["create"]})") << true << true;
        QTest::newRow("customers") << QByteArray(R"({"customer":["create"]})") << true << true;
        QTest::newRow("campaigns") << QByteArray(R"({"campaign":["create"]})") << true << true;
        QTest::newRow("no lookup yet") << QByteArray(R"({"ticket":["create"]})") << false << false;
    }
    void cartButtonForPermittedAgents() {
        QFETCH(QByteArray, permissions);
        QFETCH(bool, dashboardOffersLookup);
        QFETCH(bool, shown);
        PageWorld w(permissions);
        // Registered after PageWorld, whose constructor resets the locator, and before the page is
        // opened, since the button is checked as soon as the page exists.
        if (dashboardOffersLookup)
            foundation::Locator::instance().registerSingleton<core::DashboardScreenOpener>(
                std::make_shared<DashboardScreens>());
        CallProcessing* screen = nullptr;
        CustomerView1* page = w.openFromCall(screen, w.knownCustomer());
        QVERIFY(page);
        QCOMPARE(page->mayLookUpOrders(), shown);
        QCOMPARE(page->cartButton() != nullptr, shown);
        if (shown) QVERIFY(page->cartButton()->mainButton()->isVisible());
    }

    void cartOpensTheLookupOnceOrganisationsArrived() {
        PageWorld w;
        auto screens = std::make_shared<DashboardScreens>();
        foundation::Locator::instance().registerSingleton<core::DashboardScreenOpener>(screens);
        // Slow organisations: the first tap comes before any list is known.
        const QByteArray body = testing::FakeBackend::fixture(QStringLiteral("auth/login.json"));
        (void)body;
        w.world.backend.routeHandler("GET", kOrganizations, [](const testing::RecordedRequest&) {
            testing::FakeReply reply = testing::FakeReply::json(
                R"({"data":[{"id":3,"name":"PELM Beauty"},{"id":7,"name":"PELM Spa"}]})");
            // The delay is long enough for the first tap to come before the list, and well within
            // the five seconds that QTRY_VERIFY waits by default.
            reply.delayMs = 400;
            return reply;
        });
        CallProcessing* screen = nullptr;
        CustomerView1* page = w.openFromCall(screen, w.knownCustomer());
        QVERIFY(page && page->cartButton());
        auto* cart = page->cartButton()->mainButton();
        QTest::mouseClick(cart, Qt::LeftButton, {}, cart->rect().center());
        // The early tap is dropped, not queued: after the list has arrived and a second tap was
        // made, there is exactly one entry. Its brand is the first of the two organisations, PELM
        // Beauty.
        QCOMPARE(screens->opened, QStringList());
        QTRY_VERIFY(
            std::holds_alternative<core::OrganizationLoaded>(page->organizations()->state()));
        QTest::mouseClick(cart, Qt::LeftButton, {}, cart->rect().center());
        QCOMPARE(screens->opened, QStringList{kCaller + "|PELM Beauty"});
        shoot(&w.window, "customer_summary_page_cart");
    }

    void callEndClosesThePageAndTheCallScreen() {
        PageWorld w;
        auto* current = w.current();
        // The call has to be live before the screens open, because closing the call screen along
        // with the summary depends on it; the end of this test repeats the steps without a call.
        current->add(core::CurrentCallLoad{
            nullptr, core::SipCall{kCaller, "", core::CallSipState::confirmed},
            std::make_shared<foundation::StopWatch>(), false});
        QTRY_VERIFY(std::holds_alternative<core::CallLoaded>(current->state()));
        CallProcessing* screen = nullptr;
        QVERIFY(w.openFromCall(screen, w.knownCustomer()));
        // The agent goes back during the call: the call screen stays.
        w.nav->pop();
        QCoreApplication::processEvents();
        QCOMPARE(w.nav->routeNames(), (QStringList{"home", "CallProcessing"}));
        QVERIFY(w.openSummary(screen));
        // The call ends as the frame ends it: one pop of the top page, then the reset.
        w.nav->pop();
        // The pop above removes the summary alone, just as the earlier one did. It is this reset,
        // added before any events are processed, that makes the call screen go too and leaves
        // "home".
        current->add(core::CurrentCallReset{});
        QTRY_COMPARE(w.nav->routeNames(), QStringList{"home"});
        // Without a live call, leaving the page leaves the screen under it alone.
        QVERIFY(w.openFromCall(screen, w.knownCustomer()));
        w.nav->pop();
        // The routes are expected to stay as they are, so there is no change to wait for; the
        // pause gives a late second pop time to show itself.
        QTest::qWait(50);
        QCOMPARE(w.nav->routeNames(), (QStringList{"home", "CallProcessing"}));
    }

    void dashboardPhoneButtonSavesTheCallIdOfAPlacedCallOnly_data() {
        QTest::addColumn<bool>("engineRuns");
        QTest::addColumn<bool>("accepts");
        QTest::addColumn<int>("saved");
        QTest::newRow("placed") << true << true << 1;
        QTest::newRow("refused by the engine") << true << false << 0;
        // The value of accepts plays no part in this row, since env.engine returns null and no
        // engine is asked.
        QTest::newRow("no engine") << false << true << 0;
    }
    void dashboardPhoneButtonSavesTheCallIdOfAPlacedCallOnly() {
        QFETCH(bool, engineRuns);
        QFETCH(bool, accepts);
        QFETCH(int, saved);
        PageWorld w;
        RecordingEngine engine;
        engine.accept = accepts;
        // This bloc and the engine are locals handed to the placer through the functions in env,
        // so the placer does not look them up from the window.
        core::CurrentCallBloc current;
        CallPlacerImp::Environment env;
        env.currentCall = [&](QWidget*) { return &current; };
        env.account = [](QWidget*) -> std::optional<core::SipAccount> {
            core::SipAccount a;
            a.protocol = QStringLiteral("tls");
            return a;
        };
        env.engine = [&](bool) -> core::CallEngine* { return engineRuns ? &engine : nullptr; };
        env.failureToast = [](const QString&) {};
        foundation::Locator::instance().registerSingleton<core::CallPlacer>(
            std::make_shared<CallPlacerImp>(env));
        int savedIds = 0;
        user_interface::CustomerHeaderActions actions;
        // Shows 0981230007 as 098****. The number dialled is still compared with the full kCaller,
        // so the mask may affect the display only.
        actions.maskPhone = [](const QString& p) { return p.left(3) + "****"; };
        actions.onCallPlaced = [&] { ++savedIds; };
        // The phone to dial comes from contact_info here, as the CustomerInfo passed to the card
        // below is empty.
        const auto contact = foundation::json::decode<core::CustomerDataList>(
            QByteArray(R"({"id_campaign_phonestock":5512,"contact_name":"Chị Mai",)"
                       R"("contact_info":{"phone":"0981230007"}})"));
        auto* card = new user_interface::CustomerInfor(contact, core::CustomerInfo{},
                                                       {.vietnamese = true}, actions);
        w.nav->push(new foundation::PageRoute(card, {QStringLiteral("customer")}));
        QCoreApplication::processEvents();
        QVERIFY(card->phoneButton());
        QTest::mouseClick(card->phoneButton(), Qt::LeftButton);
        // The number reaches the engine in both the accepted and the refused row. Without an
        // engine nothing is dialled, so there is nothing to wait for.
        if (engineRuns) QTRY_COMPARE(engine.dialled, QStringList{kCaller});
        // Leaves time for onCallPlaced to run, so that an expected count of 0 means it stayed
        // silent and not that it was read too early.
        QTest::qWait(50);
        QCOMPARE(savedIds, saved);
    }
};

QTEST_MAIN(TstCustomerSummaryPage)
#include "tst_customer_summary_page.moc"
