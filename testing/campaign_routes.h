#pragma once

#include <QtGlobal>

namespace testing {

class FakeBackend;

// The campaign approvals and lists of the data set:
// - every campaign of the feed has kStoresPerCampaign stores, ids from
//   kFirstStoreId + 10 * (campaign - kFirstCampaignId), each with three employees;
// - the older campaign list holds kOlderCampaignCount campaigns, kOlderCampaignPage to
//   a page (pages from 1), ids from kFirstOlderCampaignId, searched by name;
// - the approval, exception and transfer calls answer success with "Thành công"; an
//   approved step is no longer offered by the campaign feed, and decided exception
//   requests leave their list (the feed and the request list of the dashboard routes,
//   so those are added first).
constexpr int kStoresPerCampaign = 4;
constexpr qint64 kFirstStoreId = 7101;
constexpr qint64 kFirstOlderCampaignId = 6001;
constexpr int kOlderCampaignCount = 23;
constexpr int kOlderCampaignPage = 10;

void addCampaignRoutes(FakeBackend& backend);

}  // namespace testing
