#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QtTest>
#include <boost/json.hpp>

#include "auth/data/local/auth_hive_service_imp.h"
#include "auth/data/repositories/auth_repository_imp.h"
#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "calling/presentation/blocs/contacts_bloc.h"
#include "calling/presentation/blocs/my_calls_bloc.h"
#include "calling/presentation/screens/call_processing/call_processing.h"
#include "calling/presentation/screens/call_processing/call_screens.h"
#include "calling/presentation/screens/calling/calling.h"
#include "calling/presentation/screens/calling/my_calls_list.h"
#include "calling/presentation/screens/calling/phonebook_tab.h"
#include "calling/presentation/widgets/dial_pad/dial_pad.h"
#include "calling/presentation/widgets/lists/call_log_rows.h"
#include "calling/services/call_placer_imp.h"
#include "calling_world.h"
#include "core/base/core_controller.h"
#include "core/constants/global_vars.h"
#include "core/constants/navigation_keys.h"
#include "core/data/local/session_store.h"
#include "core/data/repositories/preloads_repository_impl.h"
#include "core/presentation/blocs/current_call_bloc.h"
#include "core/presentation/blocs/mqtt_bloc.h"
#include "core/presentation/blocs/preloads_bloc.h"
#include "core/services/calls/call_engine.h"
#include "core/services/calls/call_engines.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/json/codec.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "foundation/nav/route.h"
#include "foundation/store/memory_secure_store.h"
#include "foundation/store/persisted_state_store.h"
#include "testing/calling_routes.h"
#include "testing/fake_backend.h"
#include "testing/mqtt_broker.h"
#include "testing/shots.h"
#include "testing/state_log.h"
#include "testing/tools.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/bottom_sheet/confirmation.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/sip/sip_status_text.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "web_rtc_stand_ins.h"

using namespace calling;

namespace {

const QString kMyCall = QStringLiteral("/apiv2/user/sip-account/my-call");

class RecordingEngine : public core::CallEngine {
  public:
    Kind kind() const override { return Kind::tls; }
    bool makeCall(const QString& number) override {
        dialled << number;
        return true;
    }
    void dispose() override {}
    QStringList dialled;
};

// The calling tab as the home window holds it: the module's providers on a
// scope above it, the placer in the locator, a TLS account whose engine records.
struct TabWorld {
    TabWorld() {
        core::GlobalVars::reset();
        host.resize(1000, 640);
        auto& scope = foundation::Scope::attach(&host);
        scope.provide(foundation::Provider::of<MyCallsBloc>(
            [this](QWidget*) { return std::make_unique<MyCallsBloc>(world.repository); }));
        scope.provide(foundation::Provider::of<ContactsBloc>(
            [this](QWidget*) { return std::make_unique<ContactsBloc>(world.repository); }));
        CallPlacerImp::Environment env;
        env.currentCall = [this](QWidget*) { return &current; };
        env.account = [](QWidget*) -> std::optional<core::SipAccount> {
            core::SipAccount a;
            a.protocol = QStringLiteral("tls");
            return a;
        };
        env.engine = [this](bool) -> core::CallEngine* { return &engine; };
        foundation::Locator::instance().reset();
        foundation::Locator::instance().registerSingleton<core::CallPlacer>(
            std::make_shared<CallPlacerImp>(env));
    }
    ~TabWorld() { foundation::Locator::instance().reset(); }

    // The fixture agent (id 1024, staff chat allowed) signed in, as the sign-in
    // left it stored, with its holder above the tab.
    void signIn() {
        const QByteArray login = testing::FakeBackend::fixture(QStringLiteral("auth/login.json"));
        foundation::PersistedStateStore::instance().write(
            "AuthenticationBloc",
            boost::json::parse(std::string("{\"information\":") + login.toStdString() + "}"));
        foundation::Locator::instance().registerSingleton<foundation::SecureStore>(secure);
        local = std::make_unique<auth::AuthHiveServiceImp>(*secure);
        authRepository = std::make_unique<auth::AuthRepositoryImp>(*local, *world.http);
        foundation::Scope::of(&host).provide(
            foundation::Provider::of<auth::AuthenticationBloc>([this](QWidget*) {
                return std::make_unique<auth::AuthenticationBloc>(*authRepository);
            }));
    }

    // The agent's switchboard account, as the preload reads it from the fake backend.
    core::PreloadsBloc& provideAccount() {
        preloadsRepository = std::make_unique<core::PreloadsRepositoryImpl>(
            core::ApiSource{world.http, [d = world.backend.domain()] { return std::optional(d); }},
            core::PushRegistration{});
        foundation::Scope::of(&host).provide(
            foundation::Provider::of<core::PreloadsBloc>([this](QWidget*) {
                return std::make_unique<core::PreloadsBloc>(*preloadsRepository);
            }));
        return *foundation::Scope::of(&host).findOrBuild<core::PreloadsBloc>();
    }

    // The tab, turned to `page` (it opens on the phonebook).
    Calling* open(int page = Calling::kAllTab) {
        tab = new Calling(&host);
        tab->tabs()->setCurrentIndex(page);
        tab->resize(host.size());
        host.show();
        return tab;
    }

    CallingWorld world;
    core::CurrentCallBloc current;
    RecordingEngine engine;
    std::shared_ptr<foundation::MemorySecureStore> secure =
        std::make_shared<foundation::MemorySecureStore>();
    std::unique_ptr<auth::AuthHiveServiceImp> local;
    std::unique_ptr<auth::AuthRepositoryImp> authRepository;
    std::unique_ptr<core::PreloadsRepositoryImpl> preloadsRepository;
    QWidget host;
    Calling* tab = nullptr;
};

void shoot(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("PELM_SHOTS_DIR");
    if (!dir.isEmpty()) w->grab().save(dir + u'/' + name + QStringLiteral(".png"));
}

void submit(user_interface::SearchTextField* field, const QString& text) {
    field->input()->setFocus();
    field->input()->setText(text);
    QTest::keyClick(field->input(), Qt::Key_Return);
}

}  // namespace

