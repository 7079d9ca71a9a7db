#pragma once

#include "foundation/json/model.h"

namespace core {

// A process unit: the department that handles tickets.
struct ProcessUnit {
    qint64 id = -1;
    QString name;

    bool operator==(const ProcessUnit&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ProcessUnit,
        PELM_JSON_FIELD("id_process_unit", id),
        PELM_JSON_FIELD("name", name))
    // clang-format on
};

}  // namespace core
