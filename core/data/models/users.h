#pragma once

#include "core/data/models/user.h"
#include "foundation/json/model.h"

namespace core {

// The people of a ticket or a task.
struct Users {
    User requester;
    User solver;
    std::vector<User> related;

    bool operator==(const Users&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Users,
        PELM_JSON_FIELD("requester", requester),
        PELM_JSON_FIELD("solver", solver),
        PELM_JSON_FIELD("related", related))
    // clang-format on
};

}  // namespace core
