#pragma once

#include "foundation/json/model.h"

namespace core {

// Parts of a CRM customer as the chat's customer answers carry them (the customers
// offered for linking, the customer created from a conversation).
namespace chat_customer {

// Feedback counters by state; 0 when missing.
struct FeedbackSummary {
    qint64 count = 0;
    qint64 new_ = 0;
    qint64 pending = 0;
    qint64 processing = 0;
    qint64 solved = 0;
    qint64 closed = 0;
    qint64 rework = 0;

    bool operator==(const FeedbackSummary&) const = default;

    // clang-format off
    PELM_JSON_MODEL(FeedbackSummary,
        PELM_JSON_FIELD("count", count),
        PELM_JSON_FIELD("new", new_),
        PELM_JSON_FIELD("pending", pending),
        PELM_JSON_FIELD("processing", processing),
        PELM_JSON_FIELD("solved", solved),
        PELM_JSON_FIELD("closed", closed),
        PELM_JSON_FIELD("rework", rework))
    // clang-format on
};

// The customer's conversation id on each social channel; absent when missing or null.
struct ContactSocial {
    std::optional<qint64> zalo;
    std::optional<qint64> facebook;
    std::optional<qint64> telegram;
    std::optional<qint64> viber;
    std::optional<qint64> whatsapp;

    bool operator==(const ContactSocial&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ContactSocial,
        PELM_JSON_FIELD("zalo", zalo),
        PELM_JSON_FIELD("facebook", facebook),
        PELM_JSON_FIELD("telegram", telegram),
        PELM_JSON_FIELD("viber", viber),
        PELM_JSON_FIELD("whatsapp", whatsapp))
    // clang-format on
};

// A structured address; each part absent when missing or null.
struct AddressSummary {
    std::optional<QString> country;
    std::optional<QString> province;
    std::optional<QString> district;
    std::optional<QString> ward;
    std::optional<QString> street;

    bool operator==(const AddressSummary&) const = default;

    // clang-format off
    PELM_JSON_MODEL(AddressSummary,
        PELM_JSON_FIELD("country", country),
        PELM_JSON_FIELD("province", province),
        PELM_JSON_FIELD("district", district),
        PELM_JSON_FIELD("ward", ward),
        PELM_JSON_FIELD("street", street))
    // clang-format on
};

}  // namespace chat_customer

}  // namespace core
