#pragma once

#include "foundation/json/model.h"

namespace core {

// A status of a ticket, a ticket processing step or a task.
struct Status {
    qint64 id = -1;
    QString name;
    QString description;

    bool operator==(const Status&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Status,
        PELM_JSON_FIELD("id_status", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("description", description))
    // clang-format on
};

}  // namespace core
