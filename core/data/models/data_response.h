#pragma once

#include "foundation/json/model.h"

namespace core {

// Envelope {success, errors, data} of the provisioning answers: `success` is required
// and must be a flag; `errors`, when present, a list of texts.
template <class T>
struct DataResponse {
    bool success = false;
    std::optional<std::vector<QString>> errors;
    std::optional<T> data;

    bool operator==(const DataResponse&) const = default;

    // clang-format off
    PELM_JSON_MODEL(DataResponse,
        PELM_JSON_FIELD("success", success, foundation::json::required),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace core
