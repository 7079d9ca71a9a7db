// The task data layer against the fake backend: what each call sends (the list's bare
// ticket key and its filters), what an answer without `data` or with "success": false
// does, both multipart bodies, and the option-list holder.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <boost/json.hpp>
#include <functional>

#include "core/data/repositories/preloads_repository_impl.h"
#include "dashboard/data/repositories/task_repository_imp.h"
#include "dashboard/data/repositories/ticket_repository_imp.h"
#include "dashboard/domain/entities/ticket/ticket_updating.h"
#include "dashboard/presentation/blocs/task_items/task_items_bloc.h"
#include "testing/api_world.h"
#include "testing/await.h"
#include "testing/form_parts.h"
#include "testing/task_routes.h"
#include "testing/ticket_routes.h"

using namespace dashboard;
using Call = std::function<QCoro::Task<void>(TaskRepository&)>;
// Lets a Call sit in a test table column and come back through QFETCH. A Call takes the repository
// as its argument because the rows are built before the per-row test has made its world and
// repository.
Q_DECLARE_METATYPE(Call)

namespace {

// Upper bound in milliseconds for one wait; a wait ends as soon as its condition holds, so only a
// failing test takes this long.
constexpr int kWait = 10000;

// The newest recorded request to `path`, or nullopt when none came, so a test checks it before
// reading it. Where a test posts to the same path twice, as creationBody does, this gives the
// second request.
std::optional<testing::RecordedRequest> lastTo(testing::ApiWorld& world, const QString& path) {
    const auto all = world.backend().requestsTo(path);
    if (all.isEmpty()) return std::nullopt;
    return all.last();
}

// Turns a task of some result type into a task of void, so calls with different answers fit the
// one Call type. The task is taken by value and so lives in this coroutine's frame after the
// calling lambda has returned. The result is thrown away, but an exception from the awaited task
// still passes on, which the `fails` column of answers() depends on.
template <class T>
QCoro::Task<void> drop(QCoro::Task<T> task) {
    co_await std::move(task);
}

// Writes a small file under `dir` and returns its full path. The bytes are the same whatever the
// extension, and the file is closed on return, so an upload that opens it later finds them on
// disk. `dir` has to outlive that upload, because it removes its contents when destroyed.
QString writeFile(QTemporaryDir& dir, const QString& relative) {
    const QString path = dir.filePath(relative);
    // QTemporaryDir makes only its root and QFile::open makes no folders, so a name such as
    // "x/y/giao-hang.png" needs its parents created first.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("%PDF-1.4 bien ban");
    return path;
}

// Builds query parameters from UTF-8 literals, so Vietnamese keywords arrive intact. They are
// added in the order written, which matters because requests() compares the whole query string.
foundation::net::QueryParams filters(
    std::initializer_list<std::pair<const char*, const char*>> kv) {
    foundation::net::QueryParams q;
    for (const auto& [k, v] : kv) q.add(QString::fromUtf8(k), QString::fromUtf8(v));
    return q;
}

}  // namespace

