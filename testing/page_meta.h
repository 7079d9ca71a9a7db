#pragma once

#include <QtGlobal>
#include <boost/json/object.hpp>

namespace testing {

// The `meta` of a paged answer as the backend writes it: page `page` of `total` rows in
// pages of `pageSize`, pages counted from `firstPage`; `next`/`prev` absent at the ends.
boost::json::object pageMeta(qint64 total, qint64 page, qint64 pageSize, qint64 firstPage);

}  // namespace testing
