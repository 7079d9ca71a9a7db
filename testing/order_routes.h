#pragma once

#include <QtGlobal>

namespace testing {

class FakeBackend;

// The sales orders of the data set: kOrderCount of them, ids from kFirstOrderId (the
// newest first), kOrderPage to a page (pages from 1), each of a customer of the
// customer routes. The keyword matches a code or a customer name. A creation answers a
// new order (ids from kFirstCreatedOrderId) with the customer and lines it was sent and
// lists it first from then on; a body without a customer or lines is refused with
// "success": false. The choice lists: three payment methods, three stores, four
// categories.
//
// The order lookup of the client firm's sales system answers the customers of the
// customer routes by phone: receipts of kLookupReceipts lines at most, a search term
// keeping the receipts that hold an item of that name; an unknown phone finds a block
// without receipts.
constexpr qint64 kFirstOrderId = 88001;
constexpr int kOrderCount = 27;
constexpr int kOrderPage = 10;
constexpr qint64 kFirstCreatedOrderId = 89001;
constexpr int kLookupReceipts = 6;

void addOrderRoutes(FakeBackend& backend);

}  // namespace testing
