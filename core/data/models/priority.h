#pragma once

#include "foundation/json/model.h"

namespace core {

// A priority of a ticket or a task.
struct Priority {
    qint64 id = -1;
    QString name;
    QString color;  // as the server sends it

    bool operator==(const Priority&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Priority,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("color", color))
    // clang-format on
};

}  // namespace core
