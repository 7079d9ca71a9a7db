#pragma once

#include <QtGlobal>
#include <map>

namespace testing {

class FakeBackend;

// The contacts of the outbound campaigns: kContactCount per campaign, ids
// kFirstContactId + campaign * 1000 + k, kContactPage to a page, pages from 0. Contact k
// is highlighted (set_color) when k % 7 == 3, held by agent kContactAgents[k % 3] in store
// kContactStores[k % 2], with call-result status kContactStatuses[k % 4] until a result is
// saved for it (then that result's status); every fifth has no phone.
// Campaign kBrokenCampaign answers 500; kManyContactsCampaign holds kManyContacts.
constexpr qint64 kFirstContactId = 81000;
constexpr int kContactCount = 45;
constexpr int kContactPage = 20;
constexpr qint64 kContactCampaign = 3;
constexpr qint64 kBrokenCampaign = 404;
constexpr qint64 kManyContactsCampaign = 9;
constexpr int kManyContacts = 10000;
constexpr qint64 kContactAgents[] = {2001, 2002, 2003};
constexpr qint64 kContactStores[] = {11, 12};
// The statuses the contacts start with: those of the call actions ("Đồng ý mua", "Hẹn gọi
// lại", "Không nghe máy", "Đang cân nhắc").
constexpr qint64 kContactStatuses[] = {1, 4, 5, 0};
// A contact whose call actions have no survey (the answer does not decode), and one whose
// result is refused.
constexpr qint64 kContactWithBrokenActions = kFirstContactId + kContactCampaign * 1000 + 4;
constexpr qint64 kContactRefusingResults = kFirstContactId + kContactCampaign * 1000 + 5;

void addContactRoutes(FakeBackend& backend);

// How many contacts of `campaign` hold each call-result status now on `backend` (the
// results saved there included).
std::map<qint64, int> contactStatusCounts(const FakeBackend& backend, qint64 campaign);

}  // namespace testing
