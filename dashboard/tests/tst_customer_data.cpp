// The customer record family, its repositories and holders against the fake backend:
// defaults and exact round trips, the creation body, the creation at the head of the
// shared list and only for the form that asked, the form options that keep what loaded,
// and the campaign contact's summary whose late answers for another contact are dropped.
#include <QtTest>

#include "core/core_providers.h"
#include "core/data/repositories/customer_repository_imp.h"
#include "core/data/repositories/organization_repository_imp.h"
#include "core/presentation/blocs/customer_bloc.h"
#include "core/presentation/blocs/organization_bloc.h"
#include "dashboard/customer_providers.h"
#include "dashboard/data/repositories/customer_detail_repository_imp.h"
#include "dashboard/presentation/blocs/customer/customer_detail_bloc.h"
#include "dashboard/presentation/blocs/customer/customer_items_bloc.h"
#include "foundation/di/scope.h"
#include "foundation/json/codec.h"
#include "testing/api_world.h"
#include "testing/await.h"
#include "testing/customer_routes.h"

// Lets a whole customer travel as a column of a test table, which stores its cells as QVariant. It
// has to stand at global scope, ahead of the first use of the type in addColumn.
Q_DECLARE_METATYPE(core::Customer)

using namespace core;
using dashboard::CustomerDetailBloc;
using dashboard::CustomerItemsBloc;
using Kind = CustomerState::Kind;
using ItemsKind = dashboard::CustomerItemsState::Kind;
using DetailKind = dashboard::CustomerDetailState::Kind;

namespace {
// Upper limit in milliseconds for the polls. A poll ends as soon as its condition holds, so a long
// limit costs time only when a test fails.
constexpr int kWait = 10000;

// Fills the name and the first phone and leaves all else at its default. Passing two empty texts
// gives the form that the backend refuses.
CustomerCreatingEntity required(const QString& name, const QString& phone) {
    CustomerCreatingEntity e;
    e.fullName = name;
    e.phone1 = phone;
    return e;
}
}  // namespace

