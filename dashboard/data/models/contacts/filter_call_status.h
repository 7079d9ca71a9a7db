#pragma once

#include <optional>

#include "foundation/json/model.h"

namespace dashboard {

// One call-result status of the contact list's filter.
struct FilterCallStatusItem {
    qint64 id = 0;
    QString name;

    bool operator==(const FilterCallStatusItem&) const = default;

    // clang-format off
    PELM_JSON_MODEL(FilterCallStatusItem,
        PELM_JSON_FIELD("id", id, foundation::json::required),
        PELM_JSON_FIELD("name", name, foundation::json::required))
    // clang-format on
};

// The statuses, in the order of the answer's keys (the keys carry no meaning).
struct FilterCallStatus {
    std::optional<bool> success;
    std::optional<QString> message;
    std::optional<foundation::json::OrderedMap<FilterCallStatusItem>> data;

    bool operator==(const FilterCallStatus&) const = default;

    // clang-format off
    PELM_JSON_MODEL(FilterCallStatus,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("message", message),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace dashboard
