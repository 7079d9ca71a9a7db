#pragma once

#include <QColor>
#include <QString>
#include <boost/json/value.hpp>
#include <optional>

#include "core/data/models/task.h"
#include "user_interface/presentation/localization/dashboard_strings.h"

namespace dashboard {

// The fill of a task's progress bar for `percent` (-1: none) at status `idStatus`.
QColor taskProgressColor(qint64 percent, qint64 idStatus);
// The colour of a task's deadline (timer icon and text) at `percent`.
QColor taskDeadlineColor(qint64 percent);
// The share of the bar the fill takes, 0 to 1 (-1 and below count as 0).
double taskProgressFraction(qint64 percent);
// The bar's text: the percent (-1 reads 0) followed by "%".
QString taskProgressText(qint64 percent);

// The owner shown on a card: "Bạn" / "You" when the solver is the signed-in user.
QString taskOwnerName(const core::Task& task, qint64 myId,
                      const user_interface::DashboardStrings& t);

// The id of an option-list entry (a number, or a text holding one); none for anything else.
std::optional<qint64> taskOptionId(const boost::json::value& id);

}  // namespace dashboard