// Works from the inside out: first the record's JSON, then the repositories, then the blocs that
// hold state and store it. Each test that needs a backend builds its own world, so routes and
// recorded requests do not carry over.
class TstCustomerData : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { qputenv("QT_QPA_PLATFORM", "offscreen"); }

    // What a customer reads from the server, and that writing it and reading it back gives
    // the same record.
    void recordReads_data() {
        // Each expected record starts from a default customer and changes just the fields the JSON
        // names. The comparison covers the whole record, so a field that moved without being sent
        // fails the row.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<Customer>("expected");
        Customer empty;
        QTest::newRow("empty object") << QByteArray("{}") << empty;
        Customer real = empty;
        real.id = 12;
        // The fraction is cut off, not rounded: 12.7 reads as 12.
        QTest::newRow("real id truncated") << QByteArray(R"({"id": 12.7})") << real;
        real.id = -3;
        // Cutting goes towards zero, so -3.5 reads as -3; rounding down would give -4.
        QTest::newRow("negative real id") << QByteArray(R"({"id": -3.5})") << real;
        Customer orders;
        orders.ordersSummary.count = 2;
        // The server sends a whole 5 here, which has to read into a floating-point field.
        orders.ordersSummary.best = 5.0;
        QTest::newRow("orders summary")
            << QByteArray(R"({"orders_summary": {"count": 2, "best": 5}})") << orders;
        Customer social;
        social.contactSocial.zalo = 5;
        QTest::newRow("one channel") << QByteArray(R"({"contact_social": {"zalo": 5}})") << social;
        Customer feedback;
        // The JSON key is new, a reserved word in C++, so the field has a longer name.
        feedback.feedbackSummary.newSummary = 2;
        QTest::newRow("new tickets")
            << QByteArray(R"({"feedback_summary": {"new": 2}})") << feedback;
        Customer codes;
        ContactCode code;
        // The code's id is read from the key contact_id, not from id.
        code.id = 3;
        codes.contactCodes = {code};
        QTest::newRow("contact code")
            << QByteArray(R"({"contact_codes": [{"contact_id": 3}]})") << codes;
        Customer ward;
        ward.addressSummary.ward.id = 9;
        QTest::newRow("ward only")
            << QByteArray(R"({"address_summary": {"ward": {"id_ward": 9}}})") << ward;
        // Null for the type counts the same as no type, and an empty phone list the same as none,
        // so the result equals the default record.
        QTest::newRow("null type") << QByteArray(R"({"type": null, "phone": []})") << empty;
        Customer full;
        full.id = 53001;
        full.name = QStringLiteral("Nguyễn Văn An");
        full.phone = {QStringLiteral("0981230007"), QStringLiteral("02838220002")};
        full.historySummary = {QStringLiteral("Gọi tư vấn")};
        // The third member stays empty because the JSON has no key for it.
        full.noteSummary = {
            NoteSummary{0, QStringLiteral("#FFF"), {}, QStringLiteral("Gọi sau 18h")}};
        // The career's id is kept as a JSON value and not as a plain integer, so the expected side
        // has to be wrapped in one as well.
        full.career.id = boost::json::value(4);
        full.career.name = QStringLiteral("Sinh viên");
        QTest::newRow("filled")
            << QByteArray(
                   "{\"id\": 53001, \"name\": \"Nguyễn Văn An\", "
                   "\"phone\": [\"0981230007\", \"02838220002\"], "
                   "\"history_summary\": [\"Gọi tư vấn\"], \"note_summary\": "
                   "[{\"index\": 0, \"background\": \"#FFF\", \"content\": "
                   "\"Gọi sau 18h\"}], \"career\": {\"id\": 4, \"name\": \"Sinh viên\"}}")
            << full;
    }
    void recordReads() {
        QFETCH(QByteArray, json);
        QFETCH(Customer, expected);
        const Customer c = foundation::json::decode<Customer>(foundation::json::parse(json));
        QCOMPARE(c, expected);
        // A channel that was not sent is -1. Of the rows above, just the one with a channel set
        // may report its contacts as not empty.
        QCOMPARE(c.contactSocial.isNotEmpty(), expected.contactSocial.zalo != -1);
        // The round trip compares records and not texts, since the written form has keys that the
        // input left out.
        const boost::json::value written = foundation::json::encode(c);
        QCOMPARE(foundation::json::decode<Customer>(written), c);
        // Every key is written, counters as integers and the absent texts as null.
        const auto& o = written.as_object();
        // A field added to the record's JSON or taken from it changes this number.
        QCOMPARE(o.size(), std::size_t(26));
        // The total must be written as a floating-point number even in the rows that did not send
        // one.
        QVERIFY(o.at("orders_summary").as_object().at("total").is_double());
        QVERIFY(o.at("feedback_summary").as_object().contains("new"));
        // Has something to check in the row with a contact code alone. No dma was sent there, and
        // it must be written as null: at() throws if the key is left out.
        for (const auto& code : o.at("contact_codes").as_array())
            QVERIFY(code.as_object().at("dma").is_null());
    }

    void recordFails_data() {
        // A wrong kind of value fails the whole record instead of falling back to a default. Null
        // is accepted for the type itself, as the reading test shows, but not as an element of the
        // phone or note list.
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("text id") << QByteArray(R"({"id": "12"})");
        QTest::newRow("null phone") << QByteArray(R"({"phone": ["0981", null]})");
        QTest::newRow("number in phone") << QByteArray(R"({"phone": [981]})");
        QTest::newRow("array type") << QByteArray(R"({"type": []})");
        QTest::newRow("null note") << QByteArray(R"({"note_summary": [null]})");
    }
    void recordFails() {
        QFETCH(QByteArray, json);
        // Parsing and decoding share the try block, so broken JSON would count as a failure too.
        // The rows must therefore be well-formed JSON for the test to say something about
        // decoding.
        bool failed = false;
        try {
            foundation::json::decode<Customer>(foundation::json::parse(json));
        } catch (const std::exception&) {
            failed = true;
        }
        QVERIFY(failed);
    }

    // The 22 keys, in order, whatever was chosen: untouched texts "" and ids null.
    void creationBodyHasEveryKey() {
        // Besides the two required texts only the gender is chosen, so the other keys show what an
        // untouched form sends.
        CustomerCreatingEntity e = required(QStringLiteral("Lê Văn Tám"), QStringLiteral("0912"));
        e.gender = 2;
        const auto o = foundation::json::encode(e).as_object();
        QStringList keys;
        // A Boost.JSON object keeps its keys in the order of insertion, which makes the comparison
        // of the order meaningful. The key is not taken as zero-terminated, so its length is
        // passed along.
        for (const auto& kv : o)
            keys << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
        QCOMPARE(keys, (QStringList{
                           "full_name",          "phone_1",   "code",      "phone_2",
                           "company_name",       "id_type",   "id_source", "email_name",
                           "id_owner",           "id_card",   "gender",    "identification_number",
                           "birthday",           "note",      "address",   "id_career",
                           "id_contact_channel", "street",    "id_ward",   "id_district",
                           "id_province",        "id_country"}));
        // The ids not chosen are sent as null, while an untouched text such as the birthday is
        // sent as an empty string.
        QVERIFY(o.at("id_type").is_null() && o.at("id_country").is_null());
        QCOMPARE(o.at("gender").as_int64(), 2);
        QVERIFY(o.at("birthday").as_string().empty());
    }

    // One record, the option lists, and what the server refuses.
    void repositoryAgainstBackend() {
        testing::ApiWorld world;
        // The world is built before the source is looked up, an order kept by the tests here that
        // call fromLocator().
        CustomerRepositoryImp repository(ApiSource::fromLocator());
        // Waits for the task to finish. The result holds either a value or an error, so ok() is
        // checked before the value is read.
        const auto found = testing::await(repository.getCustomerDetail(testing::kFirstCustomerId));
        QVERIFY(found.ok());
        const Customer c = *found.value;
        QCOMPARE(c.name, QStringLiteral("Nguyễn Văn An"));
        QCOMPARE(world.backend().requestsTo("/apiv2/customer/info").front().query.toString(),
                 QStringLiteral("id=53001"));
        // Reads as a condition: if the customer has notes, it must have a history as well. A
        // customer with neither passes.
        QVERIFY(!c.historySummary.empty() || c.noteSummary.empty());
        QCOMPARE(testing::await(repository.getCustomerTypes()).value->size(), 3);
        QCOMPARE(testing::await(repository.getCustomerCards()).value->size(), 3);

        // Generic because each repository call returns a task of its own result type. The task is
        // moved in and waited for, and the answer is whether it ended in an error.
        const auto fails = [](auto task) { return bool(testing::await(std::move(task)).error); };
        // The data set has no customer with this id.
        QVERIFY(fails(repository.getCustomerDetail(1)));
        // An answer that reports success but has no data is an error, whereas the empty list set
        // up next is a valid result of size 0. The two must stay distinct.
        world.backend().routeJson("GET", "/apiv2/customer/cards", R"({"success": true})");
        QVERIFY(fails(repository.getCustomerCards()));
        world.backend().routeJson("GET", "/apiv2/customer/cards",
                                  R"({"success": true, "data": []})");
        QCOMPARE(testing::await(repository.getCustomerCards()).value->size(), 0);
        // A refusal that still carries a record is no creation.
        world.backend().routeJson("POST", "/apiv2/v2/customer/create",
                                  R"({"success": false, "errors": ["trùng"], "data": {"id": 9}})");
        QVERIFY(fails(repository.createNewCustomer(required("A", "0912"))));
    }

    // Created before any load: no list of one, the next reload brings page 1. Over a list:
    // at its head, page kept. Either way only the asking form's number comes back.
    void creationJoinsTheSharedList() {
        testing::ApiWorld world;
        CustomerRepositoryImp repository(ApiSource::fromLocator());
        CustomerBloc bloc(repository);
        // The form keeps this number and compares it with the one in the state, which is how it
        // can tell its own creation from another form's.
        const qint64 form = CustomerBloc::newRequestId();
        bloc.add(AddNewCustomer{required(QStringLiteral("Lê Văn Tám"), "0912000111"), form});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().newCustomer.has_value(), kWait);
        // The new customer is reported, but the list stays unloaded and empty. A list of one would
        // look like a loaded first page and hide the rest.
        QVERIFY(bloc.state().is(Kind::CustomerInitial));
        QVERIFY(bloc.state().customers.isEmpty());
        QCOMPARE(bloc.state().addRequest, form);
        const auto body = foundation::json::parse(
            world.backend().requestsTo("/apiv2/v2/customer/create").front().body);
        // Only a name and a phone were given, and still the request carries all the keys.
        QCOMPARE(body.as_object().size(), std::size_t(22));

        bloc.add(RefreshCustomersEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::CustomerLoaded), kWait);
        // A reload ends the report of the creation. The new name at the head now comes from the
        // backend's own first page.
        QVERIFY(!bloc.state().newCustomer);
        QCOMPARE(bloc.state().customers.front().name, QStringLiteral("Lê Văn Tám"));
        // Noted before the second creation, which has to put its customer in front without moving
        // the paging.
        const qint64 page = bloc.state().page;

        const qint64 other = CustomerBloc::newRequestId();
        QVERIFY(other != form);
        bloc.add(AddNewCustomer{required(QStringLiteral("Phạm Thu"), "0913000222"), other});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().newCustomer.has_value(), kWait);
        QCOMPARE(bloc.state().customers.front().name, QStringLiteral("Phạm Thu"));
        QCOMPARE(bloc.state().page, page);
        QCOMPARE(bloc.state().addRequest, other);

        // An empty name and phone are refused. The first form asks again on purpose: the state
        // still holds the second form's number, so the check below proves that an error carries
        // the number of its asker too. The list must keep the head it had.
        bloc.add(AddNewCustomer{required(QString(), QString()), form});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::AddCustomerError), kWait);
        QCOMPARE(bloc.state().addRequest, form);
        QCOMPARE(bloc.state().customers.front().name, QStringLiteral("Phạm Thu"));
    }

    // Stored entries: only a whole one restores.
    void storedListRestores_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<int>("rows");
        // An empty list is still a whole entry, so the bloc comes back as loaded and not as
        // initial.
        QTest::newRow("empty list")
            << QByteArray(R"({"customers":[],"page":0,"hasReachedMax":false})") << true << 0;
        QTest::newRow("one")
            << QByteArray(R"({"customers":[{"id":1,"name":"An"}],"page":1,"hasReachedMax":true})")
            << true << 1;
        // The page must be a number; a text is not converted, and the entry is dropped as a whole.
        QTest::newRow("text page")
            << QByteArray(R"({"customers":[],"page":"2","hasReachedMax":false})") << false << 0;
        QTest::newRow("older entry") << QByteArray(R"({"customers":[{"id":1}]})") << false << 0;
        // One unreadable record spoils the entry, although its page and end mark are sound.
        QTest::newRow("torn") << QByteArray(
                                     R"({"customers":[{"id":"x"}],"page":1,"hasReachedMax":true})")
                              << false << 0;
    }
    void storedListRestores() {
        QFETCH(QByteArray, entry);
        QFETCH(bool, restored);
        QFETCH(int, rows);
        testing::ApiWorld world;
        // The entry must be stored and the world restarted before the bloc is built, because the
        // bloc starts reading its entry on its own.
        testing::ApiWorld::store("CustomerBloc", entry);
        world.restart();
        CustomerRepositoryImp repository(ApiSource::fromLocator());
        CustomerBloc bloc(repository);
        QTRY_VERIFY_WITH_TIMEOUT(!bloc.isRestoring(), kWait);
        // One check serves both kinds of row: a whole entry must give the loaded state, and a
        // refused one must not, with 0 customers left in the list.
        QCOMPARE(bloc.state().is(Kind::CustomerLoaded), restored);
        QCOMPARE(bloc.state().customers.size(), rows);
    }

    // One list that fails leaves the four others; the next load asks for all five.
    void optionListsKeepWhatLoaded() {
        testing::ApiWorld world;
        CustomerRepositoryImp repository(ApiSource::fromLocator());
        CustomerItemsBloc bloc(repository);
        // Only the cards fail, with status 500; the other lists are answered by the world's
        // ordinary routes.
        world.backend().routeJson("GET", "/apiv2/customer/cards", R"({"success":false})", 500);
        bloc.add(dashboard::GetCustomerItemsEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(ItemsKind::CustomerItemsError), kWait);
        // The state is an error, yet the lists that did arrive are there to be used.
        QCOMPARE(bloc.state().types.size(), 3);
        QCOMPARE(bloc.state().careers.size(), 3);
        QVERIFY(bloc.state().cards.isEmpty());
        // The failing route is taken away and a good one put in its place, so the second load can
        // succeed.
        world.backend().removeRoute("GET", "/apiv2/customer/cards");
        world.backend().routeJson("GET", "/apiv2/customer/cards",
                                  R"({"success":true,"data":[{"id":1,"name":"Thẻ Bạc"}]})");
        bloc.add(dashboard::GetCustomerItemsEvent{});
        // complete() is the sign to wait for: the state is full once the list that was missing has
        // arrived.
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().complete(), kWait);
        QCOMPARE(bloc.state().cards.size(), 1);
        bloc.add(dashboard::ResetCustomerItemsEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(ItemsKind::CustomerItemsInitial), kWait);
        QVERIFY(bloc.state().types.isEmpty());
    }

    // The latest contact decides; a contact with neither phone nor id asks nothing; a
    // failure shows an empty summary and keeps the stored one; sign-out empties both.
    void contactSummary() {
        testing::ApiWorld world;
        dashboard::CustomerDetailRepositoryImp repository(ApiSource::fromLocator());
        auto& backend = world.backend();
        {
            // The bloc has a block of its own so that it is gone before the restart, after which a
            // new one has to find what this one stored.
            CustomerDetailBloc bloc(repository);
            backend.routeHandler(
                "GET", "/apiv2/v2/ob-campaign/get-phonestock",
                [](const testing::RecordedRequest& r) {
                    // One route serves both kinds of request and tells them apart by the query. A
                    // request by phone is answered after 400 ms with the old name, a request by id
                    // at once with the new one.
                    const bool slow = r.query.hasQueryItem("phone");
                    auto reply = testing::FakeReply::json(
                        slow ? R"({"success":true,"data":{"customer_info":{"name":"Cũ"}}})"
                             : R"({"success":true,"data":{"customer_info":{"name":"Mới"}}})");
                    if (slow) reply.delayMs = 400;
                    return reply;
                });
            bloc.add(dashboard::FetchCustomerDetail{QStringLiteral("0981230007")});
            // The first request must be under way before the second is sent, otherwise there would
            // be no late answer to drop.
            QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(DetailKind::CustomerDetailLoading), kWait);
            bloc.add(dashboard::FetchCustomerDetailById{71000});
            QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(DetailKind::CustomerDetailLoaded), kWait);
            // 600 ms outlasts the 400 ms of the slow answer, so the name is compared after that
            // answer has come in.
            QTest::qWait(600);
            QCOMPARE(bloc.state().customerDetail.data->customerInfo->name, QStringLiteral("Mới"));
            QStringList asked;
            for (const auto& r : backend.requestsTo("/apiv2/v2/ob-campaign/get-phonestock"))
                asked << r.query.toString();
            QVERIFY(asked.contains(QStringLiteral("id_campaign_phonestock=71000")));

            // The recorded requests are cleared so that the count of 0 below speaks for the id 0
            // alone.
            backend.clearRequests();
            bloc.add(dashboard::FetchCustomerDetailById{0});
            // An id of 0 counts as no id. The earlier summary goes and the state is still loaded,
            // not an error, because there was nothing to ask.
            QTRY_VERIFY_WITH_TIMEOUT(!bloc.state().customerDetail.data, kWait);
            QVERIFY(bloc.state().is(DetailKind::CustomerDetailLoaded));
            QCOMPARE(backend.requestCount(), 0);

            // Loads a summary once more, so that one is stored when the next request fails.
            bloc.add(dashboard::FetchCustomerDetailById{71001});
            QTRY_VERIFY_WITH_TIMEOUT(bloc.state().customerDetail.data.has_value(), kWait);
            backend.routeJson("GET", "/apiv2/v2/ob-campaign/get-phonestock", "[]", 500);
            bloc.add(dashboard::FetchCustomerDetailById{71002});
            QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(DetailKind::CustomerDetailError), kWait);
            QVERIFY(!bloc.state().customerDetail.data);
        }
        world.restart();
        {
            CustomerDetailBloc bloc(repository);
            // Checked without waiting, so the stored summary must be there once the constructor
            // returns. Its name shows that the failed request emptied what was on view but left
            // the stored entry alone.
            QVERIFY(bloc.state().is(DetailKind::CustomerDetailLoaded));
            QCOMPARE(bloc.state().customerDetail.data->customerInfo->name, QStringLiteral("Mới"));
            bloc.add(dashboard::ResetCustomerDetail{});
            QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(DetailKind::CustomerDetailInitial), kWait);
        }
        world.restart();
        CustomerDetailBloc again(repository);
        // After the reset and another restart a new bloc starts out initial, so the stored summary
        // went together with the one in memory.
        QVERIFY(again.state().is(DetailKind::CustomerDetailInitial));
    }

    // Sign-out while a contact's summary is on its way: the late answer is dropped, and the
    // holders the next agent finds are empty, on disk too.
    void signOutMidRequest() {
        testing::ApiWorld world;
        // The scope is attached to a plain widget, which takes the place of the application's
        // window.
        QWidget home;
        auto& scope = foundation::Scope::attach(&home);
        // The repositories go in before the blocs that are built on them.
        scope.provide(core::coreRepositoryProviders());
        scope.provide(dashboard::customerRepositoryProviders());
        scope.provide(dashboard::customerBlocProviders());
        auto* detail = scope.findOrBuild<CustomerDetailBloc>();
        auto* items = scope.findOrBuild<CustomerItemsBloc>();
        items->add(dashboard::GetCustomerItemsEvent{});
        // The option lists have to be complete first, or finding them empty after the sign-out
        // would prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(items->state().complete(), kWait);
        world.backend().routeHandler(
            "GET", "/apiv2/v2/ob-campaign/get-phonestock", [](const testing::RecordedRequest&) {
                auto reply = testing::FakeReply::json(
                    R"({"success":true,"data":{"customer_info":{"name":"An"}}})");
                reply.delayMs = 300;
                return reply;
            });
        detail->add(dashboard::FetchCustomerDetail{QStringLiteral("0981230007")});
        // The reset must fall between the request and its answer, so the test waits for the
        // loading state and resets at once; the answer needs another 300 ms.
        QTRY_VERIFY_WITH_TIMEOUT(detail->state().is(DetailKind::CustomerDetailLoading), kWait);
        dashboard::resetCustomerHolders(scope);
        // Twice the delay of the answer, so it has arrived by the time the holders are examined.
        QTest::qWait(600);
        // Both pointers are used again after the reset, so the reset has to empty the holders in
        // place and not replace them.
        QVERIFY(detail->state().is(DetailKind::CustomerDetailInitial));
        QVERIFY(items->state().types.isEmpty());
        QVERIFY(testing::ApiWorld::stored("CustomerDetailBloc").isEmpty());
    }

    // An organisation's id is any number, truncated (5.9 reads 5; none reads 0); a text
    // id fails the fetch, which then shows no organisation.
    void organisationIds_data() {
        QTest::addColumn<QByteArray>("answer");
        // Signed, so that -1 can mark the row whose fetch must fail; 0 is taken, being the id read
        // when none is sent.
        QTest::addColumn<qint64>("id");  // -1: the fetch fails
        QTest::newRow("real") << QByteArray(R"({"data":[{"id":5.9,"name":"Hoa Sen"}]})")
                              << qint64(5);
        QTest::newRow("none") << QByteArray(R"({"data":[{"name":"Hoa Sen"}]})") << qint64(0);
        QTest::newRow("text") << QByteArray(R"({"data":[{"id":"5","name":"Hoa Sen"}]})")
                              << qint64(-1);
    }
    void organisationIds() {
        QFETCH(QByteArray, answer);
        QFETCH(qint64, id);
        testing::ApiWorld world;
        world.backend().routeJson("GET", QStringLiteral("/apiv2/vorandel/search/organization"),
                                  answer);
        OrganizationRepositoryImp repository(ApiSource::fromLocator());
        OrganizationBloc bloc(repository);
        bloc.add(FetchOrganization{});
        // The failing row ends here: the error state has no organisation to compare, not even one
        // read in part.
        if (id < 0) {
            QTRY_VERIFY_WITH_TIMEOUT(std::holds_alternative<OrganizationError>(bloc.state()),
                                     kWait);
            QVERIFY(bloc.organization().data.empty());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(std::holds_alternative<OrganizationLoaded>(bloc.state()), kWait);
        QCOMPARE(bloc.organization().data.size(), std::size_t(1));
        QCOMPARE(bloc.organization().data.front().id, id);
    }

    // Sign-out empties the organisations too, on disk as well: the next account may be
    // another firm's.
    void organisationsGoAtSignOut() {
        testing::ApiWorld world;
        OrganizationRepositoryImp repository(ApiSource::fromLocator());
        {
            OrganizationBloc bloc(repository);
            bloc.add(FetchOrganization{});
            QTRY_VERIFY_WITH_TIMEOUT(std::holds_alternative<OrganizationLoaded>(bloc.state()),
                                     kWait);
            // Two organisations come from the world's ordinary route. The count shows that there
            // was something for the reset to remove.
            QCOMPARE(bloc.organization().data.size(), std::size_t(2));
            bloc.add(ResetOrganization{});
            QTRY_VERIFY_WITH_TIMEOUT(std::holds_alternative<OrganizationInitial>(bloc.state()),
                                     kWait);
        }
        // The restart and the new bloc make the last check speak for the stored entry and not for
        // what the first bloc had in memory.
        world.restart();
        OrganizationBloc again(repository);
        QVERIFY(again.organization().data.empty());
    }
};

QTEST_MAIN(TstCustomerData)
#include "tst_customer_data.moc"
