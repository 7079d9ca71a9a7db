#pragma once

#include <QtGlobal>

namespace testing {

// A loopback port nothing listens on (it was free a moment ago): connections to
// it are refused.
quint16 closedPort();

}  // namespace testing
