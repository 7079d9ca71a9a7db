// The ticket data layer against the fake backend: what each call sends, what a missing
// `data` does, both multipart bodies, and the option-list and preset holders.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "dashboard/data/repositories/ticket_repository_imp.h"
#include "dashboard/presentation/blocs/ticket_items/ticket_items_bloc.h"
#include "dashboard/presentation/blocs/ticket_presets/ticket_presets_bloc.h"
#include "testing/api_world.h"
#include "testing/await.h"
#include "testing/form_parts.h"
#include "testing/ticket_routes.h"

using namespace dashboard;
using Call = std::function<QCoro::Task<void>(TicketRepository&)>;
// Test columns carry their values as meta types, so the alias is declared as one for
// addColumn<Call> and QFETCH(Call, call) to store and fetch a whole repository call per row.
Q_DECLARE_METATYPE(Call)

namespace {

// Upper bound in milliseconds for one wait; the polling macros go on as soon as their condition
// holds, so a large value costs time only when a test fails.
constexpr int kWait = 10000;

testing::FakeReply jsonReply(const char* body) { return testing::FakeReply::json(body); }

// The pointer leads into one static copy, because the list from requestsTo is gone when the
// function returns. The next call that finds a request overwrites that copy, so a pointer kept
// from before then shows the newer request. Null means nothing was sent to the path, and callers
// check it before reading.
const testing::RecordedRequest* lastTo(testing::ApiWorld& world, const QString& path) {
    static testing::RecordedRequest last;
    const auto all = world.backend().requestsTo(path);
    if (all.isEmpty()) return nullptr;
    last = all.last();
    return &last;
}

// Repository calls return tasks of different types; awaiting the task and discarding its value
// gives them the one signature Call has. An exception passes through co_await, so the failure of
// the wrapped call still reaches the waiting test.
template <class T>
QCoro::Task<void> drop(QCoro::Task<T> task) {
    // The task is taken by value, so it lives in this coroutine's frame until the answer is there;
    // it can't be copied, hence the move.
    co_await std::move(task);
}

// `relative` may name folders, as in "hồ sơ/report.pdf"; they are made first because QFile doesn't
// create them. The file is flushed and closed when `f` goes out of scope, before the path is
// handed on. Each file gets the same bytes whatever its ending, so tests should look at names and
// not at content.
QString writeFile(QTemporaryDir& dir, const QString& relative) {
    const QString path = dir.filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("%PDF-1.4 bao cao");
    return path;
}

}  // namespace

