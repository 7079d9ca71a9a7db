#include "dashboard/utils/booking_rules.h"

#include "user_interface/utils/date_time_extension.h"

namespace dashboard::booking_rules {

QDateTime initialTime(const QDateTime& now) {
    return user_interface::round30(now.addSecs(24 * 60 * 60));
}

Picked picked(const QDateTime& current, std::optional<QDate> date, std::optional<QTime> time) {
    const QDate day = date.value_or(current.date());
    const QTime clock = time.value_or(current.time());
    const QDateTime value(day, QTime(clock.hour(), clock.minute()));
    return {user_interface::round30(value), clock.minute() != 0 && clock.minute() != 30};
}

bool isGiven(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

}  // namespace dashboard::booking_rules
