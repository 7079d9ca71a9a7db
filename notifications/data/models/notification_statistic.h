#pragma once

#include <optional>

#include "foundation/json/model.h"

namespace notifications {

// One category of notifications: its code (the `type` its notifications carry and
// the filter a page of it is asked with), its name and its counts.
struct NotificationStatistic {
    QString object;
    QString name;
    qint64 total = 0;
    qint64 unread = 0;

    bool operator==(const NotificationStatistic&) const = default;

    // clang-format off
    PELM_JSON_MODEL(NotificationStatistic,
        PELM_JSON_FIELD("object", object),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("total", total),
        PELM_JSON_FIELD("unread", unread))
    // clang-format on
};

// The counters: all notifications, all unread ones, and one entry per category in
// the server's order.
struct NotificationData {
    qint64 total = 0;
    qint64 total_unread = 0;
    std::vector<NotificationStatistic> statistic;

    bool operator==(const NotificationData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(NotificationData,
        PELM_JSON_FIELD("total", total),
        PELM_JSON_FIELD("total_unread", total_unread),
        PELM_JSON_FIELD("statistic", statistic))
    // clang-format on
};

// The answer of the counters endpoint. The default value is the empty category
// model: success, no messages, zero counters and no categories.
struct NotificationCategoryModel {
    bool success = true;
    std::vector<QString> message;
    NotificationData data;

    bool operator==(const NotificationCategoryModel&) const = default;

    // clang-format off
    PELM_JSON_MODEL(NotificationCategoryModel,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("message", message),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

// The counters endpoint's answer as it comes: `data` absent when the server sent none
// (the repository takes that for a failure, never for zero counters).
struct NotificationCategoryAnswer {
    bool success = true;
    std::vector<QString> message;
    std::optional<NotificationData> data;

    bool operator==(const NotificationCategoryAnswer&) const = default;

    // clang-format off
    PELM_JSON_MODEL(NotificationCategoryAnswer,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("message", message),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

// The answer of marking every notification read.
struct ReadAllNotification {
    bool success = false;
    qint64 affected = 0;

    bool operator==(const ReadAllNotification&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ReadAllNotification,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("affected", affected))
    // clang-format on
};

}  // namespace notifications