// Each test, and each row of a table, builds its own ApiWorld and repository. A route replaced or
// a task created in one therefore does not have to be undone for the next, and the class needs no
// members.
class TstTasksData : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Each operation goes to its path with its query: the option lists without "/v2",
    // the owners under "/feedback/".
    void requests_data() {
        // The order of the columns is the order in which `row` streams its values, and their names
        // and types must match the QFETCH lines in requests().
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("query");
        const auto row = [](const char* name, Call call, const char* path, const char* query) {
            QTest::newRow(name) << call << QString::fromLatin1(path) << QByteArray(query);
        };
        // With no ticket the key goes out bare, without "=", while the empty keyword keeps its
        // "=". A parsed query could hide that difference, so the expected value is the raw text.
        row(
            "all tasks: bare ticket key, then page and an empty keyword",
            [](TaskRepository& r) {
                return drop(r.getTaskList(std::nullopt, 1, filters({{"keyword", ""}})));
            },
            "/apiv2/v2/task/index", "feedback_related&page=1&keyword=");
        // The keyword is percent-encoded as UTF-8: "ọ" becomes %E1%BB%8D, and the space becomes
        // %20, not "+".
        row(
            "a ticket's tasks, keyword encoded",
            [](TaskRepository& r) {
                return drop(r.getTaskList(88003, 2, filters({{"keyword", "gọi lại"}})));
            },
            "/apiv2/v2/task/index",
            "feedback_related=88003&page=2&keyword=g%E1%BB%8Di%20l%E1%BA%A1i");
        // The filter names ticket 88005 and the call names 88003. Only 88005 is sent, and it
        // stands first although the filter added it after the keyword and the statuses.
        row(
            "a filter's ticket replaces the list's in its place; a list repeats its key",
            [](TaskRepository& r) {
                auto f = filters({{"keyword", "kho"}});
                f.addList(QStringLiteral("id_status[]"),
                          {QStringLiteral("1"), QStringLiteral("3")});
                f.add(QStringLiteral("feedback_related"), 88005);
                // An empty list adds no key at all: id_creator[] does not appear in the expected
                // query.
                f.addList(QStringLiteral("id_creator[]"), {});
                return drop(r.getTaskList(88003, 1, std::move(f)));
            },
            "/apiv2/v2/task/index",
            "feedback_related=88005&page=1&keyword=kho&id_status%5B%5D=1&id_status%5B%5D=3");
        row(
            "info", [](TaskRepository& r) { return drop(r.getTaskInfo(95004)); },
            "/apiv2/v2/task/info", "id=95004");
        row(
            "statuses", [](TaskRepository& r) { return drop(r.getTaskStatuses()); },
            "/apiv2/task/get-statuses", "");
        row(
            "owners", [](TaskRepository& r) { return drop(r.getTaskOwners()); },
            "/apiv2/feedback/get-owners", "");
        row(
            "groups", [](TaskRepository& r) { return drop(r.getTaskGroups()); },
            "/apiv2/task/get-groups", "");
        row(
            "priorities", [](TaskRepository& r) { return drop(r.getTaskPriorities()); },
            "/apiv2/task/get-priorities", "");
    }
    void requests() {
        QFETCH(Call, call);
        QFETCH(QString, path);
        QFETCH(QByteArray, query);
        testing::ApiWorld world;
        TaskRepositoryImp repository(core::ApiSource{world.http()});
        // Waiting for the answer first makes sure the request has been recorded before lastTo()
        // looks for it. ok() also shows that the fake backend's own answer for this path was
        // accepted by the repository.
        QVERIFY(testing::await(call(repository), kWait).ok());
        const auto r = lastTo(world, path);
        QVERIFY(r);
        QCOMPARE(r->method, QByteArray("GET"));
        // Compared byte for byte, so the order of the keys, the bare key and the encoding are all
        // part of the check.
        QCOMPARE(r->rawQuery, query);
    }

    // The calendar posts its two days as JSON and reads the entries; the info answer is
    // the task itself; a ticket's list reads its page and meta.
    void answersRead() {
        testing::ApiWorld world;
        TaskRepositoryImp repository(core::ApiSource{world.http()});
        // Read once, so that the days sent and the range checked below come from the same date.
        // Both ends count: seven days back up to today makes eight calendar days.
        const QDate today = QDate::currentDate();
        const auto from = today.addDays(-7).toString(Qt::ISODate);
        const auto to = today.toString(Qt::ISODate);
        const auto entries = testing::await(repository.getTaskCalendar(from, to), kWait);
        QVERIFY(entries.ok());
        QVERIFY(!entries.value->empty());
        for (const TaskCalendar& e : *entries.value) {
            // The timestamp is in seconds and is turned into a day in local time, the same zone
            // that currentDate() uses.
            const QDate day = QDateTime::fromSecsSinceEpoch(e.startAtTimestamp).date();
            QVERIFY(day >= today.addDays(-7) && day <= today);
            QVERIFY(!e.name.isEmpty());
            QVERIFY(e.status > 0);
        }
        const auto sent = lastTo(world, QStringLiteral("/apiv2/v2/task/calendar"));
        QVERIFY(sent);
        QCOMPARE(sent->method, QByteArray("POST"));
        // parse() throws on invalid JSON and at() on a missing key, so either one fails the test.
        // `body` is an object of its own and not a reference, because the parsed value is a
        // temporary.
        const auto body = boost::json::parse(sent->body.toStdString()).as_object();
        QCOMPARE(QString::fromStdString(std::string(body.at("date_from").as_string())), from);
        QCOMPARE(QString::fromStdString(std::string(body.at("date_to").as_string())), to);

        // Asks for a task other than the first, so an answer that ignored the id and gave the
        // first task would be noticed.
        const auto info = testing::await(repository.getTaskInfo(testing::kFirstTaskId + 2), kWait);
        QVERIFY(info.ok());
        QCOMPARE(info.value->id, testing::kFirstTaskId + 2);
        QVERIFY(!info.value->info.name.isEmpty());
        QVERIFY(info.value->time.startAtTimestamp > 0);

        const auto page =
            testing::await(repository.getTaskList(testing::kFirstTicketId, 1, {}), kWait);
        QVERIFY(page.ok());
        // The fake tasks are spread evenly over the tickets that have any, so one ticket's share
        // is the quotient. The empty `next` below then says that this page held them all.
        QCOMPARE(int(page.value->data->size()), testing::kTaskCount / testing::kTicketsWithTasks);
        for (const core::Task& t : *page.value->data)
            QCOMPARE(*t.idParent, testing::kFirstTicketId);
        QVERIFY(!page.value->meta->next.has_value());
    }

    // What an answer decides: without `data` every call but the list fails; "success":
    // false fails a creation and a processing step even with `data`.
    void answers_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("fails");
        const auto row = [](const char* name, Call call, const char* method, const char* path,
                            const char* answer, bool fails) {
            QTest::newRow(name) << call << QByteArray(method) << QString::fromLatin1(path)
                                << QByteArray(answer) << fails;
        };
        // An empty entity is enough here: the reply is fixed by the row's route, so the answer
        // alone decides the outcome and not what was sent.
        const Call create = [](TaskRepository& r) {
            return drop(r.createNewTask(TaskCreatingEntity{}));
        };
        const Call process = [](TaskRepository& r) {
            return drop(r.updateTask(TaskUpdatingEntity{}));
        };
        row(
            "statuses without data", [](TaskRepository& r) { return drop(r.getTaskStatuses()); },
            "GET", "/apiv2/task/get-statuses", R"({"success":true})", true);
        row(
            "owners without data", [](TaskRepository& r) { return drop(r.getTaskOwners()); }, "GET",
            "/apiv2/feedback/get-owners", R"({"success":true})", true);
        row(
            "calendar without data",
            [](TaskRepository& r) {
                return drop(
                    r.getTaskCalendar(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-27")));
            },
            "POST", "/apiv2/v2/task/calendar", R"({"success":true})", true);
        // An empty array still counts as `data`. Together with the row above it separates "nothing
        // planned", which succeeds with no entries, from an answer lacking the key, which fails.
        row(
            "calendar empty",
            [](TaskRepository& r) {
                return drop(
                    r.getTaskCalendar(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-27")));
            },
            "POST", "/apiv2/v2/task/calendar", R"({"success":true,"data":[]})", false);
        // The refusal wins over the data: a task with an id is in the answer, yet the call fails.
        row("creation refused with data", create, "POST", "/apiv2/v2/task/create",
            R"({"success":false,"errors":["Thiếu người nhận"],"data":{"id":96100}})", true);
        row("creation without data", create, "POST", "/apiv2/v2/task/create", R"({"success":true})",
            true);
        // Only an explicit "success": false refuses. Here the key is absent and the creation
        // succeeds because `data` is there.
        row("creation with data", create, "POST", "/apiv2/v2/task/create",
            R"({"data":{"id":96100}})", false);
        row("processing refused", process, "POST", "/apiv2/v2/task/process",
            R"({"success":false,"data":{"id":95001}})", true);
        // The info answer has no `data` wrapper; the object itself is the task. Keys it lacks are
        // tolerated, whereas an answer that is no object at all, as in the next row, fails.
        row(
            "info with missing keys", [](TaskRepository& r) { return drop(r.getTaskInfo(1)); },
            "GET", "/apiv2/v2/task/info", R"({"id":1})", false);
        row(
            "info not an object", [](TaskRepository& r) { return drop(r.getTaskInfo(1)); }, "GET",
            "/apiv2/v2/task/info", "[]", true);
    }
    void answers() {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, answer);
        QFETCH(bool, fails);
        testing::ApiWorld world;
        // Replaces the backend's own answer for this method and path, so it has to come before the
        // call is started.
        world.backend().routeJson(method, path, answer);
        TaskRepositoryImp repository(core::ApiSource{world.http()});
        const auto done = testing::await(call(repository), kWait);
        // Checked apart from the error: a call that merely ran out of time could otherwise pass
        // for a success in the rows where `fails` is false.
        QVERIFY(done.finished);
        QCOMPARE(bool(done.error), fails);
    }

    // The entry of `errors` becomes the exception's text, as UTF-8. errorAs gives a value only
    // when the failure is a TaskRefused, so the check before the text also settles the kind of
    // error.
    void refusalCarriesTheServersText() {
        testing::ApiWorld world;
        world.backend().routeJson("POST", QStringLiteral("/apiv2/v2/task/process"),
                                  R"({"success":false,"errors":["Công việc đã đóng"]})");
        TaskRepositoryImp repository(core::ApiSource{world.http()});
        const auto done = testing::await(repository.updateTask(TaskUpdatingEntity{}), kWait);
        const auto refused = done.errorAs<TaskRefused>();
        QVERIFY(refused);
        QCOMPARE(QString::fromUtf8(refused->what()), QStringLiteral("Công việc đã đóng"));
    }

    // Creation: the text fields in their order, followers one field each, then files and
    // images under their last path segment; without them none of their keys is sent.
    void creationBody() {
        testing::ApiWorld world;
        QTemporaryDir dir;
        TaskCreatingEntity e;
        e.idCustomer = 53002;
        e.idFeedback = 88004;
        e.name = QStringLiteral("Gọi lại khách hàng");
        e.note = QStringLiteral("Khách hẹn sau 17 giờ");
        // Folders, spaces and non-ASCII letters in these paths test the file name that is sent:
        // "a/report.pdf" must arrive as "report.pdf", and "ảnh/hoa don.jpg" as "hoa don.jpg".
        e.files = {writeFile(dir, QStringLiteral("a/report.pdf")),
                   writeFile(dir, QStringLiteral("bien ban.docx"))};
        e.images = {writeFile(dir, QStringLiteral("ảnh/hoa don.jpg"))};
        e.idReceiver = 2003;
        e.idFollowers = {2001, 2005};
        e.idPriority = 3;
        e.idTaskGroup = 72;
        e.isOvertime = true;
        TaskRepositoryImp repository(core::ApiSource{world.http()});
        const auto made = testing::await(repository.createNewTask(e), kWait);
        QVERIFY(made.ok());
        QCOMPARE(made.value->info.name, *e.name);
        const auto r = lastTo(world, QStringLiteral("/apiv2/v2/task/create"));
        QVERIFY(r);
        // Only the start is compared, since the boundary is generated and not known to the test.
        QVERIFY(r->header("Content-Type")->startsWith("multipart/form-data; boundary="));
        // formParts lists a text field as key=value and a file as key@name[type], in body order,
        // so comparing the lists checks the order too. Each attachment goes out as
        // application/octet-stream whatever its extension.
        QCOMPARE(testing::formParts(r->body),
                 (QStringList{"id_customer=53002", "id_feedback=88004", "id_receiver=2003",
                              "id_priority=3", "id_task_group=72", "note=Khách hẹn sau 17 giờ",
                              "name=Gọi lại khách hàng", "is_overtime=true", "id_followers[]=2001",
                              "id_followers[]=2005", "files[]@report.pdf[application/octet-stream]",
                              "files[]@bien ban.docx[application/octet-stream]",
                              "images[]@hoa don.jpg[application/octet-stream]"}));

        // Fields left unset are still sent: ids as -1, texts empty, overtime as false. Only
        // followers, files and images disappear. lastTo() reads this second creation, not the full
        // one above.
        QVERIFY(testing::await(repository.createNewTask(TaskCreatingEntity{}), kWait).ok());
        QCOMPARE(
            testing::formParts(lastTo(world, QStringLiteral("/apiv2/v2/task/create"))->body),
            (QStringList{"id_customer=-1", "id_feedback=-1", "id_receiver=-1", "id_priority=-1",
                         "id_task_group=-1", "note=", "name=", "is_overtime=false"}));
    }

    // Processing: id, status, content, duration (empty when none); a missing attachment
    // fails before anything is sent.
    void processingBody() {
        testing::ApiWorld world;
        QTemporaryDir dir;
        TaskUpdatingEntity e;
        e.id = testing::kFirstTaskId;
        e.idStatus = 5;
        e.content = QStringLiteral("Đã giao lại hàng cho khách");
        e.images = {writeFile(dir, QStringLiteral("x/y/giao-hang.png"))};
        TaskRepositoryImp repository(core::ApiSource{world.http()});
        const auto done = testing::await(repository.updateTask(e), kWait);
        QVERIFY(done.ok());
        QCOMPARE(done.value->info.status.id, qint64(5));
        QCOMPARE(testing::formParts(lastTo(world, QStringLiteral("/apiv2/v2/task/process"))->body),
                 (QStringList{"id=95001", "id_status=5", "content=Đã giao lại hàng cho khách",
                              "duration=", "images[]@giao-hang.png[application/octet-stream]"}));

        // Forgets the successful step above; otherwise its request would still be found and the
        // check for an empty list would fail.
        world.backend().clearRequests();
        // The image in `e` still exists, so a single missing file is enough to stop the whole
        // request.
        e.files = {QStringLiteral("/nonexistent/bien-ban.pdf")};
        const auto failed = testing::await(repository.updateTask(e), kWait);
        QVERIFY(failed.finished && failed.error);
        QVERIFY(world.backend().requestsTo(QStringLiteral("/apiv2/v2/task/process")).isEmpty());
    }

    // The server keeps what the agent did: a created task is listed first, opens, and can
    // be completed with its minutes; the list, the detail and the calendar then answer it
    // completed, and a status filter finds it. Its ticket counts it, the priority chosen
    // finds it, and the dashboard's task counters move with it. A ticket processed keeps
    // its new status, and the step ends its history.
    void createdTaskKeptAndCompleted() {
        testing::ApiWorld world;
        TaskRepositoryImp repository(core::ApiSource{world.http()});
        TicketRepositoryImp tickets(core::ApiSource{world.http()});
        core::PreloadsRepositoryImpl preloads(
            core::ApiSource{world.http(),
                            [d = world.backend().domain()] { return std::optional(d); }},
            core::PushRegistration{});
        // Baselines, taken before anything is created. The later checks compare against them by
        // difference, so they don't depend on how many tasks the fake data starts with.
        const auto before = testing::await(tickets.getTicketInfo(testing::kFirstTicketId), kWait);
        const auto counters = testing::await(preloads.getDashboardSummary(), kWait);
        QVERIFY(before.ok() && counters.ok());
        TaskCreatingEntity c;
        c.idCustomer = 501;
        c.idFeedback = testing::kFirstTicketId;
        c.name = QStringLiteral("Giao bổ sung phụ kiện");
        c.idPriority = 4;
        const auto made = testing::await(repository.createNewTask(c), kWait);
        QVERIFY(made.ok());
        const qint64 id = made.value->id;
        // The world is new, so this is the first task created in it and its id is the known
        // constant.
        QCOMPARE(id, testing::kFirstCreatedTaskId);
        QCOMPARE(made.value->priority.id, qint64(4));

        const auto first = testing::await(repository.getTaskList(std::nullopt, 1, {}), kWait);
        QVERIFY(first.ok());
        QCOMPARE(first.value->data->front().id, id);
        foundation::net::QueryParams urgent;
        urgent.addList(QStringLiteral("priority"), {QStringLiteral("4")});
        const auto found = testing::await(repository.getTaskList(std::nullopt, 1, urgent), kWait);
        QVERIFY(found.ok());
        QCOMPARE(found.value->data->front().id, id);
        // The new task is not completed yet, so both the total and the unfinished count go up by
        // one.
        const auto counted = testing::await(tickets.getTicketInfo(testing::kFirstTicketId), kWait);
        QVERIFY(counted.ok());
        QCOMPARE(counted.value->tasks.countTotal, before.value->tasks.countTotal + 1);
        QCOMPARE(counted.value->tasks.countUnfinished, before.value->tasks.countUnfinished + 1);
        const auto more = testing::await(preloads.getDashboardSummary(), kWait);
        QVERIFY(more.ok());
        QCOMPARE(more.value->incompleteTask, counters.value->incompleteTask + 1);
        QCOMPARE(more.value->newTask, counters.value->newTask + 1);

        TaskUpdatingEntity u;
        u.id = id;
        u.idStatus = 5;
        u.content = QStringLiteral("Đã giao đủ");
        // Sent as text and read back below as the number 45, from the detail as well as from the
        // calendar.
        u.duration = QStringLiteral("45");
        const auto done = testing::await(repository.updateTask(u), kWait);
        QVERIFY(done.ok());
        QCOMPARE(done.value->info.status.id, qint64(5));

        const auto info = testing::await(repository.getTaskInfo(id), kWait);
        QVERIFY(info.ok());
        QCOMPARE(info.value->info.status.id, qint64(5));
        QCOMPARE(info.value->info.solution, QStringLiteral("Đã giao đủ"));
        QCOMPARE(info.value->taskDuration, 45);
        // Status 5 takes the task out of the unfinished ones, so that count is back at its
        // baseline: one up at creation, one down here.
        const auto closed = testing::await(tickets.getTicketInfo(testing::kFirstTicketId), kWait);
        QVERIFY(closed.ok());
        QCOMPARE(closed.value->tasks.countUnfinished, before.value->tasks.countUnfinished);
        const auto fewer = testing::await(preloads.getDashboardSummary(), kWait);
        QVERIFY(fewer.ok());
        QCOMPARE(fewer.value->incompleteTask, counters.value->incompleteTask);

        TicketUpdatingEntity step;
        step.idFeedback = testing::kFirstTicketId;
        step.idStatus = 4;
        step.solution = QStringLiteral("Đã giao bù");
        QVERIFY(testing::await(tickets.updateTicket(step), kWait).ok());
        const auto processed =
            testing::await(tickets.getTicketInfo(testing::kFirstTicketId), kWait);
        QVERIFY(processed.ok());
        QCOMPARE(processed.value->info.status.id, qint64(4));
        QCOMPARE(processed.value->history.size(), before.value->history.size() + 1);
        QCOMPARE(processed.value->history.back().solution, QStringLiteral("Đã giao bù"));

        // The same day serves as both ends, so the range must include its limits for the task
        // created today to be found.
        const QString day = QDate::currentDate().toString(Qt::ISODate);
        const auto entries = testing::await(repository.getTaskCalendar(day, day), kWait);
        QVERIFY(entries.ok());
        const auto entry = std::find_if(entries.value->begin(), entries.value->end(),
                                        [&](const TaskCalendar& e) { return e.id == id; });
        QVERIFY(entry != entries.value->end());
        QCOMPARE(entry->status, qint64(5));
        QCOMPARE(entry->taskDuration, 45);

        // Asks for statuses 1 and 3. The created task now has status 5, so it must not be listed,
        // nor may a task of some other status.
        foundation::net::QueryParams openOnes;
        openOnes.addList(QStringLiteral("ids_status"), {QStringLiteral("1"), QStringLiteral("3")});
        const auto open = testing::await(repository.getTaskList(std::nullopt, 1, openOnes), kWait);
        QVERIFY(open.ok());
        for (const core::Task& t : *open.value->data) {
            QVERIFY(t.id != id);
            QVERIFY(t.info.status.id == 1 || t.info.status.id == 3);
        }
    }

    // The four lists load one after the other, owners sorted by code unit; a failed
    // owners request keeps the lists from before the load and drops those just fetched.
    void optionLists() {
        testing::ApiWorld world;
        TaskRepositoryImp repository(core::ApiSource{world.http()});
        TaskItemsBloc bloc(repository);
        // Given out of order on purpose. By code unit "B" (U+0042) comes before "b" (U+0062), and
        // "Đ" (U+0110) after both, hence An, Bình, bình, Đức; a locale-aware sort could order them
        // differently.
        world.backend().routeJson("GET", QStringLiteral("/apiv2/feedback/get-owners"),
                                  R"({"success":true,"data":[{"id":1,"name":"bình"},)"
                                  R"({"id":2,"name":"Đức"},{"id":3,"name":"Bình"},)"
                                  R"({"id":4,"name":"An"}]})");
        bloc.add(GetTaskItemsEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TaskItemsLoaded>(), kWait);
        // A copy, since the bloc's data is compared with it after the second load.
        const TaskItemsData loaded = bloc.data();
        QStringList owners;
        for (const auto& o : loaded.owners) owners << o.name;
        QCOMPARE(owners, (QStringList{"An", "Bình", "bình", "Đức"}));
        QCOMPARE(int(loaded.priorities.size()), 4);
        QCOMPARE(int(loaded.groups.size()), 3);
        QCOMPARE(int(loaded.statuses.size()), 5);
        QStringList order;
        // Takes every request the backend recorded, so the comparison shows both the sequence and
        // that nothing else was asked for.
        for (const auto& r : world.backend().requests()) order << r.path;
        QCOMPARE(order, (QStringList{"/apiv2/task/get-priorities", "/apiv2/task/get-groups",
                                     "/apiv2/feedback/get-owners", "/apiv2/task/get-statuses"}));

        // Priorities are fetched first, so this new list has already arrived when the owners
        // request fails with 500. Finding the data equal to `loaded` shows that the fetched list
        // was dropped and not mixed with the old ones.
        world.backend().routeJson("GET", QStringLiteral("/apiv2/task/get-priorities"),
                                  R"({"success":true,"data":[{"id":9,"name":"Mới"}]})");
        world.backend().routeJson("GET", QStringLiteral("/apiv2/feedback/get-owners"), "{}", 500);
        bloc.add(GetTaskItemsEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TaskItemsError>(), kWait);
        QCOMPARE(bloc.data(), loaded);

        // Unlike a failed load, a reset does empty the lists, and the bloc returns to its initial
        // state.
        bloc.add(ResetTaskItemsEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<TaskItemsInitial>(), kWait);
        QCOMPARE(bloc.data(), TaskItemsData{});
    }
};

// Supplies main() with the application object and event loop that the asynchronous calls run on.
// The .moc file is included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstTasksData)
#include "tst_tasks_data.moc"
