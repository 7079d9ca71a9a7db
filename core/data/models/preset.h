#pragma once

#include "foundation/json/model.h"

namespace core {

// A ticket preset: a saved ticket filter with the number of tickets in it.
struct Preset {
    qint64 id = -1;
    QString name;
    qint64 count = 0;

    bool operator==(const Preset&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Preset,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("count", count))
    // clang-format on
};

}  // namespace core
