/*
 * Plays the customer part of the server from memory: listing, reading and creating customers,
 * fixed lookup lists, districts and wards, and the ZNS contacts with their send route.
 * addCustomerRoutes builds the customers and contacts arrays, and its handlers share them through
 * shared_ptr, so a creation or a sent message shows in later answers of the same backend. Names
 * and phones of created customers also go into two process-wide maps under createdNamesMutex,
 * which customerName and customerPhones read for ids outside the fixed tables. Created ids start
 * right after the fixed ones, which keeps the two ranges apart.
 */
#include "testing/customer_routes.h"

#include <algorithm>
#include <boost/json.hpp>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/text/diacritics.h"
#include "testing/default_routes.h"
#include "testing/fake_backend.h"
#include "testing/page_meta.h"

namespace testing {

namespace bj = boost::json;

namespace {

const char* const kNames[] = {
    "Nguyễn Văn An",  "Trần Thị Bích",  "Lê Hoàng Cường", "Phạm Thị Dung",   "Hoàng Văn Em",
    "Vũ Thị Giang",   "Đặng Minh Hải",  "Bùi Thị Hạnh",   "Đỗ Quang Huy",    "Hồ Thị Lan",
    "Ngô Văn Long",   "Dương Thị Mai",  "Lý Minh Nam",    "Trịnh Thị Oanh",  "Đinh Văn Phúc",
    "Mai Thị Quỳnh",  "Phan Văn Sơn",   "Tạ Thị Thảo",    "Lương Văn Trung", "Châu Thị Uyên",
    "Cao Minh Vũ",    "Kiều Thị Xuân",  "Quách Văn Yên",  "Tô Thị Ánh",      "Nguyễn Thị Hoa",
    "Trần Văn Bảo",   "Lê Thị Cúc",     "Phạm Văn Đạt",   "Hoàng Thị Hương", "Vũ Văn Khoa",
    "Đặng Thị Liên",  "Bùi Văn Mạnh",   "Đỗ Thị Ngọc",    "Hồ Văn Phát",     "Ngô Thị Quyên",
    "Dương Văn Tài",  "Lý Thị Thu",     "Trịnh Văn Tuấn", "Đinh Thị Vân",    "Mai Văn Vinh",
    "Phan Thị Yến",   "Tạ Văn Bình",    "Lương Thị Chi",  "Châu Văn Dũng",   "Cao Thị Hằng",
    "Kiều Văn Khánh", "Quách Thị Loan",
};
// customerName indexes kNames with id - kFirstCustomerId after checking it only against
// kCustomerCount, so a shorter table would be read past its end.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == kCustomerCount);

const char* const kDistricts[] = {"Quận 1, TP. Hồ Chí Minh", "Quận Ba Đình, Hà Nội",
                                  "Quận Hải Châu, Đà Nẵng", "TP. Thủ Đức, TP. Hồ Chí Minh",
                                  "Quận Ninh Kiều, Cần Thơ"};
const char* const kStreets[] = {"Lê Lợi",       "Nguyễn Huệ",     "Trần Hưng Đạo",
                                "Hai Bà Trưng", "Lý Thường Kiệt", "Điện Biên Phủ"};

const char* const kHistory[] = {
    "Gọi tư vấn gói dịch vụ chăm sóc da", "Đặt lịch hẹn tại chi nhánh Quận 1",
    "Phản ánh giao hàng chậm, đã xử lý", "Nhận voucher sinh nhật 200.000đ"};
const char* const kNotes[] = {"Khách thích được gọi sau 18h", "Ưu tiên nhân viên nữ tư vấn",
                              "Đã mua combo Tết 2026"};
const char* const kOwners[] = {"Nguyễn Thị Lan", "", "Trần Văn Đức"};
const char* const kStores[] = {"PELM Quận 1", "PELM Ba Đình", "PELM Hải Châu"};

QString textOf(const bj::value& v) {
    if (!v.is_string()) return {};
    return QString::fromUtf8(v.get_string().data(), qsizetype(v.get_string().size()));
}

// The numbers of the data set's customer i: every seventh has none yet; a few have two.
std::vector<std::string> phonesOf(int i) {
    std::vector<std::string> out;
    // This test comes first, so customer 12 has no number although 12 % 5 == 2. Customer 1 gets
    // 0912345637; customer 2 gets 0912345674 and 0283822002.
    if (i % 7 == 5) return out;
    out.push_back(i == 0 ? "0981230007" : "09" + std::to_string(12345600 + i * 37));
    if (i % 5 == 2) out.push_back("028" + std::to_string(3822000 + i));
    return out;
}

// Fields vary with different remainders of i, so empty and filled values meet in many
// combinations. The same i always gives the same record, and ids rise in list order from
// kFirstCustomerId.
bj::array makeCustomers() {
    bj::array out;
    for (int i = 0; i < kCustomerCount; ++i) {
        bj::array phones;
        for (const std::string& phone : phonesOf(i)) phones.push_back(bj::string(phone));
        // Customer 7 gets "31 Nguyễn Huệ, Quận Hải Châu, Đà Nẵng": 10 + 7 * 3, kStreets[1] and
        // kDistricts[2]. When i % 9 == 4 the record shows an empty address instead.
        const std::string address =
            std::to_string(10 + i * 3) + " " + kStreets[i % 6] + ", " + kDistricts[i % 5];
        // A customer without an email holds a JSON null there, whereas one without an address
        // holds an empty string.
        bj::object c{
            {"id", kFirstCustomerId + i},
            {"name", kNames[i]},
            {"phone", std::move(phones)},
            {"email", i % 3 == 0 ? bj::value(("khach" + std::to_string(i) + "@example.vn").c_str())
                                 : bj::value()},
            {"display_address", i % 9 == 4 ? "" : address},
            {"source", i % 2 ? "Hội thoại" : "Facebook Ads"},
            {"type",
             bj::object{{"id_type", 1 + i % 2}, {"name", i % 2 ? "Khách sỉ" : "Khách lẻ"}}}};
        // The record's other parts, varied so that each block of the card and the detail
        // shows apart: no history, one line or several; no note, an empty one, several.
        bj::array history;
        // The lines start at entry i % 4 and wrap around: customer 3 gets entries 3, 0 and 1,
        // customer 4 none.
        for (int h = 0; h < i % 4; ++h)
            history.push_back(bj::string(std::string(kHistory[(i + h) % 4])));
        c["history_summary"] = std::move(history);
        bj::array notes;
        // The empty note and the first filled one both take index 0, so index does not identify a
        // note: customer 11 has 0, 0 and 1. Customer 6 has the empty note alone.
        if (i % 5 == 1) notes.push_back(bj::object{{"index", 0}, {"content", ""}});
        for (int n = 0; n < i % 3; ++n)
            notes.push_back(bj::object{{"index", n},
                                       {"background", "#FFF4E5"},
                                       {"color", "#FF8A4B"},
                                       {"content", kNotes[(i + n) % 3]}});
        c["note_summary"] = std::move(notes);
        // No customer has two channels: zalo needs an even i, facebook an odd one, and customer 3
        // fits neither remainder.
        bj::object social;
        if (i % 4 == 0) social["zalo"] = 8100 + i;
        if (i % 6 == 1) social["facebook"] = 8200 + i;
        if (i == 3) social["viber"] = 8300;
        c["contact_social"] = std::move(social);
        c["owner"] = i % 3 == 1 ? "" : kOwners[i % 3];
        c["gender"] = i % 4 == 3 ? "" : (i % 2 ? "Nam" : "Nữ");
        c["company_name"] = i % 3 == 0 ? "Công ty TNHH Minh Phát" : "";
        c["store_name"] = kStores[i % 3];
        c["contact_channel"] = i % 2 ? "Zalo" : "Điện thoại";
        c["customer_code"] = "KH" + std::to_string(1000 + i);
        // The fixed digits keep every date valid, with months 01 to 09 and days 10 to 19. Customer
        // 13 gets 1993-05-13.
        c["birthday"] = i % 3 == 2 ? ""
                                   : "199" + std::to_string(i % 10) + "-0" +
                                         std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10);
        c["points_summary"] = bj::object{{"points", i * 10}, {"valid", i * 8}};
        c["orders_summary"] = bj::object{{"count", i % 6}, {"best", 250000.5}, {"total", 1200000}};
        c["feedback_summary"] = bj::object{{"count", i % 3}, {"new", i % 2}};
        out.push_back(std::move(c));
    }
    return out;
}

// A campaign contact: who was sent the ZNS connection, by whom, and how many of the
// allowed messages went. The data set shows each case the screen draws apart.
bj::object znsContact(int i) {
    static const char* const campaigns[] = {
        "Tri ân khách hàng Tết 2027", "Khai trương chi nhánh Đà Nẵng", "Ưu đãi sinh nhật tháng 12"};
    static const char* const senders[] = {"Nguyễn Thị Lan", "Trần Văn Đức", "Lê Minh Tâm"};
    const qint64 customerId = kFirstCustomerId + i;
    // Names repeat after kCustomerCount contacts while customerId keeps rising with i, so from
    // there on a contact's id_customer lies outside the fixed customers.
    bj::object contact{{"id_campaign_phonestock", 71000 + i},
                       {"contact_name", kNames[i % kCustomerCount]},
                       {"encrypted_phone", "09" + std::to_string(12345600 + i * 37)},
                       {"campaign_name", campaigns[i % 3]}};
    bj::object info;
    // When i % 8 == 6 the contact_info object stays empty: i is then even, and the zalo case needs
    // an odd one. The send route can never match such a contact.
    if (i % 8 != 6) info["customer"] = bj::object{{"id_customer", customerId}};
    if (i % 6 == 3) info["zalo"] = bj::object{{"social_id", "84" + std::to_string(9000000 + i)}};
    // Stored before the early return below, since the send route reads contact_info with at(),
    // which throws on a missing key.
    contact["contact_info"] = std::move(info);
    if (i % 10 == 9) return contact;  // never checked: no ZNS state at all
    const qint64 max = 3;
    // Contact 5 is at the limit with 3 of 3, contact 6 has 6 % 3 = 0 sent. The remainder never
    // exceeds 2, so an error text appears only for i % 4 == 1.
    const qint64 sent = i % 4 == 1 ? max : i % 3;
    bj::array errors;
    if (sent >= max) errors.push_back("Khách hàng đã nhận đủ \"3\" tin ZNS trong tháng");
    contact["checkZnsConnect"] = bj::object{{"show", i % 5 != 4},
                                            {"error", std::move(errors)},
                                            {"sender", bj::object{{"full_name", senders[i % 3]}}},
                                            {"current_sent", sent},
                                            {"max_sent", max}};
    return contact;
}

// The districts of a province and the wards of a district, each answering for the id it is
// asked (Hà Nội and Cầu Giấy keep the shared fixture's rows); an unknown id has none.
struct Place {
    qint64 id;
    // The id one level up: the province of a district, the district of a ward, 0 for a province.
    qint64 parent;
    const char* name;
};
const Place kDistrictsOf[] = {
    {1, 1, "Quận Ba Đình"},       {2, 1, "Quận Hoàn Kiếm"},
    {5, 1, "Quận Cầu Giấy"},      {6, 1, "Quận Đống Đa"},
    {760, 79, "Quận 1"},          {770, 79, "Quận 3"},
    {765, 79, "Quận Bình Thạnh"}, {769, 79, "Thành phố Thủ Đức"},
    {490, 48, "Quận Hải Châu"},   {491, 48, "Quận Thanh Khê"},
    {492, 48, "Quận Sơn Trà"},    {303, 31, "Quận Hồng Bàng"},
    {304, 31, "Quận Ngô Quyền"},  {305, 31, "Quận Lê Chân"},
    {474, 46, "Thành phố Huế"},   {476, 46, "Thị xã Hương Thủy"},
};
// Every parent here is an id of kDistrictsOf, where the answer looks up the district's name. A
// ward under an id not listed there would come back with an empty district name.
const Place kWardsOf[] = {
    {157, 5, "Phường Dịch Vọng"},      {160, 5, "Phường Dịch Vọng Hậu"},
    {163, 5, "Phường Quan Hoa"},       {166, 5, "Phường Nghĩa Đô"},
    {1, 1, "Phường Phúc Xá"},          {4, 1, "Phường Trúc Bạch"},
    {37, 2, "Phường Hàng Bạc"},        {40, 2, "Phường Hàng Bồ"},
    {199, 6, "Phường Văn Miếu"},       {202, 6, "Phường Quốc Tử Giám"},
    {26734, 760, "Phường Bến Nghé"},   {26737, 760, "Phường Bến Thành"},
    {26740, 760, "Phường Đa Kao"},     {27139, 770, "Phường Võ Thị Sáu"},
    {26905, 765, "Phường 25"},         {26908, 765, "Phường 26"},
    {26800, 769, "Phường Thảo Điền"},  {26803, 769, "Phường An Phú"},
    {20194, 490, "Phường Hải Châu I"}, {20197, 490, "Phường Thạch Thang"},
    {20227, 491, "Phường Tam Thuận"},  {20260, 492, "Phường An Hải Bắc"},
    {11311, 303, "Phường Minh Khai"},  {11383, 304, "Phường Máy Tơ"},
    {11410, 305, "Phường An Biên"},    {19774, 474, "Phường Phú Hội"},
    {19777, 474, "Phường Vĩnh Ninh"},  {19900, 476, "Phường Phú Bài"},
};

void addAddressLevels(FakeBackend& b, const QString& api) {
    // Serves both levels: it keeps the places whose parent is the asked id and attaches that
    // parent's id and name. Wards for id_district 760 are three rows, each with the district "Quận
    // 1". A missing or non-numeric id is a 422, while an id without rows is a success with empty
    // data.
    const auto answer = [](const RecordedRequest& r, const char* askedKey, const char* idKey,
                           const char* parentKey, const char* parentIdKey, const auto& places,
                           const auto& parents) {
        bool ok = false;
        const qint64 asked = r.query.queryItemValue(QString::fromLatin1(askedKey)).toLongLong(&ok);
        if (!ok) return FakeReply::json(R"({"success":false,"errors":["id"]})", 422);
        bj::array rows;
        for (const Place& p : places) {
            if (p.parent != asked) continue;
            bj::object parent{{parentIdKey, p.parent}, {"name", ""}};
            for (const auto& q : parents)
                if (q.id == p.parent) parent["name"] = q.name;
            rows.push_back(bj::object{{idKey, p.id}, {"name", p.name}, {parentKey, parent}});
        }
        bj::object body{{"success", true}, {"errors", bj::array{}}, {"data", std::move(rows)}};
        return FakeReply::json(QByteArray::fromStdString(bj::serialize(body)));
    };
    // Static because the handlers read the table after this function has returned; for the same
    // reason they capture answer by value.
    static const Place kProvinces[] = {{1, 0, "Thành phố Hà Nội"},
                                       {79, 0, "Thành phố Hồ Chí Minh"},
                                       {48, 0, "Thành phố Đà Nẵng"},
                                       {31, 0, "Thành phố Hải Phòng"},
                                       {46, 0, "Tỉnh Thừa Thiên Huế"}};
    b.routeHandler("GET", api + "/v2/address/get-districts", [answer](const RecordedRequest& r) {
        return answer(r, "id_province", "id_district", "province", "id_province", kDistrictsOf,
                      kProvinces);
    });
    b.routeHandler("GET", api + "/v2/address/get-wards", [answer](const RecordedRequest& r) {
        return answer(r, "id_district", "id_ward", "district", "id_district", kWardsOf,
                      kDistrictsOf);
    });
}

}  // namespace

