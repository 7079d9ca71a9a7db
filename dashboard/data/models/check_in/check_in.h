#pragma once

#include "core/data/models/id_name.h"
#include "foundation/json/model.h"

namespace dashboard {

// The unit a staff member belongs to.
struct Department {
    qint64 id = -1;
    QString name;
    QString code;

    bool operator==(const Department&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Department,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("code", code))
    // clang-format on
};

// The staff member of a check-in record.
struct Person {
    qint64 id = -1;
    QString name;
    QString code;
    QString position;
    Department department;

    bool operator==(const Person&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Person,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("code", code),
        PELM_JSON_FIELD("position", position),
        PELM_JSON_FIELD("department", department))
    // clang-format on
};

// One check-in or check-out of the staff log; `checkedAt` in epoch seconds. An action
// whose id is the number 3 is a check-out, anything else a check-in.
struct CheckIn {
    qint64 id = -1;
    Person person;
    qint64 checkedAt = 0;
    QString popupBy;
    QString image;
    core::IdName action;
    core::IdName type;

    bool operator==(const CheckIn&) const = default;

    bool isCheckOut() const {
        return action.id.is_number() && action.id.to_number<double>() == 3.0;
    }

    // clang-format off
    PELM_JSON_MODEL(CheckIn,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("person", person),
        PELM_JSON_FIELD("checked_at", checkedAt),
        PELM_JSON_FIELD("popup_by", popupBy),
        PELM_JSON_FIELD("image", image),
        PELM_JSON_FIELD("action", action),
        PELM_JSON_FIELD("type", type))
    // clang-format on
};

}  // namespace dashboard
