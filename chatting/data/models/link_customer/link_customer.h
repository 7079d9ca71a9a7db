#pragma once

#include "core/data/models/chat_customer_summaries.h"
#include "foundation/json/model.h"

namespace chatting {

// One page of CRM customers offered for linking to a conversation, as the link list
// keeps it between runs. Every key may be missing.
namespace link_customer {

// The page's own paging record: a missing "status" reads false (core::Meta leaves it absent).
struct Meta {
    qint64 total = 0;
    qint64 page = 0;
    qint64 totalPage = 0;
    qint64 pageSize = 0;
    qint64 from = 0;
    qint64 to = 0;
    std::optional<QString> next;
    std::optional<QString> prev;
    bool status = false;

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

// The link list's own customer type: id and name may be absent (core::TypeModel reads -1, "").
struct Type {
    std::optional<qint64> idType;
    std::optional<QString> name;

    bool operator==(const Type&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Type,
        PELM_JSON_FIELD("id_type", idType),
        PELM_JSON_FIELD("name", name))
    // clang-format on
};

// The link list's own career: id and name may be absent (the CRM customer reads an IdName).
struct Career {
    std::optional<qint64> id;
    std::optional<QString> name;

    bool operator==(const Career&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Career,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name))
    // clang-format on
};

// The link list's own card kind, shaped as its career.
struct Card {
    std::optional<qint64> id;
    std::optional<QString> name;

    bool operator==(const Card&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Card,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name))
    // clang-format on
};

// The link list's own counters: 0 when missing (the CRM customer's read -1).
struct PointsSummary {
    qint64 points = 0;
    qint64 valid = 0;
    qint64 gift = 0;
    qint64 cumulative = 0;

    bool operator==(const PointsSummary&) const = default;

    // clang-format off
    PELM_JSON_MODEL(PointsSummary,
        PELM_JSON_FIELD("points", points),
        PELM_JSON_FIELD("valid", valid),
        PELM_JSON_FIELD("gift", gift),
        PELM_JSON_FIELD("cumulative", cumulative))
    // clang-format on
};

// The link list's own order figures: whole numbers, 0 when missing (the CRM's are reals, -1).
struct OrdersSummary {
    qint64 count = 0;
    qint64 best = 0;
    qint64 total = 0;

    bool operator==(const OrdersSummary&) const = default;

    // clang-format off
    PELM_JSON_MODEL(OrdersSummary,
        PELM_JSON_FIELD("count", count),
        PELM_JSON_FIELD("best", best),
        PELM_JSON_FIELD("total", total))
    // clang-format on
};

// Shaped alike in the link list and the created-customer answer.
using FeedbackSummary = core::chat_customer::FeedbackSummary;
using ContactSocial = core::chat_customer::ContactSocial;
using AddressSummary = core::chat_customer::AddressSummary;

// The link list's own note: every key may be missing, its texts stay absent.
struct NoteSummary {
    qint64 index = 0;
    std::optional<QString> background;
    std::optional<QString> color;
    std::optional<QString> content;

    bool operator==(const NoteSummary&) const = default;

    // clang-format off
    PELM_JSON_MODEL(NoteSummary,
        PELM_JSON_FIELD("index", index),
        PELM_JSON_FIELD("background", background),
        PELM_JSON_FIELD("color", color),
        PELM_JSON_FIELD("content", content))
    // clang-format on
};

// The link list's own phone-stock entry: every key may be missing.
struct PhoneStock {
    std::optional<qint64> id;
    QString name;
    QString phone;
    QString email;

    bool operator==(const PhoneStock&) const = default;

    // clang-format off
    PELM_JSON_MODEL(PhoneStock,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("phone", phone),
        PELM_JSON_FIELD("email", email))
    // clang-format on
};

// The link list's own customer: every key may be missing; type, career and card are records.
struct CustomerData {
    qint64 id = 0;
    QString name;
    std::vector<QString> phone;
    std::optional<QString> email;
    std::optional<QString> address;
    std::optional<Type> type;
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
    std::optional<Career> career;
    std::optional<Card> card;
    QString customerCode;
    QString displayAddress;

    bool operator==(const CustomerData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CustomerData,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("phone", phone),
        PELM_JSON_FIELD("email", email),
        PELM_JSON_FIELD("address", address),
        PELM_JSON_FIELD("type", type),
        PELM_JSON_FIELD("points_summary", pointsSummary),
        PELM_JSON_FIELD("orders_summary", ordersSummary),
        PELM_JSON_FIELD("feedback_summary", feedbackSummary),
        PELM_JSON_FIELD("history_summary", historySummary),
        PELM_JSON_FIELD("note_summary", noteSummary),
        PELM_JSON_FIELD("phonestocks", phonestocks),
        PELM_JSON_FIELD("contact_social", contactSocial),
        PELM_JSON_FIELD("contact_codes", contactCodes),
        PELM_JSON_FIELD("source", source),
        PELM_JSON_FIELD("store_name", storeName),
        PELM_JSON_FIELD("company_name", companyName),
        PELM_JSON_FIELD("owner", owner),
        PELM_JSON_FIELD("gender", gender),
        PELM_JSON_FIELD("contact_channel", contactChannel),
        PELM_JSON_FIELD("address_summary", addressSummary),
        PELM_JSON_FIELD("identify_number", identifyNumber),
        PELM_JSON_FIELD("birthday", birthday),
        PELM_JSON_FIELD("career", career),
        PELM_JSON_FIELD("card", card),
        PELM_JSON_FIELD("customer_code", customerCode),
        PELM_JSON_FIELD("display_address", displayAddress))
    // clang-format on
};

struct LinkCustomer {
    Meta meta;
    std::vector<CustomerData> data;

    bool operator==(const LinkCustomer&) const = default;

    // clang-format off
    PELM_JSON_MODEL(LinkCustomer,
        PELM_JSON_FIELD("meta", meta),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace link_customer

using link_customer::LinkCustomer;

}  // namespace chatting
