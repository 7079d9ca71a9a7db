#pragma once

#include "core/data/models/meta.h"
#include "foundation/json/model.h"

namespace core {

// A page of a list: its paging record and its elements.
template <class T>
struct MetaListResponse {
    std::optional<Meta> meta;
    std::optional<std::vector<T>> data;

    bool operator==(const MetaListResponse&) const = default;

    // clang-format off
    PELM_JSON_MODEL(MetaListResponse,
        PELM_JSON_FIELD("meta", meta),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace core
