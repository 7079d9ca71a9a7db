/*
 * Registers the ticket part of the fake backend: the paged list, the detail, creation, processing
 * and the option lists of the forms. Data set tickets are not stored but computed from their
 * number on each request, so the same number gives the same base content. What the requests
 * change, created tickets and processing steps, sits in one shared TicketSteps held by the
 * handlers. An answer starts from the computed or stored ticket and is then overlaid with its
 * present tasks, last status and added history. That is how a creation or a processing step shows
 * in later answers.
 */
#include "testing/ticket_routes.h"

#include <QDateTime>
#include <algorithm>
#include <boost/json.hpp>
#include <map>
#include <memory>
#include <mutex>

#include "testing/fake_backend.h"
#include "testing/form_parts.h"
#include "testing/json_replies.h"
#include "testing/page_meta.h"
#include "testing/task_routes.h"

namespace testing {

namespace bj = boost::json;

namespace {

// Turns pairs into the {"id", "name"} objects most option lists use; types and statuses are built
// separately because their id has another key.
bj::array idNames(std::initializer_list<std::pair<qint64, const char*>> items) {
    bj::array out;
    for (const auto& [id, name] : items) out.push_back(bj::object{{"id", id}, {"name", name}});
    return out;
}

// The ticket index picks from these tables by remainder, so the length of each table must match
// its divisor in ticket(): 6 customers, 7 subjects, 6 statuses, 4 staff and 3 units.
const char* const kCustomers[] = {"Nguyễn Văn An", "Trần Thị Bích", "Lê Hoàng Cường",
                                  "Phạm Thị Dung", "Hoàng Văn Em",  "Vũ Thị Giang"};
const char* const kSubjects[] = {"Giao hàng trễ hai ngày",        "Sản phẩm bị lỗi khi mở hộp",
                                 "Yêu cầu đổi size áo",           "Chưa nhận được hoá đơn VAT",
                                 "Nhân viên tư vấn chưa đúng",    "Hỏi về chương trình khuyến mãi",
                                 "Đặt lịch bảo hành máy lọc nước"};
// Status ids count from 1, so id s is at index s - 1; code that indexes here must first keep s
// within 1 to 6.
const char* const kStatuses[] = {"Mới",        "Đang xử lý", "Chờ phản hồi",
                                 "Hoàn thành", "Đóng",       "Đã huỷ"};

// Each row is a user name and a full name; row k belongs to user id 2001 + k, which staffName()
// and the get-users list repeat.
const char* const kStaff[][2] = {{"lan.nguyen", "Nguyễn Thị Lan"},
                                 {"duc.tran", "Trần Văn Đức"},
                                 {"tam.le", "Lê Minh Tâm"},
                                 {"bao.pham", "Phạm Quốc Bảo"}};

const char* const kUnits[] = {"Phòng Chăm sóc khách hàng", "Phòng Kỹ thuật", "Phòng Kho vận"};

// Builds the list form of a data set ticket from its offset i alone. For 88008, i is 7: customer
// 53002, the first subject, status 2, day 2026-12-17, requester 2004, solver 2001, priority 4 and
// unit 52. The id must not be below kFirstTicketId, or the remainders turn negative and index
// before the tables.
bj::object ticket(const FakeBackend& backend, qint64 id) {
    const int i = int(id - kFirstTicketId);
    const int status = 1 + i % 6;
    // The day runs from 10 to 24, so it has two digits without padding.
    const std::string day = "2026-12-" + std::to_string(10 + i % 15);
    return bj::object{
        {"id", id},
        {"customer", bj::object{{"id", 53001 + i % 6},
                                {"name", kCustomers[i % 6]},
                                {"phone_1", "09" + std::to_string(12345600 + (i % 6) * 37)},
                                {"address", "12 Lê Lợi, Quận 1, TP. Hồ Chí Minh"}}},
        {"info", bj::object{{"name", kSubjects[i % 7]},
                            {"content", "<p>Khách hàng phản ánh qua tổng đài.</p>"},
                            {"plain_content", "Khách hàng phản ánh qua tổng đài."},
                            {"status",
                             bj::object{{"id_status", status}, {"name", kStatuses[status - 1]}}}}},
        {"time", bj::object{{"start", day + " 08:30"}, {"deadline", day + " 17:00"}}},
        {"users", bj::object{{"requester", bj::object{{"id", 2001 + i % 4},
                                                      {"username", kStaff[i % 4][0]},
                                                      {"full_name", kStaff[i % 4][1]}}},
                             {"solver", bj::object{{"id", 2001 + (i + 1) % 4},
                                                   {"username", kStaff[(i + 1) % 4][0]},
                                                   {"full_name", kStaff[(i + 1) % 4][1]}}},
                             {"related", bj::array{}}}},
        {"priority", bj::object{{"id", 1 + i % 4}, {"name", i % 4 < 2 ? "Thấp" : "Cao"}}},
        {"tasks", ticketTasks(backend, id)},
        {"id_owner", 2001 + (i + 1) % 4},
        {"process_unit", bj::object{{"id_process_unit", 51 + i % 3}, {"name", kUnits[i % 3]}}},
        {"allow_edit", true},
        {"allow_process", i % 3 != 2}};
}

// One ticket as its info answer has it: its files and processing steps besides.
bj::object ticketInfo(const FakeBackend& backend, qint64 id) {
    // Starts from the list form, so both answers agree on the subject, customer and times; the
    // assignments below add keys or, as with process_unit, replace the value.
    bj::object t = ticket(backend, id);
    const int i = int(id - kFirstTicketId);
    t["info"].as_object()["type"] =
        bj::object{{"id_type", 1 + i % 4}, {"name", i % 2 ? "Khiếu nại" : "Yêu cầu hỗ trợ"}};
    t["service_name"] = bj::object{{"id", 41}, {"name", "Giao hàng"}};
    // Even offsets get id -1 and an empty name, so the detail is served both with and without a
    // category.
    t["service_category"] = i % 2 ? bj::object{{"id", 411}, {"name", "Giao hàng chậm"}}
                                  : bj::object{{"id", -1}, {"name", ""}};
    t["process_unit"] = bj::object{{"id_process_unit", 52}, {"name", "Phòng Chăm sóc khách hàng"}};
    t["files"] =
        bj::array{bj::object{{"id", 1},
                             {"file_name", "hoa-don-VAT.pdf"},
                             {"download_url", "https://files.pelm.vn/feedback/hoa-don-VAT.pdf"}},
                  bj::object{{"id", 2},
                             {"file_name", "anh-chup-man-hinh.png"},
                             {"download_url", "file:///etc/passwd"}}};
    bj::array steps;
    const int count = i % 3;  // 0, 1 or 2 steps
    // Step k gets status 2 + 2k, whose name is at index 1 + 2k: the first step has status 2, the
    // second status 4. The second step has an empty solution, so that case is served too. For
    // 88003, i is 2, giving steps 880030 and 880031.
    for (int k = 0; k < count; ++k)
        steps.push_back(bj::object{
            {"id_history", id * 10 + k},
            {"date", "2026-12-1" + std::to_string(k + 1) + " 09:1" + std::to_string(k)},
            {"solution", k == 0 ? "<p>Đã liên hệ khách hàng, hẹn giao lại.</p>" : ""},
            {"creator", bj::object{{"id", 2001}, {"full_name", kStaff[0][1]}}},
            {"solver", bj::object{{"id", 2002}, {"full_name", kStaff[1][1]}}},
            {"process_unit",
             bj::object{{"id_process_unit", 52}, {"name", "Phòng Chăm sóc khách hàng"}}},
            {"status", bj::object{{"id_status", 2 + k * 2}, {"name", kStatuses[1 + k * 2]}}}});
    t["history"] = std::move(steps);
    return t;
}

// A missing or non-numeric parameter gives 0, which is below the ticket numbers and so counts as
// unknown in the detail route.
qint64 idOf(const RecordedRequest& r, const char* key) {
    return r.query.queryItemValue(QString::fromLatin1(key)).toLongLong();
}

// The names the option lists give their ids (the lists below answer the same).
const char* nameIn(std::initializer_list<std::pair<qint64, const char*>> items, qint64 id) {
    for (const auto& [key, name] : items)
        if (key == id) return name;
    return "";
}
// These four lookups repeat the ids and names of the option lists below; change both together, or
// a created ticket shows another name than the one chosen in the form.
const char* typeName(qint64 id) {
    return nameIn({{1, "Khiếu nại"}, {2, "Yêu cầu hỗ trợ"}, {3, "Góp ý"}, {4, "Bảo hành"}}, id);
}
const char* staffName(qint64 id) {
    return nameIn(
        {{2001, kStaff[0][1]}, {2002, kStaff[1][1]}, {2003, kStaff[2][1]}, {2004, kStaff[3][1]}},
        id);
}
const char* unitName(qint64 id) {
    return nameIn({{3, "Chăm sóc khách hàng"},
                   {5, "Kỹ thuật Hà Nội"},
                   {51, "Phòng Chăm sóc khách hàng"},
                   {52, "Phòng Kỹ thuật"},
                   {53, "Phòng Kho vận"}},
                  id);
}
const char* priorityName(qint64 id) {
    return nameIn({{1, "Thấp"}, {2, "Trung bình"}, {3, "Cao"}, {4, "Khẩn cấp"}}, id);
}

// The ticket a creation form makes, numbered `id`: what the form said (subject, content,
// customer, type, handler and unit, priority, status, dates, attachments), no task and no
// processing step yet.
bj::object createdTicket(const RecordedRequest& r, qint64 id, const QString& files) {
    // Fields are collected first and read afterwards, so the order of the parts in the form does
    // not matter.
    std::map<QString, QString> field;
    bj::array attached;
    qint64 file = 1;
    for (const QString& part : formParts(r.body)) {
        const qsizetype at = part.indexOf(QLatin1Char('@'));
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (at > 0 && (eq < 0 || at < eq)) {
            // The file name ends at the first '[', which cuts off whatever the part carries after
            // it.
            const QString name = part.mid(at + 1).section(QLatin1Char('['), 0, 0);
            attached.push_back(bj::object{
                {"id", file++},
                {"file_name", name.toStdString()},
                {"download_url",
                 (files + QString::number(id) + QLatin1Char('/') + name).toStdString()}});
        } else if (eq > 0) {
            // Splitting at the first '=' leaves later ones in the value: "name=a=b" gives "a=b".
            // emplace keeps the first value when a field is repeated.
            field.emplace(part.left(eq), part.mid(eq + 1));
        }
    }
    const auto text = [&field](const char* key) {
        const auto it = field.find(QString::fromLatin1(key));
        return it == field.end() ? std::string() : it->second.toStdString();
    };
    // Falls back when the field is absent, empty or not a number, because ok is then false; a
    // field that says 0 still gives 0.
    const auto number = [&field](const char* key, qint64 otherwise) {
        const auto it = field.find(QString::fromLatin1(key));
        bool ok = false;
        const qint64 v = it == field.end() ? 0 : it->second.toLongLong(&ok);
        return ok ? v : otherwise;
    };
    // The clamp keeps the index into kStatuses valid: a form without a status gives 1, and one
    // that says 9 gives 6.
    const qint64 status = std::clamp<qint64>(number("id_status", 1), 1, 6);
    const qint64 owner = number("id_owner", -1);
    const qint64 unit = number("id_process_unit", -1);
    const qint64 priority = number("id_priority", 1);
    const qint64 type = number("id_type", -1);
    const std::string start =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
    return bj::object{
        {"id", id},
        {"customer", bj::object{{"id", number("id_customer", -1)},
                                {"name", text("customer_name")},
                                {"phone_1", text("customer_phone")},
                                {"address", text("customer_address")}}},
        {"info",
         bj::object{{"name", text("name")},
                    {"content", text("content")},
                    {"plain_content", text("content")},
                    {"status", bj::object{{"id_status", status}, {"name", kStatuses[status - 1]}}},
                    {"type", bj::object{{"id_type", type}, {"name", typeName(type)}}}}},
        {"time", bj::object{{"start", start}, {"deadline", text("date_due")}}},
        {"users", bj::object{{"requester", bj::object{{"id", 2001},
                                                      {"username", kStaff[0][0]},
                                                      {"full_name", kStaff[0][1]}}},
                             {"solver", bj::object{{"id", owner}, {"full_name", staffName(owner)}}},
                             {"related", bj::array{}}}},
        {"priority", bj::object{{"id", priority}, {"name", priorityName(priority)}}},
        {"id_owner", owner},
        {"process_unit", bj::object{{"id_process_unit", unit}, {"name", unitName(unit)}}},
        {"service_category", bj::object{{"id", number("id_service_category", -1)}, {"name", ""}}},
        {"files", std::move(attached)},
        {"history", bj::array{}},
        {"solution", text("solution")},
        {"allow_edit", true},
        {"allow_process", true}};
}

}  // namespace

// The processing steps the agents sent, by ticket: the ticket keeps the last status and
// its history ends with the steps.
struct TicketSteps {
    std::mutex m;
    std::map<qint64, std::vector<bj::object>> steps;
    // Holds each ticket as its form made it. Later steps are kept in the other map and merged into
    // a copy when the ticket is read, so they are not added twice.
    std::map<qint64, bj::object> created;  // the tickets the agents made, by number
};

void addTicketRoutes(FakeBackend& backend) {
    // Each creation answers a new number, after the data set's: the ticket made reads as its
    // form said (its detail opens, it can be processed).
    const auto made = std::make_shared<qint64>(0);
    // Accepts the data set's numbers, 88001 to 88108, and those already given out by creations.
    // After two creations 88109 and 88110 are known and 88111 is not.
    const auto known = [made](qint64 id) {
        return (id >= kFirstTicketId && id < kFirstCreatedTicketId) ||
               (id >= kFirstCreatedTicketId && id < kFirstCreatedTicketId + *made);
    };
    const auto processed = std::make_shared<TicketSteps>();
    // The handlers keep this pointer, so the backend must stay alive and at the same address while
    // they can run.
    const FakeBackend* server = &backend;
    // As the agents left it: its own tasks, the status and history of its processing.
    const auto current = [server, processed](bj::object t, qint64 id) {
        // Set again because readable() may pass the content of another ticket under the number
        // asked for.
        t["id"] = id;
        t["tasks"] = ticketTasks(*server, id);
        // current() takes the mutex itself and std::mutex is not recursive, so a caller must
        // release it first. The handlers below close their lock scopes before they get here.
        std::lock_guard lock(processed->m);
        const auto it = processed->steps.find(id);
        if (it == processed->steps.end() || it->second.empty()) return t;
        // The last step wins: after steps with status 2 and then 4 the ticket shows 4, while its
        // history receives both.
        t["info"].as_object()["status"] = it->second.back().at("status");
        // List rows have no history key, so they take only the new status; details get the steps
        // after those they already have.
        if (auto* history = t.if_contains("history"); history && history->is_array())
            for (const auto& step : it->second) history->as_array().push_back(step);
        return t;
    };
    // Gives the detail of a ticket with everything done to it since. A created one is copied from
    // the store, a data set one is computed. A number with no stored ticket gets the first
    // ticket's content under its own id.
    const auto readable = [server, current, processed](qint64 id) {
        if (id >= kFirstCreatedTicketId) {
            std::unique_lock lock(processed->m);
            const auto it = processed->created.find(id);
            if (it != processed->created.end()) {
                bj::object t = it->second;
                // Released here because current() locks the same mutex.
                lock.unlock();
                return current(std::move(t), id);
            }
        }
        return current(ticketInfo(*server, id < kFirstCreatedTicketId ? id : kFirstTicketId), id);
    };
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/v2/feedback/index"),
        [server, current](const RecordedRequest& r) {
            const qint64 preset = idOf(r, "id_preset");
            // A missing page counts as 0 and is raised to 1, the first page.
            const qint64 page = std::max<qint64>(1, idOf(r, "page"));
            // Each preset has its own block of tickets; a keyword keeps those whose number,
            // name or customer holds it.
            const qint64 first = kFirstTicketId + (preset % 4) * kTicketsPerPreset;
            const QString keyword =
                r.query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded).trimmed();
            std::vector<qint64> ids;
            for (qint64 id = first; id < first + kTicketsPerPreset; ++id) {
                // Matching is done on the whole block before paging, so the total and the pages
                // count only the tickets that match.
                const bj::object t = current(ticket(*server, id), id);
                const auto text = [&t](const char* part, const char* key) {
                    return QString::fromUtf8(t.at(part).at(key).as_string().c_str());
                };
                if (keyword.isEmpty() || QString::number(id).contains(keyword) ||
                    text("info", "name").contains(keyword, Qt::CaseInsensitive) ||
                    text("customer", "name").contains(keyword, Qt::CaseInsensitive))
                    ids.push_back(id);
            }
            const auto total = qint64(ids.size());
            bj::array rows;
            // With 27 matches page 3 runs from index 20 to 26 and has 7 rows. On page 4 the start
            // is already past the total, so data is empty while meta still gives the total.
            for (qint64 k = (page - 1) * kTicketPage;
                 k < std::min<qint64>(page * kTicketPage, total); ++k)
                rows.push_back(current(ticket(*server, ids[std::size_t(k)]), ids[std::size_t(k)]));
            return FakeReply::json(serialized(bj::object{
                {"meta", pageMeta(total, page, kTicketPage, 1)}, {"data", std::move(rows)}}));
        });
    backend.routeHandler("GET", QStringLiteral("/apiv2/v2/feedback/info"),
                         [known, readable](const RecordedRequest& r) {
                             const qint64 id = idOf(r, "id");
                             // An unknown number must stop here, since readable() would answer it
                             // with the first ticket's content.
                             if (!known(id))
                                 return FakeReply::json(
                                     R"({"success":false,"errors":["Không tìm thấy phiếu"]})", 404);
                             return FakeReply::json(serialized(readable(id)));
                         });
    // Each creation answers the next number, with what its form said; the ticket reads so
    // from then on (its detail, its processing).
    const auto created = [made, server, processed, current](const RecordedRequest& r) {
        // The counter moves on with each request: the first creation gets 88109, the second 88110.
        // From then on known() accepts the number.
        const qint64 id = kFirstCreatedTicketId + (*made)++;
        bj::object t = createdTicket(r, id, server->url(QStringLiteral("/media/feedback/")));
        {
            std::lock_guard lock(processed->m);
            // Stores a copy before current() overlays the tasks, so the stored ticket stays as the
            // form made it. The block ends the lock before current() takes it again.
            processed->created[id] = t;
        }
        t = current(std::move(t), id);
        return FakeReply::json(serialized(
            bj::object{{"success", true}, {"errors", bj::array{}}, {"data", std::move(t)}}));
    };
    backend.routeHandler("POST", QStringLiteral("/apiv2/v2/feedback/create"), created);
    // A processing step answers the ticket with the step's status.
    backend.routeHandler(
        "POST", QStringLiteral("/apiv2/v2/feedback/process"),
        [known, readable, processed](const RecordedRequest& r) {
            // The defaults apply when the form lacks the field: the first ticket, and a status
            // that records no step.
            qint64 id = kFirstTicketId, status = -1;
            QString solution;
            for (const QString& part : formParts(r.body)) {
                // Each mid() offset is the length of the prefix tested, 12, 10 and 9 characters,
                // and must change with it. If a field is repeated, the last one counts here,
                // unlike in a creation form.
                if (part.startsWith(QLatin1String("id_feedback="))) id = part.mid(12).toLongLong();
                if (part.startsWith(QLatin1String("id_status=")))
                    status = part.mid(10).toLongLong();
                if (part.startsWith(QLatin1String("solution="))) solution = part.mid(9);
            }
            if (!known(id)) id = kFirstTicketId;
            // Only statuses 1 to 6 are recorded, which also keeps the index into kStatuses valid.
            // With another status the answer still says success and shows the ticket unchanged.
            if (status >= 1 && status <= 6) {
                // The step joins the ticket's history; the ticket takes its status.
                std::lock_guard lock(processed->m);
                // operator[] makes an empty list for the ticket's first step.
                auto& steps = processed->steps[id];
                steps.push_back(bj::object{
                    {"id_history", id * 10 + 5 + qint64(steps.size())},
                    {"date", QDateTime::currentDateTime()
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                 .toStdString()},
                    {"solution", solution.toStdString()},
                    {"creator", bj::object{{"id", 2001}, {"full_name", kStaff[0][1]}}},
                    {"solver", bj::object{{"id", 2001}, {"full_name", kStaff[0][1]}}},
                    {"process_unit",
                     bj::object{{"id_process_unit", 52}, {"name", "Phòng Chăm sóc khách hàng"}}},
                    {"status",
                     bj::object{{"id_status", status}, {"name", kStatuses[status - 1]}}}});
            }
            // Read after the lock is released, so the answer already holds the step just added.
            bj::object t = readable(id);
            return FakeReply::json(serialized(
                bj::object{{"success", true}, {"errors", bj::array{}}, {"data", std::move(t)}}));
        });

    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/feedback/get-types"), [](const RecordedRequest&) {
            bj::array types;
            // The first pair names its type so that the type of the whole braced list can be
            // deduced. The id goes out as id_type, the key the tickets use too.
            for (const auto& [id, name] : {std::pair<qint64, const char*>{1, "Khiếu nại"},
                                           {2, "Yêu cầu hỗ trợ"},
                                           {3, "Góp ý"},
                                           {4, "Bảo hành"}})
                types.push_back(bj::object{{"id_type", id}, {"name", name}});
            return listOf(std::move(types));
        });
    // The ids and full names match kStaff, so a handler chosen here reads the same in the ticket
    // created with it.
    backend.routeHandler("GET", QStringLiteral("/apiv2/feedback/get-users"),
                         [](const RecordedRequest&) {
                             return listOf(idNames({{2001, "Nguyễn Thị Lan"},
                                                    {2002, "Trần Văn Đức"},
                                                    {2003, "Lê Minh Tâm"},
                                                    {2004, "Phạm Quốc Bảo"}}));
                         });
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/feedback/get-stores"), [](const RecordedRequest&) {
            return listOf(idNames(
                {{31, "Chi nhánh Quận 1"}, {32, "Chi nhánh Hà Nội"}, {33, "Chi nhánh Đà Nẵng"}}));
        });
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/feedback/get-service-categories"),
        [](const RecordedRequest&) {
            return listOf(idNames({{41, "Giao nhận"}, {42, "Sản phẩm"}, {43, "Dịch vụ"}}));
        });
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/feedback/get-related"), [](const RecordedRequest& r) {
            // The list depends on the category asked for: 41 and 42 have entries, while 43, an
            // unknown id or a missing one gets an empty list.
            const qint64 category = idOf(r, "id_service_category");
            if (category == 41)
                return listOf(idNames({{411, "Giao trễ"}, {412, "Giao sai địa chỉ"}}));
            if (category == 42)
                return listOf(idNames({{421, "Hàng lỗi"}, {422, "Thiếu phụ kiện"}}));
            return listOf({});
        });
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/feedback/get-service-reasons"), [](const RecordedRequest& r) {
            // Only 411 has reasons of its own; any other id, even a missing one, gets the single
            // general entry, so this list is never empty.
            const qint64 related = idOf(r, "id_related");
            if (related == 411)
                return listOf(idNames({{4111, "Thiếu tài xế"}, {4112, "Thời tiết xấu"}}));
            return listOf(idNames({{4999, "Lý do khác"}}));
        });
    backend.routeHandler("GET", QStringLiteral("/apiv2/feedback/get-process-units"),
                         [](const RecordedRequest&) {
                             // The agent's own units first, as the sign-in names them.
                             return listOf(idNames({{3, "Chăm sóc khách hàng"},
                                                    {5, "Kỹ thuật Hà Nội"},
                                                    {51, "Phòng Chăm sóc khách hàng"},
                                                    {52, "Phòng Kỹ thuật"},
                                                    {53, "Phòng Kho vận"}}));
                         });
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/feedback/get-process-unit-owners"),
        [](const RecordedRequest& r) {
            // Unit 52 has one owner and any other id gets two, so a change of unit to or from 52
            // changes the choice of owners.
            const qint64 unit = idOf(r, "id_process_unit");
            if (unit == 52) return listOf(idNames({{2003, "Lê Minh Tâm"}}));
            return listOf(idNames({{2001, "Nguyễn Thị Lan"}, {2002, "Trần Văn Đức"}}));
        });
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/feedback/get-priorities"), [](const RecordedRequest&) {
            bj::array out;
            for (const auto& [id, name] : {std::pair<qint64, const char*>{1, "Thấp"},
                                           {2, "Trung bình"},
                                           {3, "Cao"},
                                           {4, "Khẩn cấp"}})
                out.push_back(bj::object{{"id", id}, {"name", name}});
            return listOf(std::move(out));
        });
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/feedback/get-contact-channels"), [](const RecordedRequest&) {
            return listOf(
                idNames({{61, "Tổng đài"}, {62, "Zalo"}, {63, "Facebook"}, {64, "Email"}}));
        });
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/feedback/get-statuses"), [](const RecordedRequest&) {
            bj::array out;
            // Built from kStatuses, so the ids and names offered here match those that tickets and
            // processing steps carry.
            for (int s = 1; s <= 6; ++s)
                out.push_back(bj::object{{"id_status", s}, {"name", kStatuses[s - 1]}});
            return listOf(std::move(out));
        });
}

}  // namespace testing
