#pragma once

#include "core/data/models/status.h"
#include "core/data/models/task.h"
#include "foundation/json/model.h"

namespace core {

// One slice of the daily task chart.
struct DailyTasksStatistic {
    double percent = 0;
    Status status;
    std::vector<Task> tasks;

    bool operator==(const DailyTasksStatistic&) const = default;

    // clang-format off
    PELM_JSON_MODEL(DailyTasksStatistic,
        PELM_JSON_FIELD("percent", percent),
        PELM_JSON_FIELD("status", status),
        PELM_JSON_FIELD("tasks", tasks))
    // clang-format on
};

// The daily task chart: one slice per task status, in the server's order.
struct DailyTasks {
    qint64 total = 0;
    std::vector<DailyTasksStatistic> statistic;

    bool operator==(const DailyTasks&) const = default;

    // clang-format off
    PELM_JSON_MODEL(DailyTasks,
        PELM_JSON_FIELD("total", total),
        PELM_JSON_FIELD("statistic", statistic))
    // clang-format on
};

}  // namespace core
