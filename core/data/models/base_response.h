#pragma once

#include "foundation/json/model.h"

namespace core {

// Envelope {success, errors, data} of a single result. `data` is read by T's own rule
// (a model requires an object); a missing or null `data` is absent. Decode it with
// foundation::json::decode<BaseResponse<T>>(bytes).
template <class T>
struct BaseResponse {
    std::optional<bool> success;
    boost::json::value errors;  // as received; null when missing
    std::optional<T> data;

    bool operator==(const BaseResponse&) const = default;

    // clang-format off
    PELM_JSON_MODEL(BaseResponse,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace core
