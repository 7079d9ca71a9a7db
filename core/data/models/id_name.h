#pragma once

#include "foundation/json/model.h"

namespace core {

// The generic item of an option list and of a picker. The id is kept exactly as the
// server sends it: a number, a text code such as "TODAY", or null.
struct IdName {
    boost::json::value id;
    QString name;
    QString nameEn;
    QString nameVi;

    bool operator==(const IdName&) const = default;

    // clang-format off
    PELM_JSON_MODEL(IdName,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("nameEn", nameEn),
        PELM_JSON_FIELD("nameVi", nameVi))
    // clang-format on
};

}  // namespace core
