#pragma once

#include <QtGlobal>

namespace testing {

class FakeBackend;

// The contracts of the data set: kContractCount of them, ids from kFirstContractId,
// kContractPage to a page (pages from 1); a keyword keeps those whose code, name or
// customer holds it. The staff check-in log: kCheckInCount records, the newest first
// (from a few minutes ago back over some days), kCheckInPage to a page; a keyword keeps
// the records of the people whose name or unit holds it. Every third record is a
// check-out.
constexpr qint64 kFirstContractId = 71001;
constexpr int kContractCount = 45;
constexpr int kContractPage = 10;
constexpr qint64 kFirstCheckInId = 61001;
constexpr int kCheckInCount = 48;
constexpr int kCheckInPage = 15;

void addContractRoutes(FakeBackend& backend);

}  // namespace testing
