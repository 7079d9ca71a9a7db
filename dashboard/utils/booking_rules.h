#pragma once

#include <QDateTime>
#include <optional>

namespace dashboard::booking_rules {

// The time a new reservation form proposes: 24 hours from now, on the half hour.
QDateTime initialTime(const QDateTime& now);

// The time after the two pickers: the picked date (else the current one) at the picked
// hour and minute (else the current ones), seconds dropped, on the half hour.
// `rounded`: the picked minute was neither 0 nor 30 (the form says so).
struct Picked {
    QDateTime value;
    bool rounded = false;
};
Picked picked(const QDateTime& current, std::optional<QDate> date, std::optional<QTime> time);

// A guest count or a duration is given once it holds more than blanks; it is sent as
// typed ("1.5" hours stays "1.5").
bool isGiven(const std::optional<QString>& text);

}  // namespace dashboard::booking_rules
