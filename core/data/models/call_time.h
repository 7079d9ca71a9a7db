#pragma once

#include "foundation/json/model.h"

namespace core {

// The counters of a call-log entry.
struct CallTime {
    qint64 callTime = 0;
    qint64 duration = 0;  // seconds

    bool operator==(const CallTime&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CallTime,
        PELM_JSON_FIELD("call_time", callTime),
        PELM_JSON_FIELD("duration", duration))
    // clang-format on
};

}  // namespace core