class TstCallingTab : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void cleanup() { user_interface::CurrentLanguage::set(user_interface::Language::vi); }
    void callLogShowsDaysAndPagesOnScroll();
    void searchFindsOrShowsTheEmptyView_data();
    void searchFindsOrShowsTheEmptyView();
    void emptyLogOffersReload();
    void callBackFromTheLog();
    void padBecomesATabInANarrowWindow();
    void phonebookSearchesAndCalls();
    void phonebookReloadsAndRetries();
    void callBackAsksFirstAndOffersTheChat_data();
    void callBackAsksFirstAndOffersTheChat();
    void dialPadTypesPastesAndCalls();
    void callEndsAndLiveEventsRefreshTheLog();
    void ownLiveCallEventReloadsTheLog();
    void contactSheetOpensTheStaffChat();
    void storedLogShowsWithoutAnEmptyFlash();
    void longStoredLogLandsInSteps();
    void webRtcCallEndHeardFromTheEngine();
    void statusLineFollowsTheAccount();
    void webRtcScreenFollowsOwnLiveCallEvents();
    void tabsOpenOnThePhonebookAndTheBarScrollsUp();
    void phonebookRowsOfferChatAndCall();
};

// The in-call screen of a WebSocket call through an extension looks the customer
// up by the number the live call event of this agent names; another agent's event
// changes nothing.
void TstCallingTab::webRtcScreenFollowsOwnLiveCallEvents() {
    TabWorld w;
    w.signIn();
    core::SessionStore().saveDomain(w.world.backend.domain());
    foundation::Locator::instance().registerSingleton<foundation::net::HttpClient>(w.world.http);
    auto& scope = foundation::Scope::of(&w.host);
    scope.provide(foundation::Provider::of<core::MQTTBloc>(
        [](QWidget*) { return std::make_unique<core::MQTTBloc>(); }));
    auto& mqtt = *scope.findOrBuild<core::MQTTBloc>();
    QVERIFY(scope.findOrBuild<auth::AuthenticationBloc>());
    auto* nav = new foundation::Navigator(&w.host);
    nav->resize(w.host.size());
    core::NavigationKeys::navState().attach(nav);
    w.host.show();
    StandInWebRtcCall call(core::WebRtcDirection::incoming, QStringLiteral("9001"), QString());
    QVERIFY(CallScreens::openWebRtcCall(&call));
    auto* screen = nav->findChild<CallProcessing*>();
    QVERIFY(screen);
    const QString path = QStringLiteral("/apiv2/v2/ob-campaign/get-phonestock");
    const auto event = [](qint64 userId, const char* phone) {
        core::CallLogModel e;
        e.userId = userId;
        e.data.object = QStringLiteral("CALL");
        core::CallDetail detail;
        detail.phone = QString::fromLatin1(phone);
        e.data.data = detail;
        return core::MQTTOnMessageCall{QStringLiteral("t"), e};
    };
    mqtt.add(event(77, "0981230007"));
    mqtt.add(event(1024, "101"));  // an extension: no customer
    QTest::qWait(300);
    QCOMPARE(w.world.backend.requestsTo(path).size(), 0);
    mqtt.add(event(1024, "0981230007"));
    QTRY_VERIFY(screen->customerLabel()->isVisible());
    QCOMPARE(screen->customerLabel()->text(), QStringLiteral("Nguyễn Văn An"));
    QCOMPARE(w.world.backend.requestsTo(path).size(), 1);
    core::NavigationKeys::navState().detach();
}

// Above the dial pad: the status line of the engine that serves the account,
// picked again when the account changes; nothing without an account.
// The tabs in their order, open on the phonebook; a tap on the bar brings only
// the shown list back to its top.
void TstCallingTab::tabsOpenOnThePhonebookAndTheBarScrollsUp() {
    TabWorld w;
    auto* tab = new Calling(&w.host);
    w.tab = tab;
    tab->resize(w.host.size());
    w.host.show();
    QCOMPARE(tab->tabs()->currentIndex(), Calling::kPhonebookTab);
    QVERIFY(tab->phonebook()->isVisible());
    QCOMPARE(
        (QStringList{tab->tabs()->tabText(0), tab->tabs()->tabText(1), tab->tabs()->tabText(2)}),
        (QStringList{QStringLiteral("Danh bạ"), QStringLiteral("Tất cả"),
                     QStringLiteral("Gọi nhỡ")}));
    QTRY_VERIFY(tab->phonebook()->model()->rowCount() > 12);
    QScrollBar* book = tab->phonebook()->view()->verticalScrollBar();
    QTRY_VERIFY(book->maximum() > 0);
    book->setValue(book->maximum());
    tab->tabs()->setCurrentIndex(Calling::kAllTab);
    QTRY_COMPARE(tab->allCalls()->bodyIndex(), 0);
    QScrollBar* all = tab->allCalls()->view()->verticalScrollBar();
    QTRY_VERIFY(all->maximum() > 0);
    all->setValue(all->maximum() / 2);
    QVERIFY(all->value() > 0);
    QTest::mouseClick(tab->appBar(), Qt::LeftButton);
    QTRY_COMPARE(all->value(), 0);
    QCOMPARE(book->value(), book->maximum());
    // What the screen shows of the list is what a fresh paint draws: the day header pinned
    // over the top rows leaves no copies of itself behind as the rows scroll under it.
    QWidget* port = tab->allCalls()->view()->viewport();
    QCoreApplication::processEvents();
    const QPoint at = port->mapTo(port->window(), QPoint(0, 0));
    const QImage shown =
        port->screen()
            ->grabWindow(port->window()->winId(), at.x(), at.y(), port->width(), port->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    const QImage fresh = port->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown != fresh) {
        shown.save(::testing::shotPath(QStringLiteral("call-log-scrolled-shown.png")));
        fresh.save(::testing::shotPath(QStringLiteral("call-log-scrolled-fresh.png")));
    }
    QCOMPARE(shown, fresh);
}

