#pragma once

#include "core/data/models/id_name.h"
#include "core/data/models/user.h"
#include "foundation/json/model.h"

namespace dashboard {

struct Template {
    qint64 id = -1;
    QString name;
    QString type;

    bool operator==(const Template&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Template,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("type", type))
    // clang-format on
};

// A campaign's counters: successes out of the total.
struct Count {
    qint64 success = 0;
    qint64 total = 0;

    bool operator==(const Count&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Count,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("total", total))
    // clang-format on
};

// One campaign of the older "/campaign" list.
struct Campaign {
    qint64 id = -1;
    QString name;
    QString reason;
    core::IdName type;
    core::IdName status;
    Template template_;
    Count count;
    qint64 createdAt = 0;  // seconds since the epoch
    core::User createdBy;
    qint64 processedAt = 0;
    core::User processedBy;
    QString log;

    bool operator==(const Campaign&) const = default;

    // The status id as a number (none when it is not one).
    std::optional<qint64> statusId() const;

    // clang-format off
    PELM_JSON_MODEL(Campaign,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("reason", reason),
        PELM_JSON_FIELD("type", type),
        PELM_JSON_FIELD("status", status),
        PELM_JSON_FIELD("template", template_),
        PELM_JSON_FIELD("count", count),
        PELM_JSON_FIELD("created_at", createdAt),
        PELM_JSON_FIELD("created_by", createdBy),
        PELM_JSON_FIELD("processed_at", processedAt),
        PELM_JSON_FIELD("processed_by", processedBy),
        PELM_JSON_FIELD("log", log))
    // clang-format on
};

}  // namespace dashboard
