/*
 * Runs the booking and spa blocs, their repositories and their JSON records against a faked HTTP
 * backend and checks what goes over the wire, which state follows and what ends up in the
 * persisted store. The bloc tests build an ApiWorld first, then a repository, then the bloc on top
 * of it; an event goes in with add, a QTRY check waits for the resulting state, and the backend's
 * recorded requests or the stored JSON are read afterwards. Routes can be replaced halfway through
 * a test to force a failure or a late answer. The form and model tests need no world, since they
 * work on values alone.
 */
#include <QtTest>
#include <boost/json.hpp>

#include "dashboard/booking_providers.h"
#include "dashboard/contract_providers.h"
#include "dashboard/data/repositories/booking_repository_imp.h"
#include "dashboard/data/repositories/spa_repositories_imp.h"
#include "dashboard/presentation/blocs/booking/booking_bloc.h"
#include "dashboard/presentation/blocs/booking_items/booking_items_bloc.h"
#include "dashboard/presentation/blocs/contract/contract_bloc.h"
#include "dashboard/presentation/blocs/spa/spa_blocs.h"
#include "foundation/di/scope.h"
#include "foundation/store/persisted_state_store.h"
#include "testing/api_world.h"
#include "testing/booking_routes.h"
#include "testing/json_replies.h"

namespace bj = boost::json;
using namespace dashboard;

namespace {

const QString kBookings = QStringLiteral("/apiv2/v2/booking");
const QString kCreate = QStringLiteral("/apiv2/v2/booking/create");
const QString kTables = QStringLiteral("/apiv2/v2/booking/get-available-tables");

// A booking filled so that the form has choices to make: two phones, of which the form sends the
// first, and three tables, which each get a part of their own. The booking date is in local time,
// so the expected epoch seconds have to be computed and can't be written as a fixed number.
BookingCreatingEntity entity() {
    BookingCreatingEntity e;
    e.customer.id = 53001;
    e.customer.name = QStringLiteral("Nguyễn Văn An");
    e.customer.phone = {QStringLiteral("0912345600"), QStringLiteral("0281234567")};
    e.restaurantId = QStringLiteral("NH01");
    e.hallId = 10;
    e.tableIds = {4, 7, 9};
    e.bookingDate = QDateTime(QDate(2026, 12, 28), QTime(19, 30));
    e.idBookingStatus = 1;
    e.guestNumber = QStringLiteral("6");
    e.waitingTime = QStringLiteral("2");
    return e;
}

// Keeps order and duplicates, so a list comparison checks the sequence of the parts and how often
// a name repeats.
QStringList namesOf(const foundation::net::MultipartBody& body) {
    QStringList out;
    for (const auto& p : body.parts()) out << p.name;
    return out;
}
// Returns the first part with that name, so for a repeated name the later values are not seen;
// formData gathers the table ids in its own loop for that reason.
QString valueOf(const foundation::net::MultipartBody& body, const QString& name) {
    for (const auto& p : body.parts())
        if (p.name == name) return QString::fromUtf8(p.value);
    // A marker no tested field holds. An absent field therefore fails a comparison with an empty
    // text instead of passing as one.
    return QStringLiteral("<missing>");
}

// Goes through the same decode the checks are about, starting from text. bj::parse throws a
// std::exception on malformed text too, so a literal used in a throwing check has to be valid
// JSON, or the check would pass for the wrong reason.
template <class T>
T decoded(const char* json) {
    return foundation::json::decode<T>(bj::parse(json));
}

}  // namespace

