#pragma once

#include <QByteArray>
#include <QDate>

namespace testing {

// The outbound campaigns of the data set: kCampaignCount of them, ids from
// kFirstCampaignId; the second one ends within the week, the fourth is locked, the
// first and third may be approved (as manager, as store manager) and have exception
// requests waiting, the sixth is approved as supervisor.
constexpr qint64 kFirstCampaignId = 3101;
constexpr int kCampaignCount = 8;

// The feed's answer with `count` campaigns (their dates around `today`).
QByteArray campaignFeedJson(int count, QDate today = QDate::currentDate());

}  // namespace testing
