#pragma once

#include "foundation/json/model.h"

namespace core {

// The reaction catalogue: reaction key to the emoji shown for it, in the server's order.
struct MyEmote {
    bool success = false;
    boost::json::value errors;
    foundation::json::OrderedMap<QString> data;

    bool operator==(const MyEmote&) const = default;

    // clang-format off
    PELM_JSON_MODEL(MyEmote,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace core
