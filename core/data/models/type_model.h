#pragma once

#include "foundation/json/model.h"

namespace core {

// A type of a ticket or of a customer.
struct TypeModel {
    qint64 id = -1;
    QString name;

    bool operator==(const TypeModel&) const = default;

    // clang-format off
    PELM_JSON_MODEL(TypeModel,
        PELM_JSON_FIELD("id_type", id),
        PELM_JSON_FIELD("name", name))
    // clang-format on
};

}  // namespace core