void TstCallingTab::statusLineFollowsTheAccount() {
    TabWorld w;
    core::PreloadsRepositoryImpl repository(
        core::ApiSource{w.world.http, [d = w.world.backend.domain()] { return std::optional(d); }},
        core::PushRegistration{});
    foundation::Scope::of(&w.host).provide(foundation::Provider::of<core::PreloadsBloc>(
        [&repository](QWidget*) { return std::make_unique<core::PreloadsBloc>(repository); }));
    auto& preloads = *foundation::Scope::of(&w.host).findOrBuild<core::PreloadsBloc>();
    Calling* tab = w.open();
    QVERIFY(!tab->statusBanner());
    preloads.add(core::GetInformationEvent{});
    QTRY_VERIFY(qobject_cast<user_interface::SipStatusText*>(tab->statusBanner()));
    // The state alone in the bar above the tabs too.
    QVERIFY(qobject_cast<user_interface::SipStatusText*>(tab->barStatus()));
    QVERIFY(tab->appBar()->isAncestorOf(tab->barStatus()));
    QVERIFY(tab->barStatus()->isVisible());
    auto* tls = qobject_cast<user_interface::SipStatusBanner*>(tab->statusBanner());
    QCOMPARE(tls->input().alias, QStringLiteral("Nguyễn Thị Hà"));
    // No engine runs here: not connected.
    QTRY_COMPARE(tls->look().text, QStringLiteral("Không được kết nối"));
    QVERIFY(tab->statusBanner()->isVisible());
    shoot(tab, QStringLiteral("calling-status-vi"));

    QByteArray wss = R"({"sip_server": "sip.pelm.vn", "ws_server": "wss://sip.pelm.vn:7443/ws",
        "auth_username": "1021", "username": "1021", "password": "Vt8#qLm2xZ",
        "alias": "Nguyễn Thị Hà", "protocol": "wss"})";
    w.world.backend.routeJson("GET", "/apiv2/user/sip-account/index", wss);
    preloads.add(core::GetInformationEvent{});
    QTRY_VERIFY(qobject_cast<user_interface::SipWebRTCStatusText*>(tab->statusBanner()));
    QVERIFY(qobject_cast<user_interface::SipWebRTCStatusText*>(tab->barStatus()));
}

// The tab hears the end of a WebSocket call from the user agent that runs: the
// lists reload and the current call resets 2 s later, unless a newer call is
// live by then.
void TstCallingTab::webRtcCallEndHeardFromTheEngine() {
    using W = core::WebRtcCallState;
    TabWorld w;
    foundation::Scope::of(&w.host).provide(foundation::Provider::of<core::CurrentCallBloc>(
        [](QWidget*) { return std::make_unique<core::CurrentCallBloc>(); }));
    auto& current = *foundation::Scope::of(&w.host).findOrBuild<core::CurrentCallBloc>();
    StandInWebRtcEngine engine;
    core::CallEngines::instance().webRtcMain = &engine;
    Calling* tab = w.open();
    QTRY_COMPARE(tab->allCalls()->bodyIndex(), 0);
    QTest::qWait(200);
    const auto sent = [&] { return w.world.backend.requestsTo(kMyCall).size(); };

    StandInWebRtcCall first(core::WebRtcDirection::outgoing, QStringLiteral("0901234567"), {});
    current.add(core::CurrentCallLoad{&first, std::nullopt, nullptr, false});
    QTRY_VERIFY(current.hasLiveCall());
    qsizetype before = sent();
    engine.report(&first, W::confirmed);  // not an end
    first.report(W::ended);
    engine.report(&first, W::ended);
    QTest::qWait(500);
    QCOMPARE(sent(), before);
    QTRY_COMPARE_WITH_TIMEOUT(sent(), before + 2, 5000);
    QTRY_VERIFY(!current.hasLiveCall());

    // A failed call refreshes too, and a call placed meanwhile stays loaded.
    StandInWebRtcCall failed(core::WebRtcDirection::outgoing, QStringLiteral("0901234567"), {});
    StandInWebRtcCall next(core::WebRtcDirection::incoming, QStringLiteral("0987654321"), {});
    before = sent();
    failed.report(W::failed);
    engine.report(&failed, W::failed);
    current.add(core::CurrentCallLoad{&next, std::nullopt, nullptr, false});
    QTRY_COMPARE_WITH_TIMEOUT(sent(), before + 2, 5000);
    QTest::qWait(100);
    QVERIFY(current.hasLiveCall());
    core::CallEngines::instance().webRtcMain = nullptr;
}

// The stored log is read off the UI thread: until it is in, the list shows its
// placeholder rows, never "no calls", and then the stored calls.
void TstCallingTab::storedLogShowsWithoutAnEmptyFlash() {
    TabWorld w;
    {
        MyCallsBloc earlier(w.world.repository);
        earlier.add(GetMyCallsEvent{});
        QTRY_COMPARE(earlier.state().myCalls.size(), testing::kCallLogPage);
    }
    foundation::PersistedStateStore::instance().flush();
    foundation::PersistedStateStore::resetForTests();
    Calling* tab = w.open();
    QCOMPARE(tab->allCalls()->bodyIndex(), 1);
    QTRY_COMPARE(tab->allCalls()->bodyIndex(), 0);
    QCOMPARE(callsIn(*tab->allCalls()->model()).size(), testing::kCallLogPage);
}

// A long stored log lands in the list a step at a time, each step on its own turn of the
// event loop: the first calls show before the others are listed.
void TstCallingTab::longStoredLogLandsInSteps() {
    TabWorld w;
    const int calls = 4500;
    {
        boost::json::object entry{
            {"myCalls", storedCalls(calls)}, {"page", calls / 20},
            {"hasReachedMax", true},         {"myMissedCalls", boost::json::array()},
            {"missedCallPage", 0},           {"missedCallHasReachedMax", false}};
        foundation::PersistedStateStore::instance().write("MyCallsBloc", entry);
        foundation::PersistedStateStore::instance().flush();
        foundation::PersistedStateStore::resetForTests();
    }
    MyCallsBloc bloc(w.world.repository);
    // Not shown: a shown list refreshes the log from the server.
    MyCallsList list(bloc, false, user_interface::Scale::current());
    QList<int> steps;  // the calls each change of the model added
    QObject::connect(list.model(), &QAbstractItemModel::rowsInserted, &list,
                     [&] { steps << int(callsIn(*list.model()).size()); });
    QObject::connect(list.model(), &QAbstractItemModel::modelReset, &list,
                     [&] { steps << int(callsIn(*list.model()).size()); });
    QTRY_COMPARE(callsIn(*list.model()).size(), calls);
    QVERIFY2(steps.size() >= 5, qPrintable(QString::number(steps.size())));
    QCOMPARE(steps.first(), 100);  // the first calls of the entry, read first
    for (int i = 1; i < steps.size(); ++i) QVERIFY(steps[i] - steps[i - 1] <= 400);
    QCOMPARE(steps.last(), calls);
}

