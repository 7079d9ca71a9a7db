/*
 * Models one page of promotion campaigns as nested value types that are read from and written to
 * JSON. The page holds paging data and campaigns; each campaign carries its allotment per store
 * and product, and a log of hand-overs with the products given in each. Allotment and log come
 * from separate keys and nothing here reconciles them. The nested records live in their own
 * namespace, while the page type sits one level up and names them with the `gift::` prefix. Types
 * are declared from the innermost outwards, because each outer one holds the inner ones by value.
 */
#pragma once

#include "foundation/json/model.h"

// The promotion (gift) campaigns: products given to customers through stores. Their
// names are this model's own, apart from the like-named records of the other campaign
// lists.
namespace dashboard::gift {

// The defaults describe an empty first page: page 1 of 1, 15 entries a page, no neighbours. Paging
// keys are camel case, unlike the snake-case keys of the campaign records.
struct Meta {
    qint64 total = 0;
    qint64 page = 1;
    qint64 totalPage = 1;
    qint64 pageSize = 15;
    qint64 from = 0;
    qint64 to = 0;
    // Whole numbers here, whereas the spa and order lookup paging records hold them as texts. Test
    // for presence, not for 0, to learn whether there is a neighbour.
    std::optional<qint64> next;
    std::optional<qint64> prev;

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
        PELM_JSON_FIELD("prev", prev))
    // clang-format on
};

// The kind of a campaign; a store has the same two fields.
struct CampaignType {
    qint64 id = 0;
    QString name;

    bool operator==(const CampaignType&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CampaignType,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name))
    // clang-format on
};
using StoreInfo = CampaignType;

// The staff member behind a campaign or a hand-over. An absent avatar stays distinct from an empty
// text; the other texts make no such difference.
struct Creator {
    qint64 id = 0;
    QString username;
    QString fullName;
    QString email;
    QString role;
    QString extension;
    QString extensionAlias;
    std::vector<QString> phones;
    std::optional<QString> avatar;

    bool operator==(const Creator&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Creator,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("username", username),
        PELM_JSON_FIELD("full_name", fullName),
        PELM_JSON_FIELD("email", email),
        PELM_JSON_FIELD("role", role),
        PELM_JSON_FIELD("extension", extension),
        PELM_JSON_FIELD("extension_alias", extensionAlias),
        PELM_JSON_FIELD("phones", phones),
        PELM_JSON_FIELD("avatar", avatar))
    // clang-format on
};

// Both quantities are read as sent, and neither is derived from the other. The amount already used
// has to be worked out by the caller: quantity 10 with remainQuantity 4 means 6.
struct CampaignProduct {
    qint64 idProduct = 0;
    QString productName;
    qint64 quantity = 0;
    qint64 remainQuantity = 0;
    QString note;

    bool operator==(const CampaignProduct&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CampaignProduct,
        PELM_JSON_FIELD("id_product", idProduct),
        PELM_JSON_FIELD("product_name", productName),
        PELM_JSON_FIELD("quantity", quantity),
        PELM_JSON_FIELD("remain_quantity", remainQuantity),
        PELM_JSON_FIELD("note", note))
    // clang-format on
};

// One store's allotment.
struct CampaignStore {
    // `StoreInfo` is an alias, so this is the very same type as `CampaignType`: the two cannot
    // have separate overloads, and a field added for one appears in both.
    StoreInfo store;
    std::vector<CampaignProduct> products;

    bool operator==(const CampaignStore&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CampaignStore,
        PELM_JSON_FIELD("store", store),
        PELM_JSON_FIELD("products", products))
    // clang-format on
};

// The total has a key of its own and is not summed from the stores, so code that edits `stores`
// must update it as well. With no stores the list is simply empty.
struct CampaignStatistic {
    qint64 totalQuantity = 0;
    std::vector<CampaignStore> stores;

    bool operator==(const CampaignStatistic&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CampaignStatistic,
        PELM_JSON_FIELD("total_quantity", totalQuantity),
        PELM_JSON_FIELD("stores", stores))
    // clang-format on
};

