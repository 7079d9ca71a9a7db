#pragma once

#include "foundation/json/model.h"

namespace core {

// A span of time: whole days, and the whole span in hours, minutes and seconds
// (totals, not remainders). Built in code only.
struct Time {
    qint64 days = 0;
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 seconds = 0;

    bool operator==(const Time&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Time,
        PELM_JSON_FIELD("days", days),
        PELM_JSON_FIELD("hours", hours),
        PELM_JSON_FIELD("minutes", minutes),
        PELM_JSON_FIELD("seconds", seconds))
    // clang-format on
};

}  // namespace core