namespace {
// The shell's controller as far as the tab uses it: the staff chats asked for.
class ChatOpener : public core::CoreController {
  public:
    QCoro::Task<> onDirectChat(QWidget* context, qint64 userId) override {
        opened.append({context, userId});
        co_return;
    }
    QList<QPair<QPointer<QWidget>, qint64>> opened;
};
}  // namespace

// A colleague's sheet in the phonebook offers the staff chat; its button asks
// the controller for the chat with that colleague.
void TstCallingTab::contactSheetOpensTheStaffChat() {
    TabWorld w;
    w.signIn();
    auto opener = std::make_shared<ChatOpener>();
    foundation::Locator::instance().registerSingleton<core::CoreController>(opener);
    auto* nav = new foundation::Navigator(&w.host);
    nav->resize(w.host.size());
    auto* tab = new Calling(nav);
    nav->push(new foundation::PageRoute(tab));
    w.host.show();
    tab->tabs()->setCurrentIndex(Calling::kPhonebookTab);
    PhonebookTab* book = tab->phonebook();
    QTRY_VERIFY(book->model()->rowCount() > 12);
    book->searchField()->input()->setFocus();
    QTest::keyClicks(book->searchField()->input(), QStringLiteral("dang quynh"));
    QTRY_COMPARE(book->model()->rowCount(), 2);
    const Contact colleague = *book->model()->at(1).contact();
    const QRect row = book->view()->visualRect(book->model()->index(1, 0));
    QTest::mouseClick(book->view()->viewport(), Qt::LeftButton, {}, row.center());
    QPushButton* chat = nullptr;
    QTRY_VERIFY((chat = nav->findChild<QPushButton*>(QStringLiteral("accountChat_0"))));
    QTRY_VERIFY(chat->isVisible());
    QTest::mouseClick(chat, Qt::LeftButton);
    QTRY_COMPARE(opener->opened.size(), 1);
    QCOMPARE(opener->opened.first().second, colleague.idUser);
    QVERIFY(opener->opened.first().first);
    QVERIFY(w.engine.dialled.isEmpty());
}

// Phonebook rows: the agent's own contact as "Bạn - Name"; a chat button for a
// colleague with a user account (not the agent itself); a call button only for a
// contact with a SIP account.
void TstCallingTab::phonebookRowsOfferChatAndCall() {
    TabWorld w;
    w.signIn();  // agent 1024, staff chat allowed
    const auto contact = [](qint64 idUser, const char* name, const char* alias, bool sip) {
        boost::json::object c{{"id_user", idUser},
                              {"contact_name", name},
                              {"sip_alias", alias},
                              {"mobile_number", "0971222333"},
                              {"status", boost::json::object{{"id", 1}}}};
        boost::json::array accounts;
        if (sip) accounts.push_back(boost::json::object{{"id", 1}, {"alias", alias}});
        c["sip_accounts"] = accounts;
        return c;
    };
    const boost::json::array data{contact(1024, "Nguyễn Thị Hà", "1021", true),
                                  contact(77, "Trần Minh Quân", "102", true),
                                  contact(-1, "Lý Thị Mai", "", false)};
    w.world.backend.routeJson(
        "GET", QStringLiteral("/apiv2/v2/user/sip-account/contact"),
        QByteArray::fromStdString(boost::json::serialize(boost::json::object{{"data", data}})));
    Calling* tab = w.open(Calling::kPhonebookTab);
    PhonebookTab* book = tab->phonebook();
    book->setOwnAlias(QStringLiteral("1021"));
    QTRY_COMPARE(book->model()->rowCount(), 4);  // the group and its three contacts
    // None has a group: theirs is named in the language shown, whichever it was made in.
    QCOMPARE(PhonebookDelegate::titleOf(book->model()->at(0), user_interface::Language::en),
             QStringLiteral("Other"));
    QCOMPARE(PhonebookDelegate::titleOf(book->model()->at(0), user_interface::Language::vi),
             QStringLiteral("Khác"));
    QList<qint64> chats;
    QObject::connect(book, &PhonebookTab::chatRequested,
                     [&chats](const Contact& c) { chats << c.idUser; });
    const auto rowOf = [&](const QString& name) {
        for (int r = 0; r < book->model()->rowCount(); ++r)
            if (const Contact* c = book->model()->at(r).contact(); c && c->name == name) return r;
        return -1;
    };
    const int own = rowOf(QStringLiteral("Nguyễn Thị Hà"));
    const int colleague = rowOf(QStringLiteral("Trần Minh Quân"));
    const int outsider = rowOf(QStringLiteral("Lý Thị Mai"));
    QVERIFY(own >= 0 && colleague >= 0 && outsider >= 0);
    PhonebookDelegate* delegate = book->delegate();
    QCOMPARE(PhonebookDelegate::titleOf(book->model()->at(own), user_interface::Language::vi),
             QStringLiteral("Bạn - Nguyễn Thị Hà"));
    QCOMPARE(PhonebookDelegate::titleOf(book->model()->at(colleague), user_interface::Language::vi),
             QStringLiteral("Trần Minh Quân"));
    QVERIFY(!delegate->offersChat(*book->model()->at(own).contact()));
    QVERIFY(delegate->offersChat(*book->model()->at(colleague).contact()));
    QVERIFY(!delegate->offersChat(*book->model()->at(outsider).contact()));
    QVERIFY(!PhonebookDelegate::offersCall(*book->model()->at(outsider).contact()));
    shoot(tab, QStringLiteral("calling-phonebook-buttons-vi"));

    QListView* view = book->view();
    const auto rect = [&](int row) { return view->visualRect(book->model()->index(row, 0)); };
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      delegate->chatButtonRect(rect(colleague)).center());
    QCOMPARE(chats, QList<qint64>{77});
    // The outsider's row has neither button: the places do nothing.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      delegate->chatButtonRect(rect(outsider)).center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      delegate->callButtonRect(rect(outsider)).center());
    QCOMPARE(chats, QList<qint64>{77});
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      delegate->callButtonRect(rect(colleague)).center());
    QTRY_COMPARE(w.engine.dialled, QStringList{QStringLiteral("102")});
}