// QtTest runs the private slots in the order they are declared, with a fresh set of locals for
// each. Locals are destroyed in reverse order, so declaring world, repository and bloc in that
// order makes the bloc go first and the world last.
class TstBookings : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // The create call's form: every field in the server's order, absent texts as empty
    // fields, the flags as digits, the tables last.
    void formData() {
        const auto body = entity().toFormData();
        const QStringList expected = {"guest_number",
                                      "id_customer",
                                      "ev_person_in_charge",
                                      "ev_referral_code",
                                      "ev_payment_methods",
                                      "ev_estimated_amount",
                                      "ev_drinks",
                                      "ev_it",
                                      "ev_description",
                                      "ev_arrangement",
                                      "ev_cashier",
                                      "ev_location",
                                      "ev_setup",
                                      "ev_date_from",
                                      "ev_customer_guarantee",
                                      "ev_date_to",
                                      "ev_backup_customer",
                                      "ev_billing_info",
                                      "ev_menu",
                                      "is_event",
                                      "customer_name",
                                      "customer_phone",
                                      "guest_number_current",
                                      "promotions",
                                      "restaurant_id",
                                      "hall_id",
                                      "booking_date",
                                      "id_booking_status",
                                      "waiting_time",
                                      "ref_code",
                                      "send_sms",
                                      "note",
                                      "table_id[]",
                                      "table_id[]",
                                      "table_id[]"};
        // Compares the whole sequence, so adding, dropping or moving a field in toFormData fails
        // here until the list above follows. The name table_id[] stands three times because
        // entity() has three tables.
        QCOMPARE(namesOf(body), expected);
        // QString() compares equal to an empty text as well as a null one, so this accepts a part
        // that is present and empty, while a missing part yields the marker from valueOf.
        QCOMPARE(valueOf(body, "ev_date_from"), QString());
        QCOMPARE(valueOf(body, "ev_menu"), QString());
        QCOMPARE(valueOf(body, "is_event"), QStringLiteral("0"));
        QCOMPARE(valueOf(body, "send_sms"), QStringLiteral("0"));
        QCOMPARE(valueOf(body, "customer_phone"), QStringLiteral("0912345600"));
        QCOMPARE(valueOf(body, "guest_number_current"), QStringLiteral("6"));
        // Computed from the same local wall time as in entity(), so both sides move together and
        // the check holds in whatever time zone the test runs.
        const qint64 at = QDateTime(QDate(2026, 12, 28), QTime(19, 30)).toSecsSinceEpoch();
        QCOMPARE(valueOf(body, "booking_date"), QString::number(at) + QStringLiteral(".0"));
        // The ids must keep the order of tableIds: 4, 7, 9 in the entity gives three parts with
        // the texts 4, 7 and 9.
        QStringList tables;
        for (const auto& p : body.parts())
            if (p.name == QLatin1String("table_id[]")) tables << QString::fromUtf8(p.value);
        QCOMPARE(tables, (QStringList{"4", "7", "9"}));
    }

    // Feeds seconds() one row at a time; QtTest pairs the two by the _data suffix.
    void seconds_data() {
        // QFETCH needs the exact column type, hence the qint64 casts in the rows: a bare 0 would
        // be stored as int and not match.
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << qint64(1767097800000) << "1767097800.0";
        QTest::newRow("half") << qint64(1767097800500) << "1767097800.5";
        QTest::newRow("milliseconds") << qint64(1767097800123) << "1767097800.123";
        QTest::newRow("epoch") << qint64(0) << "0.0";
    }
    // The text has at least one decimal and no padding zeros: 500 ms over the second gives .5, 123
    // ms gives .123, and a whole second still ends in .0.
    void seconds() {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(bookingSeconds(QDateTime::fromMSecsSinceEpoch(ms)), text);
    }

    // The records read the server's numbers loosely and its types strictly.
    void records() {
        // 12.0 is accepted for an integer field, and keys that are absent fall back to the
        // defaults checked below.
        const auto b = decoded<Booking>(R"({"id_booking_log":12.0})");
        QCOMPARE(b.id, 12);
        QCOMPARE(b.guestsNumber, 0);
        // A missing created_by becomes a default record with id -1, not a null; the next check
        // shows that it is written back as an object as well.
        QCOMPARE(b.createdBy.id, -1);
        QVERIFY(foundation::json::encode(b).as_object().at("created_by").is_object());
        const auto r = decoded<Restaurant>(R"({"booking_duration":2})");
        QCOMPARE(r.bookingDuration, 2.0);
        QCOMPARE(r.id, QString());
        const auto t = decoded<Table>(R"({"id":4})");
        QCOMPARE(t.hall.id, -1);
        // The default reaches down through nested records: a table without a hall has a default
        // hall, which in turn has a default restaurant.
        QCOMPARE(t.hall.restaurant, Restaurant{});
        // Restaurant ids are texts such as NH01, so the number 7 is refused and not converted.
        QVERIFY_THROWS_EXCEPTION(std::exception, decoded<Restaurant>(R"({"id":7})"));
    }

    // The queries on the wire: the list's absent keys bare, the tables' time in local
    // time with every leading zero.
    void queries() {
        testing::ApiWorld world;
        BookingRepositoryImp repository;
        BookingBloc bloc(repository);
        bloc.add(GetBookingsEvent{});
        QTRY_VERIFY(bloc.is<BookingLoaded>());
        bloc.add(SearchBookingsEvent{QStringLiteral("Văn An"), true});
        QTRY_VERIFY(bloc.is<SearchBookingLoaded>());
        // Holds the recorded requests in order of arrival: index 0 is the plain load, index 1 the
        // search. The waits above make sure both have been answered before they are read.
        const auto list = world.backend().requestsTo(kBookings);
        QCOMPARE(list.at(0).rawQuery, QByteArray("page=1&keyword&store_code&from_date&to_date"));
        // Both calls ask for page 1. In the keyword a space travels as a plus sign and the
        // accented letter as its UTF-8 bytes, %C4%83; the tables' query below writes its space as
        // %20, so the two encodings are not interchangeable here.
        QCOMPARE(list.at(1).rawQuery,
                 QByteArray("page=1&keyword=V%C4%83n+An&store_code&from_date&to_date"));
        BookingItemsBloc items(repository);
        items.add(
            GetTableEvent{QStringLiteral("NH01"), 10, QDateTime(QDate(2027, 3, 5), QTime(9, 5))});
        QTRY_VERIFY(items.is<BookingItemsLoaded>());
        // The time 9:05 has to go out as 09%3A05, with the hour padded and the colon escaped.
        QCOMPARE(world.backend().requestsTo(kTables).at(0).rawQuery,
                 QByteArray("id_restaurant=NH01&id_hall=10&datetime=2027-03-05%2009%3A05"));
    }

    // Creating: before the list was loaded it stays unloaded and carries the new one;
    // into a loaded list it goes first; once only; a failure keeps the rows.
    void creating() {
        testing::ApiWorld world;
        BookingRepositoryImp repository;
        {
            BookingBloc bloc(repository);
            bloc.add(AddNewBooking{entity()});
            // The state stays BookingInitial throughout, so waiting for the state alone would pass
            // before the answer is there; newRecord is what tells that the create call has
            // finished.
            QTRY_VERIFY(bloc.is<BookingInitial>() && bloc.listData().newRecord);
            QCOMPARE(bloc.listData().newRecord->code, QStringLiteral("DT5001"));
            QCOMPARE(bloc.listData().newRecord->customerName, QStringLiteral("Nguyễn Văn An"));
            QVERIFY(bloc.listData().rows.empty());
            // Writes the state while the bloc still exists; the closing brace then destroys it, so
            // the bloc built further down starts from the stored entry.
            bloc.flushState();
        }
        // The new record is left out of the stored entry. Comparing parsed values and not text
        // keeps the check independent of spacing and key order.
        QCOMPARE(bj::parse(testing::ApiWorld::stored("BookingBloc").toStdString()),
                 bj::parse(R"({"bookings":[],"page":0,"hasReachedMax":false})"));

        BookingBloc bloc(repository);
        bloc.add(GetBookingsEvent{});
        // The restored entry is empty at page 0, so one load gives exactly one page of rows; the
        // record created earlier leaves no extra row behind.
        QTRY_COMPARE(int(bloc.listData().rows.size()), testing::kBookingPage);
        bloc.add(SearchBookingsEvent{QStringLiteral("DT4001"), true});
        QTRY_VERIFY(bloc.is<SearchBookingLoaded>());
        bloc.add(AddNewBooking{entity()});
        // A search is showing when the event is added, so waiting for BookingLoaded can't succeed
        // on the old state. Creating thus leads from the search back to the loaded list.
        QTRY_VERIFY(bloc.is<BookingLoaded>() && bloc.listData().newRecord);
        // The backend belongs to the world and keeps counting across both blocs: the first create
        // got DT5001, this one DT5002.
        QCOMPARE(bloc.listData().rows.front().code, QStringLiteral("DT5002"));
        QCOMPARE(int(bloc.listData().rows.size()), testing::kBookingPage + 1);
        QCOMPARE(int(bloc.listData().searchRows.size()), 1);  // the search is kept
        bloc.add(GetBookingsEvent{});
        // The state is already BookingLoaded, so the page number is what makes this wait for the
        // new answer. Loading the next page also clears newRecord, which is how the record is
        // handed out once.
        QTRY_VERIFY(bloc.is<BookingLoaded>() && bloc.listData().page == 2);
        QVERIFY(!bloc.listData().newRecord);

        // From here on this handler answers the create path until the test ends, so the successful
        // creates have to come before it.
        world.backend().routeHandler("POST", kCreate, [](const testing::RecordedRequest&) {
            return testing::FakeReply::json(R"({"success":false,"errors":["Bàn đã có khách"]})",
                                            422);
        });
        // A copy taken before the failing call, since the list is read again afterwards for the
        // comparison.
        const auto rows = bloc.listData().rows;
        bloc.add(AddNewBooking{entity()});
        QTRY_VERIFY(bloc.is<AddBookingError>());
        QCOMPARE(bloc.listData().rows, rows);
        QVERIFY(!bloc.listData().newRecord);
    }

    // The form's choices: a new restaurant drops halls and tables at once; tables answer
    // the last question asked; a failed tables call keeps the halls; sign-out empties.
    void items() {
        testing::ApiWorld world;
        BookingRepositoryImp repository;
        BookingItemsBloc items(repository);
        items.add(GetBookingItemsEvent{});
        QTRY_VERIFY(items.is<BookingItemsLoaded>());
        QCOMPARE(int(items.data().restaurants.size()), 2);
        QCOMPARE(int(items.data().statuses.size()), 3);
        items.add(GetHallEvent{QStringLiteral("NH01")});
        // Asking for halls passes through a loading state, and the extra condition on the halls
        // keeps the wait from ending on the loaded state left by the previous event.
        QTRY_VERIFY(items.is<BookingItemsLoaded>() && !items.data().halls.empty());
        items.add(
            GetTableEvent{QStringLiteral("NH01"), 10, QDateTime(QDate(2027, 1, 2), QTime(19, 0))});
        // Tables have to be present before the restaurant changes, or the check that they are
        // dropped would prove nothing.
        QTRY_VERIFY(items.is<BookingItemsLoaded>() && !items.data().tables.empty());
        QList<BookingItemsState> seen;
        QObject watcher;
        // Records each state from now on, because the loading state is short-lived and polling
        // with QTRY could miss it.
        items.listen(&watcher, [&](const BookingItemsState& s) { seen << s; });
        items.add(GetHallEvent{QStringLiteral("NH02")});
        QTRY_VERIFY(!seen.isEmpty());
        // The first state seen must already be the loading one with halls and tables cleared,
        // while the two restaurants stay. get_if gives null for another state, which the check
        // tests before it reads the members.
        const auto* loading = std::get_if<BookingItemsLoading>(&seen.front());
        QVERIFY(loading && loading->halls.empty() && loading->tables.empty());
        QCOMPARE(int(loading->restaurants.size()), 2);
        QTRY_VERIFY(items.is<BookingItemsLoaded>() && items.data().halls.size() == 2);

        // A slow answer for 19:00 after a quick one for 20:00: 20:00's tables stand.
        world.backend().routeHandler("GET", kTables, [](const testing::RecordedRequest& r) {
            // Tells the two requests apart by their time. FullyDecoded turns %3A back into a
            // colon, without which the ending 19:00 would not match.
            const bool slow =
                r.query.queryItemValue("datetime", QUrl::FullyDecoded).endsWith("19:00");
            auto reply =
                testing::listOf(bj::array{bj::object{{"id", slow ? 1 : 2}, {"name", "Bàn"}}});
            // The 19:00 answer carries table 1 and comes after 400 ms; the 20:00 answer carries
            // table 2 and comes without delay, so they arrive in the reverse order of asking.
            reply.delayMs = slow ? 400 : 0;
            return reply;
        });
        items.add(
            GetTableEvent{QStringLiteral("NH02"), 20, QDateTime(QDate(2027, 1, 2), QTime(19, 0))});
        items.add(
            GetTableEvent{QStringLiteral("NH02"), 20, QDateTime(QDate(2027, 1, 2), QTime(20, 0))});
        QTRY_VERIFY(items.is<BookingItemsLoaded>() && !items.data().tables.empty());
        // Longer than the 400 ms delay, so the late answer has had time to arrive. Without this
        // wait the id would be checked before table 1 could overwrite table 2.
        QTest::qWait(600);
        QCOMPARE(items.data().tables.front().id, 2);

        // Replaces the delayed handler with a plain server failure for the next question.
        world.backend().routeHandler("GET", kTables, [](const testing::RecordedRequest&) {
            return testing::FakeReply::json("{}", 500);
        });
        items.add(
            GetTableEvent{QStringLiteral("NH02"), 20, QDateTime(QDate(2027, 1, 2), QTime(21, 0))});
        QTRY_VERIFY(items.is<BookingItemsError>());
        QCOMPARE(int(items.data().halls.size()), 2);
        // Table 2 from the earlier answer must be gone: it belonged to 20:00 and says nothing
        // about 21:00.
        QVERIFY(items.data().tables.empty());

        // A refresh fetches the choices again and drops the halls picked before, but ends with the
        // three statuses in place; the reset after it empties the restaurants too and returns to
        // the initial state.
        items.add(RefreshBookingItemsEvent{});
        QTRY_VERIFY(items.is<BookingItemsLoaded>() && items.data().halls.empty());
        QCOMPARE(int(items.data().statuses.size()), 3);
        items.add(ResetBookingItemsEvent{});
        QTRY_VERIFY(items.is<BookingItemsInitial>() && items.data().restaurants.empty());
    }

    // The spa store list: its choices, an answer without data, a failure after a
    // success keeping what was there, and what fails the call.
    void spaStores() {
        testing::ApiWorld world;
        ListSpaStoreRepositoryImp repository;
        ListSpaStoreBloc bloc(repository);
        bloc.add(FetchListSpa{});
        QTRY_VERIFY(bloc.is<ListSpaStoresLoaded>());
        QCOMPARE(int(bloc.data().choices.size()), 3);
        const StoreChoice first{{"id", "3"},
                                {"name", "PELM Spa Quận 1"},
                                {"open_time_hour", "8"},
                                {"close_time_hour", "22"}};
        QCOMPARE(bloc.data().choices.front(), first);
        // The last store has no opening hour; value() gives an empty text both for a missing key
        // and for an empty entry.
        QCOMPARE(bloc.data().choices.back().value("open_time_hour"), QString());
        // The store list is requested without a query string at all.
        QVERIFY(world.backend()
                    .requestsTo("/apiv2/booking/get-booking-store")
                    .front()
                    .rawQuery.isEmpty());

        const auto kept = bloc.data();
        // Three ways an answer can fail to read: an array at the top level, a number where a store
        // object belongs, and id_store as text where a number is expected.
        for (const char* body : {R"([])", R"({"data":[1]})", R"({"data":[{"id_store":"3"}]})"}) {
            // The pointer is captured by value and points at a string literal, so it stays valid
            // after the loop has moved on to the next body.
            world.backend().routeHandler(
                "GET", "/apiv2/booking/get-booking-store",
                [body](const testing::RecordedRequest&) { return testing::FakeReply::json(body); });
            bloc.add(FetchListSpa{});
            QTRY_VERIFY(bloc.is<ListSpaStoresError>());
            QCOMPARE(bloc.data(), kept);
            bloc.add(ResetListSpaStore{});
        }
        world.backend().routeHandler(
            "GET", "/apiv2/booking/get-booking-store",
            [](const testing::RecordedRequest&) { return testing::FakeReply::json("{}"); });
        bloc.add(FetchListSpa{});
        QTRY_VERIFY(bloc.is<ListSpaStoresLoaded>());
        // An empty object is a valid answer, unlike the three bodies above: it replaces the kept
        // choices with none, and success counts as true when the key is absent.
        QVERIFY(bloc.data().choices.empty());
        QVERIFY(bloc.data().answer.success);
    }

    // Look-alike records differ in what they demand, so they can't be merged or swapped freely. A
    // store without an id reads as 0 in two of them and throws in show_booking_model::StoreInfo.
    void spaModels() {
        const auto store = R"({"name":"A"})";
        QCOMPARE(decoded<booking_spa::Store>(store).idStore, 0);
        QCOMPARE(decoded<list_spa_store::StoreData>(store).idStore, 0);
        QVERIFY_THROWS_EXCEPTION(std::exception, decoded<show_booking_model::StoreInfo>(store));
        QCOMPARE(decoded<show_booking_model::Meta>("{}").page, 1);
        // The table key differs by record: BookingSpaData holds an optional one and writes null
        // when absent, whereas BookingData holds a list and writes an array.
        QVERIFY(!decoded<BookingSpaData>("{}").table);
        QVERIFY(foundation::json::encode(decoded<BookingSpaData>("{}"))
                    .as_object()
                    .at("table")
                    .is_null());
        QVERIFY(foundation::json::encode(decoded<BookingData>("{}"))
                    .as_object()
                    .at("table")
                    .is_array());
        // One null inside the phones fails the whole record; it is neither skipped nor turned into
        // an empty text.
        QVERIFY_THROWS_EXCEPTION(std::exception, decoded<UserSpa>(R"({"phones":["09",null]})"));
        QVERIFY_THROWS_EXCEPTION(std::exception, decoded<booking_spa::Hall>(R"({"id":"12"})"));
        QCOMPARE(decoded<booking_spa::Hall>(R"({"id":12.0})").id, 12);
        const auto envelope = decoded<BookingSpa>("{}");
        // Here a missing success reads as false, the opposite of the spa store list, where it
        // reads as true.
        QVERIFY(!envelope.success && envelope.errors.empty() && !envelope.data);
        QCOMPARE(decoded<UserSpaModel>("{}"), UserSpaModel{});
        // What a writer writes reads back equal.
        const auto booking = decoded<BookingData>(
            R"({"id_booking_log":7,"store":{"id_store":3,"name":"Spa"},"table":[{"id":1,"name":"P1"}],"brand":{"x":1},"created_by":{"id":2,"phones":["09"]}})");
        // Compares the records and not their text, so key order and number format don't matter.
        QCOMPARE(foundation::json::decode<BookingData>(foundation::json::encode(booking)), booking);
    }

    // The stored spa entries: written only for the loaded state; what does not read
    // leaves the first state (the statuses write their empty list at once).
    void spaStored() {
        testing::ApiWorld world;
        {
            BookingStatusBloc statuses;
            QVERIFY(statuses.is<BookingStatusInitial>());
        }
        // Runs after the inner block has destroyed the bloc, so that what it wrote reaches the
        // stored entry before it is read.
        foundation::PersistedStateStore::instance().flush();
        QCOMPARE(bj::parse(testing::ApiWorld::stored("BookingStatusBloc").toStdString()),
                 bj::parse(R"({"statuses":[]})"));
        // The first two entries are broken on purpose, a number for a list and a null for an
        // object. The third is valid though empty, so it has to restore as loaded. They are stored
        // before the restart and the blocs are built after it, as restoring is what is tested.
        testing::ApiWorld::store("BookingStatusBloc", R"({"statuses":3})");
        testing::ApiWorld::store("UserSpaBloc", R"({"user_spa":null})");
        testing::ApiWorld::store("ListBookingSpaBloc", R"({"list_booking_spa":{"data":[]}})");
        world.restart();
        {
            BookingStatusBloc statuses;
            QVERIFY(statuses.is<BookingStatusInitial>());
            UserSpaRepositoryImp users;
            UserSpaBloc staff(users);
            QVERIFY(staff.is<UserSpaInitial>());
            ShowBookingRepositoryImp show;
            ListBookingSpaBloc pages(show);
            QVERIFY(pages.is<ListBookingSpaLoaded>());
            QVERIFY(!std::get<ListBookingSpaLoaded>(pages.state()).hasReachedMax);
            pages.add(ResetListBookingSpa{});
            QTRY_VERIFY(pages.is<ListBookingSpaInitial>());
        }
        foundation::PersistedStateStore::instance().flush();
        // The unreadable number has been replaced by the empty list, so the broken entry doesn't
        // come back at the next start.
        QCOMPARE(bj::parse(testing::ApiWorld::stored("BookingStatusBloc").toStdString()),
                 bj::parse(R"({"statuses":[]})"));
        // Resetting the pages removes their entry entirely, in contrast to the statuses, which
        // keep an empty list.
        QVERIFY(testing::ApiWorld::stored("ListBookingSpaBloc").isEmpty());
    }

    // Sign-out: the lists, the form's choices and the spa holders carrying stores,
    // customers or staff are emptied, and so are their stored entries.
    void signOut() {
        testing::ApiWorld world;
        // Gives the staff holder something to restore, so that the later check of an emptied entry
        // means something.
        testing::ApiWorld::store("UserSpaBloc",
                                 R"({"user_spa":{"data":[{"id":1,"full_name":"An"}]}})");
        world.restart();
        QWidget host;
        auto& scope = foundation::Scope::attach(&host);
        scope.provide(bookingRepositoryProviders())
            .provide(bookingBlocProviders())
            .provide(contractRepositoryProviders())
            .provide(contractBlocProviders());
        auto* bookings = scope.findOrBuild<BookingBloc>();
        auto* items = scope.findOrBuild<BookingItemsBloc>();
        auto* contracts = scope.findOrBuild<ContractBloc>();
        // Events are held back until the contract bloc has finished restoring, so the load that
        // follows starts from a settled state.
        QTRY_VERIFY(!contracts->isRestoring());
        bookings->add(GetBookingsEvent{});
        items->add(GetBookingItemsEvent{});
        contracts->add(GetContractsEvent{});
        QTRY_VERIFY(bookings->is<BookingLoaded>() && items->is<BookingItemsLoaded>() &&
                    contracts->is<ContractLoaded>());
        // Checked without waiting: the staff are already loaded from the stored entry when the
        // holder is handed out, with no fetch event sent.
        QVERIFY(scope.findOrBuild<UserSpaBloc>()->is<UserSpaLoaded>());
        resetBookingHolders(scope);
        resetContractHolders(scope);
        QTRY_VERIFY(bookings->is<BookingInitial>() && items->is<BookingItemsInitial>() &&
                    contracts->is<ContractInitial>());
        QTRY_VERIFY(scope.findOrBuild<UserSpaBloc>()->is<UserSpaInitial>());
        // The order matters: the blocs write their state, the store's worker is waited for, and
        // the store is flushed; the stored texts are read after that.
        bookings->flushState();
        contracts->flushState();
        foundation::PersistedStateStore::instance().waitForWorker();
        foundation::PersistedStateStore::instance().flush();
        QCOMPARE(bj::parse(testing::ApiWorld::stored("BookingBloc").toStdString()),
                 bj::parse(R"({"bookings":[],"page":0,"hasReachedMax":false})"));
        QCOMPARE(bj::parse(testing::ApiWorld::stored("ContractBloc").toStdString()),
                 bj::parse(R"({"contracts":[],"page":0,"hasReachedMax":false})"));
        // The two lists keep an entry with no rows at page 0, while the staff entry is gone
        // altogether.
        QVERIFY(testing::ApiWorld::stored("UserSpaBloc").isEmpty());
    }
};

// Supplies main with the application object that the QWidget in signOut needs. The moc include
// after it is required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TstBookings)
#include "tst_bookings.moc"
