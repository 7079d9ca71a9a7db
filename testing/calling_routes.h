#pragma once

#include <QString>

namespace testing {

class FakeBackend;

// The call log (paged, filtered by "missed" and "keyword"), the phonebook and the
// customer lookup by phone number, answered from a generated Vietnamese data set.
void addCallingRoutes(FakeBackend& backend);

// A call the switchboard just carried, put at the top of `backend`'s call log (the demo
// backend learns of its own extension's calls this way).
struct FinishedCall {
    QString agentNumber;  // the agent's extension or login on the switchboard
    QString otherNumber;
    QString otherName;
    bool incoming = false;
    bool answered = false;
    qint64 startedAt = 0;  // seconds since the epoch
    qint64 durationSeconds = 0;
};
void recordCall(FakeBackend& backend, const FinishedCall& call);

// The number of calls in the data set, and the page size of the call log.
constexpr int kCallLogSize = 137;
constexpr int kCallLogPage = 20;

}  // namespace testing
