#pragma once

#include "core/data/models/priority.h"
#include "core/data/models/status.h"
#include "core/data/models/users.h"
#include "foundation/json/model.h"

namespace core {

// The progress of a task; percent -1 means no value.
struct TaskProgress {
    bool overTime = false;
    qint64 percent = -1;
    QString msg;

    bool operator==(const TaskProgress&) const = default;

    // clang-format off
    PELM_JSON_MODEL(TaskProgress,
        PELM_JSON_FIELD("over_time", overTime),
        PELM_JSON_FIELD("percent", percent),
        PELM_JSON_FIELD("msg", msg))
    // clang-format on
};

struct TaskInfo {
    QString name;
    QString updatedAt;
    QString updatedBy;  // a text here, a User in a ticket
    QString content;    // HTML
    QString attachments;
    QString solution;  // HTML
    bool isOvertime = false;
    TaskProgress progress;
    Status status;

    bool operator==(const TaskInfo&) const = default;

    // clang-format off
    PELM_JSON_MODEL(TaskInfo,
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("updated_at", updatedAt),
        PELM_JSON_FIELD("updated_by", updatedBy),
        PELM_JSON_FIELD("content", content),
        PELM_JSON_FIELD("attachments", attachments),
        PELM_JSON_FIELD("solution", solution),
        PELM_JSON_FIELD("is_overtime", isOvertime),
        PELM_JSON_FIELD("progress", progress),
        PELM_JSON_FIELD("status", status))
    // clang-format on
};

// The moments of a task, as display texts and as seconds since the epoch.
struct TaskTime {
    QString start;
    QString deadline;
    QString updatedAt;
    qint64 startAtTimestamp = 0;
    qint64 deadlineTimestamp = 0;
    qint64 updatedAtTimestamp = 0;

    bool operator==(const TaskTime&) const = default;

    // clang-format off
    PELM_JSON_MODEL(TaskTime,
        PELM_JSON_FIELD("start_at", start),
        PELM_JSON_FIELD("deadline", deadline),
        PELM_JSON_FIELD("updated_at", updatedAt),
        PELM_JSON_FIELD("start_at_timestamp", startAtTimestamp),
        PELM_JSON_FIELD("deadline_timestamp", deadlineTimestamp),
        PELM_JSON_FIELD("updated_at_timestamp", updatedAtTimestamp))
    // clang-format on
};

// A unit of work handled by one staff member.
struct Task {
    qint64 id = -1;
    TaskInfo info;
    TaskTime time;
    Users users;
    Priority priority;
    std::optional<qint64> idParent;
    qint64 taskDuration = 0;  // minutes

    bool operator==(const Task&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Task,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("info", info),
        PELM_JSON_FIELD("time", time),
        PELM_JSON_FIELD("users", users),
        PELM_JSON_FIELD("priority", priority),
        PELM_JSON_FIELD("id_parent", idParent),
        PELM_JSON_FIELD("task_duration", taskDuration))
    // clang-format on
};

}  // namespace core
