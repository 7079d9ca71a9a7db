#include <QAbstractButton>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QtTest>

#include "core/presentation/blocs/preloads_bloc.h"
#include "core/services/calls/call_placer.h"
#include "customer_host.h"
#include "dashboard/booking_providers.h"
#include "dashboard/booking_screens.h"
#include "dashboard/presentation/blocs/booking/booking_bloc.h"
#include "dashboard/presentation/blocs/booking_items/booking_items_bloc.h"
#include "dashboard/presentation/screens/dashboard_list/dashboard_list_screen.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/booking/booking_creating.h"
#include "dashboard/presentation/widgets/cards/booking/booking_card_delegate.h"
#include "dashboard/presentation/widgets/creating_form/customer_form_part.h"
#include "dashboard/presentation/widgets/selectors/tables_selector.h"
#include "dashboard/utils/booking_rules.h"
#include "foundation/di/locator.h"
#include "page_picture.h"
#include "testing/booking_routes.h"
#include "testing/shots.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/toast.h"

using namespace dashboard;
using dashboard_tests::Host;
using dashboard_tests::toastShows;
using user_interface::DashboardStrings;
using user_interface::Language;

namespace {

constexpr int kWait = 10000;
const QString kCreate = QStringLiteral("/apiv2/v2/booking/create");
const QString kTables = QStringLiteral("/apiv2/v2/booking/get-available-tables");

// The placer the calling module registers, standing in to hear what the card asks.
struct HeardPlacer : core::CallPlacer {
    QList<core::CallTarget> calls;
    core::CallOutcome outcome = core::CallOutcome::placed;
    QCoro::Task<core::CallOutcome> placeCall(QWidget*, core::CallTarget target) override {
        calls << target;
        co_return outcome;
    }
};

core::Customer customer() {
    core::Customer c;
    c.id = 53001;
    c.name = QStringLiteral("Nguyễn Văn An");
    c.phone = {QStringLiteral("0912345600")};
    return c;
}

// The reservation form in the host, the pick lists loaded first, the clock pinned and
// the pickers answering what the test sets.
struct FormWorld {
    explicit FormWorld(Language language = Language::vi) : host({}, language) {
        foundation::Scope::of(&host.window)
            .provide(bookingRepositoryProviders())
            .provide(bookingBlocProviders());
        items = foundation::Scope::of(&host.window).findOrBuild<BookingItemsBloc>();
        bookings = foundation::Scope::of(&host.window).findOrBuild<BookingBloc>();
    }
    BookingCreating* open(bool loadFirst = true) {
        if (loadFirst) {
            items->add(GetBookingItemsEvent{});
            QElapsedTimer t;
            t.start();
            while (!items->is<BookingItemsLoaded>() && t.elapsed() < kWait) QTest::qWait(10);
        }
        BookingCreating::Deps deps;
        deps.bookings = bookings;
        deps.items = items;
        deps.now = [this] { return now; };
        deps.pickTime = [this](
                            QWidget*, QDateTime,
                            std::function<void(std::optional<QDate>, std::optional<QTime>)> done) {
            done(pickedDate, pickedTime);
        };
        deps.close = [this] { ++closed; };
        // Made in the window, so that it speaks the window's language.
        form = host.push(new BookingCreating(std::move(deps), &host.window),
                         QStringLiteral("BookingCreating"));
        return form;
    }
    Host host;
    BookingItemsBloc* items = nullptr;
    BookingBloc* bookings = nullptr;
    BookingCreating* form = nullptr;
    QDateTime now{QDate(2026, 12, 27), QTime(9, 10)};
    std::optional<QDate> pickedDate;
    std::optional<QTime> pickedTime;
    int closed = 0;
};

// The reservation list opened in `host`, once its first rows are in.
DashboardListScreen* openList(Host& host) {
    openBookingList(host.nav);
    DashboardListScreen* screen = nullptr;
    QElapsedTimer t;
    t.start();
    while (!(screen = host.window.findChild<DashboardListScreen*>(QStringLiteral("BookingList"))) ||
           screen->list()->model()->rowCount() == 0) {
        if (t.elapsed() > kWait) return nullptr;
        QTest::qWait(20);
    }
    return screen;
}

// A tap on the phone number of the card in `row`.
void tapPhone(DashboardListScreen* screen, int row) {
    QListView* list = screen->list();
    auto* delegate = static_cast<BookingCardDelegate*>(list->itemDelegate());
    const auto* model = static_cast<user_interface::PagedListModel<Booking>*>(list->model());
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      delegate->layout(model->at(row), rect).phone.center());
}

