/*
 * Answers the contract list and the staff check-in log with records computed from their index, so
 * nothing is stored between requests. Each handler reads the clock once, builds every record of
 * its kind, keeps those the keyword matches and hands them to page() for the slice asked for.
 * Times are offsets from the moment of the request, while ids, codes and names stay the same.
 * Remainders of the index decide which fields are empty, missing or unusual, so changing a table's
 * length or a divisor moves those cases.
 */
#include "testing/contract_routes.h"

#include <QDateTime>
#include <boost/json.hpp>

#include "testing/customer_routes.h"
#include "testing/fake_backend.h"
#include "testing/json_replies.h"
#include "testing/page_meta.h"

namespace testing {

namespace bj = boost::json;

namespace {

// The contracts' customers are customers of the data set, so a contract opens its own.
const qint64 kCustomerIds[] = {kFirstCustomerId, kFirstCustomerId + 3, kFirstCustomerId + 1,
                               kFirstCustomerId + 6, kFirstCustomerId + 9};
// All five ids lie inside the fixed data set, so customerName finds each one and value_or never
// has to supply its empty string. Contract 1 takes kFirstCustomerId + 3, "Phạm Thị Dung".
std::string customerOf(int i) {
    return customerName(kCustomerIds[i % 5]).value_or(QString()).toStdString();
}
const char* const kNames[] = {"Hợp đồng cung cấp dịch vụ tổng đài", "Hợp đồng bảo trì hệ thống CRM",
                              "Hợp đồng thuê phần mềm 12 tháng", ""};
const char* const kTypes[] = {"Dịch vụ", "Bảo trì", "Thuê bao"};
const char* const kStaff[][2] = {
    {"lan.nguyen", "Nguyễn Thị Lan"}, {"duc.tran", "Trần Văn Đức"}, {"tam.le", "Lê Minh Tâm"}};
const char* const kPeople[] = {"Phạm Quốc Bảo", "Võ Thị Hạnh", "Đặng Minh Khoa", "Bùi Thu Trang",
                               ""};
const char* const kUnits[] = {"Phòng Kinh doanh", "Phòng Chăm sóc khách hàng", "Phòng Kỹ thuật",
                              ""};

// k must be 0 to 2, a row of kStaff; the callers pass a remainder by 3.
bj::object user(int k) {
    return bj::object{{"id", 2001 + k}, {"username", kStaff[k][0]}, {"full_name", kStaff[k][1]}};
}

// Every fourth contract states its terms one per line, more of them than the card shows.
std::string contentOf(int i) {
    if (i % 4 == 2)
        return "Điều 1: Bên A cung cấp phần mềm quản lý khách hàng cho bên B.\n"
               "Điều 2: Thời hạn 12 tháng kể từ ngày ký.\n"
               "Điều 3: Thanh toán theo từng quý, trong 10 ngày đầu quý.\n"
               "Điều 4: Bên A bảo trì và cập nhật phần mềm miễn phí trong thời hạn hợp đồng.\n"
               "Điều 5: Hai bên giải quyết tranh chấp bằng thương lượng.";
    return "Bên A đồng ý cung cấp cho bên B dịch vụ theo phụ lục đính kèm, thời hạn 12 "
           "tháng kể từ ngày ký, thanh toán theo từng quý.";
}

bj::object contract(int i, qint64 now) {
    bj::array files;
    // i % 3 gives none, one or two files. Contract 2 has two, the second an ftp link because 2 % 6
    // == 2; contract 5 also has two, both https.
    for (int f = 0; f < i % 3; ++f)
        files.push_back(bj::string(
            f == 1 && i % 6 == 2 ? std::string("ftp://files.pelm.vn/hop-dong.pdf")
                                 : "https://files.pelm.vn/contracts/HD" + std::to_string(1001 + i) +
                                       "-" + std::to_string(f + 1) + ".pdf"));
    // Contracts are three days apart: contract 0 was created 6 days before now, contract 44 138
    // days before. Starting two steps back keeps a signing date two days after creation in the
    // past.
    const qint64 created = now - qint64(i + 2) * 86400 * 3;
    // signed_at is 0 when i % 4 == 3, the same contracts whose name is empty. updated_by is the
    // next staff member after created_by, so the two always differ.
    bj::object c{{"id", kFirstContractId + i},
                 {"value", 15000000 + i * 500000},
                 {"auto_renew", i % 2 == 0},
                 {"is_active", true},
                 {"start_date", created},
                 {"end_date", created + 365 * 86400},
                 {"created_at", created},
                 {"updated_at", created + 86400},
                 {"signed_at", i % 4 == 3 ? 0 : (i == 0 ? now - 600 : created + 2 * 86400)},
                 {"name", kNames[i % 4]},
                 {"code", "HD" + std::to_string(1001 + i)},
                 {"content", contentOf(i)},
                 {"file", std::move(files)},
                 {"type", bj::object{{"id", 1 + i % 3}, {"name", kTypes[i % 3]}}},
                 {"plan", bj::object{{"id", 1}, {"name", "Gói tiêu chuẩn"}}},
                 {"created_by", user(i % 3)},
                 {"updated_by", user((i + 1) % 3)},
                 {"signed_by", i % 3 == 2 ? "" : customerOf(i)}};
    // Contracts 8, 17, 26, 35 and 44 lack the customer key altogether. Their signed_by is empty
    // too, since i % 9 == 8 implies i % 3 == 2.
    if (i % 9 != 8)
        c["customer"] = bj::object{{"id", kCustomerIds[i % 5]},
                                   {"name", customerOf(i)},
                                   {"code", "KH00" + std::to_string(i % 5)}};
    return c;
}

bj::object checkIn(int i, qint64 now) {
    // Person and unit step through tables of 5 and 4, so one person appears under different units.
    // Both names are empty only when i % 20 == 19: records 19 and 39.
    const int person = i % 5;
    bj::object c{
        {"id", kFirstCheckInId + i},
        {"person", bj::object{{"id", 3001 + person},
                              {"name", kPeople[person]},
                              {"code", "NV0" + std::to_string(person)},
                              {"position", "Nhân viên"},
                              {"department", bj::object{{"id", 11 + i % 4},
                                                        {"name", kUnits[i % 4]},
                                                        {"code", "PB" + std::to_string(i % 4)}}}}},
        {"checked_at", now - 300 - qint64(i) * 5 * 3600},
        {"popup_by", "app"},
        {"image", ""},
        {"action",
         bj::object{{"id", i % 3 == 2 ? 3 : 1}, {"name", i % 3 == 2 ? "Ra ngoài" : "Vào"}}},
        {"type", bj::object{{"id", 1}, {"name", "Chấm công"}}}};
    return c;
}

// Ignores case but not diacritics, so "hop dong" does not find "Hợp đồng"; the customer list's
// search differs in this.
bool holds(const std::string& text, const QString& keyword) {
    return QString::fromStdString(text).contains(keyword, Qt::CaseInsensitive);
}

// pageNo must be at least 1, since a lower one makes k negative; both callers clamp it. With 45
// rows of 10, page 5 holds rows 40 to 44 and page 6 has no data, while meta still gets the full
// row count.
FakeReply page(const std::vector<bj::object>& rows, qint64 pageNo, int pageSize) {
    bj::array data;
    for (qint64 k = (pageNo - 1) * pageSize;
         k < std::min<qint64>(pageNo * pageSize, qint64(rows.size())); ++k)
        data.push_back(rows[std::size_t(k)]);
    return FakeReply::json(serialized(bj::object{
        {"meta", pageMeta(qint64(rows.size()), pageNo, pageSize, 1)}, {"data", std::move(data)}}));
}

}  // namespace

void addContractRoutes(FakeBackend& backend) {
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/v2/contract/index"), [](const RecordedRequest& r) {
            const qint64 now = QDateTime::currentSecsSinceEpoch();
            const QString keyword = r.query.queryItemValue(QStringLiteral("keyword"));
            std::vector<bj::object> rows;
            for (int i = 0; i < kContractCount; ++i) {
                bj::object c = contract(i, now);
                // The key is tested first because operator[] on a missing key would insert a null,
                // on which at("name") throws.
                const std::string customer =
                    c.contains("customer") ? std::string(c["customer"].at("name").as_string()) : "";
                if (keyword.isEmpty() || holds(std::string(c["code"].as_string()), keyword) ||
                    holds(std::string(c["name"].as_string()), keyword) || holds(customer, keyword))
                    rows.push_back(std::move(c));
            }
            // A missing or unreadable page becomes 0 in toLongLong and then 1, so no request is
            // refused for its page.
            const qint64 pageNo =
                std::max<qint64>(1, r.query.queryItemValue(QStringLiteral("page")).toLongLong());
            return page(rows, pageNo, kContractPage);
        });
    backend.routeHandler("GET", QStringLiteral("/apiv2/check-in"), [](const RecordedRequest& r) {
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const QString keyword = r.query.queryItemValue(QStringLiteral("keyword"));
        std::vector<bj::object> rows;
        for (int i = 0; i < kCheckInCount; ++i) {
            bj::object c = checkIn(i, now);
            // person refers into c, so it has to be read before c is moved into rows.
            const auto& person = c["person"].as_object();
            if (keyword.isEmpty() || holds(std::string(person.at("name").as_string()), keyword) ||
                holds(std::string(person.at("department").at("name").as_string()), keyword))
                rows.push_back(std::move(c));
        }
        const qint64 pageNo =
            std::max<qint64>(1, r.query.queryItemValue(QStringLiteral("page")).toLongLong());
        return page(rows, pageNo, kCheckInPage);
    });
}

}  // namespace testing