// The call button of a call-log row asks first ("Thực hiện cuộc gọi"); for a
// colleague with a user account the sheet offers the staff chat instead of
// cancelling.
void TstCallingTab::callBackAsksFirstAndOffersTheChat_data() {
    QTest::addColumn<qint64>("colleague");  // the other party's user id, -1 none
    QTest::addColumn<QString>("reject");
    QTest::newRow("colleague") << qint64(77) << "Trò chuyện";
    QTest::newRow("customer") << qint64(-1) << "Hủy";
}

void TstCallingTab::callBackAsksFirstAndOffersTheChat() {
    QFETCH(qint64, colleague);
    QFETCH(QString, reject);
    TabWorld w;
    w.signIn();
    auto opener = std::make_shared<ChatOpener>();
    foundation::Locator::instance().registerSingleton<core::CoreController>(opener);
    auto* nav = new foundation::Navigator(&w.host);
    nav->resize(w.host.size());
    auto* tab = new Calling(nav);
    nav->push(new foundation::PageRoute(tab));
    w.host.show();
    MyCall call;
    call.dial = QStringLiteral("0901234567");
    call.receiverInfo.des = call.dial;
    call.idUserDst = call.idUserSrc = colleague;
    const auto sheet = [&]() -> user_interface::Confirmation* {
        Q_EMIT tab->allCalls()->callBackRequested(call);
        QCoreApplication::processEvents();
        auto* route = qobject_cast<foundation::ModalRoute*>(nav->currentRoute());
        return route && route->panel() ? route->panel()->findChild<user_interface::Confirmation*>()
                                       : nullptr;
    };
    user_interface::Confirmation* confirm = sheet();
    QVERIFY(confirm);
    QCOMPARE(confirm->rejectButton()->params().label, reject);
    QCOMPARE(confirm->acceptButton()->params().label, QStringLiteral("Gọi"));
    QTest::qWait(400);  // past the sheet's slide
    shoot(nav, QStringLiteral("calling-call-back-") + QTest::currentDataTag());
    QTest::mouseClick(confirm->rejectButton(), Qt::LeftButton);
    QTRY_VERIFY(!qobject_cast<foundation::ModalRoute*>(nav->currentRoute()));
    QTest::qWait(50);
    QCOMPARE(opener->opened.size(), colleague == -1 ? 0 : 1);
    if (colleague != -1) QCOMPARE(opener->opened.first().second, colleague);
    QVERIFY(w.engine.dialled.isEmpty());
    confirm = sheet();
    QVERIFY(confirm);
    QTest::qWait(400);
    QTest::mouseClick(confirm->acceptButton(), Qt::LeftButton);
    QTRY_COMPARE(w.engine.dialled, QStringList{call.dial});
}

// A live CALL event over a real broker: another agent's changes nothing; the
// signed-in agent's reloads the first page of all calls, then of missed calls.
void TstCallingTab::ownLiveCallEventReloadsTheLog() {
    testing::MqttBroker broker;
    PELM_REQUIRE_TOOL(broker.start(), "mosquitto is not installed");
    TabWorld w;
    w.signIn();
    auto& scope = foundation::Scope::of(&w.host);
    scope.provide(foundation::Provider::of<core::MQTTBloc>(
        [](QWidget*) { return std::make_unique<core::MQTTBloc>(); }));
    auto* mqtt = scope.findOrBuild<core::MQTTBloc>();
    const QString topic = QStringLiteral("crm/pelm-hn");
    mqtt->add(core::MQTTConnect{broker.host(), topic, broker.username(), broker.password(),
                                QString::number(broker.webSocketPort())});
    QTRY_VERIFY_WITH_TIMEOUT(mqtt->isSubscribed(), 15000);
    Calling* tab = w.open();
    QTRY_COMPARE(tab->allCalls()->bodyIndex(), 0);
    QTest::qWait(300);
    const auto sent = [&] { return w.world.backend.requestsTo(kMyCall); };
    const qsizetype before = sent().size();
    const auto callEvent = [](qint64 userId) {
        boost::json::object data{{"action", "end_call"},
                                 {"object", "CALL"},
                                 {"from", 0},
                                 {"to", userId},
                                 {"data", "{}"}};
        return QByteArray::fromStdString(
            boost::json::serialize(boost::json::object{{"eventName", "end_call"},
                                                       {"message", "Cuộc gọi đã kết thúc"},
                                                       {"userId", userId},
                                                       {"data", data}}));
    };
    QVERIFY(broker.publish(QStringLiteral("pelm/") + topic, callEvent(77)));
    QTest::qWait(800);
    QCOMPARE(sent().size(), before);
    QVERIFY(broker.publish(QStringLiteral("pelm/") + topic, callEvent(1024)));
    QTRY_COMPARE_WITH_TIMEOUT(sent().size(), before + 2, 5000);
    QCOMPARE(sent()[before].query.queryItemValue("page"), "1");
    QVERIFY(sent()[before].query.queryItemValue("missed") != "true");
    QCOMPARE(sent()[before + 1].query.queryItemValue("missed"), "true");
    mqtt->add(core::MQTTDisconnect{});
    QTest::qWait(200);
}

