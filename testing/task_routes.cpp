/*
 * Answers a fake backend's task, calendar, to-do and dashboard-counter requests from a data set
 * computed out of task ids, overlaid with what requests created or changed. addTaskRoutes gives a
 * backend one TaskStore, which the handlers that need it share by pointer and which a global map
 * also holds, so that ticketTasks can reach the same changes from the backend alone. Data flows
 * from the store as TaskFacts values, and task or calendarEntry turns those into JSON. The
 * dashboard summary route must be registered before addTaskRoutes runs, because it is wrapped
 * there and not created.
 */
#include "testing/task_routes.h"

#include <QDateTime>
#include <QUrl>
#include <algorithm>
#include <boost/json.hpp>
#include <map>
#include <memory>
#include <mutex>

#include "testing/fake_backend.h"
#include "testing/form_parts.h"
#include "testing/json_replies.h"
#include "testing/page_meta.h"
#include "testing/ticket_routes.h"

namespace testing {

namespace bj = boost::json;

namespace {

// toStdString yields UTF-8, which is what JSON text has to be, so Vietnamese letters survive the
// conversion.
bj::string text(const QString& s) { return bj::string(s.toStdString()); }

// factsOf picks from these with k % 8, so the modulus has to follow the length of the table. Names
// repeat every eight tasks, which lets one keyword match several tasks.
const char* const kNames[] = {"Gọi lại khách hàng xác nhận đơn",
                              "Kiểm tra kho trước khi giao",
                              "Lập biên bản đổi trả",
                              "Gửi hoá đơn VAT cho khách",
                              "Hẹn lịch kỹ thuật bảo hành",
                              "Cập nhật thông tin khách trên hệ thống",
                              "Đối soát công nợ với đơn vị vận chuyển",
                              "Tư vấn gói dịch vụ mới"};
// Status ids of tasks: 1 new, 3 in progress, 5 completed, 7 paused, 9 cancelled.
const std::pair<qint64, const char*> kStatuses[] = {
    {1, "Mới"}, {3, "Đang thực hiện"}, {5, "Hoàn thành"}, {7, "Tạm dừng"}, {9, "Đã huỷ"}};
// The row numbers matter as much as the ids: user and task index with k % 5, task/create searches
// five rows, and get-owners names rows 0 to 4. A change in length has to be carried to those
// places.
const std::pair<qint64, const char*> kStaff[] = {{1024, "Nguyễn Thị Lan"},
                                                 {2002, "Trần Văn Đức"},
                                                 {2003, "Lê Minh Tâm"},
                                                 {2004, "Phạm Quốc Bảo"},
                                                 {2005, "Đỗ Thu Hà"}};

const char* statusName(qint64 id) {
    for (const auto& [sid, name] : kStatuses)
        if (sid == id) return name;
    // Reachable, since task/process stores whatever status id the request sends without checking
    // it against kStatuses.
    return "Không xác định";
}

// Wraps round the five staff rows, so neighbouring k values give different people. For a task with
// k = 4 the solver is row 4, the requester (k + 1) row 0 and the related person (k + 2) row 1. k
// must not be negative.
bj::object user(int k) {
    const auto& [id, name] = kStaff[k % 5];
    return bj::object{
        {"id", id}, {"username", "nv" + std::to_string(id)}, {"full_name", name}, {"avatar", ""}};
}

// Midnight of today, local time: the data set's times are laid around it.
QDateTime today() { return QDateTime(QDate::currentDate(), QTime(0, 0)); }

// Cuts to the minute. The *_timestamp fields beside these texts keep the seconds, so the two can
// differ for a task created or processed at the current time.
QString shown(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm")); }

// The working form of a task, copied by value. k drives what is not stored: the people, the
// default priority, the percentage and the overtime flag. A valid `updated` marks a task that went
// through processing, and the JSON builders test it to choose between stored and derived values.
struct TaskFacts {
    qint64 id;
    int k;
    qint64 ticket;
    qint64 status;
    QDateTime start;
    QDateTime deadline;
    QString name;
    // The priority chosen when the task was created (-1: the data set's own).
    qint64 priority = -1;
    // Set by processing: the solution written, the minutes worked, when it was done.
    QString solution = {};
    // -1 means that no processing step has set it, which keeps 0 free as a real number of minutes.
    int minutes = -1;
    QDateTime updated = {};
};

// Computes a task from its id and today's date alone, so unchanged tasks need no storage and the
// data set moves along with the calendar. For k = 1: status 3, start 21 days back at 13:15 (8 + 5
// hours and 900 s), deadline two hours later at 15:15. The id must lie in the data set's range,
// which callers ensure.
TaskFacts factsOf(qint64 id) {
    const int k = int(id - kFirstTaskId);
    TaskFacts f{id, k, kFirstTicketId + k % kTicketsWithTasks, kStatuses[k % 5].first, {}, {}, {}};
    // Two tasks a day from three weeks back, from 08:00; every seventh spans two days.
    f.start = today().addDays(k / 2 - 21).addSecs((8 + (k % 2) * 5) * 3600 + (k % 4) * 900);
    // k = 6 is the first task to span two days; the others last one, two or three hours, by k % 3.
    f.deadline = k % 7 == 6 ? f.start.addDays(2) : f.start.addSecs((1 + k % 3) * 3600);
    // The last one is a short task late in its evening.
    if (k == kTaskCount - 1) {
        // The date worked out above is kept and both times are replaced, so the deadline falls at
        // 23:50 of the same day.
        f.start = QDateTime(f.start.date(), QTime(23, 30));
        f.deadline = f.start.addSecs(20 * 60);
    }
    f.name = QString::fromUtf8(kNames[k % 8]);
    return f;
}

const std::pair<qint64, const char*> kPriorities[] = {
    {1, "Thấp"}, {2, "Trung bình"}, {3, "Cao"}, {4, "Khẩn cấp"}};

// A chosen priority wins; otherwise k gives one of 1 to 4, the ids in kPriorities, for example 3
// for k = 6. Filters and JSON have to go through here, because the field itself holds -1 for tasks
// without a choice.
qint64 priorityOf(const TaskFacts& f) { return f.priority > 0 ? f.priority : 1 + f.k % 4; }

const char* priorityName(qint64 id) {
    for (const auto& [pid, name] : kPriorities)
        if (pid == id) return name;
    // The empty text doubles as the sign of an unknown id: task/create tests its first character
    // to decide whether to accept a priority.
    return "";
}

// Builds the full JSON of a task, used by the list, info, create and process replies and by
// ticketTasks. Values left by processing take precedence over those derived from k.
bj::object task(const TaskFacts& f, std::optional<qint64> status = std::nullopt) {
    const qint64 s = status.value_or(f.status);
    const bool done = s == 5;
    // A completed task that was not processed here counts as updated ten minutes before its
    // deadline, an unfinished one at its start. For k = 2 that is 11:20, with a start at 08:30 and
    // a deadline at 11:30.
    const QDateTime updated =
        f.updated.isValid() ? f.updated : (done ? f.deadline.addSecs(-600) : f.start);
    // For an untouched completed task the time comes from k: k = 2 gives 30 + 2 * 45 = 120
    // minutes.
    const int minutes = f.minutes >= 0 ? f.minutes : (done ? 30 + (f.k % 4) * 45 : 0);
    // The test is on `updated` and not on an empty solution, so a task processed with no text
    // shows an empty solution instead of the stock one.
    const bj::string solution =
        f.updated.isValid() ? text(f.solution) : bj::string(done ? "<p>Đã xử lý xong.</p>" : "");
    return bj::object{
        {"id", f.id},
        {"id_parent", f.ticket},
        {"task_duration", minutes},
        {"info", bj::object{{"name", text(f.name)},
                            {"content", "<p>Liên hệ khách và cập nhật kết quả vào phiếu.</p>"},
                            {"solution", solution},
                            {"updated_at", text(shown(updated))},
                            {"updated_by", std::get<1>(kStaff[f.k % 5])},
                            {"is_overtime", f.k % 9 == 4},
                            {"progress", bj::object{{"over_time", f.k % 9 == 4},
                                                    {"percent", done ? 100 : (f.k * 13) % 100},
                                                    {"msg", f.k % 9 == 4 ? "Quá hạn" : ""}}},
                            {"status", bj::object{{"id_status", s}, {"name", statusName(s)}}}}},
        {"time", bj::object{{"start_at", text(shown(f.start))},
                            {"deadline", text(shown(f.deadline))},
                            {"updated_at", text(shown(updated))},
                            {"start_at_timestamp", f.start.toSecsSinceEpoch()},
                            {"deadline_timestamp", f.deadline.toSecsSinceEpoch()},
                            {"updated_at_timestamp", updated.toSecsSinceEpoch()}}},
        {"users", bj::object{{"requester", user(f.k + 1)},
                             {"solver", user(f.k)},
                             {"related", bj::array{user(f.k + 2)}}}},
        {"priority", bj::object{{"id", priorityOf(f)}, {"name", priorityName(priorityOf(f))}}}};
}

// The flat form for the calendar: the status is a bare id, and ticket, people and priority are
// left out. The duration rule repeats the one in task, so both must change together or the
// calendar and the task's details will disagree.
bj::object calendarEntry(const TaskFacts& f) {
    const bool done = f.status == 5;
    const bool processed = f.updated.isValid();
    return bj::object{
        {"id", f.id},
        {"name", text(f.name)},
        {"start_at", text(shown(f.start))},
        {"start_at_timestamp", f.start.toSecsSinceEpoch()},
        {"deadline", text(shown(f.deadline))},
        {"deadline_timestamp", f.deadline.toSecsSinceEpoch()},
        {"solution", processed ? text(f.solution) : bj::string(done ? "Đã xử lý xong." : "")},
        {"content", "Liên hệ khách và cập nhật kết quả vào phiếu."},
        {"status", f.status},
        {"task_duration", f.minutes >= 0 ? f.minutes : (done ? 30 + (f.k % 4) * 45 : 0)}};
}

// What the agents changed on this server: the tasks they created (newest first) and the
// processing steps they sent. The routes answer from it, so a created task can be found,
// opened and completed like any other.
class TaskStore {
  public:
    // The public methods take the lock and the underscore ones expect it to be held. std::mutex is
    // not recursive, so a public method must not call another one.
    std::optional<TaskFacts> find(qint64 id) const {
        std::lock_guard lock(_m);
        return _find(id);
    }
    // Every task, the created ones first.
    std::vector<TaskFacts> all() const {
        std::lock_guard lock(_m);
        // Reverse iterators put the newest created task first. The result is a copy taken under
        // one lock, so callers can walk it without holding up other requests.
        std::vector<TaskFacts> out(_created.rbegin(), _created.rend());
        // _created keeps tasks as they were created; their later processing lives in _changed and
        // has to be laid over them here.
        for (auto& f : out) f = _current(f);
        for (qint64 id = kFirstTaskId; id < kFirstTaskId + kTaskCount; ++id)
            out.push_back(_current(factsOf(id)));
        return out;
    }
    TaskFacts create(TaskFacts f) {
        std::lock_guard lock(_m);
        // Nothing is removed from _created, so its size gives unused, consecutive ids: the third
        // task gets kFirstCreatedTaskId + 2. An id set by the caller is overwritten, and the
        // returned copy carries the new one.
        f.id = kFirstCreatedTaskId + qint64(_created.size());
        _created.push_back(f);
        return f;
    }
    // Starts from the task's current facts, so a further step builds on the earlier ones. An
    // unknown id changes nothing and gives nullopt.
    std::optional<TaskFacts> process(qint64 id, qint64 status, const QString& solution,
                                     int minutes) {
        std::lock_guard lock(_m);
        auto f = _find(id);
        if (!f) return std::nullopt;
        f->status = status;
        f->solution = solution;
        // Minutes from the request count only on completion. A task completed with 45 and then set
        // to status 3 with 10 keeps 45; one never processed before gets 0.
        f->minutes = status == 5 ? minutes : (f->minutes >= 0 ? f->minutes : 0);
        // This also switches the JSON builders from derived to stored values for this task.
        f->updated = QDateTime::currentDateTime();
        // The whole task is stored, not just the difference, so from here on its start and
        // deadline no longer move with today's date.
        _changed[id] = *f;
        return f;
    }

  private:
    TaskFacts _current(const TaskFacts& f) const {
        const auto changed = _changed.find(f.id);
        return changed == _changed.end() ? f : changed->second;
    }
    // Call with _m held. Ids of the data set are computed without a search; created ones are
    // looked up one by one.
    std::optional<TaskFacts> _find(qint64 id) const {
        if (id >= kFirstTaskId && id < kFirstTaskId + kTaskCount) return _current(factsOf(id));
        for (const auto& f : _created)
            if (f.id == id) return _current(f);
        return std::nullopt;
    }

    // Mutable because the const readers lock it too.
    mutable std::mutex _m;
    std::vector<TaskFacts> _created;
    std::map<qint64, TaskFacts> _changed;
};

// Full decoding lets a percent-encoded Vietnamese keyword be compared with task names as plain
// text. A missing key gives an empty string, which the handlers read as no filter or as the number
// 0.
QString queryText(const RecordedRequest& r, const char* key) {
    return r.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

// The store of each backend, so that its tickets carry the tasks as the agent left them.
std::mutex gStoresMutex;
// The key is the backend's address. The entry has to go when the backend is destroyed, or a later
// backend at the same address would find the old tasks.
std::map<const FakeBackend*, std::shared_ptr<TaskStore>> gStores;

// Returns a shared pointer, so the store stays alive after the lock is released even if the map
// entry is erased meanwhile. Null if addTaskRoutes has not been called for this backend.
std::shared_ptr<TaskStore> storeOf(const FakeBackend* backend) {
    std::lock_guard lock(gStoresMutex);
    const auto it = gStores.find(backend);
    return it == gStores.end() ? nullptr : it->second;
}

// The summary's task counters move with what the agent did: a task created is a new and
// unfinished one, a task completed or cancelled is no longer unfinished.
std::pair<qint64, qint64> taskCounterShift(const TaskStore& store) {
    // Both are differences from the untouched data set, not totals. Creating a task and then
    // completing it gives {0, 1}; completing a data set task that was new gives {-1, 0}.
    qint64 incomplete = 0, created = 0;
    for (const TaskFacts& f : store.all()) {
        const bool open = f.status != 5 && f.status != 9;
        if (f.id >= kFirstCreatedTaskId) {
            ++created;
            if (open) ++incomplete;
        } else {
            // The starting status is computed afresh from the id, as the store keeps just the
            // latest one. Comparing the two means that a task processed several times shifts the
            // counter by one at most, and a reopened one raises it. The id test above relies on
            // data set ids lying below kFirstCreatedTaskId.
            const bool wasOpen = factsOf(f.id).status != 5 && factsOf(f.id).status != 9;
            if (wasOpen && !open) --incomplete;
            if (!wasOpen && open) ++incomplete;
        }
    }
    return {incomplete, created};
}

// The value of a text field of a multipart body.
QString formField(const QByteArray& body, const QString& name) {
    // The equals sign belongs to the prefix: without it, a search for "id" would also hit
    // "id_status=5". Anything after the first one, further equals signs included, is part of the
    // value.
    const QString prefix = name + QLatin1Char('=');
    for (const QString& part : formParts(body))
        if (part.startsWith(prefix)) return part.mid(prefix.size());
    return {};
}

// Wraps the create reply and the successful process reply; task/info sends the bare task.
bj::object envelope(bj::value data) {
    return bj::object{{"success", true}, {"errors", bj::array{}}, {"data", std::move(data)}};
}

}  // namespace

// Works for a backend without task routes as well: with no store it falls back to the untouched
// data set.
boost::json::object ticketTasks(const FakeBackend& backend, qint64 ticketId) {
    std::vector<TaskFacts> all;
    if (const auto store = storeOf(&backend)) {
        all = store->all();
    } else {
        for (qint64 id = kFirstTaskId; id < kFirstTaskId + kTaskCount; ++id)
            all.push_back(factsOf(id));
    }
    bj::array rows;
    int open = 0;
    for (const TaskFacts& f : all) {
        if (f.ticket != ticketId) continue;
        if (f.status != 5) ++open;
        rows.push_back(task(f));
    }
    // Counted before rows is moved into the reply, as a moved-from array can no longer be relied
    // on for its size.
    const auto total = std::int64_t(rows.size());
    return bj::object{
        {"data", std::move(rows)}, {"count_total", total}, {"count_unfinished", open}};
}

// The ids a list filter repeats under `key` (empty: no filter on it).
std::vector<qint64> queryIds(const RecordedRequest& r, const char* key) {
    // Values that are not numbers are dropped. If none is left the list is empty, which allowed
    // treats as no filter at all.
    std::vector<qint64> out;
    for (const QString& v : r.query.allQueryItemValues(QString::fromLatin1(key))) {
        bool ok = false;
        const qint64 id = v.toLongLong(&ok);
        if (ok) out.push_back(id);
    }
    return out;
}

bool allowed(const std::vector<qint64>& ids, qint64 id) {
    return ids.empty() || std::find(ids.begin(), ids.end(), id) != ids.end();
}

void addTaskRoutes(FakeBackend& backend) {
    auto store = std::make_shared<TaskStore>();
    {
        std::lock_guard lock(gStoresMutex);
        // Must be read before the assignment below, which inserts the key. It keeps a second call
        // for the same backend from connecting the cleanup again.
        const bool known = gStores.count(&backend) > 0;
        gStores[&backend] = store;
        if (!known)
            QObject::connect(&backend, &QObject::destroyed, [key = &backend] {
                // `destroyed` is emitted from QObject's destructor, when the derived part of the
                // backend is already gone, so the captured pointer serves as a map key and is not
                // dereferenced. Handlers still holding the store keep it alive past this point.
                std::lock_guard lock(gStoresMutex);
                gStores.erase(key);
            });
    }
    // The dashboard's counters, shifted by the tasks created and processed here.
    if (FakeHandler summary = backend.handler("GET", QStringLiteral("/apiv2/dashboard/summary")))
        backend.routeHandler("GET", QStringLiteral("/apiv2/dashboard/summary"),
                             [summary, store](const RecordedRequest& r) {
                                 // The wrapped handler answers first and its reply is then
                                 // adjusted. A body that does not parse, or has no `data` object,
                                 // is passed on unchanged.
                                 FakeReply reply = summary(r);
                                 bj::error_code ec;
                                 bj::value body = bj::parse(reply.body.toStdString(), ec);
                                 auto* data = ec || !body.is_object()
                                                  ? nullptr
                                                  : body.as_object().if_contains("data");
                                 if (!data || !data->is_object()) return reply;
                                 auto& d = data->as_object();
                                 const auto [incomplete, created] = taskCounterShift(*store);
                                 // Touches a counter only if it is present as a signed integer,
                                 // and stops at zero: 2 shifted by -3 becomes 0.
                                 const auto shifted = [&d](const char* key, qint64 by) {
                                     if (const auto* v = d.if_contains(key); v && v->is_int64())
                                         d[key] = std::max<qint64>(0, v->as_int64() + by);
                                 };
                                 shifted("incomplete_task", incomplete);
                                 shifted("new_task", created);
                                 reply.body = QByteArray::fromStdString(bj::serialize(body));
                                 return reply;
                             });
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/v2/task/index"), [store](const RecordedRequest& r) {
            // Pages count from 1 here; a missing, zero or non-numeric page becomes the first.
            const qint64 page = std::max<qint64>(1, queryText(r, "page").toLongLong());
            const QString related = queryText(r, "feedback_related");
            const QString keyword = queryText(r, "keyword");
            const auto statuses = queryIds(r, "ids_status");
            const auto priorities = queryIds(r, "priority");
            std::vector<TaskFacts> matching;
            for (const TaskFacts& f : store->all()) {
                if (!related.isEmpty() && f.ticket != related.toLongLong()) continue;
                if (!keyword.isEmpty() && !f.name.contains(keyword, Qt::CaseInsensitive)) continue;
                // Different filters must all match, while several ids under one key are
                // alternatives. The priority goes through priorityOf so that tasks with a derived
                // one can be found.
                if (!allowed(statuses, f.status) || !allowed(priorities, priorityOf(f))) continue;
                matching.push_back(f);
            }
            bj::array rows;
            // A page past the end starts beyond the upper bound, so the loop does not run and
            // `data` is empty, while the meta still reports the full number of matches.
            for (qint64 k = (page - 1) * kTaskPage;
                 k < std::min<qint64>(page * kTaskPage, qint64(matching.size())); ++k)
                rows.push_back(task(matching[size_t(k)]));
            return FakeReply::json(serialized(
                bj::object{{"meta", pageMeta(qint64(matching.size()), page, kTaskPage, 1)},
                           {"data", std::move(rows)}}));
        });
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/v2/task/info"), [store](const RecordedRequest& r) {
            const auto f = store->find(queryText(r, "id").toLongLong());
            if (!f)
                return FakeReply::json(R"({"success":false,"errors":["Không tìm thấy công việc"]})",
                                       404);
            return FakeReply::json(serialized(task(*f)));
        });
    backend.routeHandler(
        "POST", QStringLiteral("/apiv2/v2/task/calendar"), [store](const RecordedRequest& r) {
            const bj::value body = bj::parse(std::string_view(r.body.constData(), r.body.size()));
            // Yields an invalid date for a missing key, a value that is not a string and text in
            // another format alike, so the one check below covers them all with a 422.
            const auto day = [&](const char* key) {
                const auto* s = body.is_object() ? body.as_object().if_contains(key) : nullptr;
                return s && s->is_string()
                           ? QDate::fromString(QString::fromStdString(std::string(s->as_string())),
                                               QStringLiteral("yyyy-MM-dd"))
                           : QDate();
            };
            const QDate from = day("date_from");
            const QDate to = day("date_to");
            if (!from.isValid() || !to.isValid())
                return FakeReply::json(R"({"success":false,"errors":["Ngày không hợp lệ"]})", 422);
            bj::array entries;
            // The start date alone places a task in the range, both ends included; the deadline is
            // not looked at.
            for (const TaskFacts& f : store->all())
                if (f.start.date() >= from && f.start.date() <= to)
                    entries.push_back(calendarEntry(f));
            return listOf(std::move(entries));
        });
    backend.routeHandler(
        "POST", QStringLiteral("/apiv2/v2/task/create"), [store](const RecordedRequest& r) {
            // The first data set task is just a template to get a filled TaskFacts; its id,
            // status, ticket, name and times are replaced before it is returned.
            TaskFacts f = factsOf(kFirstTaskId);
            f.status = 1;
            f.ticket = formField(r.body, QStringLiteral("id_feedback")).toLongLong();
            f.name = formField(r.body, QStringLiteral("name"));
            const qint64 priority = formField(r.body, QStringLiteral("id_priority")).toLongLong();
            // An unknown or missing priority has an empty name, so the field stays at -1 and
            // priorityOf derives one from k.
            if (*priorityName(priority)) f.priority = priority;
            // The receiver becomes the owner.
            const qint64 receiver = formField(r.body, QStringLiteral("id_receiver")).toLongLong();
            // Since the solver is user(k), storing the receiver's row in k is what assigns the
            // task. Receiver 2003 gives k = 2, which also makes row 3 the requester and, if no
            // priority was chosen, 3 the priority. An unknown receiver leaves k at 0.
            for (int k = 0; k < 5; ++k)
                if (kStaff[k].first == receiver) f.k = k;
            f.start = QDateTime::currentDateTime();
            f.deadline = f.start.addSecs(2 * 3600);
            return FakeReply::json(serialized(envelope(task(store->create(f)))));
        });
    backend.routeHandler(
        "POST", QStringLiteral("/apiv2/v2/task/process"), [store](const RecordedRequest& r) {
            const auto f =
                store->process(formField(r.body, QStringLiteral("id")).toLongLong(),
                               formField(r.body, QStringLiteral("id_status")).toLongLong(),
                               formField(r.body, QStringLiteral("content")),
                               formField(r.body, QStringLiteral("duration")).toInt());
            // The failure is told in the body; no status code is passed, unlike the 404 of
            // task/info.
            if (!f)
                return FakeReply::json(
                    R"({"success":false,"errors":["Không tìm thấy công việc"],"data":null})");
            return FakeReply::json(serialized(envelope(task(*f))));
        });

    backend.routeHandler("GET", QStringLiteral("/apiv2/task/get-statuses"),
                         [](const RecordedRequest&) {
                             bj::array out;
                             for (const auto& [id, name] : kStatuses)
                                 out.push_back(bj::object{{"id_status", id}, {"name", name}});
                             return listOf(std::move(out));
                         });
    backend.routeHandler("GET", QStringLiteral("/apiv2/task/get-priorities"),
                         [](const RecordedRequest&) {
                             bj::array out;
                             for (const auto& [id, name] : kPriorities)
                                 out.push_back(bj::object{{"id", id}, {"name", name}});
                             return listOf(std::move(out));
                         });
    backend.routeHandler("GET", QStringLiteral("/apiv2/task/get-groups"),
                         [](const RecordedRequest&) {
                             bj::array out;
                             for (const auto& [id, name] :
                                  {std::pair<qint64, const char*>{71, "Chăm sóc khách hàng"},
                                   {72, "Kỹ thuật"},
                                   {73, "Kho vận"}})
                                 out.push_back(bj::object{{"id", id}, {"name", name}});
                             return listOf(std::move(out));
                         });
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/feedback/get-owners"), [](const RecordedRequest&) {
            // Not in name order: the app sorts them.
            bj::array out;
            // Lists each of the five staff rows once.
            for (const int k : {3, 0, 4, 1, 2})
                out.push_back(bj::object{{"id", kStaff[k].first}, {"name", kStaff[k].second}});
            return listOf(std::move(out));
        });

    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/v2/to-do/index"), [](const RecordedRequest& r) {
            static const char* const kKinds[] = {"Công việc", "Yêu cầu", "Lịch hẹn", ""};
            static const char* const kContents[] = {
                "Gọi lại cho chị Bích về đơn hàng", "Xác nhận lịch bảo hành máy lọc nước",
                "Duyệt phiếu đổi trả", "Gửi báo giá cho khách doanh nghiệp",
                "Kiểm tra phản hồi trên Zalo"};
            // Pages count from 0 here, unlike the task list, so the slice below runs from page *
            // kTodoPage.
            const qint64 page = std::max<qint64>(0, queryText(r, "page").toLongLong());
            bj::array items;
            for (qint64 k = page * kTodoPage;
                 k < std::min<qint64>((page + 1) * kTodoPage, kTodoCount); ++k) {
                // Five items a day from today, on the hour from 08:00 to 12:00, each half an hour
                // long. k = 7 falls tomorrow from 10:00 to 10:30. These items are computed per
                // request and do not depend on the task store.
                const QDateTime begin = today().addDays(k / 5).addSecs(8 * 3600 + (k % 5) * 3600);
                items.push_back(bj::object{{"id_todo", 7001 + k},
                                           {"content", kContents[k % 5]},
                                           {"object_type", kKinds[k % 4]},
                                           {"time_step", 30},
                                           {"begin_time", text(shown(begin))},
                                           {"end_time", text(shown(begin.addSecs(1800)))}});
            }
            return FakeReply::json(serialized(bj::object{
                {"meta", pageMeta(kTodoCount, page, kTodoPage, 0)}, {"data", std::move(items)}}));
        });
}

}  // namespace testing
