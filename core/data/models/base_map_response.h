#pragma once

#include "foundation/json/model.h"

namespace core {

// Envelope whose data is a text-to-text map, kept in the answer's order.
struct BaseMapResponse {
    bool success = false;
    boost::json::value errors;
    foundation::json::OrderedMap<QString> data;

    bool operator==(const BaseMapResponse&) const = default;

    // clang-format off
    PELM_JSON_MODEL(BaseMapResponse,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace core