void TstCallingTab::callEndsAndLiveEventsRefreshTheLog() {
    using W = core::WebRtcCallState;
    TabWorld w;
    foundation::Scope::of(&w.host).provide(foundation::Provider::of<core::MQTTBloc>(
        [](QWidget*) { return std::make_unique<core::MQTTBloc>(); }));
    auto& mqtt = *foundation::Scope::of(&w.host).findOrBuild<core::MQTTBloc>();
    StandInWebRtcEngine engine;
    core::CallEngines::instance().webRtcMain = &engine;
    Calling* tab = w.open();
    QTRY_COMPARE(tab->allCalls()->bodyIndex(), 0);
    QTest::qWait(200);
    const auto sent = [&] { return w.world.backend.requestsTo(kMyCall).size(); };
    const qsizetype before = sent();
    // No signed-in agent here: a call event of any user is someone else's.
    core::CallLogModel event;
    event.userId = 42;
    testing::StateLog<core::MQTTBloc> heard(mqtt);
    mqtt.add(core::MQTTOnMessageCall{QStringLiteral("t"), event});
    QTRY_VERIFY(heard.any<core::MQTTMessageCall>());
    // The user agent reports the end of its call: not at once (the backend writes
    // the row first), both lists 2 s later; the other agent's event asked nothing.
    StandInWebRtcCall call(core::WebRtcDirection::outgoing, QStringLiteral("0901234567"), {});
    call.report(W::ended);
    engine.report(&call, W::ended);
    QTest::qWait(500);
    QCOMPARE(sent(), before);
    QTRY_COMPARE_WITH_TIMEOUT(sent(), before + 2, 5000);
    const auto last = w.world.backend.requestsTo(kMyCall);
    QCOMPARE(last[before].query.queryItemValue("page"), "1");
    core::CallEngines::instance().webRtcMain = nullptr;
}

void TstCallingTab::callLogShowsDaysAndPagesOnScroll() {
    TabWorld w;
    Calling* tab = w.open();
    MyCallsList* all = tab->allCalls();
    QTRY_COMPARE(all->bodyIndex(), 0);
    CallLogModel* model = all->model();
    QCOMPARE(callsIn(*model).size(), testing::kCallLogPage);
    // A header opens each day, and only there.
    QCOMPARE(model->at(0).kind, CallLogRow::Kind::dayHeader);
    int headers = 0;
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->at(r).kind == CallLogRow::Kind::dayHeader) {
            ++headers;
            if (r + 1 < model->rowCount()) QCOMPARE(model->at(r + 1).kind, CallLogRow::Kind::call);
            if (r > 0) QVERIFY(model->at(r - 1).day != model->at(r).day);
        }
    QVERIFY(headers >= 1);
    shoot(tab, QStringLiteral("calling-all-vi"));
    // Scrolling to the end asks for the next page; the rows already shown stay.
    const int before = w.world.backend.requestsTo(kMyCall).size();
    QSignalSpy listedAnew(model, &QAbstractItemModel::modelReset);
    QScrollBar* bar = all->view()->verticalScrollBar();
    bar->setValue(bar->maximum());
    const int readingAt = bar->value();
    QTRY_COMPARE(callsIn(*model).size(), 2 * testing::kCallLogPage);
    // Appended below the rows shown (with its placeholder row while it loaded): the
    // list is not laid out anew and the reader stays where he was.
    QCOMPARE(listedAnew.count(), 0);
    QCOMPARE(bar->value(), readingAt);
    QVERIFY(w.world.backend.requestsTo(kMyCall).size() > before);
    QCOMPARE(w.world.backend.requestsTo(kMyCall).last().query.queryItemValue("page"), "2");

    user_interface::CurrentLanguage::set(user_interface::Language::en);
    QCOMPARE(tab->tabs()->tabText(Calling::kAllTab), QStringLiteral("All"));
    shoot(tab, QStringLiteral("calling-all-en"));
    tab->tabs()->setCurrentIndex(Calling::kMissedTab);
    QTRY_COMPARE(tab->missedCalls()->bodyIndex(), 0);
    for (const MyCall& c : callsIn(*tab->missedCalls()->model())) QVERIFY(c.isIncoming());
    shoot(tab, QStringLiteral("calling-missed-en"));
}

void TstCallingTab::searchFindsOrShowsTheEmptyView_data() {
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("language_vi");
    QTest::addColumn<QString>("empty");  // "" when calls are found
    QTest::newRow("found, no diacritics") << "bich" << true << "";
    QTest::newRow("nothing, vi") << "khong co ai" << true << "Không tìm thấy cuộc gọi nào";
    QTest::newRow("nothing, en") << "nobody" << false << "No call found";
}

void TstCallingTab::searchFindsOrShowsTheEmptyView() {
    QFETCH(QString, keyword);
    QFETCH(bool, language_vi);
    QFETCH(QString, empty);
    user_interface::CurrentLanguage::set(language_vi ? user_interface::Language::vi
                                                     : user_interface::Language::en);
    TabWorld w;
    MyCallsList* all = w.open()->allCalls();
    QTRY_COMPARE(all->bodyIndex(), 0);
    // Typing alone sends nothing.
    const int before = w.world.backend.requestsTo(kMyCall).size();
    all->searchField()->input()->setText(keyword);
    QTest::qWait(50);
    QCOMPARE(w.world.backend.requestsTo(kMyCall).size(), before);
    submit(all->searchField(), keyword);
    QTRY_VERIFY(w.world.backend.requestsTo(kMyCall).size() > before);
    QCOMPARE(w.world.backend.requestsTo(kMyCall).last().query.queryItemValue("keyword"), keyword);
    if (empty.isEmpty()) {
        QTRY_VERIFY(all->bodyIndex() == 0 && !callsIn(*all->model()).isEmpty() &&
                    callsIn(*all->model()).size() < testing::kCallLogPage);
        for (const MyCall& c : callsIn(*all->model()))
            QVERIFY(c.otherName().contains(QStringLiteral("Bích")));
    } else {
        QTRY_COMPARE(all->bodyIndex(), 2);
        QCOMPARE(all->emptyText(), empty);
        shoot(all, QStringLiteral("calling-search-empty-") + (language_vi ? "vi" : "en"));
    }
    // Clearing shows the whole list again.
    submit(all->searchField(), QString());
    QTRY_VERIFY(all->bodyIndex() == 0 && callsIn(*all->model()).size() >= testing::kCallLogPage);
}

