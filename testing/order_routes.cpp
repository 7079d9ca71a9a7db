/*
 * Answers the order endpoints of the fake backend and the receipt lookup by phone. The orders of
 * the data set are not stored: they are computed from their index at each request, so repeated
 * calls and different pages agree. The state kept is the array of created orders, which the create
 * handler fills and the list handler puts ahead of the computed ones. Receipts are derived from
 * the digits of the phone in the same repeatable way. The choice lists are constants.
 */
#include "testing/order_routes.h"

#include <QUrl>
#include <algorithm>
#include <boost/json.hpp>
#include <memory>

#include "testing/customer_routes.h"
#include "testing/fake_backend.h"
#include "testing/json_replies.h"
#include "testing/page_meta.h"

namespace testing {

namespace bj = boost::json;

namespace {

// The tables here are indexed with a modulus written as a plain number where they are used (9 for
// this one), so a change of length must be made there too.
const char* const kCustomerNames[] = {"Trần Thị Thu",   "Nguyễn Văn Nam", "Lê Hoàng Yến",
                                      "Phạm Minh Khoa", "Võ Thị Hồng",    "Đặng Quốc Việt",
                                      "Bùi Ngọc Ánh",   "Hoàng Gia Bảo",  "Ngô Thanh Hương"};
// Picked by position, k % 6, not by id: the ids are neither sorted nor contiguous. Order 0 gets
// the first entry, which is also the status given to a created order.
const std::pair<qint64, const char*> kStatuses[] = {{1, "Mới"},       {3, "Đã xác nhận"},
                                                    {6, "Đang giao"}, {7, "Hoàn thành"},
                                                    {5, "Đã huỷ"},    {9, "Chờ thanh toán"}};
const std::pair<qint64, const char*> kStaff[] = {
    {2001, "Nguyễn Thị Lan"}, {2002, "Trần Văn Đức"}, {2003, "Lê Minh Tâm"}};
const char* const kNotes[] = {"Khách hẹn giao sau 17h", "Đã gọi xác nhận địa chỉ",
                              "Khách đổi sang thanh toán chuyển khoản",
                              "Giao hàng thành công, khách hài lòng"};
// Item names of the receipts, and what the search term of the lookup is compared with.
const char* const kProducts[] = {"Serum dưỡng ẩm Hoa Sen 30ml", "Kem chống nắng SPF50",
                                 "Gói chăm sóc da 10 buổi", "Mặt nạ ngủ trà xanh",
                                 "Sữa rửa mặt dịu nhẹ"};

// Full decoding turns percent-encoded Vietnamese back into plain text, so it can be compared with
// names. A missing key gives an empty string.
QString queryText(const RecordedRequest& r, const char* key) {
    return r.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

// order() passes k for the creator and k + 1 for the updater, so the two always differ: order 0
// has 2001 and 2002.
bj::object staff(int k) {
    const auto& [id, name] = kStaff[k % 3];
    return bj::object{{"id", id},
                      {"username", "nv" + std::to_string(id)},
                      {"full_name", name},
                      {"avatar", ""},
                      {"phone", bj::array{}}};
}

// Depends on k alone, which runs from 0 to kOrderCount - 1. The remainders by 3, 4, 5 and 6 vary
// lines, notes, service months and status independently enough to give lists with mixed cases.
bj::object order(int k) {
    // Ids fall as k rises, which puts the highest first: k = 0 gives 88027 and k = 26 gives 88001.
    const qint64 id = kFirstOrderId + (kOrderCount - 1 - k);
    const auto& [statusId, statusName] = kStatuses[k % 6];
    bj::array lines;
    double total = 0, totalTax = 0;
    // One to three lines. For k = 1 there are two: 2 pieces at 300000 and 3 at 450000, so the
    // total is 1950000 and 2145000 with tax.
    for (int j = 0; j < 1 + k % 3; ++j) {
        // in dong, as the shop's products are
        const double price = 150000.0 * (1 + (k + j) % 4);
        const qint64 qty = 1 + (k + j) % 3;
        total += price * double(qty);
        // The factor 1.1 goes with the product_tax of 10 and with product_price_tax below; the
        // three must change together.
        totalTax += price * double(qty) * 1.1;
        // With at most three lines, id * 10 + j cannot run into the line ids of the next order.
        lines.push_back(bj::object{{"id", id * 10 + j},
                                   {"id_order", id},
                                   {"id_product", 7001 + (k + j) % 5},
                                   {"product_quantity", qty},
                                   {"product_unit", 1},
                                   {"product_tax", 10},
                                   {"product_price", price},
                                   {"product_price_tax", price * 1.1},
                                   {"product_note", ""},
                                   {"currency", "VND"},
                                   {"product_discount", 0}});
    }
    bj::array notes;
    // No note when k is a multiple of 4, otherwise up to three. They carry the order's current
    // status, and their times start at its created_at and go up by 600.
    for (int j = 0; j < k % 4; ++j)
        notes.push_back(bj::object{{"id_order_status_log", id * 10 + j},
                                   {"id_order", id},
                                   {"id_order_status", statusId},
                                   {"note", kNotes[(k + j) % 4]},
                                   {"updated_at", 1766000000 + k * 3600 + j * 600}});
    bj::array months;
    // Orders 1, 6, 11 and so on have two service months; the others send an empty array, so the
    // key is always there.
    if (k % 5 == 1) months = bj::array{"11/2026", "12/2026"};
    return bj::object{{"id_order", id},
                      {"id_customer", kFirstCustomerId + k % kCustomerCount},
                      {"customer_name", kCustomerNames[k % 9]},
                      {"created_at", 1766000000 + k * 3600},
                      {"products", std::move(lines)},
                      {"status", bj::object{{"id", statusId}, {"name", statusName}}},
                      {"type", "order"},
                      {"code", "DH" + std::to_string(id)},
                      {"currency", "VND"},
                      {"total_price", total},
                      {"total_price_tax", totalTax},
                      {"noteHistory", std::move(notes)},
                      {"serviceMonth", std::move(months)},
                      {"creator", staff(k)},
                      {"updater", staff(k + 1)}};
}

// A value that is not a string gives an empty text instead of the exception get_string's checked
// relatives would throw, so a search can run over any field.
QString textOf(const bj::value& v) {
    if (!v.is_string()) return {};
    return QString::fromUtf8(v.get_string().data(), qsizetype(v.get_string().size()));
}

bj::object envelope(bj::value data) {
    return bj::object{{"success", true}, {"errors", bj::array{}}, {"data", std::move(data)}};
}

// The receipts of a phone number: its digits pick how many and which items.
bj::array receiptsOf(const QString& phone, const QString& term) {
    bj::array out;
    int seed = 0;
    // digitValue is -1 for a character that is no digit, so spaces and a plus sign add nothing to
    // the seed.
    for (QChar c : phone) seed += c.digitValue() > 0 ? c.digitValue() : 0;
    // Between 1 and kLookupReceipts: a digit sum of 37 gives 1 + 37 % 6 = 2 receipts.
    const int count = 1 + seed % kLookupReceipts;
    for (int i = 0; i < count; ++i) {
        bj::array items;
        // Without a term the receipt is kept from the start; with one, a single matching item is
        // enough, and the receipt then keeps its other items too.
        bool matches = term.isEmpty();
        for (int j = 0; j < 1 + (seed + i) % 4; ++j) {
            const char* name = kProducts[(seed + i + j) % 5];
            matches |= QString::fromUtf8(name).contains(term, Qt::CaseInsensitive);
            const qint64 qty = 1 + (i + j) % 3;
            // The line amount after discount, quantity included: i = 0, j = 1 gives 375000 * 2 =
            // 750000. The amount before discount is set 5% above it.
            const qint64 sales = qint64(250000 + 125000 * ((i + j) % 5)) * qty;
            items.push_back(bj::object{{"order_code", "SP" + std::to_string(100 + (seed + j) % 5)},
                                       {"item_name", name},
                                       {"amount_before_discount", double(sales) * 1.05},
                                       {"quantity", qty},
                                       {"amount_after_discount", double(sales)},
                                       {"sales", sales}});
        }
        // Skipped after its number i is used up, so a receipt has the same id and date whatever
        // the term. As i stays below 10, ids from neighbouring seeds do not collide.
        if (!matches) continue;
        out.push_back(bj::object{
            {"receipt_id", "HD" + std::to_string(260100 + seed * 10 + i)},
            {"order_date", "2026-12-" + std::to_string(10 + i) + " 10:3" + std::to_string(i % 10)},
            {"items", std::move(items)}});
    }
    return out;
}

}  // namespace

// The list and create handlers hold the same array through a shared pointer, which outlives this
// call. Each registration starts with no created orders.
void addOrderRoutes(FakeBackend& backend) {
    // Orders created here, newest first, listed before the data set's.
    auto created = std::make_shared<bj::array>();
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/order"), [created](const RecordedRequest& r) {
            // A missing, unreadable, zero or negative page is taken as page 1.
            const qint64 page = std::max<qint64>(1, queryText(r, "page").toLongLong());
            const QString keyword = queryText(r, "keyword").trimmed();
            // A copy is filtered, so a keyword search does not remove created orders from the
            // shared array.
            std::vector<bj::value> matching(created->begin(), created->end());
            // All the computed orders are built even for one page, because the filter and the
            // total in the meta need the whole list.
            for (int k = 0; k < kOrderCount; ++k) matching.push_back(order(k));
            if (!keyword.isEmpty())
                // By the order's code, its customer's name or one of the customer's numbers.
                std::erase_if(matching, [&](const bj::value& o) {
                    // An order goes only when the phone, the code and the customer's name all fail
                    // to match. An id_customer that is no integer just leaves the phones out of
                    // the test.
                    const auto* customer = o.as_object().if_contains("id_customer");
                    const QStringList phones = customer && customer->is_int64()
                                                   ? customerPhones(customer->as_int64())
                                                   : QStringList();
                    // Part of a number is enough, as the test is contains and not equality.
                    const bool byPhone =
                        std::any_of(phones.begin(), phones.end(),
                                    [&](const QString& p) { return p.contains(keyword); });
                    return !byPhone &&
                           !textOf(o.at("code")).contains(keyword, Qt::CaseInsensitive) &&
                           !textOf(o.at("customer_name")).contains(keyword, Qt::CaseInsensitive);
                });
            bj::array data;
            // Pages count from 1: with 27 orders page 3 runs from index 20 to 26, and page 4 is
            // empty.
            for (qint64 i = (page - 1) * kOrderPage;
                 i < std::min<qint64>(qint64(matching.size()), page * kOrderPage); ++i)
                data.push_back(matching[std::size_t(i)]);
            return FakeReply::json(serialized(
                bj::object{{"meta", pageMeta(qint64(matching.size()), page, kOrderPage, 1)},
                           {"data", std::move(data)}}));
        });
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/order/get-payments"), [](const RecordedRequest&) {
            return listOf(bj::array{bj::object{{"id", 1}, {"name", "Tiền mặt"}},
                                    bj::object{{"id", 2}, {"name", "Chuyển khoản ngân hàng"}},
                                    bj::object{{"id", 3}, {"name", "Thẻ tín dụng"}}});
        });
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/order/get-stores"), [](const RecordedRequest&) {
            return listOf(bj::array{bj::object{{"id", 11},
                                               {"name", "PELM Quận 1"},
                                               {"code", "Q1"},
                                               {"address", "12 Lê Lợi, Quận 1, TP. Hồ Chí Minh"}},
                                    bj::object{{"id", 12},
                                               {"name", "PELM Ba Đình"},
                                               {"code", "BD"},
                                               {"address", "45 Kim Mã, Ba Đình, Hà Nội"}},
                                    bj::object{{"id", 13},
                                               {"name", "PELM Hải Châu"},
                                               {"code", "HC"},
                                               {"address", "8 Bạch Đằng, Hải Châu, Đà Nẵng"}}});
        });
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/order/get-categories"), [](const RecordedRequest&) {
            return listOf(bj::array{bj::object{{"id", 21}, {"name", "Mỹ phẩm"}},
                                    bj::object{{"id", 22}, {"name", "Liệu trình chăm sóc da"}},
                                    bj::object{{"id", 23}, {"name", "Gói thành viên"}},
                                    bj::object{{"id", 24}, {"name", "Quà tặng"}}});
        });
    backend.routeHandler(
        "POST", QStringLiteral("/apiv2/order/create"), [created](const RecordedRequest& r) {
            bj::error_code ec;
            // With the error code, malformed JSON gives a null value instead of an exception.
            // if_object then returns a null pointer, and the lookups below stay null with it.
            const bj::value body = bj::parse(r.body.toStdString(), ec);
            const auto* o = body.if_object();
            const auto* cart = o ? o->if_contains("cart") : nullptr;
            const auto* customer = o ? o->if_contains("id_customer") : nullptr;
            // The null tests must come before the calls through the pointers. An empty cart is
            // refused like a missing one, and so is a customer id sent as a string.
            if (ec || !cart || !cart->is_array() || cart->as_array().empty() || !customer ||
                !customer->is_int64())
                return FakeReply::json(
                    R"({"success":false,"errors":["Thông tin đơn hàng không hợp lệ"]})");
            // Taken before the insertion below: the first created order is 89001, the next 89002.
            // Nothing is removed from the array, so ids do not repeat.
            const qint64 id = kFirstCreatedOrderId + qint64(created->size());
            // Order 0 serves as a template for fields the request does not set here, such as type,
            // creator and created_at. What belongs to the new order is overwritten below.
            bj::object made = order(0);
            made["id_order"] = id;
            made["code"] = "DH" + std::to_string(id);
            made["id_customer"] = customer->as_int64();
            const qint64 k = customer->as_int64() - kFirstCustomerId;
            // The customer routes' name comes first. For an id without one the table is used, and
            // the clamp keeps the index from going negative: k = -5 gives the first name, k = 250
            // gives 100 % 9 = 1, the second.
            if (const auto name = customerName(customer->as_int64()))
                made["customer_name"] = bj::string(name->toStdString());
            else
                made["customer_name"] = kCustomerNames[std::clamp<qint64>(k, 0, 100) % 9];
            made["status"] = bj::object{{"id", 1}, {"name", "Mới"}};
            made["noteHistory"] = bj::array{};
            bj::array lines;
            double total = 0, totalTax = 0;
            // One currency to an order: that of its lines, or dong (dollars at 25 000) when
            // they mix.
            std::string currency;
            // A pass of its own, because the currency must be settled before an amount can be
            // converted. USD, USD stays USD; USD, VND becomes VND, and a later USD line does not
            // turn it back.
            for (const auto& line : cart->as_array()) {
                const auto* c =
                    line.is_object() ? line.as_object().if_contains("currency") : nullptr;
                const std::string code = c && c->is_string() ? std::string(c->get_string()) : "VND";
                currency = currency.empty() || currency == code ? code : "VND";
            }
            for (const auto& line : cart->as_array()) {
                const auto& l = line.as_object();
                // Integers and fractions are both accepted; a missing or non-numeric field counts
                // as 0.
                const auto number = [&l](const char* key) {
                    return l.contains(key) && l.at(key).is_number() ? l.at(key).to_number<double>()
                                                                    : 0.0;
                };
                const double price = number("base_price");
                // Only an integer counts: a missing quantity, or one sent as 2.0, makes the line
                // amount 0.
                const qint64 qty = l.contains("quantity") && l.at("quantity").is_int64()
                                       ? l.at("quantity").as_int64()
                                       : 0;
                const bool dollars = l.contains("currency") && l.at("currency") == "USD";
                const double rate = currency == "VND" && dollars ? 25000.0 : 1.0;
                // The discount is taken off each piece. In a mixed order, 3 pieces at 10 dollars
                // with 2 off and 8% tax give 8 * 3 * 25000 = 600000, or 648000 with tax; in an
                // all-dollar order they give 24 and 25.92.
                const double amount = (price - number("discount")) * double(qty) * rate;
                total += amount;
                totalTax += amount * (1 + number("tax") / 100);
                // The line keeps the price and currency it was sent with; conversion touches the
                // totals alone.
                lines.push_back(bj::object{
                    {"id_order", id},
                    {"id_product", l.contains("id_product") ? l.at("id_product") : bj::value(-1)},
                    {"product_quantity", qty},
                    {"product_price", price},
                    {"product_note", l.contains("note") ? l.at("note") : bj::value("")},
                    {"currency", l.contains("currency") ? l.at("currency") : bj::value("VND")}});
            }
            made["products"] = std::move(lines);
            made["currency"] = bj::string(currency);
            made["total_price"] = total;
            made["total_price_tax"] = totalTax;
            // Inserted at the front, so the list shows the newest first. This must copy made
            // before the next line moves it into the answer.
            created->insert(created->begin(), made);
            return FakeReply::json(serialized(envelope(std::move(made))));
        });
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/vorandel/search/order"), [](const RecordedRequest& r) {
            const QString phone = queryText(r, "phone").trimmed();
            const QString term = queryText(r, "searchTerm").trimmed();
            bj::object data{{"customer_name", "Khách hàng " + phone.toStdString()}};
            // A number counts as known by its start alone, 0 or 84. An empty phone, or one with a
            // leading plus, gets an empty list, still under the same key.
            data["purchase_details"] =
                phone.startsWith(QLatin1Char('0')) || phone.startsWith(QStringLiteral("84"))
                    ? receiptsOf(phone, term)
                    : bj::array{};
            return FakeReply::json(serialized(bj::object{
                {"meta",
                 bj::object{{"total", qint64(data.at("purchase_details").as_array().size())},
                            {"page", 0},
                            {"totalPage", 1},
                            {"pageSize", 20}}},
                {"data", std::move(data)}}));
        });
}

}  // namespace testing
