/*
 * Holds the position, size and neighbours of one list page as a plain value, tied to its JSON keys
 * by a single table.
 */
#pragma once

#include "foundation/json/model.h"

namespace core {

// The paging record of a page of a list.
struct Meta {
    qint64 total = 0;
    qint64 page = 0;
    qint64 totalPage = 0;
    qint64 pageSize = 0;
    qint64 from = 0;
    qint64 to = 0;
    // An absent reference and a present empty text stay distinct, and equality tells them apart.
    std::optional<QString> next;
    std::optional<QString> prev;
    std::optional<bool> status;

    bool operator==(const Meta&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Meta,
        PELM_JSON_FIELD("total", total),
        PELM_JSON_FIELD("page", page),
        PELM_JSON_FIELD("totalPage", totalPage),
        PELM_JSON_FIELD("pageSize", pageSize),
        PELM_JSON_FIELD("from", from),
        PELM_JSON_FIELD("to", to),
        PELM_JSON_FIELD("next", next),
        PELM_JSON_FIELD("prev", prev),
        PELM_JSON_FIELD("status", status))
    // clang-format on
};

}  // namespace core
