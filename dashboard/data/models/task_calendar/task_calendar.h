#pragma once

#include <QString>

#include "foundation/json/model.h"

namespace dashboard {

// One entry of the signed-in user's task calendar. The texts are carried as the
// server writes them; times are shown from the timestamps (seconds since the epoch).
struct TaskCalendar {
    qint64 id = -1;
    QString name;
    QString startAt;
    qint64 startAtTimestamp = 0;
    QString deadline;
    qint64 deadlineTimestamp = 0;
    QString solution;
    QString content;
    qint64 status = -1;       // the status id
    qint64 taskDuration = 0;  // minutes

    bool operator==(const TaskCalendar&) const = default;

    // clang-format off
    PELM_JSON_MODEL(TaskCalendar,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("start_at", startAt),
        PELM_JSON_FIELD("start_at_timestamp", startAtTimestamp),
        PELM_JSON_FIELD("deadline", deadline),
        PELM_JSON_FIELD("deadline_timestamp", deadlineTimestamp),
        PELM_JSON_FIELD("solution", solution),
        PELM_JSON_FIELD("content", content),
        PELM_JSON_FIELD("status", status),
        PELM_JSON_FIELD("task_duration", taskDuration))
    // clang-format on
};

}  // namespace dashboard