void TstCallingTab::emptyLogOffersReload() {
    TabWorld w;
    w.world.backend.routeJson("GET", kMyCall, R"({"meta":{"totalPage":0},"data":[]})");
    MyCallsList* all = w.open()->allCalls();
    QTRY_COMPARE(all->bodyIndex(), 2);
    QCOMPARE(all->emptyText(), QStringLiteral("Không có cuộc gọi nào"));
    QVERIFY(!all->searchField()->isVisible());
    // Wrong types in a page: the tab stays on its empty view, no crash.
    w.world.backend.routeJson("GET", kMyCall,
                              R"({"meta":{"totalPage":"x"},"data":[{"call_date":[]}]})");
    const int before = w.world.backend.requestsTo(kMyCall).size();
    all->refresh();
    QTRY_VERIFY(w.world.backend.requestsTo(kMyCall).size() > before);
    QTRY_VERIFY(w.tab->myCalls()->state().is(MyCallsState::Kind::MyCallsError));
    QTRY_COMPARE(all->bodyIndex(), 2);
    w.world.backend.addDefaultRoutes();
    all->refresh();
    QTRY_COMPARE(all->bodyIndex(), 0);
}

// The phonebook reloads each time it is shown and on its button; a failed load
// says so with "Tải lại" (never "no contacts"), and the retry brings the list; a failed
// load under a search keeps showing only what matches.
void TstCallingTab::phonebookReloadsAndRetries() {
    TabWorld w;
    const QString contacts = QStringLiteral("/apiv2/v2/user/sip-account/contact");
    w.world.backend.routeJson("GET", contacts, R"({"code":"E","message":"down"})", 500);
    Calling* tab = w.open();
    tab->tabs()->setCurrentIndex(Calling::kPhonebookTab);
    PhonebookTab* book = tab->phonebook();
    QTRY_VERIFY(w.tab->contacts()->state().is(ContactsState::Kind::ContactsError));
    QTRY_VERIFY(book->emptyLabel() &&
                book->emptyLabel()->text() == QStringLiteral("Không tải được danh bạ"));
    QVERIFY(book->retryButton() && book->retryButton()->isVisible());
    QCOMPARE(book->retryButton()->params().label, QStringLiteral("Tải lại"));
    shoot(tab, QStringLiteral("calling-phonebook-failed-vi"));
    w.world.backend.addDefaultRoutes();
    QTest::mouseClick(book->retryButton(), Qt::LeftButton);
    QTRY_VERIFY(book->model()->rowCount() > 12);
    // Shown again: a new load; the button: another.
    QTRY_VERIFY(!w.tab->contacts()->state().is(ContactsState::Kind::ContactsLoading));
    int before = w.world.backend.requestsTo(contacts).size();
    tab->tabs()->setCurrentIndex(Calling::kAllTab);
    tab->tabs()->setCurrentIndex(Calling::kPhonebookTab);
    QTRY_COMPARE(w.world.backend.requestsTo(contacts).size(), before + 1);
    QTRY_VERIFY(!w.tab->contacts()->state().is(ContactsState::Kind::ContactsLoading));
    before = w.world.backend.requestsTo(contacts).size();
    QTest::mouseClick(book->reloadButton(), Qt::LeftButton);
    QTRY_COMPARE(w.world.backend.requestsTo(contacts).size(), before + 1);
    QTRY_VERIFY(book->model()->rowCount() > 12);

    // A load that fails while a search stands in the box: the kept contacts are searched
    // again, so only the rows that match stay under the typed text.
    QTRY_VERIFY(!w.tab->contacts()->state().is(ContactsState::Kind::ContactsLoading));
    w.world.backend.routeHandler("GET", contacts, [](const testing::RecordedRequest&) {
        testing::FakeReply reply =
            testing::FakeReply::json(R"({"code":"E","message":"down"})", 500);
        reply.delayMs = 300;
        return reply;
    });
    int failures = 0;
    w.tab->contacts()->listen(book, [&failures](const ContactsState& s) {
        if (s.is(ContactsState::Kind::ContactsError)) ++failures;
    });
    QTest::mouseClick(book->reloadButton(), Qt::LeftButton);
    book->searchField()->input()->setFocus();
    QTest::keyClicks(book->searchField()->input(), QStringLiteral("dang quynh"));
    QTRY_COMPARE(book->model()->rowCount(), 2);
    QTRY_COMPARE(failures, 1);
    QTRY_VERIFY(w.tab->contacts()->state().is(ContactsState::Kind::ContactsSearched));
    QCOMPARE(book->model()->rowCount(), 2);
    QCOMPARE(book->model()->at(1).contact()->name, QStringLiteral("Đặng Quỳnh Như"));
    QCOMPARE(book->searchField()->input()->text(), QStringLiteral("dang quynh"));
    shoot(tab, QStringLiteral("calling-phonebook-failed-under-search-vi"));
}

// Beside the lists in a wide window; the last tab in one too narrow for both, so the
// lists keep their width and the pad its keys; back beside them when it widens.
void TstCallingTab::padBecomesATabInANarrowWindow() {
    TabWorld w;
    Calling* tab = w.open();
    QVERIFY(tab->padColumn()->isVisible());
    QVERIFY(!tab->tabs()->isTabVisible(Calling::kPadTab));
    tab->resize(420, 640);
    QVERIFY(tab->tabs()->isTabVisible(Calling::kPadTab));
    QVERIFY(!tab->padColumn()->isVisible());
    QVERIFY(tab->allCalls()->isVisible());
    QCOMPARE(tab->tabs()->tabText(Calling::kPadTab), QStringLiteral("Bàn phím"));
    tab->tabs()->setCurrentIndex(Calling::kPadTab);
    QVERIFY(tab->padColumn()->isVisible());
    QVERIFY(tab->padColumn()->width() <= 420);
    shoot(tab, QStringLiteral("calling-narrow-pad-vi"));
    tab->resize(1000, 640);
    QVERIFY(!tab->tabs()->isTabVisible(Calling::kPadTab));
    QCOMPARE(tab->tabs()->currentIndex(), Calling::kPhonebookTab);
    QVERIFY(tab->padColumn()->isVisible());
    QVERIFY(tab->phonebook()->isVisible());
}

