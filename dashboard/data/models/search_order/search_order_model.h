#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "foundation/json/model.h"

namespace dashboard {

namespace order_lookup {
// The lookup's own paging record: no status, counts absent when missing, and only
// whether `next` is there matters.
struct Meta {
    std::optional<qint64> total;
    std::optional<qint64> page;
    std::optional<qint64> totalPage;
    std::optional<qint64> pageSize;
    std::optional<qint64> from;
    std::optional<qint64> to;
    std::optional<QString> next;
    std::optional<QString> prev;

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
}  // namespace order_lookup

// One line of a receipt of the client firm's sales system.
struct OrderItem {
    QString orderCode;
    QString itemName;
    std::optional<double> amountBeforeDiscount;
    qint64 quantity = -1;
    std::optional<double> amountAfterDiscount;
    qint64 sales = 0;

    bool operator==(const OrderItem&) const = default;

    // clang-format off
    PELM_JSON_MODEL(OrderItem,
        PELM_JSON_FIELD("order_code", orderCode),
        PELM_JSON_FIELD("item_name", itemName),
        PELM_JSON_FIELD("amount_before_discount", amountBeforeDiscount),
        PELM_JSON_FIELD("quantity", quantity),
        PELM_JSON_FIELD("amount_after_discount", amountAfterDiscount),
        PELM_JSON_FIELD("sales", sales))
    // clang-format on
};

// One receipt; its date is kept exactly as the sales system writes it.
struct PurchaseDetail {
    QString receiptId;
    QString orderDate;
    std::vector<OrderItem> items;

    bool operator==(const PurchaseDetail&) const = default;

    // clang-format off
    PELM_JSON_MODEL(PurchaseDetail,
        PELM_JSON_FIELD("receipt_id", receiptId),
        PELM_JSON_FIELD("order_date", orderDate),
        PELM_JSON_FIELD("items", items))
    // clang-format on
};

// The customer block of a lookup.
struct OrderData {
    QString customerName;
    std::vector<PurchaseDetail> purchaseDetails;

    bool operator==(const OrderData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(OrderData,
        PELM_JSON_FIELD("customer_name", customerName),
        PELM_JSON_FIELD("purchase_details", purchaseDetails))
    // clang-format on
};

// The whole answer of a lookup (no envelope).
struct SearchOrderModel {
    std::optional<order_lookup::Meta> meta;
    std::optional<OrderData> data;

    bool operator==(const SearchOrderModel&) const = default;

    // No further page: no paging record, or one without `next`.
    bool hasReachedMax() const { return !meta || !meta->next; }

    // clang-format off
    PELM_JSON_MODEL(SearchOrderModel,
        PELM_JSON_FIELD("meta", meta),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace dashboard
