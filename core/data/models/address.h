#pragma once

#include "foundation/json/model.h"

namespace core {

// The four levels of a postal address. Each level carries its id under its own key;
// the default of a level (id -1, empty name) stands for a level not chosen.
struct Country {
    qint64 id = -1;
    QString name;

    bool operator==(const Country&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Country,
        PELM_JSON_FIELD("id_country", id),
        PELM_JSON_FIELD("name", name))
    // clang-format on
};

struct Province {
    qint64 id = -1;
    QString name;

    bool operator==(const Province&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Province,
        PELM_JSON_FIELD("id_province", id),
        PELM_JSON_FIELD("name", name))
    // clang-format on
};

struct District {
    qint64 id = -1;
    QString name;
    Province province;

    bool operator==(const District&) const = default;

    // clang-format off
    PELM_JSON_MODEL(District,
        PELM_JSON_FIELD("id_district", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("province", province))
    // clang-format on
};

struct Ward {
    qint64 id = -1;
    QString name;
    District district;

    bool operator==(const Ward&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Ward,
        PELM_JSON_FIELD("id_ward", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("district", district))
    // clang-format on
};

}  // namespace core
