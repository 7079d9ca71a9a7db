#pragma once

#include "dashboard/data/models/spa/spa_shapes.h"

namespace dashboard {

PELM_SPA_STAFF(UserSpa)

// The spa staff list (declared data, errors, success; success true when missing).
struct UserSpaModel {
    std::vector<UserSpa> data;
    boost::json::value errors;
    bool success = true;
    bool operator==(const UserSpaModel&) const = default;
    // clang-format off
    PELM_JSON_MODEL(UserSpaModel,
        PELM_JSON_FIELD("data", data),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("success", success))
    // clang-format on
};

}  // namespace dashboard
