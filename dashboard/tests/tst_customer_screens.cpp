// The customer screens driven as an agent would, against the fake backend: the list (pages,
// masked numbers, search, the picker sheet), a record (the fetched one replaces the handed
// one; a failed fetch closes only its own page), the creation form (required fields,
// the body, the answer only for the asking form);  and the
// one masking rule with options that do not fit the number.
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>
#include <QtTest>
#include <boost/json.hpp>

#include "auth/data/local/auth_hive_service_imp.h"
#include "auth/data/repositories/auth_repository_imp.h"
#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "auth/utils/hide_phone_number.h"
#include "core/core_providers.h"
#include "core/data/local/session_store.h"
#include "core/presentation/blocs/customer_bloc.h"
#include "customer_host.h"
#include "dashboard/customer_providers.h"
#include "dashboard/presentation/openers/customer_sheets.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_creating.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_detail.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_detail_tabs.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_list.h"
#include "dashboard/presentation/widgets/customer/customer_info_card.h"
#include "dashboard/presentation/widgets/customer/hidephonenumber.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "foundation/store/memory_secure_store.h"
#include "foundation/store/persisted_state_store.h"
#include "page_picture.h"
#include "stand_in_openers.h"
#include "testing/api_world.h"
#include "testing/customer_routes.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/buttons/pressable.h"
#include "user_interface/presentation/widgets/buttons/utils_button.h"
#include "user_interface/presentation/widgets/lists/pull_to_refresh.h"
#include "user_interface/presentation/widgets/shimmer/shimmer.h"
#include "user_interface/presentation/widgets/text_fields/normal_text_field.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/tests/screen_checks.h"
#include "user_interface/utils/toast.h"

namespace bj = boost::json;
using namespace dashboard;
using dashboard_tests::Host;
using dashboard_tests::toastShows;

namespace {
constexpr int kWait = 10000;
const QString kCustomers = QStringLiteral("/apiv2/customer");

QRect rowRect(CustomerList* list, int row) {
    return list->list()->visualRect(list->model()->index(row));
}
}  // namespace

