#pragma once

#include <QString>

namespace testing {

class FakeBackend;

// The call log (paged, filtered by "missed" and "keyword"), the phonebook and the
// customer lookup by phone number, answered from a generated Vietnamese data set.
void addCallingRoutes(FakeBackend& backend);

// The number of calls in the data set, and the page size of the call log.
constexpr int kCallLogSize = 137;
constexpr int kCallLogPage = 20;

}  // namespace testing