void type(user_interface::NormalTextField* field, const QString& text) {
    QTest::keyClicks(field->input(), text);
}

}  // namespace

class TstBookingScreens : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void cleanup() {
        user_interface::MyToast::reset();
        foundation::Locator::instance().unregister<core::CallPlacer>();
    }

    // The proposed time (from the time now, the day after) and the pickers' rounding to
    // the nearest half hour (from a current choice of 28/12 19:00), one case a row.
    void rounding_data() {
        QTest::addColumn<bool>("proposing");  // the proposed time, else a picked one
        QTest::addColumn<QTime>("given");     // the time now, or the time picked (none: null)
        QTest::addColumn<QDateTime>("result");
        QTest::addColumn<int>("rounded");  // 1 said rounded, 0 not, -1 not looked at
        const QDate day(2026, 12, 28);
        QTest::newRow("proposed at 09:10")
            << true << QTime(9, 10) << QDateTime(day, QTime(9, 0)) << -1;
        QTest::newRow("proposed at 09:20")
            << true << QTime(9, 20) << QDateTime(day, QTime(9, 30)) << -1;
        QTest::newRow("proposed at 09:50")
            << true << QTime(9, 50) << QDateTime(day, QTime(10, 0)) << -1;
        QTest::newRow("picked 14:44")
            << false << QTime(14, 44) << QDateTime(day, QTime(14, 30)) << 1;
        QTest::newRow("picked 14:45")
            << false << QTime(14, 45) << QDateTime(day, QTime(15, 0)) << 1;
        QTest::newRow("picked 15:00") << false << QTime(15, 0) << QDateTime(day, QTime(15, 0)) << 0;
        QTest::newRow("picked 23:50, the next day")
            << false << QTime(23, 50) << QDateTime(day.addDays(1), QTime(0, 0)) << -1;
        QTest::newRow("nothing picked") << false << QTime() << QDateTime(day, QTime(19, 0)) << -1;
    }
    void rounding() {
        QFETCH(bool, proposing);
        QFETCH(QTime, given);
        QFETCH(QDateTime, result);
        QFETCH(int, rounded);
        if (proposing) {
            QCOMPARE(booking_rules::initialTime(QDateTime(QDate(2026, 12, 27), given)), result);
            return;
        }
        const QDateTime current(QDate(2026, 12, 28), QTime(19, 0));
        const auto p = booking_rules::picked(current, std::nullopt,
                                             given.isValid() ? std::optional(given) : std::nullopt);
        QCOMPARE(p.value, result);
        if (rounded >= 0) QCOMPARE(p.rounded, rounded == 1);
    }

    // Restaurant, hall, time and tables as the agent goes through them: the first
    // restaurant and status are chosen at once; a hall brings the tables; a new time
    // drops the chosen tables no longer free and says so; a past time is refused; a new
    // restaurant clears the hall and the tables.
    void choices() {
        FormWorld w;
        const auto& t = DashboardStrings::forLanguage(Language::vi);
        auto* form = w.open();
        QTRY_COMPARE(form->restaurantId().value_or(QString()), QStringLiteral("NH01"));
        QTRY_COMPARE(form->statusId().value_or(-1), 1);
        QCOMPARE(form->bookingTime(), QDateTime(QDate(2026, 12, 28), QTime(9, 0)));
        QTRY_VERIFY(form->field("hall"));
        QVERIFY(!form->tablesBlock()->isVisible());
        form->selectHall(10);
        QTRY_VERIFY(form->tablesSelector());
        QVERIFY(form->tablesBlock()->isVisible());
        // At 09:00 tables 1 and 2 are free (table k is taken when (k + hour) % 3 == 0).
        auto* selector = form->tablesSelector();
        QVERIFY(selector->tile(1001) && selector->tile(1002) && !selector->tile(1003));
        selector->tile(1002)->click();
        selector->tile(1001)->click();
        QCOMPARE(form->tableIds(), (std::vector<qint64>{1002, 1001}));
        w.host.shot(QStringLiteral("booking-form-vi.png"));

        // 14:44 reads 14:30: at 14 table 1 is taken, table 2 is free.
        w.pickedTime = QTime(14, 44);
        form->pickTime();
        QVERIFY(toastShows(t.timeRoundedTo(QStringLiteral("14:30"))));
        QCOMPARE(form->bookingTime(), QDateTime(QDate(2026, 12, 28), QTime(14, 30)));
        QCOMPARE(form->timeLabel()->text().contains(QStringLiteral("28/12/2026 - 14:30")), true);
        QVERIFY(toastShows(t.tablesNoLongerFree(QStringLiteral("Bàn 1"))));
        QCOMPARE(form->tableIds(), (std::vector<qint64>{1002}));
        QTRY_VERIFY(form->tablesSelector() && form->tablesSelector()->isChosen(1002));

        // Earlier than now: refused, nothing changes.
        w.pickedDate = QDate(2026, 12, 27);
        w.pickedTime = QTime(8, 0);
        form->pickTime();
        QVERIFY(toastShows(t.bookingTimePassed));
        QCOMPARE(form->bookingTime(), QDateTime(QDate(2026, 12, 28), QTime(14, 30)));

        form->selectRestaurant(QStringLiteral("NH02"));
        QVERIFY(!form->hallId() && form->tableIds().empty());
        QVERIFY(!form->tablesBlock()->isVisible());
        QTRY_VERIFY(form->field("hall") && w.items->data().halls.size() == 2);
    }

    // A new time whose tables do not come (none free, or the call failed) leaves no table
    // chosen: the selector is gone, so Create asks for one instead of sending hidden ones.
    void timeWithoutFreeTables_data() {
        QTest::addColumn<bool>("fails");
        QTest::newRow("booked out") << false;
        QTest::newRow("call failed") << true;
    }
    // A sign-out ends the session's scope, and its pick lists' holder with it, while a
    // sheet may still hold the form: the form closing after it touches nothing gone.
    void formOutlivesItsHolder() {
        FormWorld w;
        auto* session = new QWidget(&w.host.window);
        foundation::Scope::attach(session).provide(bookingBlocProviders());
        w.items = foundation::Scope::of(session).findOrBuild<BookingItemsBloc>();
        QVERIFY(w.items);
        auto* form = w.open();
        QVERIFY(w.items->is<BookingItemsLoaded>());
        delete session;
        QVERIFY(form->isVisible());
        // The world ends here: the form goes with its window, after the holder.
    }

    void timeWithoutFreeTables() {
        QFETCH(bool, fails);
        FormWorld w;
        const auto& t = DashboardStrings::forLanguage(Language::vi);
        auto* form = w.open();
        QTRY_VERIFY(form->field("hall"));
        form->customerPart()->onCustomerCreated(customer());
        form->selectHall(10);
        QTRY_VERIFY(form->tablesSelector());
        form->tablesSelector()->tile(1001)->click();
        type(form->field("guests"), QStringLiteral("4"));
        type(form->field("duration"), QStringLiteral("2"));
        if (fails) w.host.world.backend().routeJson("GET", kTables, R"({"message":"Lỗi"})", 500);
        w.pickedTime = QTime(22, 0);  // booked out from 22:00
        form->pickTime();
        QTRY_VERIFY(form->tableIds().empty());
        QVERIFY(!form->tablesSelector());
        if (!fails) QVERIFY(toastShows(t.tablesNoLongerFree(QStringLiteral("Bàn 1"))));
        form->startCreating();
        QVERIFY(toastShows(t.pleaseCompletelyFillInTheRequired));
        QCOMPARE(world_requests(w), 0);
    }

    // The create attempt: what is missing is told and marked; one Create sends one
    // reservation; the created one is told with its code and the form closes.
    void creating_data() {
        QTest::addColumn<Language>("language");
        QTest::newRow("vi") << Language::vi;
        QTest::newRow("en") << Language::en;
    }
    void creating() {
        QFETCH(Language, language);
        FormWorld w(language);
        const auto& t = DashboardStrings::forLanguage(language);
        auto* form = w.open();
        QTRY_VERIFY(form->field("hall"));
        form->customerPart()->onCustomerCreated(customer());
        form->selectHall(10);
        QTRY_VERIFY(form->tablesSelector());
        form->startCreating();  // no tables, guests or duration yet
        QVERIFY(toastShows(t.pleaseCompletelyFillInTheRequired));
        QVERIFY(form->field("guests")->params().requiredError.value_or(false));
        QVERIFY(world_requests(w) == 0);

        form->tablesSelector()->tile(1001)->click();
        type(form->field("guests"), QStringLiteral("6"));
        type(form->field("duration"), QStringLiteral("1.5"));  // kept as typed
        QCOMPARE(form->field("duration")->text(), QStringLiteral("1.5"));
        form->startCreating();
        form->startCreating();  // a second tap while the first runs
        QVERIFY(form->creating());
        QVERIFY(toastShows(t.bookingCreated(QStringLiteral("DT5001"))));
        QTRY_COMPARE(w.closed, 1);
        QCOMPARE(world_requests(w), 1);
        const QByteArray body = w.host.world.backend().requestsTo(kCreate).front().body;
        QVERIFY(body.contains("name=\"table_id[]\"\r\n\r\n1001\r\n"));
        QVERIFY(body.contains("name=\"guest_number\"\r\n\r\n6\r\n"));
        QVERIFY(body.contains("name=\"waiting_time\"\r\n\r\n1.5\r\n"));
        w.host.shot(
            QStringLiteral("booking-created-%1.png").arg(language == Language::vi ? "vi" : "en"));
    }

    // After a failed attempt a count's red mark goes with the first valid digit, while
    // the agent keeps typing in the same field, and comes back when it is emptied.
    void countMarksFollowTheText() {
        FormWorld w;
        auto* form = w.open();
        QTRY_VERIFY(form->field("hall"));
        form->startCreating();
        const auto marked = [form](const char* name) {
            return form->field(QString::fromLatin1(name))->params().requiredError.value_or(false);
        };
        QTRY_VERIFY(marked("guests") && marked("duration"));
        auto* guests = form->field("guests");
        guests->input()->setFocus();
        QTest::keyClick(guests->input(), Qt::Key_1);
        QVERIFY(!marked("guests"));
        QVERIFY(marked("duration"));
        QTest::keyClick(guests->input(), Qt::Key_2);  // the same input, still in focus
        QCOMPARE(guests->text(), QStringLiteral("12"));
        QVERIFY(guests->input()->hasFocus());
        QTest::keyClick(guests->input(), Qt::Key_Backspace);
        QTest::keyClick(guests->input(), Qt::Key_Backspace);
        QVERIFY(marked("guests"));
        type(form->field("duration"), QStringLiteral("3"));
        QVERIFY(!marked("duration"));
        w.host.shot(QStringLiteral("booking-marks-vi.png"));
    }

    // The card's call when the placer finds no engine: an account with a switchboard is
    // told the call went nowhere; without one the placer's own device offer was the answer.
    void callWithoutEngine_data() {
        QTest::addColumn<QString>("protocol");  // empty: no account
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("told");
        const int none = int(core::CallOutcome::noEngine);
        QTest::newRow("tls, no engine") << "tls" << none << true;
        QTest::newRow("wss, no engine") << "wss" << none << true;
        QTest::newRow("no account, device offered") << "" << none << false;
        QTest::newRow("tls, placed") << "tls" << int(core::CallOutcome::placed) << false;
        QTest::newRow("tls, declined") << "tls" << int(core::CallOutcome::declinedByAgent) << false;
    }
    void callWithoutEngine() {
        QFETCH(QString, protocol);
        QFETCH(int, outcome);
        QFETCH(bool, told);
        Host host({}, Language::en);
        auto& scope = foundation::Scope::of(&host.window);
        scope.provide(bookingRepositoryProviders()).provide(bookingBlocProviders());
        auto* preloads = scope.findOrBuild<core::PreloadsBloc>();
        QVERIFY(preloads);
        preloads->add(core::ClearPreloadsEvent{});  // nothing kept from an earlier row
        QTRY_VERIFY(!preloads->data().sip.has_value());
        if (!protocol.isEmpty()) {
            auto account = testing::FakeBackend::fixture(QStringLiteral("core/sip_account.json"));
            account.replace("\"protocol\": \"tls\"", "\"protocol\": \"" + protocol.toUtf8() + "\"");
            host.world.backend().routeJson("GET", QStringLiteral("/apiv2/user/sip-account/index"),
                                           account);
            preloads->add(core::GetInformationEvent{});
            QTRY_VERIFY(preloads->data().sip.has_value());
            QCOMPARE(preloads->data().sip->protocol, protocol);
        }
        auto placer = std::make_shared<HeardPlacer>();
        placer->outcome = core::CallOutcome(outcome);
        foundation::Locator::instance().registerSingleton<core::CallPlacer>(placer);
        DashboardListScreen* screen = openList(host);
        QVERIFY(screen);
        tapPhone(screen, 0);
        QTRY_COMPARE(placer->calls.size(), 1);
        const QString text = DashboardStrings::forLanguage(Language::en).lostSwitchboardConnection;
        if (told) {
            QVERIFY(toastShows(text));
            host.shot(QStringLiteral("booking-call-no-engine-en.png"));
        } else {
            QTest::qWait(100);
            QVERIFY(!user_interface::MyToast::current() ||
                    user_interface::MyToast::current()->message() != text);
        }
    }

    // A refused creation: told, the form stays with its values and Create works again.
    void refused() {
        FormWorld w;
        w.host.world.backend().routeHandler("POST", kCreate, [](const testing::RecordedRequest&) {
            return testing::FakeReply::json(R"({"success":false,"errors":["Bàn đã có khách"]})",
                                            422);
        });
        auto* form = w.open();
        QTRY_VERIFY(form->field("hall"));
        form->customerPart()->onCustomerCreated(customer());
        form->selectHall(10);
        QTRY_VERIFY(form->tablesSelector());
        form->tablesSelector()->tile(1001)->click();
        type(form->field("guests"), QStringLiteral("4"));
        type(form->field("duration"), QStringLiteral("3"));
        form->startCreating();
        QVERIFY(toastShows(DashboardStrings::forLanguage(Language::vi).unachievable));
        QTRY_VERIFY(!form->creating());
        QCOMPARE(w.closed, 0);
        QCOMPARE(form->tableIds(), (std::vector<qint64>{1001}));
    }

    // Lists that were missing or failed are asked again when the form opens; lists
    // that arrive later preselect nothing.
    void listsAskedAgain() {
        FormWorld w;
        auto* form = w.open(false);
        QTRY_VERIFY(w.items->is<BookingItemsLoaded>() && !w.items->data().restaurants.empty());
        QTest::qWait(50);
        QVERIFY(!form->restaurantId());
        QVERIFY(!form->statusId());
    }

    // The list: rows from the server, the add button for an agent who may create, and a
    // tap on the phone number placing the call through the placer with the stored number.
    void list() {
        Host host({}, Language::vi);
        foundation::Scope::of(&host.window)
            .provide(bookingRepositoryProviders())
            .provide(bookingBlocProviders());
        auto placer = std::make_shared<HeardPlacer>();
        foundation::Locator::instance().registerSingleton<core::CallPlacer>(placer);
        DashboardListScreen* screen = openList(host);
        QVERIFY(screen);
        QListView* list = screen->list();
        QTRY_COMPARE(list->model()->rowCount(), testing::kBookingPage);
        QVERIFY(screen->findChild<QWidget*>(QStringLiteral("BookingAdd")));
        host.shot(QStringLiteral("booking-list-vi.png"));
        const auto* model = static_cast<user_interface::PagedListModel<Booking>*>(list->model());
        tapPhone(screen, 0);
        QTRY_COMPARE(placer->calls.size(), 1);
        QCOMPARE(placer->calls.front().number, model->at(0).customerPhone);
        QCOMPARE(placer->calls.front().name.value_or(QString()), model->at(0).customerName);
        QVERIFY(placer->calls.front().offerDeviceCall);
    }

    // Scrolled to its very end, the last card stands clear above the add button: the button
    // hides no text of a card (its guest count sits at the card's bottom right).
    void lastCardClearsTheAddButton() {
        Host host({}, Language::vi);
        foundation::Scope::of(&host.window)
            .provide(bookingRepositoryProviders())
            .provide(bookingBlocProviders());
        DashboardListScreen* screen = openList(host);
        QVERIFY(screen);
        QListView* list = screen->list();
        auto* add = screen->findChild<QWidget*>(QStringLiteral("BookingAdd"));
        QVERIFY(add);
        const auto lastClear = [list, add] {
            QScrollBar* bar = list->verticalScrollBar();
            bar->setValue(bar->maximum());
            const int rows = list->model()->rowCount();
            const QRect last = list->visualRect(list->model()->index(rows - 1, 0));
            const QRect button(list->viewport()->mapFrom(list, add->pos()), add->size());
            return bar->value() == bar->maximum() && last.bottom() < button.top();
        };
        QTRY_VERIFY_WITH_TIMEOUT(lastClear(), kWait);
        QVERIFY(lastClear());
        host.shot(QStringLiteral("booking-list-end-vi.png"));
    }

    void listWithoutRight() {
        Host host(QByteArray(R"({"booking":["index"]})"), Language::en);
        foundation::Scope::of(&host.window)
            .provide(bookingRepositoryProviders())
            .provide(bookingBlocProviders());
        openBookingList(host.nav);
        DashboardListScreen* screen = nullptr;
        QTRY_VERIFY(
            (screen = host.window.findChild<DashboardListScreen*>(QStringLiteral("BookingList"))));
        QTRY_COMPARE(screen->list()->model()->rowCount(), testing::kBookingPage);
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("BookingAdd")));
        host.shot(QStringLiteral("booking-list-en.png"));
    }

    void guests() {
        const auto& vi = DashboardStrings::forLanguage(Language::vi);
        const auto& en = DashboardStrings::forLanguage(Language::en);
        QCOMPARE(bookingGuests(0, en), QStringLiteral("0 guest"));
        QCOMPARE(bookingGuests(1, en), QStringLiteral("1 guest"));
        QCOMPARE(bookingGuests(2, en), QStringLiteral("2 guests"));
        QCOMPARE(bookingGuests(1, vi), QStringLiteral("1 khách"));
        QCOMPARE(bookingGuests(12, vi), QStringLiteral("12 khách"));
    }

    // A long note (and promotions) reads whole: the card grows by the lines the text
    // takes at its width, and the note's place holds every line.
    void longNoteReadsWhole() {
        BookingCardDelegate delegate(user_interface::Scale::current(),
                                     []() -> const DashboardStrings& {
                                         return DashboardStrings::forLanguage(Language::vi);
                                     });
        Booking b;
        b.note = QStringLiteral("Khách cần bàn gần cửa sổ");
        const int shortNote = delegate.heightOf(b, 480);
        b.note = QStringLiteral(
                     "Khách cần bàn gần cửa sổ, chuẩn bị ghế trẻ em và bánh sinh "
                     "nhật lúc 19 giờ, thanh toán bằng chuyển khoản trước khi về. ")
                     .repeated(3);
        const int longNote = delegate.heightOf(b, 480);
        QVERIFY(longNote > shortNote);
        QVERIFY(delegate.heightOf(b, 360) > longNote);  // narrower: more lines
        const QRect row(0, 0, 480, longNote);
        const auto l = delegate.layout(b, row);
        const QFontMetrics metrics(
            user_interface::interFont(user_interface::Scale::current().sy(16)));
        const QRect text =
            metrics.boundingRect(QRect(0, 0, l.note.width(), 1 << 20), Qt::TextWordWrap, b.note);
        QVERIFY2(text.height() < l.note.height(),
                 qPrintable(QStringLiteral("%1 in %2").arg(text.height()).arg(l.note.height())));
        user_interface::PagedListModel<Booking> model([](const Booking& r) { return r.id; });
        model.setItems({b});
        dashboard_tests::paintedRow(delegate, model.index(0, 0), row)
            .save(::testing::shotPath(QStringLiteral("booking-long-note.png")));
    }

    // The date, time and table lines each begin with their icon.
    void dateLinesHaveTheirIcons() {
        BookingCardDelegate delegate(user_interface::Scale::current(),
                                     []() -> const DashboardStrings& {
                                         return DashboardStrings::forLanguage(Language::vi);
                                     });
        Booking b;
        b.bookingDate = QStringLiteral("20/05/2026");
        b.bookingHour = QStringLiteral("19:00");
        b.tableName = QStringLiteral("Bàn 12");
        const QRect row(0, 0, 480, delegate.heightOf(b, 480));
        const auto l = delegate.layout(b, row);
        QCOMPARE(int(l.dateIcons.size()), 3);
        user_interface::PagedListModel<Booking> model([](const Booking& r) { return r.id; });
        model.setItems({b});
        const QImage image = dashboard_tests::paintedRow(delegate, model.index(0, 0), row);
        for (const QRect& icon : l.dateIcons) {
            QVERIFY(l.dates.contains(icon));
            QVERIFY(dashboard_tests::inked(image, icon));
        }
        image.save(::testing::shotPath(QStringLiteral("booking-date-icons.png")));
    }

  private:
    static int world_requests(FormWorld& w) {
        return int(w.host.world.backend().requestsTo(kCreate).size());
    }
};

QTEST_MAIN(TstBookingScreens)
#include "tst_booking_screens.moc"
