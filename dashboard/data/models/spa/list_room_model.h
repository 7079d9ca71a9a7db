#pragma once

#include "dashboard/data/models/spa/spa_shapes.h"

namespace dashboard {

// The envelope of a room list: written, never read (no room record is defined, so its
// data is always absent).
struct ListRoomModel {
    bool success = true;
    QString errors;
    boost::json::value data;
    bool operator==(const ListRoomModel&) const = default;
    // clang-format off
    PELM_JSON_MODEL(ListRoomModel,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace dashboard
