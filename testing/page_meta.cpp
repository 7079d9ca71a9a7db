/*
 * Computes the meta of a paged answer from the number of rows and the page asked for, shifting the
 * page to a zero-based index first.
 */
#include "testing/page_meta.h"

#include <algorithm>
#include <string>

namespace testing {

boost::json::object pageMeta(qint64 total, qint64 page, qint64 pageSize, qint64 firstPage) {
    namespace bj = boost::json;
    // At least one page, even without rows.
    const qint64 totalPage = std::max<qint64>(1, (total + pageSize - 1) / pageSize);
    const qint64 index = page - firstPage;
    bj::object m;
    m["total"] = total;
    m["page"] = page;
    m["totalPage"] = totalPage;
    m["pageSize"] = pageSize;
    // Capped at total: 27 rows, page 3 of 10 from 1, read 21 to 27; no rows read 0 to 0.
    m["from"] = std::min(total, index * pageSize + 1);
    m["to"] = std::min(total, (index + 1) * pageSize);
    // The key stays with a null value when there is no such page.
    m["next"] = index + 1 < totalPage ? bj::value(("page=" + std::to_string(page + 1)).c_str())
                                      : bj::value();
    m["prev"] = index > 0 ? bj::value(("page=" + std::to_string(page - 1)).c_str()) : bj::value();
    m["status"] = true;
    return m;
}

}  // namespace testing
