/*
 * Serves the booking part of the fake server: a searchable paged list, the restaurants, statuses,
 * halls and free tables to choose from, the creation of a booking, and a list of stores. Replies
 * are computed from small sample tables and an index, so the same request gives the same data on
 * each run. Creation and the free-table route share tableFree() and one numbering of tables, which
 * keeps them in agreement. The only state is a counter of created bookings; a created booking is
 * returned to its sender but does not join the list.
 */
#include "testing/booking_routes.h"

#include <QDateTime>
#include <QRegularExpression>
#include <boost/json.hpp>

#include "testing/fake_backend.h"
#include "testing/json_replies.h"
#include "testing/page_meta.h"

namespace testing {

namespace bj = boost::json;

namespace {

// Name and phone number, picked by index modulo 4; a change in the number of rows needs the same
// change in listed().
const char* const kCustomers[][2] = {{"Nguyễn Văn An", "0912345600"},
                                     {"Trần Thị Bích", "0987654321"},
                                     {"Lê Hoàng Cường", "0903123456"},
                                     {"Phạm Thị Dung", "0938111222"}};
// The position gives the id that clients see: id 1 is the first entry. Both the status route and
// the create route depend on this order.
const char* const kStatuses[] = {"Đã xác nhận", "Chờ xác nhận", "Đã huỷ"};
// Id first, then display name. The id is what get-halls and the create route compare with.
const char* const kRestaurants[][2] = {{"NH01", "Nhà hàng Sen Vàng"},
                                       {"NH02", "Nhà hàng Biển Xanh"}};
const char* const kStaff[][2] = {{"lan.nguyen", "Nguyễn Thị Lan"}, {"duc.tran", "Trần Văn Đức"}};

// `r` is a row of kRestaurants, 0 or 1, and is not checked.
bj::object restaurant(int r) {
    return bj::object{{"id", kRestaurants[r][0]}, {"name", kRestaurants[r][1]},
                      {"booking_duration", 2},    {"open_time_hour", 9},
                      {"close_time_hour", 22.5},  {"is_active", true},
                      {"created_at", 1700000000}, {"updated_at", 1700000000}};
}

// `i` picks every field that is not passed in, through different remainders so that the rows vary.
// For i = 5 that gives the third status, the second restaurant and staff member, "Bàn 6", 6
// guests, and neither promotion nor note.
bj::object booking(qint64 id, const std::string& customer, const std::string& phone,
                   const std::string& date, const std::string& hour, int i) {
    // The code follows the id: the first listed booking is DT4001, the next DT4002.
    return bj::object{{"id_booking_log", id},
                      {"booking_code", "DT" + std::to_string(id - kFirstBookingId + 4001)},
                      {"created_at", 1766000000 + i * 3600},
                      {"created_by", bj::object{{"id", 2001 + i % 2},
                                                {"username", kStaff[i % 2][0]},
                                                {"full_name", kStaff[i % 2][1]}}},
                      {"customer_name", customer},
                      {"customer_phone", phone},
                      {"booking_status", kStatuses[i % 3]},
                      {"store_name", kRestaurants[i % 2][1]},
                      {"booking_date", date},
                      {"booking_hour", hour},
                      {"table_name", "Bàn " + std::to_string(1 + i % 8)},
                      {"merge_table", ""},
                      {"brand", "PELM Food"},
                      {"promotions", i % 3 == 0 ? "Giảm 10% đồ uống" : ""},
                      {"note", i % 2 == 0 ? "Khách cần ghế trẻ em" : ""},
                      {"guests_number", 1 + i % 12}};
}

// The day runs from 10 to 27 and the hour from 11 to 19, so both have two digits without padding.
// For i = 20 the result is 2026-12-12 at 13:30 for the first customer.
bj::object listed(int i) {
    return booking(kFirstBookingId + i, kCustomers[i % 4][0], kCustomers[i % 4][1],
                   "2026-12-" + std::to_string(10 + i % 18), std::to_string(11 + i % 9) + ":30", i);
}

// A text field of a multipart body, or "".
std::string formField(const QByteArray& body, const char* name) {
    // Finds the part by its name, skips its remaining header lines up to the blank line, and
    // captures the value up to the first carriage return. A part with name="note", a Content-Type
    // line, a blank line and then "hello" gives "hello". The name goes into the pattern unescaped,
    // so it must be a plain word; a name with brackets belongs to formFields().
    const QRegularExpression re(
        QStringLiteral("name=\"%1\"\\r\\n(?:[^\\r\\n]*\\r\\n)*?\\r\\n([^\\r]*)\\r\\n")
            .arg(QString::fromLatin1(name)));
    const auto m = re.match(QString::fromUtf8(body));
    return m.hasMatch() ? m.captured(1).toStdString() : std::string();
}

// Every value of a repeated text field of a multipart body ("table_id[]"), in order.
std::vector<std::string> formFields(const QByteArray& body, const char* name) {
    // Escaped because the brackets in "table_id[]" would otherwise be read as a character class.
    const QRegularExpression re(
        QStringLiteral("name=\"%1\"\\r\\n(?:[^\\r\\n]*\\r\\n)*?\\r\\n([^\\r]*)\\r\\n")
            .arg(QRegularExpression::escape(QString::fromLatin1(name))));
    std::vector<std::string> out;
    for (auto it = re.globalMatch(QString::fromUtf8(body)); it.hasNext();)
        out.push_back(it.next().captured(1).toStdString());
    return out;
}

// Whether table `k` of a hall is free at `hour` (the rule the available-tables route uses).
// From 22:00 every table is taken: the late evening is booked out.
bool tableFree(int k, int hour) { return hour < 22 && (k + hour) % 3 != 0; }

}  // namespace

void addBookingRoutes(FakeBackend& backend) {
    // The rows are rebuilt for each request, then filtered, then cut into a page, so paging counts
    // matches and not all bookings.
    backend.routeHandler("GET", QStringLiteral("/apiv2/v2/booking"), [](const RecordedRequest& r) {
        const QString keyword = r.query.queryItemValue(QStringLiteral("keyword"));
        std::vector<bj::object> rows;
        for (int i = 0; i < kBookingCount; ++i) {
            bj::object b = listed(i);
            const QString text =
                QString::fromStdString(std::string(b["booking_code"].as_string()) + " " +
                                       std::string(b["customer_name"].as_string()) + " " +
                                       std::string(b["store_name"].as_string()));
            // One keyword searches code, customer and store together, ignoring case. The row is
            // moved only after its text has been copied out.
            if (keyword.isEmpty() || text.contains(keyword, Qt::CaseInsensitive))
                rows.push_back(std::move(b));
        }
        // A missing or unreadable page number converts to 0 and is raised to 1.
        const qint64 page =
            std::max<qint64>(1, r.query.queryItemValue(QStringLiteral("page")).toLongLong());
        bj::array data;
        // Pages count from 1, so page 2 starts at index kBookingPage. A page past the end runs no
        // iteration and gives an empty list, while the meta block still gets the full number of
        // matches.
        for (qint64 k = (page - 1) * kBookingPage;
             k < std::min<qint64>(page * kBookingPage, qint64(rows.size())); ++k)
            data.push_back(rows[std::size_t(k)]);
        return FakeReply::json(
            serialized(bj::object{{"meta", pageMeta(qint64(rows.size()), page, kBookingPage, 1)},
                                  {"data", std::move(data)}}));
    });
    backend.routeHandler("GET", QStringLiteral("/apiv2/v2/booking/get-restaurants"),
                         [](const RecordedRequest&) {
                             return listOf(bj::array{restaurant(0), restaurant(1)});
                         });
    backend.routeHandler("GET", QStringLiteral("/apiv2/v2/booking/get-statuses"),
                         [](const RecordedRequest&) {
                             bj::array out;
                             // Ids start at 1, which the create route undoes when it looks up the
                             // status.
                             for (int s = 0; s < 3; ++s)
                                 out.push_back(bj::object{{"id", s + 1}, {"name", kStatuses[s]}});
                             return listOf(std::move(out));
                         });
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/v2/booking/get-halls"), [](const RecordedRequest& r) {
            const QString id = r.query.queryItemValue(QStringLiteral("id"));
            // Any id other than NH02, including none, is answered as NH01.
            const int rest = id == QLatin1String("NH02") ? 1 : 0;
            bj::array out;
            const char* const names[] = {"Sảnh Hoa Sen", "Sảnh Ngọc Lan", "Sân vườn"};
            // The first restaurant has three halls, 10 to 12, and the second has two, 20 and 21,
            // so the two lists can be told apart.
            for (int h = 0; h < 3 - rest; ++h)
                out.push_back(bj::object{{"id", 10 * (rest + 1) + h},
                                         {"name", names[h]},
                                         {"restaurant", restaurant(rest)}});
            return listOf(std::move(out));
        });
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/v2/booking/get-available-tables"),
        [](const RecordedRequest& r) {
            // The hall is not checked against get-halls; it only becomes part of the table ids.
            const qint64 hall = r.query.queryItemValue(QStringLiteral("id_hall")).toLongLong();
            const QDateTime at = QDateTime::fromString(
                r.query.queryItemValue(QStringLiteral("datetime"), QUrl::FullyDecoded),
                QStringLiteral("yyyy-MM-dd HH:mm"));
            // A time that does not match the format counts as midnight instead of being refused.
            const int hour = at.isValid() ? at.time().hour() : 0;
            bj::array out;
            for (int k = 1; k <= 8; ++k) {
                // At 12:00 tables 3 and 6 are left out and six remain; at 13:00 tables 2, 5 and 8
                // are left out.
                if (!tableFree(k, hour)) continue;
                out.push_back(
                    bj::object{{"id", hall * 100 + k}, {"name", "Bàn " + std::to_string(k)}});
            }
            return listOf(std::move(out));
        });
    // The handler outlives this function, so the counter lives on the heap and is owned by the
    // lambda. Each call of addBookingRoutes() starts a new count from 0.
    auto created = std::make_shared<int>(0);
    backend.routeHandler(
        "POST", QStringLiteral("/apiv2/v2/booking/create"), [created](const RecordedRequest& r) {
            // The reservation reads back what was sent; a table taken at that hour is refused.
            const QDateTime at = QDateTime::fromSecsSinceEpoch(
                qint64(QString::fromStdString(formField(r.body, "booking_date")).toDouble()));
            std::string tables;
            // With no table sent the loop does nothing, and the booking is created with an empty
            // table name.
            for (const std::string& id : formFields(r.body, "table_id[]")) {
                // Reverses the id built by the free-table route, hall * 100 + k: 1103 is table 3
                // of hall 11.
                const int k = int(QString::fromStdString(id).toLongLong() % 100);
                const std::string name = "Bàn " + std::to_string(k);
                // The first taken table ends the request before the counter moves, so a refusal
                // uses up no booking number. The hour is local time, as fromSecsSinceEpoch()
                // yields by default.
                if (!tableFree(k, at.time().hour()))
                    return FakeReply::json(serialized(bj::object{
                        {"success", false},
                        {"errors", bj::array{bj::string(name + " đã có khách vào giờ này")}}}));
                tables += (tables.empty() ? "" : ", ") + name;
            }
            // The first booking gets n = 0, hence code DT5001 and an id 1000 above the first
            // listed one.
            const int n = (*created)++;
            // Starts from a full sample record and then overwrites what the form carries. Creator,
            // creation time and brand remain sample values.
            bj::object b = booking(kFirstBookingId + 1000 + n, formField(r.body, "customer_name"),
                                   formField(r.body, "customer_phone"),
                                   at.toString(QStringLiteral("yyyy-MM-dd")).toStdString(),
                                   at.toString(QStringLiteral("HH:mm")).toStdString(), n);
            b["booking_code"] = "DT" + std::to_string(5001 + n);
            b["table_name"] = tables;
            // A missing or non-numeric count becomes 0.
            b["guests_number"] = QString::fromStdString(formField(r.body, "guest_number")).toInt();
            b["note"] = formField(r.body, "note");
            b["promotions"] = formField(r.body, "promotions");
            // An unknown restaurant id matches no row, so the sample's store name stays.
            for (const auto& rest : kRestaurants)
                if (formField(r.body, "restaurant_id") == rest[0]) b["store_name"] = rest[1];
            const int status =
                QString::fromStdString(formField(r.body, "id_booking_status")).toInt();
            // The form sends the id counted from 1. A missing or unreadable value becomes 0, fails
            // this range check and leaves the sample's status.
            if (status >= 1 && status <= 3) b["booking_status"] = kStatuses[status - 1];
            return FakeReply::json(serialized(
                bj::object{{"success", true}, {"errors", bj::array{}}, {"data", std::move(b)}}));
        });
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/booking/get-booking-store"), [](const RecordedRequest&) {
            // The last store is inactive and has no opening hours at all, so a reader of this
            // reply meets absent keys as well as complete entries.
            return FakeReply::json(
                serialized(bj::object{{"success", true},
                                      {"data", bj::array{bj::object{{"id_store", 3},
                                                                    {"store_code", "SPA03"},
                                                                    {"name", "PELM Spa Quận 1"},
                                                                    {"open_time_hour", 8},
                                                                    {"close_time_hour", 22},
                                                                    {"is_active", true}},
                                                         bj::object{{"id_store", 4},
                                                                    {"store_code", "SPA04"},
                                                                    {"name", "PELM Spa Thảo Điền"},
                                                                    {"open_time_hour", 9},
                                                                    {"close_time_hour", 21},
                                                                    {"is_active", true}},
                                                         bj::object{{"id_store", 5},
                                                                    {"store_code", "SPA05"},
                                                                    {"name", "PELM Spa Hà Nội"},
                                                                    {"is_active", false}}}}}));
        });
}

}  // namespace testing