// The customers agents created on a server of this process, by id (the order routes name
// an order's customer from here).
std::mutex createdNamesMutex;
// Hold createdNamesMutex while using the returned map; the same mutex guards createdPhones.
// Entries are keyed by id alone, so all servers of the process share them.
std::map<qint64, QString>& createdNames() {
    static std::map<qint64, QString> names;
    return names;
}

std::map<qint64, QStringList>& createdPhones() {
    static std::map<qint64, QStringList> phones;
    return phones;
}

// An empty list can mean a customer without a number, such as customer 5 of the data set, or an id
// that nobody has; customerName tells the second case apart with nullopt. For created customers
// the list is copied while the lock is still held.
QStringList customerPhones(qint64 id) {
    const qint64 i = id - kFirstCustomerId;
    if (i < 0 || i >= kCustomerCount) {
        std::lock_guard lock(createdNamesMutex);
        const auto found = createdPhones().find(id);
        return found != createdPhones().end() ? found->second : QStringList();
    }
    QStringList out;
    for (const std::string& phone : phonesOf(int(i))) out << QString::fromStdString(phone);
    return out;
}

std::optional<QString> customerName(qint64 id) {
    const qint64 i = id - kFirstCustomerId;
    // Ids inside the range are answered from constant tables and need no lock; only the others
    // look in the shared map.
    if (i < 0 || i >= kCustomerCount) {
        std::lock_guard lock(createdNamesMutex);
        const auto found = createdNames().find(id);
        if (found != createdNames().end()) return found->second;
        return std::nullopt;
    }
    return QString::fromUtf8(kNames[i]);
}

