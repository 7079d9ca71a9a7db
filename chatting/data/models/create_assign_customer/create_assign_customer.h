#pragma once

#include "core/data/models/chat_customer_summaries.h"
#include "foundation/json/model.h"

namespace chatting {

// The answer of creating a CRM customer from a conversation's phone number. Keys
// marked required must be present (not null) or the whole answer fails to read.
namespace create_assign_customer {

// The created-customer answer's own counters: every key required.
struct PointsSummary {
    qint64 points = 0;
    qint64 valid = 0;
    qint64 gift = 0;
    qint64 cumulative = 0;

    bool operator==(const PointsSummary&) const = default;

    // clang-format off
    PELM_JSON_MODEL(PointsSummary,
        PELM_JSON_FIELD("points", points, ::foundation::json::required),
        PELM_JSON_FIELD("valid", valid, ::foundation::json::required),
        PELM_JSON_FIELD("gift", gift, ::foundation::json::required),
        PELM_JSON_FIELD("cumulative", cumulative, ::foundation::json::required))
    // clang-format on
};

// The created-customer answer's own order figures: whole numbers, every key required.
struct OrdersSummary {
    qint64 count = 0;
    qint64 best = 0;
    qint64 total = 0;

    bool operator==(const OrdersSummary&) const = default;

    // clang-format off
    PELM_JSON_MODEL(OrdersSummary,
        PELM_JSON_FIELD("count", count, ::foundation::json::required),
        PELM_JSON_FIELD("best", best, ::foundation::json::required),
        PELM_JSON_FIELD("total", total, ::foundation::json::required))
    // clang-format on
};

// Shaped alike in the created-customer answer and the link list.
using FeedbackSummary = core::chat_customer::FeedbackSummary;
using ContactSocial = core::chat_customer::ContactSocial;
using AddressSummary = core::chat_customer::AddressSummary;

// The created-customer answer's own phone-stock entry: name, phone and email required.
struct PhoneStock {
    std::optional<qint64> id;
    QString name;
    QString phone;
    QString email;

    bool operator==(const PhoneStock&) const = default;

    // clang-format off
    PELM_JSON_MODEL(PhoneStock,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name, ::foundation::json::required),
        PELM_JSON_FIELD("phone", phone, ::foundation::json::required),
        PELM_JSON_FIELD("email", email, ::foundation::json::required))
    // clang-format on
};

// The created-customer answer's own note: "index" required.
struct NoteSummary {
    qint64 index = 0;
    std::optional<QString> background;
    std::optional<QString> color;
    std::optional<QString> content;

    bool operator==(const NoteSummary&) const = default;

    // clang-format off
    PELM_JSON_MODEL(NoteSummary,
        PELM_JSON_FIELD("index", index, ::foundation::json::required),
        PELM_JSON_FIELD("background", background),
        PELM_JSON_FIELD("color", color),
        PELM_JSON_FIELD("content", content))
    // clang-format on
};

// The created-customer answer's own customer: most keys required; type, career, card texts.
struct CustomerData {
    qint64 id = 0;
    QString name;
    std::vector<QString> phone;
    std::optional<QString> email;
    std::optional<QString> address;
    std::optional<QString> type;
    PointsSummary pointsSummary;
    OrdersSummary ordersSummary;
    FeedbackSummary feedbackSummary;
    std::vector<QString> historySummary;
    std::vector<NoteSummary> noteSummary;
    std::vector<PhoneStock> phonestocks;
    ContactSocial contactSocial;
    std::vector<boost::json::value> contactCodes;
    QString source;
    QString storeName;
    QString companyName;
    QString owner;
    QString gender;
    QString contactChannel;
    AddressSummary addressSummary;
    std::optional<QString> identifyNumber;
    std::optional<QString> birthday;
    std::optional<QString> career;
    std::optional<QString> card;
    std::optional<QString> customerCode;
    QString displayAddress;

    bool operator==(const CustomerData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CustomerData,
        PELM_JSON_FIELD("id", id, ::foundation::json::required),
        PELM_JSON_FIELD("name", name, ::foundation::json::required),
        PELM_JSON_FIELD("phone", phone, ::foundation::json::required),
        PELM_JSON_FIELD("email", email),
        PELM_JSON_FIELD("address", address),
        PELM_JSON_FIELD("type", type),
        PELM_JSON_FIELD("points_summary", pointsSummary, ::foundation::json::required),
        PELM_JSON_FIELD("orders_summary", ordersSummary, ::foundation::json::required),
        PELM_JSON_FIELD("feedback_summary", feedbackSummary, ::foundation::json::required),
        PELM_JSON_FIELD("history_summary", historySummary, ::foundation::json::required),
        PELM_JSON_FIELD("note_summary", noteSummary, ::foundation::json::required),
        PELM_JSON_FIELD("phonestocks", phonestocks, ::foundation::json::required),
        PELM_JSON_FIELD("contact_social", contactSocial, ::foundation::json::required),
        PELM_JSON_FIELD("contact_codes", contactCodes, ::foundation::json::required),
        PELM_JSON_FIELD("source", source),
        PELM_JSON_FIELD("store_name", storeName),
        PELM_JSON_FIELD("company_name", companyName),
        PELM_JSON_FIELD("owner", owner),
        PELM_JSON_FIELD("gender", gender),
        PELM_JSON_FIELD("contact_channel", contactChannel),
        PELM_JSON_FIELD("address_summary", addressSummary, ::foundation::json::required),
        PELM_JSON_FIELD("identify_number", identifyNumber),
        PELM_JSON_FIELD("birthday", birthday),
        PELM_JSON_FIELD("career", career),
        PELM_JSON_FIELD("card", card),
        PELM_JSON_FIELD("customer_code", customerCode),
        PELM_JSON_FIELD("display_address", displayAddress, ::foundation::json::required))
    // clang-format on
};

struct CreateAssignCustomer {
    bool success = true;
    std::vector<boost::json::value> errors;
    std::optional<CustomerData> data;

    bool operator==(const CreateAssignCustomer&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CreateAssignCustomer,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace create_assign_customer

using create_assign_customer::CreateAssignCustomer;

}  // namespace chatting
