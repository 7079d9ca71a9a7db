// The campaign contact list, the contact-notes page with its call-result form and the
// transfer of contacts, driven as an agent would against the fake backend.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

#include "core/services/calls/call_placer.h"
#include "core/services/connectivity.h"
#include "customer_host.h"
#include "dashboard/campaign_providers.h"
#include "dashboard/contact_providers.h"
#include "dashboard/data/repositories/campaign_new_repository_imp.h"
#include "dashboard/presentation/blocs/campaign_approval_bloc.h"
#include "dashboard/presentation/blocs/campaign_new_bloc.h"
#include "dashboard/presentation/blocs/contacts/contact_holders.h"
#include "dashboard/presentation/blocs/contacts/tranfers_agent_bloc.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_list/contact_actions.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_list/customer_list_screen.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_list/transfer_list_store.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_view/customer_view.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_view/note_history_contact.h"
#include "dashboard/presentation/widgets/contacts/contact_list_model.h"
#include "dashboard/presentation/widgets/contacts/contact_looks.h"
#include "dashboard/presentation/widgets/progress_ring.h"
#include "dashboard/presentation/widgets/tabs/swipe_tab_view.h"
#include "dashboard/services/dashboard_screens.h"
#include "dashboard/ticket_providers.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "foundation/nav/navigator.h"
#include "foundation/nav/route.h"
#include "testing/contact_routes.h"
#include "testing/dashboard_routes.h"
#include "testing/form_parts.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/widgets/appbar_custom1.h"
#include "user_interface/presentation/widgets/bottom_sheet/camera/camera.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/presentation/widgets/buttons/pressable.h"
#include "user_interface/presentation/widgets/buttons/utils_button.h"
#include "user_interface/presentation/widgets/dialog/dialogs.h"
#include "user_interface/presentation/widgets/image_editor/image_editor.h"
#include "user_interface/presentation/widgets/lists/pull_to_refresh.h"
#include "user_interface/presentation/widgets/text_fields/searchable_dropdown.h"
#include "user_interface/tests/screen_checks.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/picture_dialog.h"
#include "user_interface/utils/toast.h"

using namespace dashboard;
using namespace Qt::StringLiterals;

namespace {
// An upper limit in milliseconds for the polling waits. They end as soon as their condition holds,
// so a long limit slows down just the failing runs.
constexpr int kWait = 10000;
const qint64 kCampaign = testing::kContactCampaign;
// The first contact of the campaign as the fake backend numbers them: the campaign's id times 1000
// is added to the common first id. Other contacts are written as offsets from it.
const qint64 kFirst = testing::kFirstContactId + kCampaign * 1000;
const QString kSubmit = QStringLiteral("/apiv2/v2/ob-campaign/submit-call-action");
const QString kGetNumber = QStringLiteral("/apiv2/v2/ob-campaign/get-number");

// The calling module's placer as the dashboard meets it: it answers what the test says.
class ScriptedPlacer : public core::CallPlacer {
  public:
    core::CallOutcome outcome = core::CallOutcome::placed;
    QStringList numbers;
    // Completes without suspending. The number is recorded before the outcome is given, so the
    // length of numbers counts the calls offered, including those that the scripted outcome
    // declines.
    QCoro::Task<core::CallOutcome> placeCall(QWidget*, core::CallTarget target) override {
        numbers << target.number;
        co_return outcome;
    }
};

// A host window with what the contact pages look up: holders and repositories through its scope,
// connectivity and the call placer through the global locator. The page tests share its fakes, so
// they can go offline or change a call's outcome while a page is open.
struct ContactHost : dashboard_tests::Host {
    explicit ContactHost(user_interface::Language language = user_interface::Language::vi)
        : Host({}, language) {
        auto& scope = foundation::Scope::of(&window);
        // The ticket providers are needed although no ticket is shown: the contact list's store
        // picker takes its stores from the ticket choice lists.
        scope.provide(contactRepositoryProviders())
            .provide(contactBlocProviders())
            .provide(campaignRepositoryProviders())
            .provide(campaignBlocProviders())
            .provide(ticketRepositoryProviders())
            .provide(ticketBlocProviders());
        // The locator is global and holds these until the destructor takes them out, so two hosts
        // must not be alive at the same time. The members are declared further down but are
        // already built here, since their initializers run before the constructor's body.
        foundation::Locator::instance().registerSingleton<core::Connectivity>(connectivity);
        foundation::Locator::instance().registerSingleton<core::CallPlacer>(placer);
        window.resize(520, 900);
    }
    ~ContactHost() {
        // The pages still open end, so whoever waits for them finishes.
        while (nav->pop()) QTest::qWait(20);
        // A last turn of the event loop lets closed pages and their waiting coroutines end while
        // the services are still registered. Unregistering first would leave them looking up
        // services that are gone.
        QTest::qWait(50);
        foundation::Locator::instance().unregister<core::Connectivity>();
        foundation::Locator::instance().unregister<core::CallPlacer>();
    }
    // The list once its first page is in, or none when it never came.
    CustomerListScreen* openList(std::optional<qint64> status = {}, bool locked = false) {
        // Opening a second list pushes it above the first, which stays in the navigator. The
        // status, when given, filters from the first request on.
        auto* screen = push(new CustomerListScreen(kCampaign, locked, status, nav),
                            QStringLiteral("contacts"));
        // The QTRY macros return without a value on failure and so cannot stand in a function that
        // returns a pointer. Callers get nullptr instead and check it with QVERIFY.
        if (!QTest::qWaitFor([&] { return screen->model()->rows().size() > 0; }, kWait))
            return nullptr;
        return screen;
    }
    template <class T>
    T* holder() {
        // Builds the holder when nothing has asked for it yet, and otherwise returns the one that
        // the pages in this window use. Events added to it are therefore seen by the pages.
        return foundation::Scope::of(&window).findOrBuild<T>();
    }
    std::shared_ptr<core::FixedConnectivity> connectivity =
        std::make_shared<core::FixedConnectivity>(true);
    std::shared_ptr<ScriptedPlacer> placer = std::make_shared<ScriptedPlacer>();
};

// What a pushed page closed with, kept beyond the test's frame.
struct Closed {
    QVariant result;
    // Kept apart from result because a page may close with nothing: a null result alone would not
    // tell a closed page from one still open.
    bool finished = false;
};
// Takes the shared pointer by value so that the coroutine's own frame keeps the record alive. A
// page may close as late as the host's destructor, when the test's local variables declared after
// the host are already gone.
QCoro::Task<> notesPage(std::shared_ptr<Closed> out, QWidget* nav, qint64 contact,
                        std::optional<int> tab) {
    out->result = co_await openNoteHistoryContact(nav, contact, kCampaign, tab);
    out->finished = true;
}
// The same record for a page that the test builds itself. The route is given the page, and the
// coroutine resumes when that route is popped, with whatever result it was popped with.
QCoro::Task<> pushed(std::shared_ptr<Closed> out, foundation::Navigator* nav, QWidget* page) {
    auto* route = new foundation::PageRoute(page, {QStringLiteral("page")});
    out->result = co_await nav->pushForResult(route);
    out->finished = true;
}
std::shared_ptr<Closed> openNotes(QWidget* nav, qint64 contact, std::optional<int> tab = {}) {
    auto out = std::make_shared<Closed>();
    // The coroutine runs up to its first real wait before spawn returns, so the page is already
    // pushed and callers may fetch it on the next line. Its form comes later, with the call
    // actions.
    foundation::spawn(notesPage(out, nav, contact, tab));
    return out;
}

// The processing dialog, while one is up.
user_interface::LoadingDialog* processing(QWidget& window) {
    // Dialogs that are closing can still be children of the window while hidden, so only a visible
    // one counts as up.
    for (auto* d : window.findChildren<user_interface::LoadingDialog*>())
        if (d->isVisible()) return d;
    return nullptr;
}

// A dialog's content on screen by its name (one that is closing does not count).
QWidget* shownDialog(QWidget& window, const QString& name) {
    // Several widgets can carry the name at once, for instance one closing while another opens.
    // The first visible one wins, and nullptr means that none is on screen.
    for (auto* d : window.findChildren<QWidget*>(name))
        if (d->isVisible()) return d;
    return nullptr;
}
QWidget* lockedDialog(QWidget& window) {
    return shownDialog(window, QStringLiteral("LockedCampaignDialog"));
}

// A locked campaign whose contacts the agent may not assign.
void routeLockedList(testing::FakeBackend& backend) {
    // Replaces the list's route for this backend with one contact. Search is granted and assigning
    // is not, which is what sends the transfer button to the request dialog. The encrypted phone
    // ends differently from the full one, so a test can tell which was painted.
    backend.routeHandler(
        "GET", "/apiv2/v2/ob-campaign/get-phonestocks", [](const testing::RecordedRequest&) {
            return testing::FakeReply::json(
                R"({"display_button":{"button_search":true,"button_assign":false},)"
                R"("data":[{"id_campaign_phonestock":5,"contact_name":"Lê Văn Tám",)"
                R"("encrypted_phone":"9","contact_info":{"phone":"0901234567"}}]})");
        });
}

// Reloads and filters move contacts, so tests remember the id and ask for the row again after
// anything that may reload. A row without an id matches nothing. The result is -1 when the contact
// is not listed.
int rowOf(const ContactListModel& m, qint64 id) {
    for (int i = 0; i < int(m.rows().size()); ++i)
        if (m.at(i).idCampaignPhonestock == id) return i;
    return -1;
}

// Where a part of a row lies on screen, for a tap there.
QPoint pointOf(CustomerListScreen* s, int row, QRect ContactRowDelegate::Layout::*part) {
    // The part is passed as a pointer to a member of Layout, so one function serves every part.
    // The layout is asked with the row's present state: an icon of the details has a place only
    // after the row is opened, so the point must be taken after that tap. The row must exist, and
    // the result is in the viewport's coordinates.
    const QRect rect = s->listView()->visualRect(s->model()->index(row));
    const auto l = s->delegate()->layout(s->model()->at(row), s->model()->showCheckboxes(),
                                         s->model()->isExpanded(row), rect);
    return (l.*part).center();
}
}  // namespace