void addCustomerRoutes(FakeBackend& b) {
    const QString api = QStringLiteral("/apiv2");
    addAddressLevels(b, api);
    // Every record in this array must have an id, a name and a phone array, because the handlers
    // read them with at(), which throws when a key is missing.
    auto customers = std::make_shared<bj::array>(makeCustomers());
    b.routeHandler("GET", api + "/customer", [customers](const RecordedRequest& r) {
        bool ok = false;
        const qint64 page = r.query.queryItemValue(QStringLiteral("page")).toLongLong(&ok);
        // Pages count from 1, and a missing, unreadable or lower page is refused, not clamped.
        if (!ok || page < 1) return FakeReply::json(R"({"success":false,"errors":["page"]})", 422);
        // Keyword and names both pass through removeDiacritics and are compared without regard to
        // case, so accents need not be typed. A phone matches on any run of its digits, in any of
        // the customer's numbers: "0283822" keeps the eight customers that have a second one.
        const QString keyword = foundation::removeDiacritics(
            r.query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded).trimmed());
        bj::array kept;
        for (const auto& c : *customers) {
            const auto& o = c.as_object();
            bool match = keyword.isEmpty() || foundation::removeDiacritics(textOf(o.at("name")))
                                                  .contains(keyword, Qt::CaseInsensitive);
            for (const auto& p : o.at("phone").as_array()) match |= textOf(p).contains(keyword);
            if (match) kept.push_back(c);
        }
        bj::array rows;
        const qint64 from = (page - 1) * kCustomerPage;
        for (qint64 i = from; i < qint64(kept.size()) && i < from + kCustomerPage; ++i)
            rows.push_back(kept[std::size_t(i)]);
        bj::object body{{"meta", pageMeta(qint64(kept.size()), page, kCustomerPage, 1)},
                        {"data", std::move(rows)}};
        return FakeReply::json(QByteArray::fromStdString(bj::serialize(body)));
    });

    // One customer's whole record, the object itself; an unknown id is a 404.
    b.routeHandler("GET", api + "/customer/info", [customers](const RecordedRequest& r) {
        bool ok = false;
        const qint64 id = r.query.queryItemValue(QStringLiteral("id")).toLongLong(&ok);
        // An id that does not parse leaves ok false, so it matches nobody and ends at the 404
        // below.
        for (const auto& c : *customers)
            if (ok && c.as_object().at("id").to_number<qint64>() == id)
                return FakeReply::json(QByteArray::fromStdString(bj::serialize(c)));
        return FakeReply::json(R"({"success":false,"errors":["Không tìm thấy khách hàng"]})", 404);
    });
    // A name and a main number are required; the new customer heads the list.
    b.routeHandler("POST", api + "/v2/customer/create", [customers](const RecordedRequest& r) {
        bj::error_code ec;
        const bj::value body =
            bj::parse(bj::string_view(r.body.constData(), std::size_t(r.body.size())), ec);
        // Broken JSON, or a body that is not an object, leaves o null, and text then returns an
        // empty string for every key. Such a request ends at the same refusal as one without a
        // name. A phone_1 sent as a number counts as missing too.
        const auto* o = !ec ? body.if_object() : nullptr;
        const auto text = [o](const char* key) {
            const auto* v = o ? o->if_contains(key) : nullptr;
            return v && v->is_string() ? std::string(v->get_string()) : std::string();
        };
        // This refusal passes no status of its own: the client learns of it from success being
        // false, unlike the 422 answers for a bad page.
        if (text("full_name").empty() || text("phone_1").empty())
            return FakeReply::json(
                R"({"success":false,"errors":["Vui lòng nhập tên và số điện thoại"]})");
        // The new id is one above the highest in the list, so the first is kFirstCustomerId +
        // kCustomerCount. That lies just outside the range customerName and customerPhones answer
        // from the fixed tables, which is why they look in the maps for it.
        qint64 id = kFirstCustomerId;
        for (const auto& c : *customers)
            id = std::max(id, c.as_object().at("id").to_number<qint64>());
        bj::array phones{bj::string(text("phone_1"))};
        if (!text("phone_2").empty()) phones.push_back(bj::string(text("phone_2")));
        std::string address = text("address");
        // An address "Quận 1" and a street "12 Lê Lợi" give "Quận 1 12 Lê Lợi"; the space is added
        // only when both are filled.
        if (!text("street").empty()) {
            if (!address.empty()) address += ' ';
            address += text("street");
        }
        // Holds fewer keys than a record of makeCustomers: no type, owner or summaries, for
        // example. A reader of customer/info has to cope with both shapes.
        bj::object created{{"id", id + 1},
                           {"name", text("full_name")},
                           {"phone", std::move(phones)},
                           {"email", text("email_name")},
                           {"display_address", address},
                           {"company_name", text("company_name")},
                           {"customer_code", text("code")},
                           {"birthday", text("birthday")}};
        {
            // Both maps are written under one lock, so another thread that takes it finds either
            // both entries or neither.
            std::lock_guard lock(createdNamesMutex);
            createdNames()[id + 1] = QString::fromStdString(text("full_name"));
            QStringList numbers{QString::fromStdString(text("phone_1"))};
            if (!text("phone_2").empty()) numbers << QString::fromStdString(text("phone_2"));
            createdPhones()[id + 1] = numbers;
        }
        // Inserts a copy, because created itself is moved into the reply on the next step.
        customers->insert(customers->begin(), created);
        return FakeReply::json(QByteArray::fromStdString(bj::serialize(
            bj::object{{"success", true}, {"errors", bj::array()}, {"data", std::move(created)}})));
    });
    // The lists below are serialised once, when the routes are added, so requests do not change
    // them.
    const auto listOf = [](bj::array rows) {
        return QByteArray::fromStdString(bj::serialize(
            bj::object{{"success", true}, {"errors", bj::array()}, {"data", std::move(rows)}}));
    };
    // Ids 1 and 2 carry the same names that makeCustomers writes into type, so the two places must
    // change together. No customer of the data set has type 3.
    b.routeJson("GET", api + "/customer/get-types",
                listOf({bj::object{{"id_type", 1}, {"name", "Khách lẻ"}},
                        bj::object{{"id_type", 2}, {"name", "Khách sỉ"}},
                        bj::object{{"id_type", 3}, {"name", "Đại lý"}}}));
    b.routeJson("GET", api + "/customer/get-sources",
                listOf({bj::object{{"id", 1}, {"name", "Facebook Ads"}},
                        bj::object{{"id", 2}, {"name", "Hội thoại"}},
                        bj::object{{"id", 3}, {"name", "Giới thiệu"}}}));
    b.routeJson("GET", api + "/customer/get-creators",
                listOf({bj::object{{"id", 11}, {"name", "Nguyễn Thị Lan"}},
                        bj::object{{"id", 12}, {"name", "Trần Văn Đức"}},
                        bj::object{{"id", 13}, {"name", "Lê Minh Tâm"}}}));
    b.routeJson("GET", api + "/customer/get-careers",
                listOf({bj::object{{"id", 1}, {"name", "Nhân viên văn phòng"}},
                        bj::object{{"id", 2}, {"name", "Kinh doanh tự do"}},
                        bj::object{{"id", 3}, {"name", "Sinh viên"}}}));
    b.routeJson("GET", api + "/customer/cards",
                listOf({bj::object{{"id", 1}, {"name", "Thẻ Bạc"}},
                        bj::object{{"id", 2}, {"name", "Thẻ Vàng"}},
                        bj::object{{"id", 3}, {"name", "Thẻ Kim cương"}}}));

    auto contacts = std::make_shared<bj::array>();
    for (int i = 0; i < kZnsContactCount; ++i) contacts->push_back(znsContact(i));
    b.routeHandler(
        "GET", api + "/v3/customer/get-customer-zns-connect-list",
        [contacts](const RecordedRequest& r) {
            bool ok = false;
            const qint64 page = r.query.queryItemValue(QStringLiteral("page")).toLongLong(&ok);
            // Pages count from 0 here, unlike the customer list, so 0 is the first page and
            // pageMeta gets 0 as its last argument where that list passes 1.
            if (!ok || page < 0)
                return FakeReply::json(R"({"success":false,"errors":["page"]})", 422);
            bj::array rows;
            for (qint64 i = page * kZnsPage;
                 i < qint64(contacts->size()) && i < (page + 1) * kZnsPage; ++i)
                rows.push_back((*contacts)[std::size_t(i)]);
            bj::object body{
                {"meta", pageMeta(qint64(contacts->size()), page, kZnsPage, 0)},
                {"display_button", bj::object{{"button_assign", false}, {"button_search", false}}},
                {"data", std::move(rows)}};
            return FakeReply::json(QByteArray::fromStdString(bj::serialize(body)));
        });
    // Outside the API version, as the real sender is. A contact at its monthly limit is
    // refused; any other gets one more message.
    b.routeHandler(
        "POST", QStringLiteral("/apisupport/send/customer-zns-connect"),
        [contacts](const RecordedRequest& r) {
            bj::error_code ec;
            const bj::value body =
                bj::parse(bj::string_view(r.body.constData(), std::size_t(r.body.size())), ec);
            // The id must be a JSON integer: a quoted number is refused with a 422, as is a body
            // that does not parse.
            const auto* id =
                !ec && body.is_object() ? body.as_object().if_contains("id_customer") : nullptr;
            if (!id || !id->is_int64())
                return FakeReply::json(R"({"success":false,"errors":["id_customer"]})", 422);
            for (auto& c : *contacts) {
                auto& o = c.as_object();
                // Contacts without a customer are passed over. Customer ids differ between
                // contacts, so the first match is the only one and the break below ends the
                // search.
                const auto* info = o.at("contact_info").as_object().if_contains("customer");
                if (!info || info->as_object().at("id_customer") != *id) continue;
                auto* check = o.if_contains("checkZnsConnect");
                // A contact without checkZnsConnect has no count to test or raise, so the send
                // succeeds and changes nothing. An id that no contact holds gets the same success
                // answer.
                if (check) {
                    auto& k = check->as_object();
                    // Contact 0 starts at 0 of 3, so three sends succeed and the fourth is
                    // refused. The count is raised in the shared array, where the contact list
                    // reads it on its next request.
                    const qint64 sent = k.at("current_sent").as_int64();
                    if (sent >= k.at("max_sent").as_int64())
                        return FakeReply::json(
                            R"({"success":false,"errors":["Đã đạt giới hạn gửi tin ZNS"],"data":[]})");
                    k["current_sent"] = sent + 1;
                    k["show"] = false;
                }
                break;
            }
            const char* sent = R"({"success":true,"errors":[],"data":[{"id_template":3021,)"
                               R"("name":"Kết nối Zalo OA","code":"KET_NOI_OA","send_type":1,)"
                               R"("content":"PELM xin chào quý khách"}]})";
            return FakeReply::json(QByteArray(sent));
        });
}

}  // namespace testing
