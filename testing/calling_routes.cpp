/*
 * Generates a call log, a phonebook, one customer's order history and a short list of
 * organisations in memory, and registers the backend routes that answer with them.
 * addCallingRoutes fills the log once through makeCall and shares that array with the handler of
 * the log route, which filters and pages it on each request. callLogs remembers the same array per
 * backend, so recordCall can put a finished call at its front and the next request shows it.
 * recordCall therefore has an effect only after addCallingRoutes has run for the same backend. The
 * other answers keep no state between requests.
 */
#include "testing/calling_routes.h"

#include <QDateTime>
#include <QUrl>
#include <boost/json.hpp>
#include <map>
#include <memory>

#include "foundation/text/diacritics.h"
#include "testing/fake_backend.h"
#include "testing/sip_wss_world.h"

namespace testing {

namespace bj = boost::json;

namespace {

// Passes the UTF-8 byte count, not the QString length: Vietnamese letters take several bytes each,
// so the character count would cut the text short.
bj::string text(const QString& s) {
    const QByteArray u = s.toUtf8();
    return bj::string(u.constData(), std::size_t(u.size()));
}

const char* const kCustomers[] = {
    "Nguyễn Văn An", "Trần Thị Bích", "Lê Hoàng Cường",  "Phạm Minh Đức",
    "Hoàng Thu Hà",  "Vũ Quốc Hưng",  "Đặng Mỹ Linh",    "Bùi Thanh Tâm",
    "Đỗ Ngọc Lan",   "Hồ Gia Bảo",    "Ngô Phương Thảo", "Dương Văn Khoa",
};
const char* const kAgents[] = {"Nguyễn Thị Lan", "Trần Minh Quân", "Lê Thu Trang"};

// The newest call of the log: yesterday evening, 22:00 local time, so a trial shows a
// log of past days (whatever day the demo runs).
qint64 newestCallTime() {
    // Steps back by calendar day instead of subtracting 86400 seconds, so the result stays at
    // 22:00 local time across a clock change.
    const QDateTime evening(QDate::currentDate().addDays(-1), QTime(22, 0));
    return evening.toSecsSinceEpoch();
}

// Call i of the log, newest first: one call every 37 minutes back from yesterday evening.
bj::object makeCall(int i, const QString& recordingBase) {
    // Static, so the clock is read on the first call and the whole process shares the result: a
    // log built around midnight has no jump of a day between two entries, and a second backend
    // gets the same times.
    static const qint64 kNewest = newestCallTime();
    // Apart from the dates and the recording address, the fields follow from i alone, so the log
    // is repeatable. Call 0 gets "+84901234500" and call 1 gets "0981230007", the two numbers the
    // customer lookup in addCallingRoutes knows; a change to either formula has to be made there
    // too.
    const char* customer = kCustomers[i % 12];
    // Numbers are texts: leading zeros and "+84" kept.
    const QString customerNumber = (i % 5 == 0) ? QStringLiteral("+8490%1").arg(1234500 + i)
                                                : QStringLiteral("09%1").arg(81230000 + i * 7);
    // Calls 4, 13, 22 and so on are internal. For them i % 3 is 1 as well, so they are outgoing
    // ones.
    const bool local = i % 9 == 4;
    const bool incoming = i % 3 != 1;
    const QString type = local ? (incoming ? "LOCAL_IN" : "LOCAL_OUT") : (incoming ? "IN" : "OUT");
    // The order of the tests decides where both match: call 18 has 18 % 4 == 2 and 18 % 11 == 7,
    // and becomes "NO ANSWER", not "BUSY".
    const QString status = (i % 4 == 2) ? "NO ANSWER" : (i % 11 == 7 ? "BUSY" : "ANSWERED");
    // Gives 101 to 103, the aliases under which makeContacts lists the same three agents in the
    // same order. An internal call's other side gets 104 to 108, so nobody calls their own number.
    const QString agentNumber = QStringLiteral("10%1").arg(1 + i % 3);
    const QString agentName = QString::fromUtf8(kAgents[i % 3]);
    const QString otherNumber = local ? QStringLiteral("10%1").arg(4 + i % 5) : customerNumber;
    const QString otherName =
        local ? QString::fromUtf8(kAgents[(i + 1) % 3]) : QString::fromUtf8(customer);
    // An answered call lasts 15 to 614 seconds, never 0. The cost and recording below rely on
    // this, as they take a duration above 0 to mean that the call was answered.
    const qint64 duration = status == "ANSWERED" ? 15 + (i * 13) % 600 : 0;

    bj::object call;
    // Call 1 starts at 21:23 and call 136, the last one, about three and a half days before the
    // newest. The factor is widened to qint64 before the multiplication.
    call["call_date"] = kNewest - qint64(i) * 37 * 60;
    call["caller_info"] = bj::object{{"src", text(incoming ? otherNumber : agentNumber)},
                                     {"name", text(incoming ? otherName : agentName)}};
    call["did"] = bj::object{{"did_number", "02873000123"},
                             {"brandname", "PELM"},
                             {"context", local ? "noi-bo" : "tong-dai"}};
    call["receiver_info"] = bj::object{{"des", text(incoming ? agentNumber : otherNumber)},
                                       {"name", text(incoming ? agentName : otherName)}};
    call["agent_info"] = bj::object{{"number", text(agentNumber)}, {"name", text(agentName)}};
    call["time"] = bj::object{{"call_time", duration + 8}, {"duration", duration}};
    call["status_info"] =
        bj::object{{"status", text(status)}, {"hangup_by", incoming ? "caller" : "callee"}};
    call["cost"] = duration > 0 ? "1200" : "0";
    call["dial"] = text(otherNumber);
    // arg() binds to the literal before the base is joined on, so a percent sign in the base
    // address is not taken for a placeholder. Calls that were not answered get an empty text,
    // which addCallingRoutes uses to skip them.
    call["record"] = duration > 0 ? text(recordingBase + QStringLiteral("/rec-%1.wav").arg(i)) : "";
    call["type_info"] = bj::object{
        {"call_type", text(type)}, {"call_step", "end"}, {"network", local ? "sip" : "mobile"}};
    // The agent's side is user 7 whatever agent is named above. The other side is -1 when it is an
    // outside number, and a user id from 30 to 34 when the call is internal.
    call["id_user_src"] = incoming ? (local ? 30 + i % 5 : -1) : 7;
    call["id_user_dst"] = incoming ? 7 : (local ? 30 + i % 5 : -1);
    return call;
}

// Only incoming calls can be missed, and "BUSY" counts as well as "NO ANSWER". The at() calls
// throw on an absent key, so whatever enters the log needs type_info and status_info.
bool isMissed(const bj::object& call) {
    const auto& type = call.at("type_info").as_object().at("call_type").as_string();
    const auto& status = call.at("status_info").as_object().at("status").as_string();
    return (type == "IN" || type == "LOCAL_IN") && status != "ANSWERED";
}

// Expects `folded` to have gone through removeDiacritics already; the call's own values are
// converted here, one by one. Both parties are searched, so an agent's name or extension finds
// calls just as a customer's does.
bool matches(const bj::object& call, const QString& folded) {
    for (const char* part : {"caller_info", "receiver_info"}) {
        const auto& o = call.at(part).as_object();
        for (const char* key : {"src", "des", "name"}) {
            // The caller has "src" and the receiver "des", so one of the three keys is absent on
            // each side and has to be skipped.
            const auto* v = o.if_contains(key);
            if (!v) continue;
            const auto& s = v->as_string();
            const QString value = QString::fromUtf8(s.data(), qsizetype(s.size()));
            if (foundation::removeDiacritics(value).contains(folded, Qt::CaseInsensitive))
                return true;
        }
    }
    return false;
}

// Contact i counts from 1, which gives id_contact 501 to 512 and id_user 31 to 42. The rows cover
// the cases a phonebook must show: no alias, no group, a number with a country code, and different
// status ids.
bj::array makeContacts() {
    struct Row {
        const char* name;
        const char* alias;
        const char* mobile;
        const char* group;
        int status;
    };
    static const Row rows[] = {
        {"Nguyễn Thị Lan", "101", "0901234567", "Chăm sóc khách hàng", 1},
        {"Trần Minh Quân", "102", "0912345678", "Chăm sóc khách hàng", 8},
        {"Lê Thu Trang", "103", "0987654321", "Chăm sóc khách hàng", 0},
        {"Phạm Đức Huy", "104", "0934567890", "Kinh doanh", 1},
        {"Hoàng Ngọc Ánh", "105", "0978123456", "Kinh doanh", 4},
        {"Vũ Thành Long", "106", "0965432198", "Kinh doanh", 1},
        {"Đặng Quỳnh Như", "107", "0945671234", "Kỹ thuật", 8},
        {"Bùi Văn Tú", "108", "0923456781", "Kỹ thuật", 1},
        {"Đỗ Hải Yến", "109", "0908765432", "Kế toán", 2},
        {"Ngô Bảo Châu", "110", "+84912000111", "", 1},
        {"Lý Thị Mai", "", "0971222333", "", 4},
        {"Trịnh Công Sơn", "112", "0983111222", "Kỹ thuật", 0},
    };
    bj::array out;
    int i = 0;
    for (const Row& r : rows) {
        ++i;
        bj::object c;
        c["id_contact"] = 500 + i;
        c["id_user"] = 30 + i;
        c["contact_name"] = text(QString::fromUtf8(r.name));
        c["sip_alias"] = r.alias;
        c["mobile_number"] = r.mobile;
        c["extension"] = r.alias;
        // Ids 0 and 1 are named online and the others offline. Id 8 also sets dnd_status, so such
        // a contact is offline and not to be disturbed at the same time.
        c["status"] = bj::object{{"id", r.status}, {"name", r.status <= 1 ? "online" : "offline"}};
        c["dnd_status"] = r.status == 8;
        bj::array groups;
        if (*r.group)
            groups.push_back(bj::object{{"id_group", 10 + (i % 4)},
                                        {"name", text(QString::fromUtf8(r.group))},
                                        {"position", 1},
                                        {"total", 3}});
        // Copied, not moved, because the next line still reads `groups`. A contact without a group
        // gets an empty list here and a null "group".
        c["groups"] = groups;
        c["group"] = groups.empty() ? bj::value(nullptr) : groups.front();
        // The server sends colleagues' SIP passwords too; the app must not keep them.
        c["sip_accounts"] = bj::array{bj::object{{"id", 900 + i},
                                                 {"sip_server", "sip.pelm.vn"},
                                                 {"ws_server", "wss://sip.pelm.vn:7443"},
                                                 {"auth_username", r.alias},
                                                 {"call_to_alias", r.alias},
                                                 {"username", r.alias},
                                                 {"password", "colleague-secret"},
                                                 {"alias", r.alias},
                                                 {"protocol", i % 2 ? "tls" : "wss"},
                                                 {"sip_port", 5061},
                                                 {"vintrel_company_code", "PELM"},
                                                 {"status", bj::object{{"id", r.status}}},
                                                 {"dnd_status", false}}};
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace

namespace {

// The order picture of the known customer: three orders, eleven best sellers (one more
// than a screen shows), a few vouchers and a spa voucher.
bj::object customerOrders() {
    const auto item = [](const char* gcode, const char* name, std::int64_t amount) {
        return bj::object{
            {"gcode", gcode}, {"name", name},        {"amount_before_discount", amount},
            {"quantity", 1},  {"total_discount", 0}, {"amount_after_discount", amount}};
    };
    // `before` is the amount of the whole line, not of one piece: the line with quantity 2 passes
    // 150000 for both. The four lines of the latest order add up to 650000 + 400000 + 150000 +
    // 100000 = 1300000, and the one discount of 50000 leaves its total_amount of 1250000. Keep
    // that sum when changing a line.
    const auto line = [](const char* gcode, const char* name, std::int64_t quantity,
                         std::int64_t before, std::int64_t discount) {
        return bj::object{{"gcode", gcode},
                          {"name", name},
                          {"amount_before_discount", before},
                          {"quantity", quantity},
                          {"total_discount", discount},
                          {"amount_after_discount", before - discount}};
    };
    // The latest order: four lines, 1.300.000 before a 50.000 discount.
    bj::array orders{
        bj::object{{"total_amount", 1250000},
                   {"receipt_id", "HD-2026-00981"},
                   {"order_date", "20/12/2026"},
                   {"created_by", "Lê Thị Hoa"},
                   {"items", bj::array{line("SP1001",
                                            "Kem chống nắng Anessa Perfect UV Sunscreen Skincare "
                                            "Milk SPF50+ PA++++ 60ml, bản giới hạn mùa hè",
                                            1, 650000, 50000),
                                       line("SP1002", "Sữa rửa mặt Cetaphil 500ml", 1, 400000, 0),
                                       line("SP1007", "Son dưỡng DHC", 2, 150000, 0),
                                       line("QT0001", "Quà tặng túi vải", 1, 100000, 0)}}},
        bj::object{{"total_amount", 385000},
                   {"receipt_id", "HD-2026-00712"},
                   {"order_date", "02/11/2026"},
                   {"created_by", "Phạm Minh Tuấn"},
                   {"items", bj::array{item("SP2040", "Nước tẩy trang Bioderma 250ml", 385000)}}},
        bj::object{{"total_amount", 0},
                   {"receipt_id", "HD-2026-00533"},
                   {"order_date", "15/09/2026"},
                   {"created_by", "Lê Thị Hoa"},
                   {"items", bj::array{item("QT0001", "Quà tặng túi vải", 0)}}}};
    const char* names[] = {"Kem chống nắng Anessa 60ml",
                           "Sữa rửa mặt Cetaphil 500ml",
                           "Nước tẩy trang Bioderma 250ml",
                           "Serum Vitamin C Klairs",
                           "Toner Some By Mi",
                           "Mặt nạ ngủ Laneige",
                           "Son dưỡng DHC",
                           "Kem dưỡng ẩm Neutrogena",
                           "Dầu gội Tsubaki",
                           "Sữa tắm Dove",
                           "Xịt khoáng Avène"};
    bj::array top;
    // Codes run from SP1001 to SP1011 and sales fall from 5000000 to 1500000, so the list is
    // already in descending order. Sales are doubles, unlike the whole-number amounts of the
    // orders. The bound must match the length of `names`.
    for (int i = 0; i < 11; ++i)
        top.push_back(bj::object{{"g_code", "SP" + std::to_string(1001 + i)},
                                 {"item_name", names[i]},
                                 {"sales", 5000000.0 - i * 350000.0}});
    // A non-empty `used` marks a voucher as spent and fills in the receipt and the date; the
    // receipt is that of the latest order above.
    const auto voucher = [](const char* name, const char* value, const char* status,
                            const char* used) {
        return bj::object{{"name", name},
                          {"code", bj::array{"VC-" + std::string(value)}},
                          {"value", value},
                          {"status_date", "01/12/2026"},
                          {"end_date", "31/01/2027"},
                          {"status", status},
                          {"used_in_store", used},
                          {"receipt_no", *used ? "HD-2026-00981" : ""},
                          {"used_date", *used ? "20/12/2026" : ""}};
    };
    // `top` is copied into the first list because the next entry takes its first five elements
    // from it; `orders` is not read again and can be moved.
    return bj::object{
        {"last_three_order", std::move(orders)},
        {"top_10_sku_highest_sales", top},
        {"top_5_sku_highest_purchase", bj::array(top.begin(), top.begin() + 5)},
        {"vouchers",
         bj::array{voucher("Giảm 50.000đ đơn từ 500.000đ", "50000", "Đã dùng", "Cửa hàng Quận 1"),
                   voucher("Giảm 10% sinh nhật", "", "Còn hiệu lực", "")}},
        {"vouchers_spa",
         bj::array{voucher("Liệu trình chăm sóc da 60 phút", "450000", "Còn hiệu lực", "")}}};
}

// Each backend's call log, for recordCall.
std::map<const FakeBackend*, std::weak_ptr<bj::array>>& callLogs() {
    // Weak pointers leave ownership with the route handler that captured the array, so this map
    // does not keep a log alive after its backend. Entries stay in the map, and a later backend at
    // the same address overwrites the old one when its routes are added.
    static std::map<const FakeBackend*, std::weak_ptr<bj::array>> logs;
    return logs;
}

}  // namespace

// Builds an entry with the same keys as makeCall, since isMissed and matches read them from each
// call in the log. Does nothing when the backend has no log or its log is already gone.
void recordCall(FakeBackend& backend, const FinishedCall& c) {
    const auto it = callLogs().find(&backend);
    const auto calls = it == callLogs().end() ? nullptr : it->second.lock();
    if (!calls) return;
    const QString agentName = QString::fromUtf8(kAgents[0]);
    const QString status = c.answered ? QStringLiteral("ANSWERED") : QStringLiteral("NO ANSWER");
    // An unanswered call is stored with 0 seconds even if the caller passed a duration.
    const qint64 duration = c.answered ? c.durationSeconds : 0;
    bj::object call;
    call["call_date"] = c.startedAt;
    call["caller_info"] = bj::object{{"src", text(c.incoming ? c.otherNumber : c.agentNumber)},
                                     {"name", text(c.incoming ? c.otherName : agentName)}};
    call["did"] =
        bj::object{{"did_number", "02873000123"}, {"brandname", "PELM"}, {"context", "noi-bo"}};
    call["receiver_info"] = bj::object{{"des", text(c.incoming ? c.agentNumber : c.otherNumber)},
                                       {"name", text(c.incoming ? agentName : c.otherName)}};
    call["agent_info"] = bj::object{{"number", text(c.agentNumber)}, {"name", text(agentName)}};
    call["time"] = bj::object{{"call_time", duration}, {"duration", duration}};
    call["status_info"] =
        bj::object{{"status", text(status)}, {"hangup_by", c.incoming ? "callee" : "caller"}};
    call["cost"] = "0";
    call["dial"] = text(c.otherNumber);
    // No recording route is registered for a call added later, so it must not offer an address.
    call["record"] = "";
    call["type_info"] = bj::object{{"call_type", c.incoming ? "LOCAL_IN" : "LOCAL_OUT"},
                                   {"call_step", "end"},
                                   {"network", "sip"}};
    call["id_user_src"] = c.incoming ? -1 : 7;
    call["id_user_dst"] = c.incoming ? 7 : -1;
    // The log is shown in array order and not sorted by date, so the front is what makes this call
    // the newest. After one recorded call the log route reports a total of 138.
    calls->insert(calls->begin(), std::move(call));
}

void addCallingRoutes(FakeBackend& b) {
    const QString api = QStringLiteral("/apiv2");
    auto calls = std::make_shared<bj::array>();
    // Registered before the handlers take their copies; the captured shared_ptr in the log route
    // is what keeps the array alive for recordCall.
    callLogs()[&b] = calls;
    const QString recordings = b.url(QStringLiteral("/media/recordings"));
    for (int i = 0; i < kCallLogSize; ++i) calls->push_back(makeCall(i, recordings));
    // Every recording of the log plays: a short tone (its length is not the call's).
    const auto recording = std::make_shared<QByteArray>(toneWav(440, 2));
    for (const auto& c : *calls) {
        const QUrl record(QString::fromUtf8(c.as_object().at("record").as_string().c_str()));
        // Calls that were not answered have no recording, hence no route. The others each get
        // their own path, while all of these handlers share one sound buffer.
        if (record.isEmpty()) continue;
        b.routeHandler("GET", record.path(), [recording](const RecordedRequest&) {
            FakeReply reply;
            reply.body = *recording;
            reply.contentType = "audio/wav";
            return reply;
        });
    }

    // Captures the pointer and not the contents, so calls recorded after registration appear in
    // the answers.
    b.routeHandler("GET", api + "/user/sip-account/my-call", [calls](const RecordedRequest& r) {
        bool ok = false;
        const qint64 page = r.query.queryItemValue(QStringLiteral("page")).toLongLong(&ok);
        // An absent page, text that is no number, and 0 or less are all refused with 422; there is
        // no default page.
        if (!ok || page < 1) return FakeReply::json(R"({"success":false,"errors":["page"]})", 422);
        const bool missed = r.query.queryItemValue(QStringLiteral("missed")) == "true";
        // Trimmed, so a keyword of blanks filters nothing. The conversion happens once here
        // because matches expects it done.
        const QString keyword = foundation::removeDiacritics(
            r.query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded).trimmed());
        bj::array selected;
        for (const auto& c : *calls) {
            const auto& o = c.as_object();
            // The two filters combine: a call has to pass both when both are given. The totals
            // below count what is left after them.
            if (missed && !isMissed(o)) continue;
            if (!keyword.isEmpty() && !matches(o, keyword)) continue;
            selected.push_back(c);
        }
        const qint64 total = qint64(selected.size());
        // Rounds up: 137 calls give 156 / 20 = 7 pages, the last with 17 calls. No matches give 0
        // pages. A page past the end starts beyond `total`, so the loop does not run and the data
        // is empty.
        const qint64 totalPage = (total + kCallLogPage - 1) / kCallLogPage;
        bj::array data;
        for (qint64 i = (page - 1) * kCallLogPage; i < std::min(total, page * kCallLogPage); ++i)
            data.push_back(selected[std::size_t(i)]);
        bj::object body;
        body["meta"] = bj::object{
            {"total", total}, {"page", page}, {"totalPage", totalPage}, {"pageSize", kCallLogPage}};
        body["data"] = std::move(data);
        return FakeReply::json(QByteArray::fromStdString(bj::serialize(body)));
    });

    // Serialised once at registration, so each request gets the same bytes.
    const QByteArray contacts = QByteArray::fromStdString(bj::serialize(
        bj::object{{"success", true}, {"errors", bj::array()}, {"data", makeContacts()}}));
    b.routeJson("GET", api + "/v2/user/sip-account/contact", contacts);

    b.routeHandler("GET", api + "/v2/ob-campaign/get-phonestock", [](const RecordedRequest& r) {
        QString phone = r.query.queryItemValue(QStringLiteral("phone"), QUrl::FullyDecoded);
        // A campaign contact's phone-stock entry: the ZNS contacts of the data set
        // (71000 and on) are the first customer's.
        const qint64 stock =
            r.query.queryItemValue(QStringLiteral("id_campaign_phonestock")).toLongLong();
        // The stock id wins over any phone sent along with it. Without that parameter the number
        // is 0, which lies outside the range, and the phone decides.
        if (stock >= 71000 && stock < 71100) phone = QStringLiteral("981230007");
        // The dashboard's contact view sends the number as it is written.
        if (phone.startsWith(QLatin1Char('0'))) phone = phone.mid(1);
        bj::object body;
        body["success"] = true;
        // The phone arrives as an integer's digits ("0981230007" as 981230007, "+84..."
        // as 84...): the customer of the first numbers of the data set; the others
        // are unknown.
        if (phone == QLatin1String("981230007") || phone == QLatin1String("84901234500"))
            body["data"] = bj::object{
                {"customer_info",
                 bj::object{
                     {"name", "Nguyễn Văn An"},
                     {"phone_1", text(phone)},
                     {"phone_2", ""},
                     {"address", "12 Nguyễn Trãi, Phường Bến Thành, Quận 1, TP. Hồ Chí Minh"},
                     {"card_code", "2900001234567"},
                     {"email", "an.nguyen@example.vn"},
                     {"rank", "VIP"},
                     {"first_purchase_date", "03/02/2021"},
                     {"last_purchase_date", "20/12/2026"},
                     {"is_owner", false}}},
                {"order_info", customerOrders()}};
        else
            body["data"] = nullptr;
        // An unknown number is still a successful answer, with null data, and not an error status.
        return FakeReply::json(QByteArray::fromStdString(bj::serialize(body)));
    });

    // The client firm's organisations: the first one is the brand of the order lookup.
    b.routeJson("GET", api + "/vorandel/search/organization",
                QByteArray::fromStdString(bj::serialize(
                    bj::object{{"data", bj::array{bj::object{{"id", 3}, {"name", "PELM Beauty"}},
                                                  bj::object{{"id", 7}, {"name", "PELM Spa"}}}}})));
}

}  // namespace testing