void TstCallingTab::callBackFromTheLog() {
    TabWorld w;
    MyCallsList* all = w.open()->allCalls();
    QTRY_COMPARE(all->bodyIndex(), 0);
    CallLogView* view = all->view();
    const QModelIndex first = all->model()->index(1, 0);
    const MyCall call = all->model()->at(1).call;
    auto* delegate = static_cast<CallLogDelegate*>(view->itemDelegate());
    const QPoint button = delegate->callButtonRect(view->visualRect(first)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, button);
    QTRY_COMPARE(w.engine.dialled, QStringList{call.dial});
    QCOMPARE(w.tab->lastOutcome(), core::CallOutcome::placed);
    // Numbers keep their leading zero or "+" from the log to the engine.
    QVERIFY(call.dial.startsWith(u'0') || call.dial.startsWith(u'+'));
}

void TstCallingTab::phonebookSearchesAndCalls() {
    TabWorld w;
    Calling* tab = w.open();
    tab->tabs()->setCurrentIndex(Calling::kPhonebookTab);
    PhonebookTab* book = tab->phonebook();
    QTRY_VERIFY(book->model()->rowCount() > 12);  // twelve contacts and their groups
    shoot(tab, QStringLiteral("calling-phonebook-vi"));
    book->searchField()->input()->setFocus();
    QTest::keyClicks(book->searchField()->input(), QStringLiteral("dang quynh"));
    QTRY_COMPARE(book->model()->rowCount(), 2);
    QCOMPARE(book->model()->at(1).contact()->name, QStringLiteral("Đặng Quỳnh Như"));
    QListView* view = book->view();
    const QRect row = view->visualRect(book->model()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());  // not the button
    QTest::qWait(50);
    QVERIFY(w.engine.dialled.isEmpty());
    auto* delegate = static_cast<PhonebookDelegate*>(view->itemDelegate());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, delegate->callButtonRect(row).center());
    QTRY_COMPARE(w.engine.dialled, QStringList{QStringLiteral("107")});
    QCOMPARE(core::GlobalVars::currentTargetName.value_or(QString()),
             QStringLiteral("Đặng Quỳnh Như"));
    QCOMPARE(core::GlobalVars::currentTargetPhone.value_or(QString()), QStringLiteral("107"));
    book->searchField()->input()->clear();
    QTest::keyClicks(book->searchField()->input(), QStringLiteral("zzzz"));
    QTRY_VERIFY(book->emptyLabel() && book->emptyLabel()->isVisible());
    QCOMPARE(book->emptyLabel()->text(), QStringLiteral("Không tìm thấy liên hệ nào"));
}

void TstCallingTab::dialPadTypesPastesAndCalls() {
    TabWorld w;
    core::PreloadsBloc& preloads = w.provideAccount();
    Calling* tab = w.open();
    DialPad* pad = tab->dialPad();
    // No switchboard account yet: the keys are off; an empty number neither calls
    // nor shows the backspace.
    QVERIFY(!pad->key(u'5')->isEnabled());
    QVERIFY(!pad->callButton()->isEnabled());
    QVERIFY(pad->deleteButton()->isHidden());
    preloads.add(core::GetInformationEvent{});
    QTRY_VERIFY(pad->key(u'5')->isEnabled());
    QVERIFY(!pad->callButton()->isEnabled());
    for (const QChar c : QStringLiteral("090")) QTest::mouseClick(pad->key(c), Qt::LeftButton);
    QCOMPARE(pad->number(), QStringLiteral("090"));
    QVERIFY(pad->callButton()->isEnabled());
    QVERIFY(pad->deleteButton()->isVisible());
    // A tap on the backspace removes one character; held, it clears the number
    // and stops by itself.
    QTest::mouseClick(pad->deleteButton(), Qt::LeftButton);
    QCOMPARE(pad->number(), QStringLiteral("09"));
    pad->setNumber(QStringLiteral("0901234567"));
    QTest::mousePress(pad->deleteButton(), Qt::LeftButton);
    QTRY_VERIFY(pad->number().isEmpty());
    QVERIFY(!pad->deleteButton()->isDown());
    QVERIFY(pad->deleteButton()->isHidden());
    QTest::mouseRelease(pad->deleteButton(), Qt::LeftButton);
    QVERIFY(!pad->callButton()->isEnabled());
    for (const QChar c : QStringLiteral("090")) QTest::mouseClick(pad->key(c), Qt::LeftButton);
    // A paste replaces the number, its white space gone and nothing else touched;
    // a blank clipboard changes nothing.
    const QList<std::pair<QString, QString>> pastes = {
        {QStringLiteral("   "), QStringLiteral("090")},
        {QStringLiteral("+84-90 12"), QStringLiteral("+84-9012")},
        {QStringLiteral(" 090 123\t4567 "), QStringLiteral("0901234567")},
    };
    for (const auto& [clip, shown] : pastes) {
        QApplication::clipboard()->setText(clip);
        pad->paste();
        QCOMPARE(pad->number(), shown);
    }
    // Keys typed on the keyboard count as the buttons; a long press on 0 types
    // nothing more than 0.
    pad->setNumber(QString());
    QTest::mousePress(pad->key(u'0'), Qt::LeftButton);
    QTest::qWait(800);
    QTest::mouseRelease(pad->key(u'0'), Qt::LeftButton);
    QCOMPARE(pad->number(), QStringLiteral("0"));
    QSignalSpy keys(pad, &DialPad::keyPressed);
    QTest::keyClicks(pad->field(), QStringLiteral("901234567"));
    QCOMPARE(keys.size(), 9);
    QCOMPARE(pad->number(), QStringLiteral("0901234567"));
    QCOMPARE(DialPad::dialable(QStringLiteral("+84 (90) 12+3")), QStringLiteral("+8490123"));
    shoot(tab, QStringLiteral("calling-dialpad-vi"));
    QTest::mouseClick(pad->callButton(), Qt::LeftButton);
    QTRY_COMPARE(w.engine.dialled, QStringList{QStringLiteral("0901234567")});
    QTRY_VERIFY(pad->number().isEmpty());
    // An empty pad places nothing: its call key is off, and Enter in the number too.
    QVERIFY(!pad->callButton()->isEnabled());
    QSignalSpy asked(pad, &DialPad::callRequested);
    QTest::keyClick(pad->field(), Qt::Key_Return);
    QCOMPARE(asked.size(), 0);
    QCOMPARE(w.engine.dialled.size(), 1);
}

QTEST_MAIN(TstCallingTab)
#include "tst_calling_tab.moc"
