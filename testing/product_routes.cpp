/*
 * Answers the product list of the fake backend from a catalogue computed by index. Nothing is
 * stored between requests: the handler builds the products anew, drops those that fail the
 * category or keyword filter, and cuts the page out of the rest. The meta comes from pageMeta with
 * the filtered count, so its totals follow the filters.
 */
#include "testing/product_routes.h"

#include <QUrl>
#include <algorithm>
#include <boost/json.hpp>

#include "foundation/text/diacritics.h"
#include "testing/fake_backend.h"
#include "testing/json_replies.h"
#include "testing/page_meta.h"

namespace testing {

namespace bj = boost::json;

namespace {

// Read with the same index as the English table below, so the two must keep the same order and
// kProductCategoryCount entries.
const char* const kCategories[] = {"Chăm sóc da", "Trang điểm", "Dịch vụ spa",
                                   "Thực phẩm chức năng", "Phụ kiện"};
const char* const kCategoriesEn[] = {"Skin care", "Make-up", "Spa services", "Supplements",
                                     "Accessories"};
const char* const kNames[] = {"Sữa rửa mặt trà xanh",
                              "Kem chống nắng SPF50",
                              "Son lì Hoa Sen",
                              "Gói massage đá nóng 60 phút",
                              "Viên uống collagen",
                              "Lược gỗ đàn hương",
                              "Mặt nạ ngủ nghệ tươi",
                              "Phấn phủ kiềm dầu",
                              "Liệu trình chăm sóc da mặt",
                              "Trà thảo mộc an thần",
                              "Khăn tắm sợi tre",
                              "Serum vitamin C",
                              "Kẻ mắt nước",
                              "Gói xông hơi thảo dược",
                              "Mật ong rừng U Minh",
                              "Túi đựng mỹ phẩm thổ cẩm",
                              "Nước hoa hồng không cồn",
                              "Má hồng dạng kem",
                              "Tẩy tế bào chết cà phê",
                              "Tinh dầu sả chanh"};

// Depends on k alone, so a product looks the same on any page and under any filter.
bj::object productOf(int k) {
    const qint64 id = kFirstProductId + k;
    const int c = k % kProductCategoryCount;
    // A Vietnamese shop: every price in dong.
    const double price = double(85 + (k * 37) % 900) * 1000;
    // The same k % 3 test sets the promotion flag below, so flag and discount go together.
    const double discount = k % 3 == 0 ? 10000 : 0;
    // Out of four products in a row, the second is taxed at 8%, the third at 10% and the other two
    // not at all.
    const qint64 rate = k % 4 == 1 ? 8 : (k % 4 == 2 ? 10 : 0);
    // The sold-out test comes first and wins: k = 8 is also a multiple of 4 but gets 0, not 13. k
    // = 4 gets 5 + 4 = 9, and -1 stands for no limit.
    const qint64 max = k % 9 == 8 ? 0 : (k % 4 == 0 ? 5 + k % 20 : -1);
    QString name = QString::fromUtf8(kNames[k % 20]);
    // The names repeat after 20, so a number keeps them apart: k = 20 gets "loại 2", k = 40 "loại
    // 3".
    if (k >= 20) name += QStringLiteral(" - loại ") + QString::number(k / 20 + 1);
    // Tax applies after the discount, while price stays undiscounted. For k = 6 the price is
    // 307000, the discount 10000 and the rate 10, so price_tax is 297000 * 1.1 = 326700.
    return bj::object{{"id", id},
                      {"name", name.toStdString()},
                      {"category", bj::object{{"id", kFirstProductCategoryId + c},
                                              {"name", kCategories[c]},
                                              {"nameEn", kCategoriesEn[c]},
                                              {"nameVi", kCategories[c]}}},
                      {"tax", bj::object{{"id", rate == 0 ? 1 : (rate == 8 ? 2 : 3)},
                                         {"rate", rate},
                                         {"name", rate == 0 ? "Không chịu thuế"
                                                            : (rate == 8 ? "VAT 8%" : "VAT 10%")}}},
                      {"price_tax", (price - discount) * (1 + double(rate) / 100)},
                      {"display_price", price},
                      {"price", price},
                      {"currency", "VND"},
                      {"unit", 1 + k % 3},
                      {"min_quantity", k % 5 == 2 ? 2 : 1},
                      {"max_quantity", max},
                      {"promotion", k % 3 == 0 ? 1 : 0},
                      {"discount", discount},
                      {"base_discount", discount}};
}

// Fully decoded, so a keyword with Vietnamese letters arrives as plain text; a missing key gives
// an empty string, which the handler treats as no filter.
QString queryText(const RecordedRequest& r, const char* key) {
    return r.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

}  // namespace

void addProductRoutes(FakeBackend& backend) {
    backend.routeHandler(
        "GET", QStringLiteral("/apiv2/order/get-products"), [](const RecordedRequest& r) {
            // A missing, unreadable or non-positive page becomes page 1.
            const qint64 page = std::max<qint64>(1, queryText(r, "page").toLongLong());
            const QString category = queryText(r, "id_category");
            // The keyword is folded once here and the names in the loop in the same way, so "sua
            // rua" finds "Sữa rửa mặt". Both sides need the same steps or they would not meet.
            const QString keyword = foundation::removeDiacritics(queryText(r, "keyword")).toLower();
            std::vector<bj::object> matching;
            for (int k = 0; k < kProductCount; ++k) {
                bj::object p = productOf(k);
                // A category that is no number converts to 0, which no product has, so the answer
                // is an empty list and not an error.
                if (!category.isEmpty() &&
                    p.at("category").as_object().at("id").as_int64() != category.toLongLong())
                    continue;
                const QString name = QString::fromUtf8(p.at("name").as_string().c_str());
                if (!keyword.isEmpty() &&
                    !foundation::removeDiacritics(name).toLower().contains(keyword))
                    continue;
                matching.push_back(std::move(p));
            }
            bj::array rows;
            // Works on the filtered list; a page past its end gives no rows.
            for (qint64 k = (page - 1) * kProductPage;
                 k < std::min<qint64>(page * kProductPage, qint64(matching.size())); ++k)
                rows.push_back(matching[size_t(k)]);
            return FakeReply::json(serialized(
                bj::object{{"meta", pageMeta(qint64(matching.size()), page, kProductPage, 1)},
                           {"data", std::move(rows)}}));
        });
}

}  // namespace testing
