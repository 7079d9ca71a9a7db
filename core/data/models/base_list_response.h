#pragma once

#include "foundation/json/model.h"

namespace core {

// Envelope {success, errors[], data[]} of a list. One element that fails to read
// fails the whole answer.
template <class T>
struct BaseListResponse {
    std::optional<bool> success;
    std::optional<std::vector<boost::json::value>> errors;
    std::optional<std::vector<T>> data;

    bool operator==(const BaseListResponse&) const = default;

    // clang-format off
    PELM_JSON_MODEL(BaseListResponse,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace core
