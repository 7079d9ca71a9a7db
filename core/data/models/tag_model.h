#pragma once

#include "foundation/json/model.h"

namespace core {

// A tag of an internal chat or of a customer conversation.
struct TagModel {
    qint64 id = -1;
    QString name;

    bool operator==(const TagModel&) const = default;

    // clang-format off
    PELM_JSON_MODEL(TagModel,
        PELM_JSON_FIELD("id_tag", id),
        PELM_JSON_FIELD("name", name))
    // clang-format on
};

}  // namespace core