// Close to `CampaignProduct`, but with a single amount under "send_quantity". `idProduct` is the
// field both share for matching a handed-over product to its allotment.
struct ProcessLogProduct {
    qint64 idProduct = 0;
    QString productName;
    qint64 sendQuantity = 0;
    QString note;

    bool operator==(const ProcessLogProduct&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ProcessLogProduct,
        PELM_JSON_FIELD("id_product", idProduct),
        PELM_JSON_FIELD("product_name", productName),
        PELM_JSON_FIELD("send_quantity", sendQuantity),
        PELM_JSON_FIELD("note", note))
    // clang-format on
};

// One hand-over to a customer.
struct ProcessLog {
    qint64 id = 0;
    QString customerName;
    // Three separate keys rather than a list; an unused number is an empty text, so skip empty
    // ones when showing them.
    QString phone1;
    QString phone2;
    QString phone3;
    QString email;
    QString address;
    QString signature;
    StoreInfo store;
    QString status;
    // A whole number, while the campaign's own begin and end dates are texts; the two cannot be
    // compared without conversion.
    qint64 createdAt = 0;
    // A plain text, so a missing reason and an empty one look the same.
    QString reasonRefuse;
    std::vector<ProcessLogProduct> products;
    // May be absent, so check it before reading the name or phones.
    std::optional<Creator> creator;

    bool operator==(const ProcessLog&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ProcessLog,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("customer_name", customerName),
        PELM_JSON_FIELD("phone_1", phone1),
        PELM_JSON_FIELD("phone_2", phone2),
        PELM_JSON_FIELD("phone_3", phone3),
        PELM_JSON_FIELD("email", email),
        PELM_JSON_FIELD("address", address),
        PELM_JSON_FIELD("signature", signature),
        PELM_JSON_FIELD("store", store),
        PELM_JSON_FIELD("status", status),
        PELM_JSON_FIELD("created_at", createdAt),
        PELM_JSON_FIELD("reason_refuse", reasonRefuse),
        PELM_JSON_FIELD("products", products),
        PELM_JSON_FIELD("creator", creator))
    // clang-format on
};

// Ties the pieces of one campaign together. `description` and `creator` may be absent; `type` and
// `statistic` are held by value, so they can be read without a check and show their defaults (id
// 0, total 0, no stores) when nothing was filled in.
struct GiftCampaignData {
    qint64 idPromotionCampaign = 0;
    QString campaignName;
    QString campaignCode;
    CampaignType type;
    // Kept as text without parsing; comparing two of them compares characters, not points in time.
    QString beginDate;
    QString endDate;
    QString status;
    std::optional<QString> description;
    std::optional<Creator> creator;
    CampaignStatistic statistic;
    std::vector<ProcessLog> processLog;

    bool operator==(const GiftCampaignData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(GiftCampaignData,
        PELM_JSON_FIELD("id_promotion_campaign", idPromotionCampaign),
        PELM_JSON_FIELD("campaign_name", campaignName),
        PELM_JSON_FIELD("campaign_code", campaignCode),
        PELM_JSON_FIELD("type", type),
        PELM_JSON_FIELD("begin_date", beginDate),
        PELM_JSON_FIELD("end_date", endDate),
        PELM_JSON_FIELD("status", status),
        PELM_JSON_FIELD("description", description),
        PELM_JSON_FIELD("creator", creator),
        PELM_JSON_FIELD("statistic", statistic),
        PELM_JSON_FIELD("process_log", processLog))
    // clang-format on
};

}  // namespace dashboard::gift

namespace dashboard {

// The promotion campaigns' list answer.
struct GiftCampaignModel {
    gift::Meta meta;
    std::vector<gift::GiftCampaignData> data;

    bool operator==(const GiftCampaignModel&) const = default;

    // clang-format off
    PELM_JSON_MODEL(GiftCampaignModel,
        PELM_JSON_FIELD("meta", meta),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace dashboard