class TstCustomerScreens : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void cleanup() { user_interface::MyToast::reset(); }

    // Options that fit the number keep its ends; options that do not never show more.
    void masking_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("enable");
        QTest::addColumn<qint64>("prefix");
        QTest::addColumn<qint64>("suffix");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ten digits") << QStringLiteral("0981230007") << true << qint64(3)
                                    << qint64(-3) << QStringLiteral("098****007");
        QTest::newRow("nothing kept") << "0981230007" << true << 0LL << 0LL << "****";
        QTest::newRow("off") << "0981230007" << false << 3LL << -3LL << "0981230007";
        QTest::newRow("prefix longer") << "0981" << true << 9LL << 0LL << "****";
        QTest::newRow("ends overlap") << "098123" << true << 3LL << -3LL << "****";
        QTest::newRow("suffix past start") << "0981230007" << true << 0LL << -40LL << "****";
        QTest::newRow("positive suffix") << "0981230007" << true << 2LL << 2LL << "09****07";
        QTest::newRow("negative prefix") << "0981230007" << true << -2LL << -2LL << "****07";
        QTest::newRow("empty") << "" << true << 3LL << -3LL << "";
    }
    void masking() {
        QFETCH(QString, phone);
        QFETCH(bool, enable);
        QFETCH(qint64, prefix);
        QFETCH(qint64, suffix);
        QFETCH(QString, shown);
        QCOMPARE(auth::hidePhoneNumber(phone, {enable, prefix, suffix}), shown);
    }

    // First page, then the next while the rows do not fill the view; numbers masked as
    // everywhere; a search pages on its own, a search without a match says so, and
    // leaving the list ends the search.
    void listPagesAndSearches() {
        Host host;
        auto* list = host.push(new CustomerList({}, host.nav), QStringLiteral("CustomerList"));
        QTRY_VERIFY_WITH_TIMEOUT(list->model()->size() >= testing::kCustomerPage, kWait);
        QCOMPARE(list->model()->at(0).name, QStringLiteral("Nguyễn Văn An"));
        QCOMPARE(list->card()->maskPhone(QStringLiteral("0981230007")),
                 QStringLiteral("098****07"));
        QVERIFY(list->createButton()->isVisible());
        QVERIFY(!list->searchField()->isVisible());
        host.shot(QStringLiteral("customer_list_vi.png"));

        list->search(QStringLiteral("  Cúc "));
        QTRY_VERIFY_WITH_TIMEOUT(list->model()->size() == 1, kWait);
        QCOMPARE(list->model()->at(0).name, QStringLiteral("Lê Thị Cúc"));
        list->search(QStringLiteral("không ai có tên này"));
        QTRY_VERIFY_WITH_TIMEOUT(list->emptyView()->isVisible(), kWait);
        QVERIFY(list->emptyMessage()->text().startsWith(QStringLiteral("Vui lòng kiểm tra lại")));
        list->search(QString());
        QTRY_VERIFY_WITH_TIMEOUT(list->model()->size() >= testing::kCustomerPage, kWait);

        auto* bloc = foundation::Scope::of(&host.window).findOrBuild<core::CustomerBloc>();
        bloc->add(core::SearchCustomersEvent{QStringLiteral("Trần"), true});
        QTRY_VERIFY_WITH_TIMEOUT(!bloc->state().searchCustomers.isEmpty(), kWait);
        QVERIFY(host.nav->pop());
        QTRY_VERIFY_WITH_TIMEOUT(bloc->state().searchCustomers.isEmpty(), kWait);
    }

    // In the sheet a tap hands the customer over, also without the right to view one; on
    // the page a tap without it does nothing, and there is no create button.
    void pickerHandsOverWithoutViewRight() {
        Host host(QByteArray(R"({"ticket":["create"]})"));
        std::optional<core::Customer> picked;
        showCustomerList(host.nav, [&](const core::Customer& c) { picked = c; });
        CustomerList* sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (sheet = host.window.findChild<CustomerList*>()) && sheet->model()->size() > 0, kWait);
        QVERIFY(!sheet->createButton()->isVisible());
        // A tap on the number of a picker's card picks; it calls no one.
        const QRect first = rowRect(sheet, 0);
        sheet->tapRow(0, sheet->card()->layoutOf(sheet->model()->at(0), first).phone.center());
        QVERIFY(picked);
        QCOMPARE(picked->id, sheet->model()->at(0).id);

        auto* page = host.push(new CustomerList({}, host.nav), QStringLiteral("CustomerList"));
        QTRY_VERIFY_WITH_TIMEOUT(page->model()->size() > 0, kWait);
        const int routes = int(host.nav->routes().size());
        page->tapRow(1, rowRect(page, 1).center());
        QCoreApplication::processEvents();
        QCOMPARE(int(host.nav->routes().size()), routes);
    }

    // A further page that fails is asked again on the agent's scroll or a reload, never by
    // itself: the loading row that comes and goes moves the view's range, which is no
    // scroll (on the page and in the picker sheet; a tall window and a short one).
    void failedFurtherPageNotAskedInALoop_data() {
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<int>("height");
        QTest::newRow("page, 860 px") << false << 860;
        QTest::newRow("page, 2400 px") << false << 2400;
        QTest::newRow("picker sheet") << true << 860;
    }
    void failedFurtherPageNotAskedInALoop() {
        QFETCH(bool, sheet);
        QFETCH(int, height);
        // Each row starts from no stored list (an earlier one stored its own).
        foundation::PersistedStateStore::instance().remove("CustomerBloc");
        Host host;
        host.window.resize(480, height);
        auto& backend = host.world.backend();
        const testing::FakeHandler original = backend.handler("GET", kCustomers);
        backend.routeHandler("GET", kCustomers, [original](const testing::RecordedRequest& r) {
            if (r.query.queryItemValue(QStringLiteral("page")) == QLatin1String("1"))
                return original(r);
            auto reply = testing::FakeReply::json(R"({"message":"Lỗi máy chủ"})", 502);
            reply.delayMs = 300;
            return reply;
        });
        const auto pageTwo = [&backend] {
            int n = 0;
            for (const auto& r : backend.requestsTo(kCustomers))
                n += r.query.queryItemValue(QStringLiteral("page")) == QLatin1String("2");
            return n;
        };
        // The picker as the sheet holds it (its own content, a tap hands a customer over).
        auto* shown = host.push(
            new CustomerList({.isBottomSheet = sheet,
                              .onSelected = sheet ? std::function<void(const core::Customer&)>(
                                                        [](const core::Customer&) {})
                                                  : nullptr},
                             host.nav),
            QStringLiteral("CustomerList"));
        const auto list = [shown] { return shown; };
        QTRY_VERIFY_WITH_TIMEOUT(list()->model()->size() == testing::kCustomerPage &&
                                     list()->list()->verticalScrollBar()->maximum() > 0,
                                 kWait);
        auto* bloc = foundation::Scope::of(&host.window).findOrBuild<core::CustomerBloc>();
        using Kind = core::CustomerState::Kind;
        const auto scrollTo = [&](int value) {
            QScrollBar* bar = list()->list()->verticalScrollBar();
            bar->setValue(value < 0 ? bar->maximum() : value);
        };
        scrollTo(-1);
        QTRY_COMPARE_WITH_TIMEOUT(pageTwo(), 1, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(bloc->state().is(Kind::CustomerError), kWait);
        QTest::qWait(600);
        QCOMPARE(pageTwo(), 1);
        QCOMPARE(list()->model()->size(), testing::kCustomerPage);
        // The agent scrolls again, on to the very end under the loading row while the page
        // is on its way (the row's going then moves the view back): asked once more, once.
        scrollTo(list()->list()->verticalScrollBar()->maximum() / 2);
        scrollTo(-1);
        QTRY_VERIFY_WITH_TIMEOUT(list()->showsPlaceholder(), kWait);
        scrollTo(-1);
        QTRY_COMPARE_WITH_TIMEOUT(pageTwo(), 2, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(bloc->state().is(Kind::CustomerError), kWait);
        QTest::qWait(600);
        QCOMPARE(pageTwo(), 2);
    }

    // A page left open across a language switch takes the new language at once, and back:
    // no text of the other language's tables stays (title, hints, buttons, empty views).
    void pagesFollowTheLanguage_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("list") << QStringLiteral("list");
        QTest::newRow("list, empty search") << QStringLiteral("emptySearch");
        QTest::newRow("creation") << QStringLiteral("creating");
        QTest::newRow("detail") << QStringLiteral("detail");
    }
    void pagesFollowTheLanguage() {
        QFETCH(QString, page);
        Host host;
        user_interface::unpinLanguage(&host.window);
        struct Restore {
            ~Restore() { user_interface::CurrentLanguage::set(user_interface::Language::vi); }
        } restore;
        user_interface::CurrentLanguage::set(user_interface::Language::vi);
        QWidget* shown = nullptr;
        if (page == QLatin1String("creating")) {
            shown = host.push(new CustomerCreating({}, host.nav), page);
        } else if (page == QLatin1String("detail")) {
            core::Customer customer;
            customer.id = testing::kFirstCustomerId;
            customer.name = QStringLiteral("Nguyễn Văn An");
            shown = host.push(new CustomerDetail({customer.id, customer.name, customer}, host.nav),
                              page);
        } else {
            auto* list = host.push(new CustomerList({}, host.nav), page);
            QTRY_VERIFY_WITH_TIMEOUT(list->model()->size() > 0, kWait);
            if (page == QLatin1String("emptySearch")) {
                list->search(QStringLiteral("không ai có tên này"));
                QTRY_VERIFY_WITH_TIMEOUT(list->emptyView()->isVisible(), kWait);
            }
            shown = list;
        }
        QTest::qWait(300);  // what the page asks on opening is in
        for (const auto language : {user_interface::Language::en, user_interface::Language::vi}) {
            user_interface::CurrentLanguage::set(language);
            const QStringList foreign = screen_checks::otherLanguageTexts(shown, language);
            QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QLatin1Char('|'))));
        }
    }

    // A first page and a search's first page show one customer-shaped placeholder card at
    // the top while they are on their way (a search used to leave the page blank).
    void placeholderWhileAPageOrSearchLoads() {
        Host host;
        auto& backend = host.world.backend();
        const testing::FakeHandler original = backend.handler("GET", kCustomers);
        backend.routeHandler("GET", kCustomers, [original](const testing::RecordedRequest& r) {
            testing::FakeReply reply = original(r);
            reply.delayMs = 700;
            return reply;
        });
        auto* page = host.push(new CustomerList({}, host.nav), QStringLiteral("CustomerList"));
        const auto shownCard = [page]() -> user_interface::Shimmer* {
            for (auto* card : page->findChildren<user_interface::Shimmer*>())
                if (card->isVisible()) return card;
            return nullptr;
        };
        QTRY_VERIFY(shownCard());
        QCOMPARE(shownCard()->objectName(), QStringLiteral("CustomerShimmer"));
        QVERIFY(shownCard()->isAnimating());
        QVERIFY(shownCard()->mapTo(page, QPoint(0, 0)).y() < page->height() / 3);
        QTRY_VERIFY_WITH_TIMEOUT(page->model()->size() > 0, kWait);
        QTRY_VERIFY(!shownCard());
        page->search(QStringLiteral("Bich"));
        QTRY_VERIFY(shownCard());
        QVERIFY(shownCard()->mapTo(page, QPoint(0, 0)).y() < page->height() / 3);
        host.shot(QStringLiteral("customer_search_placeholder.png"));
        QTRY_VERIFY_WITH_TIMEOUT(page->model()->size() == 1, kWait);
        QTRY_VERIFY(!shownCard());

        // Pulled with the plain list shown, the ring turns until the refresh is in.
        page->search(QString());
        QTRY_VERIFY_WITH_TIMEOUT(page->model()->size() > 1, kWait);
        host.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host.window));
        QTest::keyClick(page, Qt::Key_F5);
        QVERIFY(page->pull()->isRefreshing());
        auto* bloc = foundation::Scope::of(&host.window).findOrBuild<core::CustomerBloc>();
        using Kind = core::CustomerState::Kind;
        const auto busy = [bloc] {
            return bloc->state().is(Kind::CustomerRefreshing) ||
                   bloc->state().is(Kind::CustomerLoading);
        };
        QTRY_VERIFY(busy());
        QVERIFY(page->pull()->isRefreshing());
        QTRY_VERIFY_WITH_TIMEOUT(!page->pull()->isRefreshing(), kWait);
        QVERIFY(!busy());
    }

    // A search the server fails leaves the plain list under the typed words, and says so.
    void failedSearchIsTold() {
        Host host;
        auto* page = host.push(new CustomerList({}, host.nav), QStringLiteral("CustomerList"));
        QTRY_VERIFY_WITH_TIMEOUT(page->model()->size() > 0, kWait);
        const int plain = page->model()->size();
        host.world.backend().routeJson("GET", kCustomers, R"({"message":"Lỗi máy chủ"})", 500);
        page->search(QStringLiteral("Dung"));
        QVERIFY(toastShows(QStringLiteral("Không thể thực hiện!")));
        QCOMPARE(page->model()->size(), plain);
    }

    // A customer opened from the list reads the agent's rights: the ticket action shows
    // and stays in front of whichever tab is shown.
    void ticketActionOverEveryTab() {
        Host host;
        auto* page = host.push(new CustomerList({}, host.nav), QStringLiteral("CustomerList"));
        QTRY_VERIFY_WITH_TIMEOUT(page->model()->size() > 0, kWait);
        const QRect first = rowRect(page, 0);
        QTest::mouseClick(page->list()->viewport(), Qt::LeftButton, {},
                          QPoint(first.center().x(), first.top() + 24));
        CustomerDetail* detail = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(detail = host.page<CustomerDetail>(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(detail->currentCustomer(), kWait);
        auto* action = detail->findChild<user_interface::UtilsButton*>("CustomerTicketAction");
        QVERIFY(action);
        for (int tab : {0, 1, 2, 0}) {
            detail->tabs()->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            user_interface::Pressable* button = action->mainButton();
            const QPoint at = button->mapTo(detail->window(), button->rect().center());
            QWidget* top = detail->window()->childAt(at);
            QVERIFY2(top == button || button->isAncestorOf(top),
                     qPrintable(QStringLiteral("tab %1").arg(tab)));
        }
    }

    // The ticket action opens the creation form for the customer shown, through the
    // ticket opener above the screen (a stand-in here: nothing else opens).
    void ticketActionOpensThroughTheOpener() {
        Host host;
        dashboard_tests::OpenedScreens opened;
        opened.standIn(&host.window);
        core::Customer handed;
        handed.id = testing::kFirstCustomerId;
        handed.name = QStringLiteral("Khách");
        auto* detail = host.push(new CustomerDetail({handed.id, handed.name, handed}, host.nav),
                                 QStringLiteral("CustomerDetail"));
        QVERIFY(detail->ticketAction());
        const int routes = int(host.nav->routes().size());
        user_interface::Pressable* button = detail->ticketAction()->mainButton();
        QTRY_VERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCOMPARE(opened.calls, QStringList{QStringLiteral("openTicketCreating %1").arg(handed.id)});
        QCOMPARE(int(host.nav->routes().size()), routes);
    }

    // The handed record shows at once and the fetched one replaces it; a record whose
    // fetch fails keeps what was handed.
    void detailShowsHandedThenFetched() {
        Host host(std::nullopt, user_interface::Language::en);
        core::Customer handed;
        handed.id = testing::kFirstCustomerId + 1;
        handed.name = QStringLiteral("Tên cũ");
        auto* detail = host.push(new CustomerDetail({handed.id, handed.name, handed}, host.nav),
                                 QStringLiteral("CustomerDetail"));
        QCOMPARE(detail->title(), QStringLiteral("Customer#53002"));
        QTRY_COMPARE_WITH_TIMEOUT(detail->currentCustomer()->name, QStringLiteral("Trần Thị Bích"),
                                  kWait);
        auto* info = qobject_cast<CustomerInformation*>(detail->tabView(0));
        QTRY_VERIFY_WITH_TIMEOUT(info && !info->phoneViews().isEmpty(), kWait);
        QCOMPARE(qobject_cast<QLabel*>(info->phoneViews().front())->text(),
                 QStringLiteral("091****37"));
        host.shot(QStringLiteral("customer_detail_en.png"));
        detail->tabs()->setCurrentIndex(1);
        host.shot(QStringLiteral("customer_detail_notes_en.png"));

        core::Customer unknown;
        unknown.id = 99;
        unknown.name = QStringLiteral("Khách cũ");
        auto* kept = host.push(new CustomerDetail({99, unknown.name, unknown}, host.nav),
                               QStringLiteral("CustomerDetail"));
        QTest::qWait(300);
        QCOMPARE(host.page<CustomerDetail>(), kept);
        QCOMPARE(kept->currentCustomer()->name, QStringLiteral("Khách cũ"));
    }

    // On a narrow tab the channel buttons wrap onto a further line and a long number is
    // cut with an ellipsis: nothing reaches past the tab's width.
    void informationFitsANarrowTab() {
        core::Customer c;
        c.id = 7;
        c.name = QStringLiteral("Khách");
        c.phone = {QStringLiteral("0981230007") + QString(40, QLatin1Char('9'))};
        c.contactSocial = {.zalo = 1, .facebook = 2, .telegram = 3, .viber = 4, .whatsapp = 5};
        Host host;
        // An agent who sees whole numbers.
        bj::value login = bj::parse(
            testing::FakeBackend::fixture(QStringLiteral("auth/login.json")).toStdString());
        login.as_object()["hidePhoneNumberOptions"] = bj::object{{"enable", false}};
        foundation::PersistedStateStore::instance().write(
            "AuthenticationBloc", bj::value(bj::object{{"information", login}}));
        host.window.resize(200, 600);
        auto* info =
            host.push(new CustomerInformation(c.name, c, host.nav), QStringLiteral("info"));
        QTRY_VERIFY_WITH_TIMEOUT(info->isVisible() && info->width() <= 200, kWait);
        const int width = info->viewport()->width();
        QVERIFY(info->widget()->width() <= width);
        QCOMPARE(info->channelButtons().size(), 5);
        QSet<int> lines;
        for (QWidget* b : info->channelButtons()) {
            const QRect r(b->mapTo(info->viewport(), QPoint()), b->size());
            QVERIFY(r.left() >= 0 && r.right() < width);
            lines << r.top();
        }
        QVERIFY(lines.size() >= 2);
        auto* number = qobject_cast<Hidephonenumber*>(info->phoneViews().front());
        QVERIFY(number);
        QVERIFY(number->mapTo(info->viewport(), QPoint(number->width(), 0)).x() <= width);
        QCOMPARE(number->text(), c.phone.front());
        QVERIFY(number->shownText().endsWith(QChar(0x2026)));
        QVERIFY(number->shownText().size() < number->text().size());
    }

    // A record opened by id alone whose fetch fails closes its own page, not the one the
    // agent pushed over it meanwhile.
    void failingDetailClosesOnlyItself() {
        Host host;
        host.world.backend().routeHandler("GET", "/apiv2/customer/info", [](const auto&) {
            auto reply = testing::FakeReply::json(R"({"success":false})", 500);
            reply.delayMs = 300;
            return reply;
        });
        openCustomerDetailScreen(host.nav, 7, QStringLiteral("Khách"));
        auto* over = host.push(new QWidget, QStringLiteral("over"));
        QTRY_COMPARE_WITH_TIMEOUT(int(host.nav->routes().size()), 2, kWait);
        QCOMPARE(qobject_cast<foundation::PageRoute*>(host.nav->currentRoute())->page(), over);
        QVERIFY(!host.window.findChild<CustomerDetail*>());
    }

    // The customer list, the detail and the creation page lie over the chat picture; the
    // creation form in its sheet is the form alone.
    void pagesLieOverThePicture() {
        Host host;
        QWidget* pages[] = {
            host.push(new CustomerList({}, host.nav), QStringLiteral("CustomerList")),
            host.push(new CustomerDetail({testing::kFirstCustomerId, QStringLiteral("Khách"), {}},
                                         host.nav),
                      QStringLiteral("CustomerDetail")),
            host.push(new CustomerCreating({}, host.nav), QStringLiteral("CustomerCreating"))};
        for (QWidget* page : pages) {
            QTRY_VERIFY_WITH_TIMEOUT(page->width() > 0, kWait);
            QVERIFY2(dashboard_tests::paintsAPicture(page), page->metaObject()->className());
        }
        auto* sheet = new CustomerCreating({.isBottomSheet = true}, &host.window);
        sheet->resize(480, 800);
        QVERIFY(!dashboard_tests::paintsAPicture(sheet));
        delete sheet;
    }

    // A province's districts come with it; another province clears the district and ward
    // chosen under the first, and the next form starts without districts.
    void addressCascade() {
        Host host;
        auto* form =
            host.push(new CustomerCreating({}, host.nav), QStringLiteral("CustomerCreating"));
        QTRY_VERIFY_WITH_TIMEOUT(!form->field("province")->params().items.isEmpty(), kWait);
        QVERIFY(form->field("district")->isHidden());
        form->field("province")->params().onSelect(1);
        QTRY_VERIFY_WITH_TIMEOUT(!form->field("district")->isHidden(), kWait);
        form->field("district")->params().onSelect(1);
        form->field("province")->params().onSelect(79);
        QCOMPARE(form->entity().idProvince, std::optional<qint64>(79));
        QVERIFY(!form->entity().idDistrict && !form->entity().idWard);
        // The districts offered are the new province's.
        const auto offered = [form] {
            QStringList names;
            for (const auto& item : form->field("district")->params().items) names << item.name;
            return names;
        };
        QTRY_VERIFY_WITH_TIMEOUT(offered().contains(QStringLiteral("Quận 1")), kWait);
        QVERIFY(!offered().contains(QStringLiteral("Quận Ba Đình")));
        QVERIFY(host.nav->pop());
        auto* again =
            host.push(new CustomerCreating({}, host.nav), QStringLiteral("CustomerCreating"));
        QTRY_VERIFY_WITH_TIMEOUT(!again->field("province")->params().items.isEmpty(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(again->field("district")->isHidden(), kWait);
    }

    // Spaces are no name: nothing is sent and the marks show. The full form sends the 22
    // keys and closes with the created customer handed to its opener.
    void creationRequiresAndCreates() {
        Host host;
        std::optional<core::Customer> created;
        auto* form = host.push(
            new CustomerCreating(
                {.onCustomerCreated = [&](const core::Customer& c) { created = c; }}, host.nav),
            QStringLiteral("CustomerCreating"));
        QTRY_VERIFY_WITH_TIMEOUT(!form->field("type")->params().items.isEmpty(), kWait);
        form->field("fullName")->params().onChanged(QStringLiteral("   "));
        form->field("phone1")->params().onChanged(QStringLiteral("0912000111"));
        form->create();
        QVERIFY(form->showsRequiredMarks());
        QVERIFY(*form->field("fullName")->params().requiredError);
        QVERIFY(!*form->field("phone1")->params().requiredError);
        QTest::qWait(100);
        QVERIFY(host.world.backend().requestsTo("/apiv2/v2/customer/create").isEmpty());
        host.shot(QStringLiteral("customer_creating_vi.png"));

        form->field("fullName")->params().onChanged(QStringLiteral(" Lê Văn Tám "));
        form->field("gender")->params().onSelect(2);
        // While the creation runs Create shows it is busy and takes no second tap.
        const auto real = host.world.backend().handler("POST", "/apiv2/v2/customer/create");
        host.world.backend().routeHandler("POST", "/apiv2/v2/customer/create",
                                          [real](const testing::RecordedRequest& r) {
                                              auto reply = real(r);
                                              reply.delayMs = 600;
                                              return reply;
                                          });
        form->create();
        QTRY_VERIFY_WITH_TIMEOUT(form->createButton()->params().loading, kWait);
        QTest::mouseClick(form->createButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(created.has_value(), kWait);
        QCOMPARE(host.world.backend().requestsTo("/apiv2/v2/customer/create").size(), 1);
        QCOMPARE(created->name, QStringLiteral("Lê Văn Tám"));
        const auto body = bj::parse(host.world.backend()
                                        .requestsTo("/apiv2/v2/customer/create")
                                        .front()
                                        .body.toStdString());
        QCOMPARE(body.as_object().size(), std::size_t(22));
        QCOMPARE(body.at("gender").as_int64(), 2);
        QVERIFY(body.at("id_type").is_null());
        QVERIFY(body.at("birthday").as_string().empty());
        QTRY_VERIFY_WITH_TIMEOUT(!host.window.findChild<CustomerCreating*>(), kWait);
        QVERIFY(toastShows(QStringLiteral("Khách hàng Lê Văn Tám đã được tạo.")));
    }
};

QTEST_MAIN(TstCustomerScreens)
#include "tst_customer_screens.moc"
