#pragma once

#include <QtGlobal>

namespace testing {

class FakeBackend;

// The contacts of the outbound campaigns: kContactCount per campaign, ids
// kFirstContactId + campaign * 1000 + k, kContactPage to a page, pages from 0. Contact k
// is highlighted (set_color) when k % 7 == 3, held by agent kContactAgents[k % 3] in store
// kContactStores[k % 2], with call-result status k % 4 + 1; every fifth has no phone.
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
// A contact whose call actions have no survey (the answer does not decode), and one whose
// result is refused.
constexpr qint64 kContactWithBrokenActions = kFirstContactId + kContactCampaign * 1000 + 4;
constexpr qint64 kContactRefusingResults = kFirstContactId + kContactCampaign * 1000 + 5;

void addContactRoutes(FakeBackend& backend);

}  // namespace testing
