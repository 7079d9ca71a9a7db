#pragma once

#include <QString>

namespace core {

// Whole-number helpers of the date hints and the task calendars.
struct IntExtension {
    // The number with its English ordinal suffix: 1st, 2nd, 3rd, 4th, 11th,
    // 12th, 13th, 21st, 111th, 112th, 122nd. A negative number takes the suffix
    // of its magnitude (-1st).
    static QString enOrder(qint64 n);

    // A count of minutes as hours and minutes in words: "1 hour 1 minute",
    // "0 hours 45 minutes" in English, "0 giờ 45 phút" in Vietnamese. Zero parts
    // are written too. A negative count is written as its magnitude after a
    // minus sign ("-1 hour 1 minute").
    static QString getHM(qint64 minutes, bool vietnamese);
};

}  // namespace core
