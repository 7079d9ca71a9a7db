#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace testing {

// The CRM customers of the data set: ids from kFirstCustomerId, in name order of
// their creation, kCustomerCount of them, kCustomerPage to a page.
constexpr qint64 kFirstCustomerId = 53001;
constexpr int kCustomerCount = 47;
constexpr int kCustomerPage = 20;
// The ZNS contacts of the campaigns, kZnsPage to a page, pages counted from 0.
constexpr int kZnsContactCount = 23;
constexpr int kZnsPage = 10;

// The name of the customer with `id`, if the data set has one.
std::optional<QString> customerName(qint64 id);
// The phone numbers of the customer with `id` (none when the data set has no such one).
QStringList customerPhones(qint64 id);

}  // namespace testing