// Each test builds its own ApiWorld, so replaced routes and recorded requests don't reach the next
// one. The world is declared before the repository and the holders that use it, and so is
// destroyed after them.
class TstTicketsData : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Each operation goes to its path with its query.
    void requests_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("query");
        // Takes plain literals and converts them to the column types; the values must be streamed
        // in the order in which the columns were added.
        const auto row = [](const char* name, Call call, const char* path, const char* query) {
            QTest::newRow(name) << call << QString::fromLatin1(path) << QByteArray(query);
        };
        // Page 2 is passed as the argument and page 7 as a filter: the filter's value takes the
        // place of the argument, so `page` appears once, still second. The keyword follows,
        // percent-encoded as UTF-8: the space becomes %20 and "à" becomes %C3%A0.
        row(
            "list: filters after the preset and page; a filter's page wins",
            [](TicketRepository& r) {
                foundation::net::QueryParams filters;
                filters.add(QStringLiteral("keyword"), QStringLiteral("giao hàng"));
                filters.add(QStringLiteral("page"), 7);
                return drop(r.getTicketList(5, 2, std::move(filters)));
            },
            "/apiv2/v2/feedback/index", "id_preset=5&page=7&keyword=giao%20h%C3%A0ng");
        row(
            "info", [](TicketRepository& r) { return drop(r.getTicketInfo(88003)); },
            "/apiv2/v2/feedback/info", "id=88003");
        row(
            "related", [](TicketRepository& r) { return drop(r.getTicketRelated(41)); },
            "/apiv2/feedback/get-related", "id_service_category=41");
        row(
            "reasons", [](TicketRepository& r) { return drop(r.getTicketServiceReasons(411)); },
            "/apiv2/feedback/get-service-reasons", "id_related=411");
        row(
            "owners", [](TicketRepository& r) { return drop(r.getTicketProcessUnitOwners(52)); },
            "/apiv2/feedback/get-process-unit-owners", "id_process_unit=52");
        // A call without parameters must leave the query empty.
        row(
            "presets", [](TicketRepository& r) { return drop(r.getPresets()); },
            "/apiv2/feedback/get-presets", "");
        row(
            "stores", [](TicketRepository& r) { return drop(r.getStores()); },
            "/apiv2/feedback/get-stores", "");
    }
    // Runs once per row. The call has to succeed against the data set before its request is looked
    // at, so a row also fails when the answer can't be read.
    void requests() {
        QFETCH(Call, call);
        QFETCH(QString, path);
        QFETCH(QByteArray, query);
        testing::ApiWorld world;
        TicketRepositoryImp repository(core::ApiSource{world.http()});
        QVERIFY(testing::await(call(repository), kWait).ok());
        const auto* r = lastTo(world, path);
        // Stops the row here when nothing went to the path; the lines below dereference the
        // pointer.
        QVERIFY(r);
        QCOMPARE(r->method, QByteArray("GET"));
        QCOMPARE(r->rawQuery, query);
    }

    // The info answer is the ticket itself; a list page reads with its meta.
    void answersRead() {
        testing::ApiWorld world;
        TicketRepositoryImp repository(core::ApiSource{world.http()});
        const auto info = testing::await(repository.getTicketInfo(testing::kFirstTicketId + 2));
        QVERIFY(info.ok());
        QCOMPARE(info.value->id, testing::kFirstTicketId + 2);
        QVERIFY(!info.value->info.name.isEmpty());
        // Page 3 is the last of preset 3: two full pages come before it, so it holds what is left
        // of the preset's tickets, and its meta names no next page.
        const auto page = testing::await(repository.getTicketList(3, 3, {}));
        QVERIFY(page.ok());
        QCOMPARE(int(page.value->data->size()),
                 testing::kTicketsPerPreset - 2 * testing::kTicketPage);
        QVERIFY(!page.value->meta->next.has_value());
    }

    // An answer without `data`: an empty list where the list may be empty, a failure
    // where it may not.
    void answersWithoutData_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("fails");
        // `fails` says whether the call must end in an error when the answer has no `data`; the
        // call's value is dropped, so only success or failure is compared.
        const auto row = [](const char* name, Call call, const char* path, bool fails) {
            QTest::newRow(name) << call << QString::fromLatin1(path) << fails;
        };
        row(
            "types: empty", [](TicketRepository& r) { return drop(r.getTicketTypes()); },
            "/apiv2/feedback/get-types", false);
        row(
            "users: fails", [](TicketRepository& r) { return drop(r.getTicketUsers()); },
            "/apiv2/feedback/get-users", true);
        row(
            "owners: empty",
            [](TicketRepository& r) { return drop(r.getTicketProcessUnitOwners(51)); },
            "/apiv2/feedback/get-process-unit-owners", false);
        row(
            "statuses: fails", [](TicketRepository& r) { return drop(r.getTicketStatuses()); },
            "/apiv2/feedback/get-statuses", true);
        // A missing `data` is accepted for presets; the holder test at the end shows it as an
        // empty list.
        row(
            "presets: whole", [](TicketRepository& r) { return drop(r.getPresets()); },
            "/apiv2/feedback/get-presets", false);
        row(
            "creation: fails",
            [](TicketRepository& r) { return drop(r.createNewTicket(TicketCreatingEntity{})); },
            "/apiv2/v2/feedback/create", true);
    }
    void answersWithoutData() {
        QFETCH(Call, call);
        QFETCH(QString, path);
        QFETCH(bool, fails);
        testing::ApiWorld world;
        // The answer reports success yet has no `data` key, so a failure can come only from the
        // missing key. Creation is the one row that posts, and its path is the one containing
        // "create"; with the wrong method the replaced route would not be the one asked.
        world.backend().routeJson(path.contains("create") ? "POST" : "GET", path,
                                  R"({"success":true,"errors":[]})");
        TicketRepositoryImp repository(core::ApiSource{world.http()});
        const auto done = testing::await(call(repository), kWait);
        // Asked before the error, so that a call still waiting for its answer isn't taken for one
        // that succeeded.
        QVERIFY(done.finished);
        QCOMPARE(bool(done.error), fails);
    }

    // "success": false refuses a creation or a processing step, whatever `data` holds.
    void refusedAnswersFail_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("fails");
        QTest::newRow("creation refused with a record")
            << u"/apiv2/v2/feedback/create"_qs
            << QByteArray(R"({"success":false,"errors":["Trùng phiếu"],"data":{"id":88100}})")
            << true;
        QTest::newRow("step refused with a record")
            << u"/apiv2/v2/feedback/process"_qs
            << QByteArray(R"({"success":false,"data":{"id":88100}})") << true;
        // The counterpart of the refusals: only an explicit false refuses, so an answer that
        // leaves `success` out is accepted and its record is read.
        QTest::newRow("creation without success")
            << u"/apiv2/v2/feedback/create"_qs << QByteArray(R"({"data":{"id":88100}})") << false;
    }
    void refusedAnswersFail() {
        QFETCH(QString, path);
        QFETCH(QByteArray, answer);
        QFETCH(bool, fails);
        testing::ApiWorld world;
        world.backend().routeJson("POST", path, answer);
        TicketRepositoryImp repository(core::ApiSource{world.http()});
        // Both calls give the same result type, which lets one expression choose between them by
        // the end of the path.
        const auto made = path.endsWith(u"create"_qs)
                              ? testing::await(repository.createNewTicket(TicketCreatingEntity{}))
                              : testing::await(repository.updateTicket(TicketUpdatingEntity{}));
        QVERIFY(made.finished);
        QCOMPARE(bool(made.error), fails);
        // The value is read only for accepted answers; a refused one has an error in its place.
        if (!fails) QCOMPARE(made.value->id, qint64(88100));
    }

    // The data set numbers created tickets in turn, and a created ticket can be read back.
    void createdTicketsNumberedInTurn() {
        testing::ApiWorld world;
        TicketRepositoryImp repository(core::ApiSource{world.http()});
        const auto first = testing::await(repository.createNewTicket(TicketCreatingEntity{}));
        const auto second = testing::await(repository.createNewTicket(TicketCreatingEntity{}));
        // Both values are checked before their ids are read, since a failed creation leaves no
        // value to dereference.
        QVERIFY(first.value && second.value);
        QCOMPARE(first.value->id, testing::kFirstCreatedTicketId);
        QCOMPARE(second.value->id, testing::kFirstCreatedTicketId + 1);
        const auto read = testing::await(repository.getTicketInfo(second.value->id));
        QVERIFY(read.value);
        QCOMPARE(read.value->id, second.value->id);
        // The id after the second ticket was never given out, so reading it must fail; this shows
        // that the read above found a stored ticket and not an answer made for any id.
        QVERIFY(testing::await(repository.getTicketInfo(second.value->id + 1)).error);
    }

    // The creation form: every key in its order (none as an empty field), followers after
    // is_base64, then files and images under their last path segment.
    void creationBody() {
        // Some fields are left unset on purpose, among them the address and the appointment date:
        // their keys must still appear in the body, as "customer_address=" and "date_appoint=".
        testing::ApiWorld world;
        QTemporaryDir dir;
        TicketCreatingEntity e;
        e.idCustomer = 53001;
        e.customerPhone = QStringLiteral("0912345600");
        e.customerName = QStringLiteral("Nguyễn Văn An");
        e.name = QStringLiteral("Giao hàng trễ");
        e.idType = 1;
        e.idFollowers = std::vector<qint64>{2001, 2002, 2003};
        e.idServiceCategory = 41;
        e.idProcessUnit = 51;
        e.idOwner = 2001;
        e.dateDue = QStringLiteral("2026-12-30 17:00");
        e.content = QStringLiteral("Khách gọi lần hai");
        e.idPriority = 3;
        e.idStatus = 1;
        // The folder has a space and letters outside ASCII; only "report.pdf" may reach the form,
        // so nothing of the local path is sent.
        e.files = QStringList{writeFile(dir, QStringLiteral("hồ sơ/report.pdf"))};
        e.images = QStringList{writeFile(dir, QStringLiteral("anh.jpg"))};
        TicketRepositoryImp repository(core::ApiSource{world.http()});
        QVERIFY(testing::await(repository.createNewTicket(e), kWait).ok());
        const auto* r = lastTo(world, QStringLiteral("/apiv2/v2/feedback/create"));
        QVERIFY(r);
        QVERIFY(r->header("Content-Type")->startsWith("multipart/form-data; boundary="));
        // formParts writes a field as name=value and a file as name@filename[type]. The whole list
        // is compared, so a missing, extra or reordered part fails. Each follower is a part of its
        // own under the repeated key id_followers[], and both attachments go out as
        // application/octet-stream whatever their ending.
        QCOMPARE(testing::formParts(r->body),
                 (QStringList{"id_customer=53001",
                              "customer_phone=0912345600",
                              "customer_name=Nguyễn Văn An",
                              "customer_address=",
                              "name=Giao hàng trễ",
                              "id_type=1",
                              "id_service_category=41",
                              "id_related=",
                              "id_service_reason=",
                              "id_process_unit=51",
                              "id_owner=2001",
                              "date_due=2026-12-30 17:00",
                              "date_appoint=",
                              "content=Khách gọi lần hai",
                              "id_priority=3",
                              "id_contact_channel=",
                              "id_status=1",
                              "solution=",
                              "is_base64=0",
                              "id_followers[]=2001",
                              "id_followers[]=2002",
                              "id_followers[]=2003",
                              "files[]@report.pdf[application/octet-stream]",
                              "images[]@anh.jpg[application/octet-stream]"}));

        // Without followers none is sent.
        e.idFollowers.reset();
        e.files.reset();
        e.images.reset();
        QVERIFY(testing::await(repository.createNewTicket(e), kWait).ok());
        // This reads the second creation: lastTo has overwritten its static copy, so `r` from
        // above now shows this request too.
        QVERIFY(!lastTo(world, QStringLiteral("/apiv2/v2/feedback/create"))
                     ->body.contains("id_followers"));
    }

    // Processing: status before priority, appointment before due date.
    void updateBodyAndUnreadableFile() {
        // The fields are set in another order than they are sent in, so the expected list checks
        // the order of the form and not that of the assignments.
        testing::ApiWorld world;
        TicketUpdatingEntity e;
        e.idFeedback = 88001;
        e.idProcessUnit = 52;
        e.idOwner = 2003;
        e.dateDue = QStringLiteral("2026-12-31 12:00");
        e.idPriority = 2;
        e.idStatus = 2;
        e.solution = QStringLiteral("Đã gọi lại khách");
        TicketRepositoryImp repository(core::ApiSource{world.http()});
        QVERIFY(testing::await(repository.updateTicket(e), kWait).ok());
        const auto* r = lastTo(world, QStringLiteral("/apiv2/v2/feedback/process"));
        QVERIFY(r);
        // An unset appointment is sent as an empty field, while unset files and images add no part
        // at all.
        QCOMPARE(
            testing::formParts(r->body),
            (QStringList{"id_feedback=88001", "id_process_unit=52", "id_owner=2003", "id_status=2",
                         "id_priority=2", "date_appoint=", "date_due=2026-12-31 12:00",
                         "solution=Đã gọi lại khách", "is_base64=0"}));

        // A missing attachment fails before anything is sent.
        world.backend().clearRequests();
        e.files = QStringList{QStringLiteral("/nonexistent/bien-ban.pdf")};
        const auto failed = testing::await(repository.updateTicket(e), kWait);
        // The call must end by itself with an error; a mere timeout would leave `finished` false
        // and fail here.
        QVERIFY(failed.finished && failed.error);
        QVERIFY(world.backend().requestsTo(QStringLiteral("/apiv2/v2/feedback/process")).isEmpty());
    }

    // The eight lists load one after the other; a failure keeps the last good lists; the
    // dependent lists touch only their own.
    void optionLists() {
        testing::ApiWorld world;
        TicketRepositoryImp repository(core::ApiSource{world.http()});
        TicketItemsBloc bloc(repository);
        // Statuses are asked last of the eight, so this failure comes after seven good answers.
        // The data must still equal an empty TicketItemsData: lists from a load that didn't
        // complete are not kept.
        world.backend().routeJson("GET", QStringLiteral("/apiv2/feedback/get-statuses"), "{}", 500);
        bloc.add(GetTicketItemsEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TicketItemsError>(), kWait);
        QCOMPARE(bloc.data(), TicketItemsData{});

        // Puts the data set's answers back in place of the 500, so the same event can now succeed.
        world.backend().addDefaultRoutes();
        bloc.add(GetTicketItemsEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TicketItemsLoaded>(), kWait);
        // Copied now, while the dependent lists are still empty; the refresh at the end is
        // compared with this copy.
        const TicketItemsData loaded = bloc.data();
        QCOMPARE(int(loaded.types.size()), 4);
        QCOMPARE(int(loaded.statuses.size()), 6);
        QCOMPARE(int(loaded.contactChannels.size()), 4);
        QVERIFY(loaded.relatedServiceCategories.empty());
        // Takes the list names in the order they were asked. The prefix "/apiv2/feedback/get-" is
        // 20 characters long, so mid(20) leaves "types" of "/apiv2/feedback/get-types". The failed
        // load sent requests as well, so only the last eight belong to the load that succeeded.
        const QStringList order = [&] {
            QStringList paths;
            for (const auto& r : world.backend().requests())
                if (r.path.startsWith(QLatin1String("/apiv2/feedback/get-")))
                    paths << r.path.mid(20);
            return paths.mid(paths.size() - 8);
        }();
        QCOMPARE(order,
                 (QStringList{"types", "users", "service-categories", "stores", "process-units",
                              "priorities", "contact-channels", "statuses"}));

        bloc.add(GetServiceReasonsEvent{411});
        QTRY_COMPARE_WITH_TIMEOUT(int(bloc.data().serviceReasons.size()), 2, kWait);
        bloc.add(GetRelatedServiceCategoriesEvent{42});
        QTRY_COMPARE_WITH_TIMEOUT(int(bloc.data().relatedServiceCategories.size()), 2, kWait);
        QCOMPARE(int(bloc.data().serviceReasons.size()), 2);  // kept

        world.backend().routeJson("GET", QStringLiteral("/apiv2/feedback/get-service-reasons"),
                                  "{}", 500);
        // The reasons of 411 are on show when those of 3 are asked and fail. They are emptied, not
        // kept, since they belong to another choice; the related categories and the independent
        // lists stay.
        bloc.add(GetServiceReasonsEvent{3});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TicketItemsError>(), kWait);
        TicketItemsData expected = bloc.data();
        QVERIFY(expected.serviceReasons.empty());
        QCOMPARE(int(expected.relatedServiceCategories.size()), 2);
        QCOMPARE(expected.types, loaded.types);

        // Refreshing an error gives the independent lists, the dependent ones empty.
        bloc.add(RefreshTicketItemsEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TicketItemsLoaded>(), kWait);
        // `loaded` was taken before any dependent list was asked, so equality also proves that the
        // two related categories are gone.
        QCOMPARE(bloc.data(), loaded);
    }

    // The later choice's list wins over an older answer that comes after it; a full load
    // finishing leaves the dependent lists as they are; sign-out empties everything and
    // drops what is still on its way.
    void dependentListsAndReset() {
        testing::ApiWorld world;
        TicketRepositoryImp repository(core::ApiSource{world.http()});
        TicketItemsBloc bloc(repository);
        // The delay depends on the category asked: 41 answers after 600 ms, 42 at once. The
        // answers thus arrive in the opposite order of the requests, and their different names
        // tell which list is kept.
        world.backend().routeHandler(
            "GET", u"/apiv2/feedback/get-related"_qs, [](const testing::RecordedRequest& r) {
                const bool slow = r.query.queryItemValue(u"id_service_category"_qs) == u"41"_qs;
                auto reply = jsonReply(slow ? R"({"data":[{"id":411,"name":"Giao trễ"}]})"
                                            : R"({"data":[{"id":421,"name":"Hàng lỗi"}]})");
                reply.delayMs = slow ? 600 : 0;
                return reply;
            });
        bloc.add(GetRelatedServiceCategoriesEvent{41});
        bloc.add(GetRelatedServiceCategoriesEvent{42});
        // relatedOf holds the id whose list is wanted. The state is waited for separately, so the
        // list is read only after a load has been reported.
        QTRY_COMPARE_WITH_TIMEOUT(bloc.data().relatedOf, qint64(42), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TicketItemsLoaded>(), kWait);
        QCOMPARE(int(bloc.data().relatedServiceCategories.size()), 1);
        // 900 ms is longer than the 600 ms delay of the answer for 41, so a late overwrite would
        // be visible in the checks that follow.
        QTest::qWait(900);  // the slow answer for 41 came and was dropped
        QCOMPARE(bloc.data().relatedOf, qint64(42));
        QCOMPARE(bloc.data().relatedServiceCategories.front().name, u"Hàng lỗi"_qs);

        bloc.add(GetTicketItemsEvent{});
        // The state is already loaded from the related categories, so it can't show that the full
        // load has ended; filled types can.
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TicketItemsLoaded>() && !bloc.data().types.empty(), kWait);
        QCOMPARE(int(bloc.data().relatedServiceCategories.size()), 1);

        world.backend().routeHandler(
            "GET", u"/apiv2/feedback/get-process-unit-owners"_qs,
            [](const testing::RecordedRequest&) {
                auto reply = jsonReply(R"({"data":[{"id":2001,"name":"Nguyễn Thị Lan"}]})");
                reply.delayMs = 300;
                return reply;
            });
        bloc.add(GetProcessUnitOwnersEvent{51});
        QTRY_COMPARE_WITH_TIMEOUT(bloc.data().ownersOf, qint64(51), kWait);
        // The session is ended before the reset event is added; keep this order when changing the
        // test.
        bloc.endSession();
        bloc.add(ResetTicketItemsEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TicketItemsInitial>(), kWait);
        // The owners' answer is held back for 300 ms, so after 600 ms it is due; the state and the
        // data must still be those of a fresh holder.
        QTest::qWait(600);
        QVERIFY(bloc.is<TicketItemsInitial>());
        QCOMPARE(bloc.data(), TicketItemsData{});
    }

    // Presets: no `data` gives none; a failure keeps the last; fresh ones reach the sink.
    void presets() {
        testing::ApiWorld world;
        TicketRepositoryImp repository(core::ApiSource{world.http()});
        std::vector<core::Preset> sunk;
        // The sink writes to `sunk` by reference, so `sunk` is declared first and outlives the
        // holder.
        TicketPresetsBloc bloc(repository, [&](const std::vector<core::Preset>& p) { sunk = p; });
        bloc.add(GetPresetsEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TicketPresetLoaded>(), kWait);
        QCOMPARE(int(bloc.data().presets.size()), 4);
        QCOMPARE(sunk, bloc.data().presets);

        world.backend().routeJson("GET", QStringLiteral("/apiv2/feedback/get-presets"), "{}", 502);
        bloc.add(GetPresetsEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TicketPresetError>(), kWait);
        // The four presets of the first load are still there although the state is now an error.
        QCOMPARE(int(bloc.data().presets.size()), 4);

        world.backend().routeJson("GET", QStringLiteral("/apiv2/feedback/get-presets"),
                                  R"({"success":true})");
        bloc.add(GetPresetsEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TicketPresetLoaded>(), kWait);
        // A successful answer without `data` replaces the four presets with none, unlike the
        // failed one before it.
        QVERIFY(bloc.data().presets.empty());

        // Sign-out while presets load: none are kept, the late answer is dropped.
        world.backend().removeRoute("GET", u"/apiv2/feedback/get-presets"_qs);
        world.backend().addDefaultRoutes();
        // Emptied so that anything found in it at the end can only have come from the load started
        // below.
        sunk.clear();
        bloc.add(GetPresetsEvent{});
        // Added right after the load event, with no wait between them, so the reset meets a load
        // that has not been shown as finished.
        bloc.add(ResetTicketPresetsEvent{});
        // The state was loaded until now, so reaching the initial state proves that the reset was
        // handled; the wait after it gives a late answer time to do harm.
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TicketPresetsInitial>(), kWait);
        QTest::qWait(300);
        QVERIFY(bloc.is<TicketPresetsInitial>());
        QVERIFY(sunk.empty());
    }
};

// Runs the private slots as tests; a slot ending in _data fills the table for the slot of the same
// name, which then runs once per row. The application object it creates gives the waits above
// their event loop.
QTEST_MAIN(TstTicketsData)
#include "tst_tickets_data.moc"
