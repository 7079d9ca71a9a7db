#pragma once

#include <QtGlobal>

namespace testing {

class FakeBackend;

// The reservations of the data set: kBookingCount of them, ids from kFirstBookingId,
// kBookingPage to a page (pages from 1); a keyword keeps those whose code, customer or
// restaurant holds it. Two restaurants ("NH01", "NH02") with their halls; a hall's free
// tables depend on the hour asked (table k is taken when (k + hour) % 3 == 0). A
// creation answers a new reservation (codes from "DT5001") for the customer it was
// sent. The spa stores: three, the last without opening hours.
constexpr qint64 kFirstBookingId = 81001;
constexpr int kBookingCount = 23;
constexpr int kBookingPage = 10;

void addBookingRoutes(FakeBackend& backend);

}  // namespace testing