class TstContactScreens : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs once before the first test, so that text is measured and painted with the application's
    // fonts in all of them.
    void initTestCase() { user_interface::registerFonts(); }
    // Runs after each test. The toast is global, and one left over would satisfy or break the next
    // test's check of the current toast.
    void cleanup() { user_interface::MyToast::reset(); }

    // Opening, paging by scrolling, highlighted contacts first, the granted buttons, and a
    // list opened on a status that keeps it until the "Trạng thái" item lifts it.
    void listPagesAndFilters() {
        ContactHost host;
        auto* screen = host.openList();
        QVERIFY(screen);
        QVERIFY(screen->transferButton()->isVisible());  // campaign 3 grants search
        QVERIFY(screen->model()->at(0).highlighted());
        // The whole lambda runs again on each poll. Every arriving page raises the scroll bar's
        // maximum, so it is read anew and the list is scrolled to its new end until the last
        // contact is in.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                auto* bar = screen->listView()->verticalScrollBar();
                bar->setValue(bar->maximum());
                return screen->model()->rows().size() == size_t(testing::kContactCount);
            }(),
            kWait);
        // The five statuses plus the first item, which stands for no status and is the current one
        // when the list is opened without a filter.
        QTRY_VERIFY_WITH_TIMEOUT(screen->statusFilter()->count() == 6, kWait);
        QCOMPARE(screen->statusFilter()->currentIndex(), 0);
        host.shot(QStringLiteral("contact_list_vi.png"));

        auto* byStatus = host.openList(4);
        QVERIFY(byStatus);
        // A status given at opening filters the rows but is not shown as chosen: the combo box
        // still stands on its first item.
        QCOMPARE(byStatus->statusFilter()->currentText(), QStringLiteral("Trạng thái"));
        QVERIFY(!byStatus->model()->rows().empty());
        for (const auto& r : byStatus->model()->rows()) QCOMPARE(r.idCallResultStatus, 4);
        // The signal is emitted directly because the first item is already current. Setting the
        // index to 0 again would change nothing and so would tell the screen nothing.
        byStatus->statusFilter()->activated(0);
        QTRY_VERIFY_WITH_TIMEOUT(
            std::any_of(byStatus->model()->rows().begin(), byStatus->model()->rows().end(),
                        [](const auto& r) { return r.idCallResultStatus != 4; }),
            kWait);
        byStatus->searchField()->setText(QStringLiteral("Văn An"));
        // Setting the text alone does not search; Enter does. The signal is invoked in place of a
        // key press. The name matches fewer than ten contacts, which tells the filtered list from
        // the full pages before it.
        QMetaObject::invokeMethod(byStatus->searchField(), "returnPressed");
        QTRY_VERIFY_WITH_TIMEOUT(
            byStatus->model()->rows().size() > 0 && byStatus->model()->rows().size() < 10, kWait);
        for (const auto& r : byStatus->model()->rows())
            QCOMPARE(r.contactName, std::optional<QString>("Nguyễn Văn An"));

        // Typing the field empty sends nothing; its clear icon brings the whole list back.
        const int found = int(byStatus->model()->rows().size());
        byStatus->searchField()->setText(QStringLiteral("Văn"));
        byStatus->searchField()->clear();
        // An absence cannot be polled for, so the test waits long enough for a mistaken request to
        // be answered and then finds the same number of rows.
        QTest::qWait(300);
        QCOMPARE(int(byStatus->model()->rows().size()), found);
        byStatus->searchField()->setText(QStringLiteral("An"));
        // This is the object name that Qt itself gives to the clear action of a QLineEdit.
        // Triggering the action differs from calling clear() above: it stands for the agent's own
        // click, and that is what reloads the list.
        auto* clear =
            byStatus->searchField()->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction"));
        QVERIFY(clear);
        clear->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(int(byStatus->model()->rows().size()) > found, kWait);
    }

    // The store picker lists the stores of the ticket choice lists; typing narrows it,
    // choosing one filters the contacts by it and loads its employees into the employee
    // picker; choosing an employee filters by both; the store's clear icon empties the
    // employee field and lists every contact again.
    void storeAndEmployeePickers() {
        ContactHost host;
        auto* screen = host.openList();
        QVERIFY(screen);
        // The pickers sit in the filter panel, which is closed when the list opens.
        QTest::mouseClick(screen->findChild<QToolButton*>(QStringLiteral("FilterButton")),
                          Qt::LeftButton);
        auto* stores = screen->storePicker();
        auto* employees = screen->employeePicker();
        QTRY_COMPARE_WITH_TIMEOUT(stores->filtered().size(), size_t(3), kWait);
        stores->field()->setFocus();
        for (const QChar c : QStringLiteral("HÀ NỘI")) {  // typed key by key
            // Key events go through the field's own editing, as typing does, whereas setText would
            // bypass it. The text is in capitals and still finds "Chi nhánh Hà Nội", so the
            // matching ignores case.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(stores->field(), &press);
        }
        QTRY_VERIFY(stores->isOpen());
        QCOMPARE(stores->list()->count(), 1);
        QCOMPARE(stores->list()->item(0)->text(), QStringLiteral("Chi nhánh Hà Nội"));
        host.shot(QStringLiteral("contact_store_picker_vi.png"));
        // Looks at the last list request only, and at its raw query, so the order and the exact
        // spelling of the parameters count. It gives false while nothing has been asked.
        const auto listed = [&](const char* query) {
            const auto asked = host.world.backend().requestsTo(
                QStringLiteral("/apiv2/v2/ob-campaign/get-phonestocks"));
            return !asked.isEmpty() && asked.last().rawQuery.contains(query);
        };
        // Forgets the requests made while the list opened, so the next match can only come from
        // the choice made below.
        host.world.backend().clearRequests();
        // The index counts in the narrowed list, where the typed text left one store. The choice
        // is then seen in three places: the field's text, the list's request and the employees
        // loaded for that store.
        stores->chooseRow(0);
        QCOMPARE(stores->field()->text(), QStringLiteral("Chi nhánh Hà Nội"));
        QTRY_VERIFY_WITH_TIMEOUT(listed("id_store=32"), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(employees->filtered().size(), size_t(3), kWait);
        employees->open();
        employees->chooseRow(1);
        QCOMPARE(employees->field()->text(), employees->filtered()[1].name);
        QTRY_VERIFY_WITH_TIMEOUT(listed("id_store=32&compaign_user_id=321"), kWait);
        host.world.backend().clearRequests();
        // Clearing the store drops the employee as well, since the employees belong to it. The
        // next request still names both parameters but gives them no value, hence
        // "id_store&compaign_user_id" without equals signs.
        stores->clearText();
        QVERIFY(employees->field()->text().isEmpty());
        QVERIFY(stores->field()->text().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(listed("id_store&compaign_user_id"), kWait);
    }

    // Pulled past its top the list asks its first page again; a short pull asks nothing.
    void pullReloadsTheFirstPage() {
        ContactHost host;
        auto* screen = host.openList();
        QVERIFY(screen);
        const QString path = QStringLiteral("/apiv2/v2/ob-campaign/get-phonestocks");
        QTRY_VERIFY_WITH_TIMEOUT(screen->model()->rows().size() > 0, kWait);
        QTest::qWait(500);  // the pages that fill the view are in
        // The count is taken after the view has filled, so later requests can be told apart by
        // their position in the list.
        const auto asked = host.world.backend().requestsTo(path).size();
        QWidget* port = screen->listView()->viewport();
        // Sends one wheel event near the top edge. A positive angle turns the wheel upwards, and
        // 120 is Qt's value for one notch of a common mouse. With the list already at its top,
        // such turns pull instead of scrolling.
        auto turn = [&](int dy) {
            const QPointF at(port->width() / 2.0, 10);
            QWheelEvent wheel(at, port->mapToGlobal(at), QPoint(0, dy), QPoint(0, dy), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(port, &wheel);
        };
        // Filling the view may have moved the list, and a pull begins only from the very top.
        screen->listView()->verticalScrollBar()->setValue(0);
        turn(120);
        // One notch falls short of the distance that reloads. Waiting twice the release time lets
        // this pull spring back, so it does not add to the three that follow.
        QTest::qWait(user_interface::PullToRefresh::kReleaseMs * 2);
        QCOMPARE(host.world.backend().requestsTo(path).size(), asked);
        for (int i = 0; i < 3; ++i) turn(120);
        QTRY_VERIFY_WITH_TIMEOUT(host.world.backend().requestsTo(path).size() > asked, kWait);
        // The requests are kept in order, so the index equal to the old count is the first new
        // one: with 2 asked before, at(2) is the third. It must ask page 0, whatever pages follow
        // it.
        QCOMPARE(host.world.backend().requestsTo(path).at(asked).query.queryItemValue(
                     QStringLiteral("page")),
                 QStringLiteral("0"));
    }

    // A reload that fails empties the list (as the list's holder does) and says so: a toast,
    // and the no-data text names the failure; pulled there, the list starts again.
    void failedReloadIsSaidAndPulledAgain() {
        ContactHost host;
        auto* screen = host.openList();
        QVERIFY(screen);
        const QString path = QStringLiteral("/apiv2/v2/ob-campaign/get-phonestocks");
        // The backend's own handler is kept so that the route can work again later in the test
        // without rebuilding its contacts.
        const testing::FakeHandler original = host.world.backend().handler("GET", path);
        host.world.backend().routeJson("GET", path, R"({"message":"Lỗi máy chủ"})", 502);
        // The request goes through the shared holder, not through the screen, so the test shows
        // that the open list reacts to the holder's failure whoever asked for the reload.
        host.holder<core::CustomerListBloc>()->add(core::FetchCustomerList{kCampaign, 0});
        QVERIFY(dashboard_tests::toastShows(u"Không tải được dữ liệu, vui lòng thử lại"_s));
        QTRY_VERIFY_WITH_TIMEOUT(screen->emptyView()->isVisible(), kWait);
        // The screen uses its own wording; the "message" sent by the server with the 502 is not
        // what the agent reads.
        QCOMPARE(screen->emptyText()->text(), u"Không tải được dữ liệu, vui lòng thử lại"_s);
        host.shot(QStringLiteral("contact_list_failed.png"));

        host.world.backend().routeHandler("GET", path, original);
        // The view shown for an empty list must itself be a scroll area. Otherwise there would be
        // nothing to pull once the rows are gone, and the wheel events below would reach no
        // viewport.
        auto* area = qobject_cast<QAbstractScrollArea*>(screen->emptyView());
        QVERIFY(area);
        QWidget* port = area->viewport();
        const QPointF at(port->width() / 2.0, 10);
        for (int i = 0; i < 4; ++i) {
            QWheelEvent wheel(at, port->mapToGlobal(at), QPoint(0, 120), QPoint(0, 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(port, &wheel);
        }
        // Rows in the model are not enough: the empty view has to give its place back to the list
        // as well.
        QTRY_VERIFY_WITH_TIMEOUT(screen->model()->rows().size() > 0, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(screen->listView()->isVisible(), kWait);
    }

    // The list left open across a language switch takes the new one at once: its title,
    // search hint, column headers, the status filter's first item and the filter panel.
    void contactListFollowsTheLanguage() {
        ContactHost host;
        // Without this the window keeps the language it was given at construction and does not
        // follow CurrentLanguage.
        user_interface::unpinLanguage(&host.window);
        // The language is global. A failing check returns from the function at once, and the
        // destructor restores Vietnamese on that path too, so later tests do not start in English.
        struct Restore {
            ~Restore() { user_interface::CurrentLanguage::set(user_interface::Language::vi); }
        } restore;
        user_interface::CurrentLanguage::set(user_interface::Language::vi);
        auto* screen = host.openList();
        QVERIFY(screen);
        // Opens the filter panel so that its texts are among those checked after each switch.
        screen->filterButton()->click();
        // English comes first because the list starts in Vietnamese. Both steps are then real
        // changes, and the second shows that the texts also come back.
        for (const auto language : {user_interface::Language::en, user_interface::Language::vi}) {
            user_interface::CurrentLanguage::set(language);
            // Collects the visible texts that belong to the other language. There is no wait after
            // the switch, so the texts must have changed within the call itself. The offending
            // ones are joined into the failure message.
            const QStringList foreign = screen_checks::otherLanguageTexts(screen, language);
            QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QLatin1Char('|'))));
            QCOMPARE(screen->statusFilter()->itemText(0),
                     user_interface::DashboardStrings::forLanguage(language).status);
        }
    }

    // Call actions that fail to come say so with Reload (not "no data"); Reload asks again.
    void failedCallActionsAreSaid() {
        ContactHost host;
        const QString path = QStringLiteral("/apiv2/v2/ob-campaign/get-call-action");
        const testing::FakeHandler original = host.world.backend().handler("GET", path);
        host.world.backend().routeJson("GET", path, R"({"message":"Lỗi máy chủ"})", 502);
        // Empties the holder first. A failure keeps actions loaded earlier, and with those the
        // page would show a form instead of the failure.
        host.holder<CallActionBloc>()->add(ResetCallAction{});
        openNotes(host.nav, kFirst);
        QWidget* failed = nullptr;
        // The pointer is assigned inside the condition, so each poll looks the widget up again and
        // the last one found is used after the wait.
        QTRY_VERIFY_WITH_TIMEOUT(
            (failed = host.window.findChild<QWidget*>(QStringLiteral("CallActionsFailed"))) &&
                failed->isVisible(),
            kWait);
        auto* page = host.page<NoteHistoryContact>();
        QVERIFY(!page->form());
        // The route has to work again before the click, because Reload sends its request straight
        // away.
        host.world.backend().routeHandler("GET", path, original);
        auto* reload = failed->findChild<user_interface::BoxButton*>();
        QVERIFY(reload);
        QTest::mouseClick(reload, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(page->form(), kWait);
    }

    // Until the first page is in, the list's box shows the brand spinner in its middle.
    void spinnerWhileTheFirstPageLoads() {
        ContactHost host;
        const QString path = QStringLiteral("/apiv2/v2/ob-campaign/get-phonestocks");
        host.world.backend().routeHandler("GET", path, [](const testing::RecordedRequest&) {
            auto reply = testing::FakeReply::json(R"({"data":{"data":[]}})");
            reply.delayMs = 2000;  // the spinner is read long before
            return reply;
        });
        // Pushed by hand because openList waits for rows, and this answer has none to give.
        auto* screen = host.push(new CustomerListScreen(kCampaign, false, std::nullopt, host.nav),
                                 QStringLiteral("contacts"));
        QWidget* box = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (box = screen->findChild<QWidget*>(QStringLiteral("ContactListSpinner"))) &&
                box->isVisible(),
            kWait);
        auto* ring = box->findChild<ProgressRing*>();
        QVERIFY(ring && ring->isVisible());
        // The box must have its final width before the centres are compared; early in the layout
        // it may be no wider than the ring. One pixel of difference is allowed because halving odd
        // widths rounds.
        QTRY_VERIFY_WITH_TIMEOUT(box->width() > 2 * ring->width(), kWait);
        QVERIFY(qAbs(ring->geometry().center().x() - box->rect().center().x()) <= 1);
        QVERIFY(ring->height() > 6);
    }

    // Ticks follow the contact, also when a filter brings it back at another place;
    // check-all ticks the contacts shown, and new pages come ticked while it is set.
    void ticksFollowTheContact() {
        ContactHost host;
        auto* screen = host.openList();
        QVERIFY(screen);
        QVERIFY(!screen->model()->showCheckboxes());
        // With the right to assign, the first press of the button sends nothing and only brings up
        // the checkboxes.
        QCoro::waitFor(screen->pressTransfer());
        QVERIFY(screen->model()->showCheckboxes());
        const qint64 id = kFirst + 10;  // highlighted: no; status 3; store 11
        int row = rowOf(*screen->model(), id);
        screen->tapRow(row, pointOf(screen, row, &ContactRowDelegate::Layout::checkbox));
        QCOMPARE(screen->model()->checkedIds(), QList<qint64>{id});
        auto* list = host.holder<core::CustomerListBloc>();
        list->add(core::FilterCustomerList{kCampaign, 11, 0});
        // Requires the contact to be listed at a different row than before. Its mere presence
        // would already be true of the old list, and the check of the tick would then say nothing
        // about following the contact.
        QTRY_VERIFY_WITH_TIMEOUT(
            rowOf(*screen->model(), id) >= 0 && rowOf(*screen->model(), id) != row, kWait);
        QVERIFY(screen->model()->isChecked(rowOf(*screen->model(), id)));
        screen->setAllChecked(true);
        QVERIFY(screen->checkAll()->isChecked());
        QCOMPARE(screen->model()->checkedIds().size(), qsizetype(screen->model()->rows().size()));
        // Scrolls to the end on each poll until the holder reports that the last page is in and no
        // page is still loading. Counting earlier could miss rows that arrive afterwards.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                auto* bar = screen->listView()->verticalScrollBar();
                bar->setValue(bar->maximum());
                return list->state().hasReachedMax && !list->state().isLoadingMore;
            }(),
            kWait);
        // Check-all was pressed before these pages came. Equal counts show that the rows added
        // later were ticked on arrival.
        QCOMPARE(screen->model()->checkedIds().size(), qsizetype(screen->model()->rows().size()));
        host.shot(QStringLiteral("contact_list_selection.png"));
    }

    // An opening row's details fade in and end fully shown, on their own ground.
    void openingRowFadesIn() {
        ContactHost host;
        auto* screen = host.openList();
        QVERIFY(screen);
        foundation::setAnimationsEnabled(true);
        // The other tests rely on animations being off. The guard was created after the host and
        // so runs before the host closes its pages, which then also close without animation.
        const auto still = qScopeGuard([] { foundation::setAnimationsEnabled(false); });
        auto* model = screen->model();
        const int row = rowOf(*model, kFirst);
        screen->tapRow(row, pointOf(screen, row, &ContactRowDelegate::Layout::name));
        QVERIFY(model->isExpanded(row));
        // Expanded and fully visible are separate states: the row counts as open from the tap on,
        // while its opacity climbs from 0 to 1.
        QVERIFY(model->detailsOpacity(row) < 1.0);
        // Every part of the details fades, the parts after the ZNS icon too: at the fade's
        // start the store line is still as bare as the agent's line.
        QCOMPARE(model->detailsOpacity(row), 0.0);  // no turn of the event loop yet
        const QRect at = screen->listView()->visualRect(model->index(row));
        const auto parts =
            screen->delegate()->layout(model->at(row), model->showCheckboxes(), true, at);
        const QImage early = screen->listView()->viewport()->grab().toImage();
        // A corner of the agent's line holds no text and gives the bare ground. Grabbed images are
        // in device pixels, so points are scaled: at a ratio of 2 the point (10, 20) is read at
        // (20, 40).
        const QRgb bare = early.pixel(parts.agent.topLeft() * early.devicePixelRatio());
        const QRect area = screen->listView()->viewport()->rect();
        for (const QRect& whole : {parts.store, parts.infoIcon}) {
            // Shrinks the part by one pixel on three sides and two at the bottom, so the rule
            // between rows is not sampled. Intersecting with the viewport keeps the pixel reads
            // inside the image when the part reaches beyond it.
            const QRect part = whole.adjusted(1, 1, -1, -2) & area;  // not the row rule
            QVERIFY(!part.isEmpty());
            for (int y = part.top(); y <= part.bottom(); y += 2)
                for (int x = part.left(); x <= part.right(); x += 2)
                    QCOMPARE(early.pixel(QPoint(x, y) * early.devicePixelRatio()), bare);
        }
        // The contact is found again by its id: a later answer may list it elsewhere.
        QTRY_VERIFY_WITH_TIMEOUT(model->isExpanded(rowOf(*model, kFirst)) &&
                                     model->detailsOpacity(rowOf(*model, kFirst)) == 1.0,
                                 kWait);
        const int open = rowOf(*model, kFirst);
        const QRect rect = screen->listView()->visualRect(model->index(open));
        const auto l =
            screen->delegate()->layout(model->at(open), model->showCheckboxes(), true, rect);
        const QImage shown = screen->listView()->viewport()->grab().toImage();
        // A point two pixels below the top of the agent's line, where its text does not reach. It
        // shows the details' own background, whose exact colour appears only once the opacity has
        // reached 1.
        const QPoint ground(l.agent.center().x(), l.agent.top() + 2);
        QCOMPARE(shown.pixelColor(ground * shown.devicePixelRatio()).rgb(),
                 QColor(style::contacts::detailBack).rgb());
    }

    // A closing row's details fade out the same way and keep their place until gone; a
    // row opened meanwhile fades in beside it.
    void closingRowFadesOut() {
        ContactHost host;
        auto* screen = host.openList();
        QVERIFY(screen);
        auto* model = screen->model();
        const int row = rowOf(*model, kFirst);
        // Measured before the row is opened; the end of the test compares with it to show that the
        // closed row has given all its extra height back.
        const int closedHeight = screen->listView()->visualRect(model->index(row)).height();
        // Animations are still off here, so the row is fully open at once and its full height can
        // be measured. They are turned on afterwards, for the closing alone.
        screen->tapRow(row, pointOf(screen, row, &ContactRowDelegate::Layout::name));
        QVERIFY(model->isExpanded(row));
        foundation::setAnimationsEnabled(true);
        const auto still = qScopeGuard([] { foundation::setAnimationsEnabled(false); });
        const int open = rowOf(*model, kFirst);
        const int openHeight = screen->listView()->visualRect(model->index(open)).height();
        QVERIFY(openHeight > closedHeight);
        screen->tapRow(open, pointOf(screen, open, &ContactRowDelegate::Layout::name));
        // Closing ends isExpanded at once, while detailsShown stays true until the fade is over.
        // The row's height follows detailsShown, so nothing below it jumps at the tap.
        QVERIFY(!model->isExpanded(open));
        QVERIFY(model->detailsShown(open));
        QCOMPARE(screen->listView()->visualRect(model->index(open)).height(), openHeight);
        QTRY_VERIFY_WITH_TIMEOUT(model->detailsShown(rowOf(*model, kFirst)) &&
                                     model->detailsOpacity(rowOf(*model, kFirst)) < 1.0,
                                 kWait);
        // Another row opened while the first fades: both show their details.
        const qint64 otherId = *model->at(open == 0 ? 1 : 0).idCampaignPhonestock;
        int other = rowOf(*model, otherId);
        screen->tapRow(other, pointOf(screen, other, &ContactRowDelegate::Layout::name));
        QVERIFY(model->isExpanded(other));
        QVERIFY(model->detailsShown(rowOf(*model, kFirst)));
        QVERIFY(model->detailsOpacity(other) < 1.0);
        // Closed in its turn, it fades out; the first gives its place back.
        screen->tapRow(other, pointOf(screen, other, &ContactRowDelegate::Layout::name));
        // Tapped before its own fade-in has ended, this row turns round: it is no longer expanded
        // but still shows its details while they fade away.
        QVERIFY(model->detailsShown(other) && !model->isExpanded(other));
        // Looks the row up again on each poll and asks for both signs of a finished closing,
        // details gone and original height back.
        const auto closedAgain = [&] {
            const int at = rowOf(*model, kFirst);
            return !model->detailsShown(at) &&
                   screen->listView()->visualRect(model->index(at)).height() == closedHeight;
        };
        QTRY_VERIFY_WITH_TIMEOUT(closedAgain(), kWait);
        QVERIFY(!model->isExpanded(rowOf(*model, kFirst)));
    }

    // The outcome is carried as an int and cast back in the test. Three of the four ways a call
    // can end leave the backend unasked.
    void calling_data() {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("asksNumber");
        QTest::newRow("placed") << int(core::CallOutcome::placed) << true;
        QTest::newRow("declined") << int(core::CallOutcome::declinedByAgent) << false;
        QTest::newRow("no engine") << int(core::CallOutcome::noEngine) << false;
        QTest::newRow("refused") << int(core::CallOutcome::refusedByEngine) << false;
    }
    // The phone icon of the open row calls the contact's number; only a placed call asks
    // get-number and saves the id it hands out.
    void calling() {
        QFETCH(int, outcome);
        QFETCH(bool, asksNumber);
        ContactHost host;
        host.placer->outcome = core::CallOutcome(outcome);
        auto* screen = host.openList();
        QVERIFY(screen);
        const int row = rowOf(*screen->model(), kFirst);
        screen->tapRow(row, pointOf(screen, row, &ContactRowDelegate::Layout::name));
        QVERIFY(screen->model()->isExpanded(row));
        // The point is computed a second time because the phone icon belongs to the details, which
        // were laid out only by the tap before.
        screen->tapRow(row, pointOf(screen, row, &ContactRowDelegate::Layout::phoneIcon));
        QTRY_COMPARE_WITH_TIMEOUT(host.placer->numbers.size(), 1, kWait);
        QCOMPARE(host.placer->numbers.first(), *screen->model()->at(row).phone());
        auto* saved = host.holder<SaveCallIdBloc>();
        // A placed call can be awaited by the id it saves, the one the fake backend hands out. For
        // the others there is nothing to wait for, so a short pause gives a mistaken request time
        // to show up in the count below.
        if (asksNumber)
            QTRY_COMPARE_WITH_TIMEOUT(saved->lastCallId(kFirst), std::optional<qint64>(884201),
                                      kWait);
        else
            QTest::qWait(300);
        QCOMPARE(host.world.backend().requestsTo(kGetNumber).size(), asksNumber ? 1 : 0);
        // a number the engines cannot dial is not offered to them
        core::CustomerDataList odd = screen->model()->at(row);
        // This is a copy, so the list's own contact keeps its number. The space, the dash and the
        // letters make it undiallable, and the placer's count stays at the one call made above.
        odd.contactInfo->phone = QStringLiteral("09-12 ab");
        QCoro::waitFor(callContact(screen, odd));
        QCOMPARE(host.placer->numbers.size(), 1);
        // A plus sign is accepted in front of the number but not a second time inside it. Star and
        // hash are accepted as well, so service codes can be dialled.
        QVERIFY(!callableNumber(QStringLiteral("+84+9")));
        QVERIFY(callableNumber(QStringLiteral("+84901234567")));
        QVERIFY(callableNumber(QStringLiteral("*99#")));
    }

    void customerPageAndBack_data() {
        QTest::addColumn<bool>("saves");
        QTest::newRow("back") << false;
        QTest::newRow("a result saved from its contact history") << true;
    }
    // The open row's information icon opens the customer page, which looks the contact up
    // by phone; back on the list (by the page's back button, or closed by a result saved
    // from its contact-history button), the list paints its contacts as before: the page
    // must leave the phone number the list shares with it alone.
    void customerPageAndBack() {
        QFETCH(bool, saves);
        // Declared before the host so that it runs after the host's destructor: the openers stay
        // registered while the last pages are closing.
        const auto unregister = qScopeGuard([] {
            foundation::Locator::instance().unregister<core::DashboardScreenOpener>();
            foundation::Locator::instance().unregister<core::LegacyHomeOpener>();
        });
        ContactHost host;
        DashboardScreens::registerAll();  // the customer page's buttons open through it
        auto* screen = host.openList();
        QVERIFY(screen);
        const int row = rowOf(*screen->model(), kFirst);
        QVERIFY(row >= 0);
        // A copy of its own: the list's number must stay the list's only hold on it.
        const QByteArray phone = screen->model()->at(row).phone()->toUtf8();
        QVERIFY(!phone.isEmpty());
        screen->tapRow(row, pointOf(screen, row, &ContactRowDelegate::Layout::name));
        QVERIFY(screen->model()->isExpanded(row));
        screen->tapRow(row, pointOf(screen, row, &ContactRowDelegate::Layout::infoIcon));
        QTRY_VERIFY_WITH_TIMEOUT(host.page<CustomerView>(), kWait);
        // Closing the page deletes it. The QPointer then becomes null, which is what the test
        // waits for after either way of leaving.
        QPointer<CustomerView> view = host.page<CustomerView>();
        auto* bar = view->findChild<user_interface::AppbarCustom1*>();
        QVERIFY(bar);
        QCOMPARE(bar->titleLabel()->text(), QStringLiteral("Thông tin khách hàng"));
        QTRY_VERIFY_WITH_TIMEOUT(!view->showsSpinner(), kWait);
        QCOMPARE(view->phone().toUtf8(), phone);
        // Opening the page costs exactly one lookup; a second one would mean that the page asks
        // again when its first answer arrives.
        QCOMPARE(host.world.backend()
                     .requestsTo(QStringLiteral("/apiv2/v2/ob-campaign/get-phonestock"))
                     .size(),
                 1);
        if (saves) {
            QTemporaryDir dir;
            // Status 1, chosen below, cannot be saved without a photo, so a real image file is
            // needed.
            const QString file = dir.filePath(QStringLiteral("photo.png"));
            QImage(40, 30, QImage::Format_RGB32).save(file);
            // The history button is a wrapper, and the click has to go to the button inside it.
            // The qobject_cast also checks that the page still uses that kind of widget.
            auto* history = qobject_cast<user_interface::UtilsButton*>(view->historyButton());
            QVERIFY(history && history->isVisible());
            QWidget* tap = history->mainButton();
            QTest::mouseClick(tap, Qt::LeftButton, {}, tap->rect().center());
            QTRY_VERIFY_WITH_TIMEOUT(
                host.page<NoteHistoryContact>() && host.page<NoteHistoryContact>()->form(), kWait);
            auto* form = host.page<NoteHistoryContact>()->form();
            form->tapActionHeader(0);
            form->tapOption(1);  // "Đồng ý mua"
            QVERIFY(form->surveyShown());
            form->tapSurvey(22);
            form->setNote(QStringLiteral("Khách đồng ý mua, giao trước thứ Sáu"));
            QCoro::waitFor(form->attachPhoto(file));
            // Returns before the server has answered, so the request itself is awaited on the next
            // line.
            QCoro::waitFor(form->save());
            QTRY_COMPARE_WITH_TIMEOUT(host.world.backend().requestsTo(kSubmit).size(), 1, kWait);
            const QStringList parts =
                testing::formParts(host.world.backend().requestsTo(kSubmit).first().body);
            QVERIFY2(
                parts.contains(QStringLiteral("id_status=1")) &&
                    parts.contains(QStringLiteral("image@photo.png[application/octet-stream]")),
                qPrintable(parts.join('|')));
        } else {
            QTest::mouseClick(bar->backButton(), Qt::LeftButton);
        }
        // Saving must close two pages, the notes and the customer page under them, while the back
        // button closes one. Both ways have to end on the same list object.
        QTRY_VERIFY_WITH_TIMEOUT(!view, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(host.page<CustomerListScreen>(), screen, kWait);
        // The list paints every contact again, the one whose page closed among them.
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(*screen->model(), kFirst) >= 0, kWait);
        // Grabbing the viewport makes the visible rows paint, and so read their phone numbers
        // again. The comparison by bytes afterwards shows that the shared text was not changed.
        const QImage painted = screen->listView()->viewport()->grab().toImage();
        QVERIFY(!painted.isNull());
        QCOMPARE(screen->model()->at(rowOf(*screen->model(), kFirst)).phone()->toUtf8(), phone);
        host.shot(saves ? QStringLiteral("contact_list_after_saved_result.png")
                        : QStringLiteral("contact_list_after_customer_page.png"));
    }

    // The open row's ZNS icon sends a ZNS to the contact's customer: a sent or refused
    // answer (one without "success" counts as sent) is told and hides the action; a
    // request that failed is told as a failure, in the agent's words (no request or status
    // text), and leaves the action for another try.
    void sendingZns_data() {
        QTest::addColumn<QByteArray>("answer");  // empty: the backend's own route
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("hidden");
        const QString limit = u"Bạn đã đạt đến giới hạn gửi tin nhắn ZNS, vui lòng thử lại sau"_s;
        // "hidden" follows from whether the server answered, not from whether it agreed: a refusal
        // hides the action like a success, and the failed request alone leaves it.
        QTest::newRow("sent") << QByteArray() << 200 << u"Thành công"_s << true;
        QTest::newRow("no success key")
            << QByteArray(R"({"errors":[],"data":[]})") << 200 << u"Thành công"_s << true;
        QTest::newRow("refused") << QByteArray(R"({"success":false,"errors":["limit"]})") << 200
                                 << limit << true;
        QTest::newRow("request failed")
            << QByteArray("{}") << 502 << u"Không gửi được tin nhắn ZNS, vui lòng thử lại"_s
            << false;
    }
    void sendingZns() {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QString, toast);
        QFETCH(bool, hidden);
        ContactHost host;
        const QString send = QStringLiteral("/apisupport/send/customer-zns-connect");
        if (!answer.isEmpty()) host.world.backend().routeJson("POST", send, answer, status);
        auto* screen = host.openList();
        const int row = rowOf(*screen->model(), kFirst);  // a customer without Zalo
        // The action has to be on offer at the start; otherwise "hidden" at the end would be true
        // without anything having been sent.
        QVERIFY(screen->model()->at(row).checkZnsConnect->show.value_or(false));
        screen->tapRow(row, pointOf(screen, row, &ContactRowDelegate::Layout::name));
        QVERIFY(screen->model()->isExpanded(row));
        screen->tapRow(row, pointOf(screen, row, &ContactRowDelegate::Layout::chatIcon));
        QTRY_VERIFY_WITH_TIMEOUT(user_interface::MyToast::current() &&
                                     user_interface::MyToast::current()->message() == toast,
                                 kWait);
        QCOMPARE(host.world.backend().requestsTo(send).size(), 1);
        // The request names the customer, whose id differs from the contact's id within the
        // campaign.
        QCOMPARE(host.world.backend().requestsTo(send).front().body,
                 QByteArray(R"({"id_customer":53000})"));
        QTRY_VERIFY_WITH_TIMEOUT(!processing(host.window), kWait);
        const int now = rowOf(*screen->model(), kFirst);
        // Both sides say "hidden": after a sent ZNS show is false, its negation is true and equals
        // the expected value. In the failing case show is still true and both are false.
        QTRY_COMPARE_WITH_TIMEOUT(!screen->model()->at(now).checkZnsConnect->show.value_or(false),
                                  hidden, kWait);
        QCOMPARE(host.placer->numbers.size(), 0);  // nothing else was tapped
    }

    // The channel icons of open rows stand in the same places in every row, whatever
    // channels a row lacks: a tap at the call icon's place never lands on another icon.
    void channelIconsKeepTheirPlaces() {
        ContactHost host;
        auto* screen = host.openList();
        const auto& model = *screen->model();
        // One fixed rectangle for all rows makes their left edges directly comparable. The layout
        // is computed and not painted, so rows outside the view can be asked as well.
        const QRect rect(0, 0, 400, 300);
        // Set by the first row that has the icon and then compared with the later rows. A row
        // without a phone is skipped for the phone icon, but the chat icon's place is checked in
        // every row.
        std::optional<int> phoneX, chatX;
        int withFacebook = 0, withoutFacebook = 0;
        for (int row = 0; row < int(model.rows().size()); ++row) {
            const auto l = screen->delegate()->layout(model.at(row), false, true, rect);
            (l.facebookIcon.isNull() ? withoutFacebook : withFacebook)++;
            if (!l.phoneIcon.isNull()) {
                if (!phoneX) phoneX = l.phoneIcon.left();
                QCOMPARE(l.phoneIcon.left(), *phoneX);
            }
            if (!chatX) chatX = l.chatIcon.left();
            QCOMPARE(l.chatIcon.left(), *chatX);
        }
        // If all rows had the same channels, equal places would prove nothing about the gaps that
        // a missing icon leaves.
        QVERIFY(withFacebook > 0 && withoutFacebook > 0);  // both kinds were seen
    }

    void savingResults_data() {
        QTest::addColumn<qint64>("contact");
        QTest::addColumn<qint64>("status");
        QTest::addColumn<bool>("photo");
        QTest::addColumn<bool>("savedCall");
        QTest::addColumn<QStringList>("expected");  // "" for no request
        QTest::addColumn<bool>("closes");
        // An empty list of expected parts means that the form must refuse to send: status 1
        // requires a photo.
        QTest::newRow("status 1 without photo")
            << kFirst << qint64(1) << false << false << QStringList{} << false;
        QTest::newRow("status 1 with photo")
            << kFirst << qint64(1) << true << false
            << QStringList{"id_status=1", "image@photo.png[application/octet-stream]"} << true;
        // Status 0 takes the saved call 77 as its parent. The status 5 row below has the same
        // saved call and lists no parent, and there the call is to stay saved.
        QTest::newRow("status 0 tied to the saved call")
            << kFirst << qint64(0) << false << true << QStringList{"id_parent=77", "id_status=0"}
            << true;
        QTest::newRow("status 0 without a saved call")
            << kFirst << qint64(0) << false << false << QStringList{"id_status=0", "image="}
            << true;
        QTest::newRow("status 5 keeps saved calls")
            << kFirst << qint64(5) << false << true << QStringList{"id_status=5"} << true;
        QTest::newRow("refused") << testing::kContactRefusingResults << qint64(5) << false << false
                                 << QStringList{"id_status=5"} << false;
    }
    // The form sends what was chosen (the parent call only for status 0, and only the form's
    // own contact's); success closes the page with the campaign and clears that contact's
    // saved calls; a refusal leaves the form as it was.
    void savingResults() {
        QFETCH(qint64, contact);
        QFETCH(qint64, status);
        QFETCH(bool, photo);
        QFETCH(bool, savedCall);
        QFETCH(QStringList, expected);
        QFETCH(bool, closes);
        ContactHost host;
        auto* saved = host.holder<SaveCallIdBloc>();
        // Present in every row of the data. It must not be sent as the parent of this contact's
        // result, and it must still be there after this contact's calls are cleared.
        saved->add(AddSaveCallId{contact + 1, 99, {}, true});  // another contact's call
        if (savedCall) saved->add(AddSaveCallId{contact, 77, {}, true});
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("photo.png"));
        QImage(40, 30, QImage::Format_RGB32).save(file);
        const auto closed = openNotes(host.nav, contact);
        auto* page = host.page<NoteHistoryContact>();
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->form(), kWait);
        QCOMPARE(page->tabs()->currentIndex(), 0);
        auto* form = page->form();
        // Status 5 belongs to the second action, statuses 0 and 1 to the first, and an action's
        // options can be tapped once its header is open.
        form->tapActionHeader(status == 5 ? 1 : 0);
        form->tapOption(status);
        form->setNote(QStringLiteral("Khách hẹn gọi lại"));
        if (photo) QCoro::waitFor(form->attachPhoto(file));
        QCoro::waitFor(form->save());
        // save() has run to its end here, so a count of zero is final and there is no page closing
        // left to wait for.
        if (expected.isEmpty()) {
            QCOMPARE(host.world.backend().requestsTo(kSubmit).size(), 0);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(host.world.backend().requestsTo(kSubmit).size(), 1, kWait);
        const QStringList parts =
            testing::formParts(host.world.backend().requestsTo(kSubmit).first().body);
        for (const QString& e : expected) QVERIFY2(parts.contains(e), qPrintable(parts.join('|')));
        // The parent call is the first field when it is sent, so looking at the first part is
        // enough to show its absence.
        if (!expected.first().startsWith("id_parent"))
            QVERIFY(!parts.first().startsWith("id_parent"));
        QTRY_COMPARE_WITH_TIMEOUT(closed->finished, closes, kWait);
        if (closes) {
            QCOMPARE(closed->result.toLongLong(), kCampaign);
            // With status 0 and a saved call the call is used up, so none remains. With status 5
            // and a saved call it remains. Without a saved call there is nothing in either case.
            const bool cleared = status == 0 && savedCall;
            QTRY_COMPARE_WITH_TIMEOUT(saved->lastCallId(contact).has_value(), savedCall && !cleared,
                                      kWait);
            QCOMPARE(saved->lastCallId(contact + 1), std::optional<qint64>(99));
        } else {
            // For a refused result the wait on finished passes at once, since it was false from
            // the start. This pause gives a mistaken closing time to happen before it is checked
            // again.
            QTest::qWait(200);
            QVERIFY(!closed->finished);
            QCOMPARE(form->note(), QStringLiteral("Khách hẹn gọi lại"));
            QCOMPARE(form->selectedStatus(), status);
        }
    }

    // Choosing by row and by radio, the hidden survey, the action headers that clear the
    // status, and a callback time for status 4 sent with the result.
    void formChoices() {
        ContactHost host;
        openNotes(host.nav, kFirst);
        auto* page = host.page<NoteHistoryContact>();
        QTRY_VERIFY_WITH_TIMEOUT(page->form(), kWait);
        auto* form = page->form();
        QVERIFY(!form->surveyShown());
        // Follows one form through its states. The survey and the photo mark depend on the chosen
        // status: 1 shows both, 4 hides both.
        form->tapActionHeader(0);
        QCOMPARE(form->expandedAction(), 0);
        form->tapOption(1);
        QVERIFY(form->surveyShown());
        QVERIFY(form->photoRequiredMark()->isVisibleTo(form));  // status 1 needs a picture
        form->tapSurvey(22);
        form->tapOption(4);
        QVERIFY(!form->surveyShown());
        QVERIFY(!form->photoRequiredMark()->isVisibleTo(form));
        QCOMPARE(form->selectedSurvey(), 22);  // kept while hidden
        // The two ways of choosing treat a hidden answer differently. Tapping a row after status 4
        // resets the survey to -1, which means none; choosing by the radio, as done below, keeps
        // the answer 21.
        form->tapOption(0);                    // the row after 4: the answer goes
        QCOMPARE(form->selectedSurvey(), -1);
        form->tapSurvey(21);
        form->tapOption(4);
        form->tapOptionRadio(1);  // by its radio: the answer stays
        QCOMPARE(form->selectedSurvey(), 21);
        // Opening another action closes the one before and drops its status, so a status cannot be
        // sent from an action that is no longer shown.
        form->tapActionHeader(1);  // action 3: the status goes, one action open
        QCOMPARE(form->selectedStatus(), -1);
        QCOMPARE(form->expandedAction(), 1);
        form->tapActionHeader(0);
        form->tapOption(4);
        form->setCallbackTime(QDateTime(QDate(2026, 12, 28), QTime(15, 30)));
        // The time is shown as "15:30 28/12/2026" but sent as "2026-12-28 15:30:00". The two
        // formats are separate, and the request must not carry the displayed one.
        QCOMPARE(form->callbackTime(), QStringLiteral("15:30 28/12/2026"));
        host.shot(QStringLiteral("contact_result_vi.png"));
        QCoro::waitFor(form->save());
        QTRY_COMPARE_WITH_TIMEOUT(host.world.backend().requestsTo(kSubmit).size(), 1, kWait);
        QVERIFY(testing::formParts(host.world.backend().requestsTo(kSubmit).first().body)
                    .contains(QStringLiteral("callback_time=2026-12-28 15:30:00")));
        // offline nothing is sent
        host.connectivity->setOnline(false);
        openNotes(host.nav, kFirst + 1);
        QTRY_VERIFY_WITH_TIMEOUT(
            host.page<NoteHistoryContact>() && host.page<NoteHistoryContact>()->form(), kWait);
        auto* second = host.page<NoteHistoryContact>()->form();
        second->tapActionHeader(1);
        second->tapOption(5);
        QCoro::waitFor(second->save());
        QTest::qWait(200);
        QCOMPARE(host.world.backend().requestsTo(kSubmit).size(), 1);
    }

    // A page opened on call actions loaded earlier takes the fresh ones when they come:
    // the blocks and headings follow them, what the agent chose and typed stays.
    void freshCallActions() {
        ContactHost host;
        const QString path = QStringLiteral("/apiv2/v2/ob-campaign/get-call-action");
        // Varies the three texts and keeps the ids of actions, statuses and surveys, so the form
        // can match the agent's choices to the fresh answer. The three replacements are made in
        // one call, so a percent sign in one text is not taken for the next placeholder.
        const auto answer = [](const QString& action, const QString& survey, const QString& note) {
            const QString form = QStringLiteral(
                R"({"success":true,"data":{"call_actions":[{"id":1,"name":"%1","action":"a",)"
                R"("options":[{"id_status":1,"name":"Đồng ý mua"},{"id_status":0,)"
                R"("name":"Đang cân nhắc"}]}],"answer_survey":{"name":"%2","options":[)"
                R"({"id_survey":21,"name":"Facebook"}]},"call_note":{"name":"%3","type":"text"}}})");
            return form.arg(action, survey, note).toUtf8();
        };
        host.world.backend().routeJson("GET", path, answer(u"Cũ"_s, u"Hỏi cũ"_s, u"Ghi cũ"_s));
        auto first = openNotes(host.nav, kFirst);
        QTRY_VERIFY_WITH_TIMEOUT(
            host.page<NoteHistoryContact>() && host.page<NoteHistoryContact>()->form(), kWait);
        // Closing the page leaves its call actions in the holder, and the next page opens on them
        // without waiting for the request.
        host.nav->pop();
        QTRY_VERIFY_WITH_TIMEOUT(first->finished, kWait);

        const QByteArray fresh = answer(u"Liên hệ thành công"_s,
                                        u"Anh/chị biết đến qua kênh nào?"_s, u"Ghi chú cuộc gọi"_s);
        host.world.backend().routeHandler("GET", path, [fresh](const testing::RecordedRequest&) {
            auto reply = testing::FakeReply::json(fresh);
            // The delay leaves time to read the old texts and to make the choices below before the
            // fresh answer arrives. The bytes are captured by value because the handler is called
            // after this statement has ended.
            reply.delayMs = 400;
            return reply;
        });
        openNotes(host.nav, kFirst);
        QTRY_VERIFY_WITH_TIMEOUT(
            host.page<NoteHistoryContact>() && host.page<NoteHistoryContact>()->form(), kWait);
        auto* form = host.page<NoteHistoryContact>()->form();
        // Finds the button by name on each call, since the fresh answer may build the headers anew
        // and a kept pointer would then be stale. Only the end of the text is compared because the
        // button can put something before the name.
        const auto header = [form] {
            auto* h = form->findChild<QPushButton*>(QStringLiteral("ActionHeader0"));
            return h ? h->text() : QString();
        };
        QVERIFY(header().endsWith(u"Cũ"_s));  // the earlier answer, until the fresh one
        form->tapActionHeader(0);
        form->tapOption(1);
        form->tapSurvey(21);
        form->setNote(QStringLiteral("Khách hẹn tuần sau"));
        QTRY_VERIFY_WITH_TIMEOUT(header().endsWith(u"Liên hệ thành công"_s), kWait);
        QCOMPARE(form->surveyQuestion()->text(), u"Anh/chị biết đến qua kênh nào?"_s);
        QCOMPARE(form->noteHeading()->text(), u"Ghi chú cuộc gọi"_s);
        // The choices were made on the old answer. They survive because statuses and surveys are
        // known by id, and the ids are the same in both answers.
        QCOMPARE(form->selectedStatus(), 1);
        QCOMPARE(form->selectedSurvey(), 21);
        QCOMPARE(form->expandedAction(), 0);
        QCOMPARE(form->note(), u"Khách hẹn tuần sau"_s);
        QVERIFY(form->surveyShown() && form->photoRequiredMark()->isVisibleTo(form));
        host.shot(QStringLiteral("contact_result_fresh_vi.png"));
    }

    // The agent's "Đang xử lý" count opens as many contacts; a result saved from one of
    // them moves the campaign's statistics (the cards follow without a reload).
    void savedResultMovesTheStatistics() {
        ContactHost host;
        auto& scope = foundation::Scope::of(&host.window);
        // The campaign feed is not among the holders that the host provides, so the test adds it
        // together with its repository. It gets its own connectivity, fixed online.
        scope.provide(foundation::Provider::of<CampaignNewRepository>(
            [](QWidget*) { return std::make_unique<CampaignNewRepositoryImp>(); }));
        scope.provide(foundation::Provider::of<CampaignNewBloc>([](QWidget* w) {
            return std::make_unique<CampaignNewBloc>(
                foundation::Scope::of(w).get<CampaignNewRepository>(),
                std::make_shared<core::FixedConnectivity>(true));
        }));
        auto* feed = host.holder<CampaignNewBloc>();
        feed->add(FetchCampaignsNew{});
        const qint64 campaign = testing::kFirstCampaignId;
        // Reads the feed again on each call, so it can be polled. A campaign that is not loaded
        // yet gives empty statistics, which makes the wait for a total above zero cover the
        // loading as well.
        const auto mine = [&] {
            for (const CampaignNew& c : feed->data().campaigns)
                if (c.id == campaign) return c.generalStatistics.personal;
            return CampaignStatisticList{};
        };
        QTRY_VERIFY_WITH_TIMEOUT(feed->is<CampaignNewLoaded>() && mine().inProgress.total > 0,
                                 kWait);
        // A copy taken before the result is saved; the feed's own numbers move under the test.
        const CampaignStatisticList before = mine();
        QCOMPARE(before.inProgress.id_call_result_status, 0);

        auto* screen =
            host.push(new CustomerListScreen(campaign, false,
                                             before.inProgress.id_call_result_status, host.nav),
                      QStringLiteral("contacts"));
        // The number on the card and the number of contacts behind it must agree: a card showing 5
        // in progress has to open a list of 5.
        QTRY_COMPARE_WITH_TIMEOUT(qint64(screen->model()->rows().size()), before.inProgress.total,
                                  kWait);
        // Copied because the list may reload while the notes page is open, and a reference into
        // its rows would not survive that.
        const core::CustomerDataList contact = screen->model()->at(0);
        foundation::spawn(openContactNotesFor(screen, campaign, contact, 0));
        QTRY_VERIFY_WITH_TIMEOUT(
            host.page<NoteHistoryContact>() && host.page<NoteHistoryContact>()->form(), kWait);
        auto* form = host.page<NoteHistoryContact>()->form();
        form->tapActionHeader(0);
        form->tapOption(4);  // "Hẹn gọi lại"
        QCoro::waitFor(form->save());
        QTRY_VERIFY_WITH_TIMEOUT(!host.page<NoteHistoryContact>(), kWait);
        // Status 4 moves the contact from one count to the other: with 5 in progress and 2
        // scheduled before, 4 and 3 are expected after.
        QTRY_COMPARE_WITH_TIMEOUT(mine().inProgress.total, before.inProgress.total - 1, kWait);
        QCOMPARE(mine().scheduled.total, before.scheduled.total + 1);
    }

    // The photo row opens the source sheet. "Ảnh" attaches the picked file and grows the
    // preview in (a cancelled pick changes nothing); "Camera" opens the camera sheet and
    // leaves the photo; removing shrinks the preview away before the photo goes.
    void photoSources() {
        ContactHost host;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("picked.png"));
        QImage image(120, 80, QImage::Format_RGB32);
        image.fill(QColor(0x4A, 0x90, 0xE2));
        QVERIFY(image.save(file));
        QString picked;
        // Stands in for the system's file dialog, which a test could not operate. The lambda
        // refers to the test's variable, so changing it decides what the next pick returns, and an
        // empty path means a cancelled pick.
        user_interface::PictureDialog::setChooser([&picked](QWidget*) { return picked; });
        const auto restore = qScopeGuard([] { user_interface::PictureDialog::setChooser({}); });
        openNotes(host.nav, kFirst);
        QTRY_VERIFY_WITH_TIMEOUT(
            host.page<NoteHistoryContact>() && host.page<NoteHistoryContact>()->form(), kWait);
        auto* form = host.page<NoteHistoryContact>()->form();
        auto* photoRow = form->findChild<QWidget*>(QStringLiteral("UpdateImageRow"));
        QVERIFY(photoRow);
        // Opens the sheet, presses the named source and returns once the sheet is gone, so that
        // the next step does not tap through it. False means that the sheet or the button did not
        // appear. The QPointer allows for the sheet being deleted when it closes.
        const auto choose = [&](const char* source) {
            QTest::mouseClick(photoRow, Qt::LeftButton);
            QPointer<QWidget> sheet;
            if (!QTest::qWaitFor(
                    [&] {
                        sheet = host.window.findChild<QWidget*>(QStringLiteral("PhotoSourceSheet"));
                        return sheet && sheet->isVisible();
                    },
                    kWait))
                return false;
            auto* button = sheet->findChild<QAbstractButton*>(QLatin1String(source));
            if (!button) return false;
            QTest::mouseClick(button, Qt::LeftButton);
            return QTest::qWaitFor([&] { return !sheet || !sheet->isVisible(); }, kWait);
        };

        QTest::mouseClick(photoRow, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            host.window.findChild<QWidget*>(QStringLiteral("PhotoSourceSheet")), kWait);
        // Labels are collected before buttons, so the expected order is the heading followed by
        // the two sources and does not depend on where they stand on screen.
        QStringList texts;
        for (auto* l : host.window.findChild<QWidget*>(QStringLiteral("PhotoSourceSheet"))
                           ->findChildren<QLabel*>())
            texts << l->text();
        for (auto* b : host.window.findChild<QWidget*>(QStringLiteral("PhotoSourceSheet"))
                           ->findChildren<QAbstractButton*>())
            texts << b->text();
        QCOMPARE(texts, (QStringList{u"Chọn hình"_s, u"Camera"_s, u"Ảnh"_s}));
        host.shot(QStringLiteral("contact_photo_sheet_vi.png"));
        // The chooser still returns an empty path, so this press counts as a cancelled pick, and
        // the pause afterwards shows that no photo appears later either.
        host.window.findChild<QWidget*>(QStringLiteral("PhotoSourceSheet"))
            ->findChild<QAbstractButton*>(QStringLiteral("PictureSource"))
            ->click();  // cancelled
        QTest::qWait(300);
        QVERIFY(form->photoPath().isEmpty());
        QVERIFY(!form->preview()->isVisible());

        picked = file;
        QVERIFY(choose("PictureSource"));
        QTRY_COMPARE_WITH_TIMEOUT(form->photoPath(), file, kWait);
        // The path is set as soon as the file is picked, while the preview is still growing, so a
        // result saved in that moment already has its photo.
        QVERIFY(form->previewValue() < 1.0);  // growing in
        QVERIFY(form->preview()->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(form->previewValue(), 1.0, kWait);
        host.shot(QStringLiteral("contact_photo_preview_vi.png"));

        // Tapping the picture edits it: a cancelled edit keeps the photo, a saved one
        // replaces it by the form's own copy, which goes when the photo is removed.
        std::optional<QByteArray> editorAnswer;
        int edits = 0;
        user_interface::ImageEditorPage::setEditor([&](QWidget*, const QByteArray&) {
            ++edits;
            return editorAnswer;
        });
        const auto restoreEditor =
            qScopeGuard([] { user_interface::ImageEditorPage::setEditor({}); });
        QTest::mouseClick(form->findChild<QWidget*>(QStringLiteral("PhotoPicture")),
                          Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(edits, 1, kWait);
        QTest::qWait(50);
        QCOMPARE(form->photoPath(), file);
        QTRY_COMPARE_WITH_TIMEOUT(form->previewValue(), 1.0, kWait);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The mirrored picture gives the editor valid image bytes to return. The form must write
        // them to a file, since an upload needs a path.
        image.mirrored().save(&buffer, "PNG");
        editorAnswer = png;
        QTest::mouseClick(form->findChild<QWidget*>(QStringLiteral("PhotoPicture")),
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(form->photoPath() != file, kWait);
        const QString edited = form->photoPath();
        QVERIFY(edited.contains(QStringLiteral("edited_image_")));
        QVERIFY(QFile::exists(edited));
        QTRY_COMPARE_WITH_TIMEOUT(form->previewValue(), 1.0, kWait);

        // Names a file that does not exist. If the camera source went to the file chooser by
        // mistake, the form's photo would change and the checks below would notice it.
        picked = dir.filePath(QStringLiteral("never.png"));
        QVERIFY(choose("CameraSource"));
        QTRY_VERIFY_WITH_TIMEOUT(host.window.findChild<user_interface::Camera*>(), kWait);
        QCOMPARE(host.nav->currentRoute()->name(), QStringLiteral("camera"));
        QCOMPARE(form->photoPath(), edited);
        host.nav->pop();

        QCOMPARE(form->photoPath(), edited);
        form->removePhoto();
        // Removal is in two steps: the preview shrinks first, and the path is cleared at the end.
        // Code that reads photoPath right after removePhoto still gets the old file.
        QCOMPARE(form->photoPath(), edited);  // still attached while it shrinks
        QTRY_VERIFY_WITH_TIMEOUT(form->photoPath().isEmpty(), kWait);
        QVERIFY(!form->preview()->isVisible());
        // The form deletes the copy it made itself and leaves the agent's own file alone, so the
        // two origins must stay distinguishable inside the form.
        QVERIFY(!QFile::exists(edited));
        QVERIFY(QFile::exists(file));  // a picked file is never deleted
    }

    // The history tab: the rows of this contact, one open at a time; another contact's
    // page never shows the rows of the one before, and a failed load shows no rows.
    // The customer page left open while the agent switches the language takes the new one.
    void customerPageFollowsTheLanguage() {
        ContactHost host;
        user_interface::unpinLanguage(&host.window);
        struct Restore {
            ~Restore() { user_interface::CurrentLanguage::set(user_interface::Language::vi); }
        } restore;
        user_interface::CurrentLanguage::set(user_interface::Language::vi);
        auto* screen = host.openList();
        QVERIFY(screen);
        const int row = rowOf(*screen->model(), kFirst);
        screen->tapRow(row, pointOf(screen, row, &ContactRowDelegate::Layout::name));
        // The row has to be opened by its name first; the information icon has its place only in
        // an open row.
        screen->tapRow(row, pointOf(screen, row, &ContactRowDelegate::Layout::infoIcon));
        QTRY_VERIFY_WITH_TIMEOUT(host.page<CustomerView>(), kWait);
        auto* view = host.page<CustomerView>();
        QTRY_VERIFY_WITH_TIMEOUT(!view->showsSpinner(), kWait);
        for (const auto language : {user_interface::Language::en, user_interface::Language::vi}) {
            user_interface::CurrentLanguage::set(language);
            // One turn of the event loop. The page replaces widgets when the language changes, and
            // the check must see the new ones laid out.
            QTest::qWait(0);  // what the page built anew is laid out
            const QStringList foreign = screen_checks::otherLanguageTexts(view, language);
            QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QLatin1Char('|'))));
        }
    }

    // The contact notes left open while the agent switches the language take the new
    // one at once: title, tabs, the form's button and the history's headings.
    void notesFollowTheLanguage() {
        ContactHost host;
        user_interface::unpinLanguage(&host.window);
        struct Restore {
            ~Restore() { user_interface::CurrentLanguage::set(user_interface::Language::vi); }
        } restore;
        user_interface::CurrentLanguage::set(user_interface::Language::vi);
        openNotes(host.nav, kFirst);
        auto* page = host.page<NoteHistoryContact>();
        // Both tabs need their content before the switch: the form from the call actions and the
        // history with its three rows. Otherwise texts that arrive later would go unchecked.
        QTRY_VERIFY_WITH_TIMEOUT(page->form() && page->history()->rows().size() == 3, kWait);
        for (const auto language : {user_interface::Language::en, user_interface::Language::vi}) {
            user_interface::CurrentLanguage::set(language);
            for (int tab : {0, 1}) {
                // Each tab is brought to the front before it is read, so the form and the history
                // are both checked in both languages.
                page->tabs()->setCurrentIndex(tab, false);
                const QStringList foreign = screen_checks::otherLanguageTexts(page, language);
                QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QLatin1Char('|'))));
            }
            page->tabs()->setCurrentIndex(0, false);
        }
    }

    // Opens the notes directly on the history tab. A tap opens a row and closes the one before,
    // and a tap on the open row closes it: rows 1, 2, 2 give openRow 1, 2, -1. A second contact's
    // page, whose load fails, must then stay without rows.
    void historyTab() {
        ContactHost host;
        openNotes(host.nav, kFirst, 1);
        auto* page = host.page<NoteHistoryContact>();
        QTRY_VERIFY_WITH_TIMEOUT(page->history() && page->history()->rows().size() == 3, kWait);
        QCOMPARE(page->tabs()->currentIndex(), 1);
        page->history()->tapRow(1);
        QCOMPARE(page->history()->openRow(), 1);
        page->history()->tapRow(2);
        QCOMPARE(page->history()->openRow(), 2);
        page->history()->tapRow(2);
        QCOMPARE(page->history()->openRow(), -1);
        page->history()->tapRow(1);
        host.shot(QStringLiteral("contact_history_vi.png"));
        // Changed only after the first contact's rows have been shown, so rows exist in the holder
        // that a careless second page could display.
        host.world.backend().routeJson("GET", "/apiv2/v2/ob-campaign/get-process-call-action", "{}",
                                       500);
        openNotes(host.nav, kFirst + 1, 1);
        auto* second = host.page<NoteHistoryContact>();
        QVERIFY(second != page);
        QTRY_VERIFY_WITH_TIMEOUT(second->history(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(host.holder<HistoryContactBloc>()->state().is(
                                     HistoryContactState::Kind::HistoryContactError),
                                 kWait);
        QVERIFY(second->history()->rows().empty());
    }

    // Two ticked contacts go to an employee; a failed transfer shows the failure popup and
    // its button still closes the page with the campaign.
    void transfer_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("done") << 200;
        QTest::newRow("failed") << 500;
    }
    void transfer() {
        QFETCH(int, status);
        ContactHost host(user_interface::Language::en);
        // The successful case keeps the backend's own answer; only the failing one replaces the
        // route.
        if (status != 200)
            host.world.backend().routeJson("POST", "/apiv2/v2/ob-campaign/transfer-agent", "{}",
                                           status);
        const auto closed = std::make_shared<Closed>();
        foundation::spawn(pushed(
            closed, host.nav,
            new TransferListStore({kFirst, kFirst + 1}, testing::kFirstCampaignId, host.nav)));
        auto* page = host.page<TransferListStore>();
        QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QPushButton*>("Store0"), kWait);
        // The employee buttons exist only while their store is open, so opening it is what makes
        // "User1" appear, after its employees have loaded.
        page->toggleDropdown(0);
        QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QPushButton*>("User1"), kWait);
        // The open store's arrow points down, the closed ones' up.
        QCOMPARE(page->findChild<QPushButton*>("Store0")->property("arrow").toString(),
                 u"assets/icons/icon_dropdown.png"_s);
        if (auto* closedStore = page->findChild<QPushButton*>("Store1"))
            QCOMPARE(closedStore->property("arrow").toString(), u"assets/icons/icon_drop_up.png"_s);
        host.shot(QStringLiteral("contact_transfer_en.png"));
        if (status == 200) {
            // A marked employee row stays marked while its store closes and opens again, on
            // the darker grey; the other rows keep the list's grey.
            page->tapUser(1);
            QTRY_VERIFY_WITH_TIMEOUT(shownDialog(host.window, u"ContactDialog"_s), kWait);
            foundation::Navigator::closeRouteOf(shownDialog(host.window, u"ContactDialog"_s));
            QTRY_VERIFY_WITH_TIMEOUT(!shownDialog(host.window, u"ContactDialog"_s), kWait);
            page->toggleDropdown(0);
            QTRY_VERIFY_WITH_TIMEOUT(!page->findChild<QPushButton*>("User1"), kWait);
            page->toggleDropdown(0);
            QPushButton* marked = nullptr;
            // The buttons were destroyed with the closed store, so the new one is looked up. The
            // mark therefore has to live in the page and not in the button.
            QTRY_VERIFY_WITH_TIMEOUT((marked = page->findChild<QPushButton*>("User1")), kWait);
            QCOMPARE(page->markedRow(0), std::optional<int>(1));
            QTRY_VERIFY_WITH_TIMEOUT(marked->isVisible() && marked->width() > 0, kWait);
            // The pixel at (2, 2) lies near the corner, away from the text, and shows the row's
            // background. The wait before it ensures that the button has been laid out and can be
            // painted.
            const QImage row = marked->grab().toImage();
            QCOMPARE(QColor(row.pixel(2, 2)), QColor::fromRgb(0xE0E0E0));
            const QImage other = page->findChild<QPushButton*>("User0")->grab().toImage();
            QCOMPARE(QColor(other.pixel(2, 2)), QColor::fromRgb(0xF6F6F6));
        }
        QCoro::waitFor(page->callApi(71011, QStringLiteral("Chuyển cho chị Lan")));
        // The hand-over went through its holder, which ends on the answer it got.
        const TranfersAgentState state = host.holder<TranfersAgentBloc>()->state();
        if (status == 200)
            QVERIFY(std::get<TranfersAgentLoaded>(state).answer.success);
        else
            QVERIFY(std::holds_alternative<TranfersAgentError>(state) ||
                    !std::get<TranfersAgentLoaded>(state).answer.success);
        QTRY_VERIFY_WITH_TIMEOUT(
            host.window.findChild<QWidget*>(status == 200 ? "TransferDone" : "TransferFailed"),
            kWait);
        const auto body = host.world.backend().requestsTo("/apiv2/v2/ob-campaign/transfer-agent");
        QCOMPARE(body.size(), 1);
        // The ids must be sent as numbers in one array and in the order in which they were ticked.
        QVERIFY(body.first().body.contains("\"ids_campaign_phonestock\":[" +
                                           QByteArray::number(kFirst) + "," +
                                           QByteArray::number(kFirst + 1) + "]"));
        const QString popup = status == 200 ? u"TransferDone"_s : u"TransferFailed"_s;
        // The outcome's picture (Check or Wrong) heads the popup.
        auto* picture = shownDialog(host.window, popup)->findChild<QLabel*>("PopupPicture");
        QVERIFY(picture && !picture->pixmap().isNull());
        host.shot(u"contact_transfer_popup_%1.png"_s.arg(status));
        // The popup's button closes two things, the popup and the transfer page, and the page
        // returns the campaign's id even after a failure, so that the list below can reload.
        shownDialog(host.window, popup)->findChild<QPushButton*>("PopupClose")->click();
        QTRY_VERIFY_WITH_TIMEOUT(closed->finished, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!shownDialog(host.window, popup),
                                 kWait);  // not left over the list
        QCOMPARE(closed->result.toLongLong(), testing::kFirstCampaignId);
        // no user 0: nothing is sent
        auto* again = new TransferListStore({kFirst}, testing::kFirstCampaignId, host.nav);
        host.push(again, "again");
        // User 0 means that no employee was chosen. The count stays at the one hand-over sent
        // above.
        QCoro::waitFor(again->callApi(0, QString()));
        QCOMPARE(host.world.backend().requestsTo("/apiv2/v2/ob-campaign/transfer-agent").size(), 1);
    }

    // A hand-over answered after a sign-out reaches neither the holder nor the page.
    void transferAnswerAfterReset() {
        ContactHost host;
        host.world.backend().routeHandler(
            "POST", QStringLiteral("/apiv2/v2/ob-campaign/transfer-agent"),
            [](const testing::RecordedRequest&) {
                auto reply = testing::FakeReply::json(R"({"success":true,"message":"Đã chuyển"})");
                reply.delayMs = 400;
                return reply;
            });
        auto* transfers = host.holder<TranfersAgentBloc>();
        using Answer = std::optional<std::optional<TranfersAgent>>;
        // Two levels of optional: the outer one is set when the coroutine has ended, the inner one
        // is what submit returned. An outer value with an empty inner one therefore means
        // "finished, but the answer was dropped".
        Answer answered;
        TranfersAgentSubmitEvent event{transfers->nextRequest(), testing::kFirstCampaignId,
                                       std::vector<qint64>{kFirst},
                                       QString::fromUtf8("Nhờ chị Lan"), 71011};
        // The lambda captures nothing and takes everything as parameters. It is a temporary that
        // is gone before the answer comes, and captures would go with it, while parameters are
        // kept in the coroutine's own frame.
        foundation::spawn(
            [](TranfersAgentBloc* b, TranfersAgentSubmitEvent e, Answer* out) -> QCoro::Task<> {
                *out = co_await b->submit(std::move(e));
            }(transfers, std::move(event), &answered));
        // The reset has to fall between sending and answering. Waiting for Loading ensures the
        // first, and the 400 ms delay of the reply leaves room for the second.
        QTRY_VERIFY(std::holds_alternative<TranfersAgentLoading>(transfers->state()));
        resetContactHolders(foundation::Scope::of(&host.window));
        QTRY_VERIFY_WITH_TIMEOUT(answered.has_value(), kWait);
        QVERIFY(!answered->has_value());
        QVERIFY(std::holds_alternative<TranfersAgentInitial>(transfers->state()));
    }

    // English texts, and a locked campaign without the right to assign offers the request.
    void englishAndLocked() {
        ContactHost host(user_interface::Language::en);
        routeLockedList(host.world.backend());
        auto* screen = host.openList({}, true);
        QVERIFY(screen);
        // The tail comes from the encrypted phone "9"; the full number in the same answer ends in
        // 7 and must not be what the row shows.
        QCOMPARE(ContactRowDelegate::phoneTail(screen->model()->at(0)), QStringLiteral("*9"));
        host.shot(QStringLiteral("contact_list_en.png"));
        // The same button that shows the checkboxes in other lists opens the request dialog here,
        // because the campaign is locked and its answer does not grant assigning.
        QCoro::waitFor(screen->pressTransfer());
        QTRY_VERIFY_WITH_TIMEOUT(host.window.findChild<QWidget*>("LockedCampaignDialog"), kWait);
        host.window.findChild<QPushButton*>("RequestReopen")->click();
        QTRY_COMPARE_WITH_TIMEOUT(
            host.world.backend()
                .requestsTo("/apiv2/v2/ob-campaign/send-request-create-exception")
                .size(),
            1, kWait);
        QVERIFY(!screen->model()->showCheckboxes());
    }
    // The header's status follows the list: when a contact's page or a transfer reloads
    // the campaign without it, the header shows "Trạng thái" again.
    void headerStatusFollowsAReload() {
        ContactHost host;
        auto* screen = host.openList();
        QVERIFY(screen);
        QTRY_VERIFY_WITH_TIMEOUT(screen->statusFilter()->count() == 6, kWait);
        // Both calls are needed: setting the index moves the combo box without emitting activated,
        // and emitting activated tells the screen without moving the combo box. A real choice by
        // the agent does both.
        screen->statusFilter()->setCurrentIndex(2);
        screen->statusFilter()->activated(2);
        const qint64 status = screen->statusFilter()->currentData().toLongLong();
        // The test for rows comes first because all_of is true for an empty list, which is what
        // the model may hold while the filtered page is loading.
        QTRY_VERIFY_WITH_TIMEOUT(
            !screen->model()->rows().empty() &&
                std::all_of(screen->model()->rows().begin(), screen->model()->rows().end(),
                            [&](const auto& r) { return r.idCallResultStatus == status; }),
            kWait);
        QCOMPARE(screen->statusFilter()->currentIndex(), 2);
        // Called as if a page had closed with the campaign as its result. This reload names no
        // status, so the header must drop its own or it would claim a filter that the rows no
        // longer follow.
        reloadContactsFor(screen, QVariant::fromValue(kCampaign));
        QTRY_COMPARE_WITH_TIMEOUT(screen->statusFilter()->currentIndex(), 0, kWait);
        QVERIFY(std::any_of(screen->model()->rows().begin(), screen->model()->rows().end(),
                            [&](const auto& r) { return r.idCallResultStatus != status; }));
        QCOMPARE(screen->statusFilter()->currentText(), u"Trạng thái"_s);
    }

    // A saved result's answer as the form meets it through the holder: the dialog always
    // closes; a stored result tied to a saved call clears that call; anything else keeps
    // the form's entries and says why.
    void submissionAnswers_data() {
        // The phase says whether a readable answer came, not whether the result was stored. A
        // refusal is therefore Sent with "closes" false, while the server error and the unreadable
        // body are Failed.
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("savedCall");
        QTest::addColumn<int>("phase");  // CallResultSubmission::Phase
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("toast");  // "" for the form's own failure text
        const int sent = int(CallResultSubmission::Phase::Sent);
        const int failed = int(CallResultSubmission::Phase::Failed);
        const QByteArray stored = R"({"success":true,"message":"Đã lưu kết quả"})";
        QTest::newRow("stored, tied to the saved call")
            << 200 << stored << true << sent << true << u"Đã lưu kết quả"_s;
        QTest::newRow("stored, no saved call")
            << 200 << stored << false << sent << true << u"Đã lưu kết quả"_s;
        QTest::newRow("refused") << 200
                                 << QByteArray(
                                        R"({"success":false,"message":"Cuộc gọi đã có kết quả"})")
                                 << true << sent << false << u"Cuộc gọi đã có kết quả"_s;
        QTest::newRow("server error")
            << 500 << QByteArray("{}") << true << failed << false << QString();
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << true << failed << false
                                  << QString();
    }
    void submissionAnswers() {
        QFETCH(int, httpStatus);
        QFETCH(QByteArray, body);
        QFETCH(bool, savedCall);
        QFETCH(int, phase);
        QFETCH(bool, closes);
        QFETCH(QString, toast);
        ContactHost host;
        host.world.backend().routeHandler(
            "POST", kSubmit, [httpStatus, body](const testing::RecordedRequest&) {
                auto reply = testing::FakeReply::json(body, httpStatus);
                // The delay keeps the request open long enough for sending() and the processing
                // dialog to be seen. An immediate answer could end both before the first check.
                reply.delayMs = 150;
                return reply;
            });
        auto* saved = host.holder<SaveCallIdBloc>();
        if (savedCall) saved->add(AddSaveCallId{kFirst, 77, {}, true});
        const auto closed = openNotes(host.nav, kFirst);
        auto* page = host.page<NoteHistoryContact>();
        QTRY_VERIFY_WITH_TIMEOUT(page->form(), kWait);
        auto* form = page->form();
        form->tapActionHeader(0);
        form->tapOption(0);
        form->setNote(u"Khách bận, gọi lại sau"_s);
        QCoro::waitFor(form->save());
        // save() returns once the result is handed to the holder, not when it is answered. From
        // here until the answer the form counts as sending.
        QVERIFY(form->sending());
        QTRY_VERIFY_WITH_TIMEOUT(processing(host.window), kWait);
        auto* actions = host.holder<CallActionBloc>();
        QTRY_VERIFY_WITH_TIMEOUT(
            actions->state().submission && int(actions->state().submission->phase) == phase, kWait);
        QCOMPARE(actions->state().submission->idCampaignPhonestock, kFirst);
        QTRY_VERIFY_WITH_TIMEOUT(!processing(host.window), kWait);
        QVERIFY(dashboard_tests::toastShows(toast.isEmpty() ? u"Không gửi được kết quả cuộc gọi"_s
                                                            : toast));
        // A refusal shows the server's message but as a failure, so the text and the kind of the
        // toast are checked separately.
        QCOMPARE(user_interface::MyToast::current()->type(),
                 closes ? user_interface::MyToastType::success : user_interface::MyToastType::fail);
        QTRY_COMPARE_WITH_TIMEOUT(closed->finished, closes, kWait);
        // A saved call is used up only by a stored result: saved and stored leaves none, saved and
        // refused leaves it, and without a saved call there is none to begin with.
        QCOMPARE(saved->lastCallId(kFirst).has_value(), savedCall && !closes);
        if (closes) {
            QCOMPARE(closed->result.toLongLong(), kCampaign);
            return;
        }
        QVERIFY(!form->sending());
        QCOMPARE(form->note(), u"Khách bận, gọi lại sau"_s);
        QCOMPARE(form->selectedStatus(), qint64(0));
        // The agent can send again from the kept form.
        host.world.backend().routeJson("POST", kSubmit, R"({"success":true,"message":"Đã lưu"})");
        // The second attempt uses the entries exactly as the failure left them, with nothing typed
        // or tapped again.
        QCoro::waitFor(form->save());
        QTRY_VERIFY_WITH_TIMEOUT(closed->finished, kWait);
    }

    // A result still out when the agent signs out, or when its page is closed: the dialog
    // goes with the form or the reset; a late answer after the reset is dropped, while one
    // for a closed page still clears the saved call it was tied to.
    void submissionOutlivesItsForm_data() {
        QTest::addColumn<bool>("signOut");
        QTest::newRow("sign-out mid-request") << true;
        QTest::newRow("page closed mid-request") << false;
    }
    void submissionOutlivesItsForm() {
        QFETCH(bool, signOut);
        ContactHost host;
        host.world.backend().routeHandler("POST", kSubmit, [](const testing::RecordedRequest&) {
            auto reply = testing::FakeReply::json(R"({"success":true,"message":"Đã lưu"})");
            reply.delayMs = 500;
            return reply;
        });
        auto* saved = host.holder<SaveCallIdBloc>();
        saved->add(AddSaveCallId{kFirst, 77, {}, true});
        const auto closed = openNotes(host.nav, kFirst);
        auto* page = host.page<NoteHistoryContact>();
        QTRY_VERIFY_WITH_TIMEOUT(page->form(), kWait);
        // In the case of the closed page the form is deleted before the answer arrives, and the
        // QPointer lets the test notice that.
        QPointer<ResultContact> form = page->form();
        form->tapActionHeader(0);
        form->tapOption(0);
        QCoro::waitFor(form->save());
        QTRY_VERIFY_WITH_TIMEOUT(processing(host.window), kWait);
        // The request must have reached the backend before either interruption, so that an answer
        // is really on its way.
        QTRY_COMPARE_WITH_TIMEOUT(host.world.backend().requestsTo(kSubmit).size(), 1, kWait);
        auto* actions = host.holder<CallActionBloc>();
        if (signOut) {
            // The reset empties the holders but closes no page: the form is still there, no longer
            // sending, and its dialog is gone.
            resetContactHolders(foundation::Scope::of(&host.window));
            QTRY_VERIFY_WITH_TIMEOUT(!processing(host.window), kWait);
            QVERIFY(form && !form->sending());
        } else {
            // Closing the route this way gives no result, so the caller finds a null value and not
            // the campaign.
            QVERIFY(foundation::Navigator::closeRouteOf(page));
            QTRY_VERIFY_WITH_TIMEOUT(closed->finished, kWait);
            QVERIFY(closed->result.isNull());
            QTRY_VERIFY_WITH_TIMEOUT(!form, kWait);
            QVERIFY(!processing(host.window));
        }
        // The answer takes 500 ms, so it has arrived by now in both cases, after the sign-out or
        // after the page's closing.
        QTest::qWait(700);  // the answer has come meanwhile
        if (signOut) {
            QVERIFY(!actions->state().submission);
            QVERIFY(actions->state().is(CallActionState::Kind::CallActionInitial));
            QVERIFY(!closed->finished);
            QVERIFY(!user_interface::MyToast::current());
        } else {
            // The holder outlives the page and still takes the answer in. Clearing the saved call
            // is therefore its work and not the form's; a call left behind would be sent as the
            // parent of the next result.
            QVERIFY(actions->state().submission);
            QCOMPARE(actions->state().submission->phase, CallResultSubmission::Phase::Sent);
            QVERIFY(!saved->lastCallId(kFirst));
        }
    }

    // The locked campaign's request: "Yêu cầu" closes the dialog at once; the answer shows
    // in a toast, a failure without a message says it could not be done, and an answer
    // after a sign-out shows nothing.
    void reopenRequestAnswers_data() {
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("signOut");
        QTest::addColumn<QString>("toast");  // "" for none
        QTest::addColumn<bool>("success");
        QTest::newRow("sent") << 200
                              << QByteArray(R"({"success":true,"message":"Đã gửi yêu cầu mở lại"})")
                              << false << u"Đã gửi yêu cầu mở lại"_s << true;
        QTest::newRow("refused") << 200
                                 << QByteArray(R"({"success":false,"message":"Đã có yêu cầu"})")
                                 << false << u"Đã có yêu cầu"_s << false;
        // Two rows expect the same general text: a refusal that brings no message and a server
        // error. A refusal with a message shows that message instead.
        QTest::newRow("refused without a message") << 200 << QByteArray(R"({"success":false})")
                                                   << false << u"Không thể thực hiện!"_s << false;
        QTest::newRow("server error")
            << 500 << QByteArray("{}") << false << u"Không thể thực hiện!"_s << false;
        QTest::newRow("answer after sign-out")
            << 200 << QByteArray(R"({"success":true,"message":"Đã gửi"})") << true << QString()
            << true;
    }
    void reopenRequestAnswers() {
        QFETCH(int, httpStatus);
        QFETCH(QByteArray, body);
        QFETCH(bool, signOut);
        QFETCH(QString, toast);
        QFETCH(bool, success);
        ContactHost host;
        routeLockedList(host.world.backend());
        const QString path = u"/apiv2/v2/ob-campaign/send-request-create-exception"_s;
        host.world.backend().routeHandler(
            "POST", path, [httpStatus, body](const testing::RecordedRequest&) {
                auto reply = testing::FakeReply::json(body, httpStatus);
                // Leaves time to see the dialog close and the holder in its sending state, and to
                // sign out, before the answer arrives.
                reply.delayMs = 300;
                return reply;
            });
        auto* screen = host.openList({}, true);
        QVERIFY(screen);
        QCoro::waitFor(screen->pressTransfer());
        QTRY_VERIFY_WITH_TIMEOUT(lockedDialog(host.window), kWait);
        lockedDialog(host.window)->findChild<QPushButton*>("RequestReopen")->click();
        // The dialog goes before the answer does, so the outcome can only be told through the
        // toast, and the holder has to carry the request on without the dialog.
        QTRY_VERIFY_WITH_TIMEOUT(!lockedDialog(host.window), kWait);
        auto* approvals = host.holder<CampaignApprovalBloc>();
        QTRY_VERIFY_WITH_TIMEOUT(
            std::holds_alternative<CampaignApprovalSending>(approvals->state()), kWait);
        QCOMPARE(std::get<CampaignApprovalSending>(approvals->state()).idCampaign, kCampaign);
        // The request belongs to the campaign holders, so it is their reset that must drop the
        // answer; resetting the contact holders is not part of this case.
        if (signOut) resetCampaignHolders(foundation::Scope::of(&host.window));
        if (toast.isEmpty()) {
            // Twice the delay of the answer. The absence of a toast means something only after the
            // answer has had time to arrive.
            QTest::qWait(600);
            QVERIFY(!user_interface::MyToast::current());
            QVERIFY(std::holds_alternative<CampaignApprovalInitial>(approvals->state()));
            return;
        }
        QVERIFY(dashboard_tests::toastShows(toast));
        QCOMPARE(
            user_interface::MyToast::current()->type(),
            success ? user_interface::MyToastType::success : user_interface::MyToastType::fail);
        QCOMPARE(host.world.backend().requestsTo(path).size(), 1);
        // A sent request grants nothing yet: the list stays without checkboxes, whatever the
        // answer said.
        QVERIFY(!screen->model()->showCheckboxes());
    }
};

// Each test function, and each row of its data, gets its own host and backend, so the tests can
// also be run singly by name.
QTEST_MAIN(TstContactScreens)
#include "tst_contact_screens.moc"
