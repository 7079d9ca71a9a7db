#pragma once

#include "foundation/json/model.h"

namespace core {

// A customer of the CRM as the lists and pickers show it: its name, its phone numbers
// (the first one is the main number) and its address written out.
struct Customer {
    qint64 id = -1;
    QString name;
    std::vector<QString> phone;
    QString email;
    QString displayAddress;

    bool operator==(const Customer&) const = default;

    // The main number, or "" when the customer has none.
    QString firstPhone() const { return phone.empty() ? QString() : phone.front(); }

    // clang-format off
    PELM_JSON_MODEL(Customer,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("phone", phone),
        PELM_JSON_FIELD("email", email),
        PELM_JSON_FIELD("display_address", displayAddress))
    // clang-format on
};

}  // namespace core
