/*
 * Holds the answer of a customer summary as plain value records that mirror the nesting of its
 * JSON. CustomerDetailModel1 is the outermost record; it wraps CustomerData, which pairs the
 * customer's own record with an order picture made of orders, product rows and vouchers. Each
 * struct names its keys in its PELM_JSON_MODEL list and compares member by member. The records
 * compute and check nothing, so totals, counts and texts stand as they were read.
 */
#pragma once

#include <vector>

#include "foundation/json/model.h"

namespace core {

// The customer record of a phone number, as the calling and the dashboard views
// of the customer summary read it (one copy for both).
struct CustomerInfo {
    QString name;
    QString phone1;
    QString phone2;
    QString address;
    QString cardCode;
    QString email;
    // The one optional text of this record: an absent birthday can be told from an empty one,
    // which the plain QString fields cannot express.
    std::optional<QString> birthday;
    QString rank;
    QString firstPurchaseDate;
    QString lastPurchaseDate;
    bool isOwner = false;

    // The defaulted comparison takes in a newly added member by itself; the JSON list below does
    // not, so a new field needs its key added there by hand.
    bool operator==(const CustomerInfo&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CustomerInfo,
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("phone_1", phone1),
        PELM_JSON_FIELD("phone_2", phone2),
        PELM_JSON_FIELD("address", address),
        PELM_JSON_FIELD("card_code", cardCode),
        PELM_JSON_FIELD("email", email),
        PELM_JSON_FIELD("birthday", birthday),
        PELM_JSON_FIELD("rank", rank),
        PELM_JSON_FIELD("first_purchase_date", firstPurchaseDate),
        PELM_JSON_FIELD("last_purchase_date", lastPurchaseDate),
        PELM_JSON_FIELD("is_owner", isOwner))
    // clang-format on
};

// One line of a recent order.
struct LastThreeOrderItem {
    // Spelled "gcode" in this record's JSON but "g_code" in SkuSales; the two keys are not
    // interchangeable.
    QString gcode;
    QString name;
    // The amounts are whole numbers kept side by side: nothing here derives the amount after
    // discount from the other fields.
    qint64 amountBeforeDiscount = 0;
    qint64 quantity = 0;
    qint64 totalDiscount = 0;
    qint64 amountAfterDiscount = 0;

    bool operator==(const LastThreeOrderItem&) const = default;

    // clang-format off
    PELM_JSON_MODEL(LastThreeOrderItem,
        PELM_JSON_FIELD("gcode", gcode),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("amount_before_discount", amountBeforeDiscount),
        PELM_JSON_FIELD("quantity", quantity),
        PELM_JSON_FIELD("total_discount", totalDiscount),
        PELM_JSON_FIELD("amount_after_discount", amountAfterDiscount))
    // clang-format on
};

// A single order with its lines, despite the name; OrderInfo holds the list of them, and no code
// here limits that list to three.
struct LastThreeOrder {
    // Read from its own key, not summed from the items.
    qint64 totalAmount = 0;
    QString receiptId;
    QString orderDate;
    QString createdBy;
    std::vector<LastThreeOrderItem> items;

    bool operator==(const LastThreeOrder&) const = default;

    // clang-format off
    PELM_JSON_MODEL(LastThreeOrder,
        PELM_JSON_FIELD("total_amount", totalAmount),
        PELM_JSON_FIELD("receipt_id", receiptId),
        PELM_JSON_FIELD("order_date", orderDate),
        PELM_JSON_FIELD("created_by", createdBy),
        PELM_JSON_FIELD("items", items))
    // clang-format on
};

// One row of either top-product list.
struct SkuSales {
    QString gCode;
    QString itemName;
    // A floating-point value, unlike the whole-number order amounts, so equality of two rows needs
    // exactly the same double.
    double sales = 0.0;

    bool operator==(const SkuSales&) const = default;

    // clang-format off
    PELM_JSON_MODEL(SkuSales,
        PELM_JSON_FIELD("g_code", gCode),
        PELM_JSON_FIELD("item_name", itemName),
        PELM_JSON_FIELD("sales", sales))
    // clang-format on
};

// A voucher; the spa vouchers are read with the same record.
struct Voucher {
    QString name;
    // Elements stay raw JSON, so check the kind of each before using it. Equality respects the
    // kind too: the text "12" and the number 12 make two vouchers differ.
    std::vector<boost::json::value> code;
    // Kept as text like the dates below, so it needs parsing before any arithmetic or ordering by
    // number.
    QString value;
    QString statusDate;
    QString endDate;
    QString status;
    QString usedInStore;
    QString receiptNo;
    QString usedDate;

    bool operator==(const Voucher&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Voucher,
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("code", code),
        PELM_JSON_FIELD("value", value),
        PELM_JSON_FIELD("status_date", statusDate),
        PELM_JSON_FIELD("end_date", endDate),
        PELM_JSON_FIELD("status", status),
        PELM_JSON_FIELD("used_in_store", usedInStore),
        PELM_JSON_FIELD("receipt_no", receiptNo),
        PELM_JSON_FIELD("used_date", usedDate))
    // clang-format on
};

// The customer's order picture; a missing list stays absent, not empty.
struct OrderInfo {
    // Test each list before reading it. An absent list and an empty one also compare as different,
    // so swapping one for the other makes two OrderInfo values unequal.
    std::optional<std::vector<LastThreeOrder>> lastThreeOrder;
    // Both product lists share one row type; the 10 and the 5 in the names are not enforced as
    // sizes.
    std::optional<std::vector<SkuSales>> top10SkuHighestSales;
    std::optional<std::vector<SkuSales>> top5SkuHighestPurchase;
    std::optional<std::vector<Voucher>> vouchers;
    std::optional<std::vector<Voucher>> vouchersSpa;

    bool operator==(const OrderInfo&) const = default;

    // clang-format off
    PELM_JSON_MODEL(OrderInfo,
        PELM_JSON_FIELD("last_three_order", lastThreeOrder),
        PELM_JSON_FIELD("top_10_sku_highest_sales", top10SkuHighestSales),
        PELM_JSON_FIELD("top_5_sku_highest_purchase", top5SkuHighestPurchase),
        PELM_JSON_FIELD("vouchers", vouchers),
        PELM_JSON_FIELD("vouchers_spa", vouchersSpa))
    // clang-format on
};

// The two halves are optional independently of each other, so having a customer record says
// nothing about having an order picture.
struct CustomerData {
    std::optional<CustomerInfo> customerInfo;
    std::optional<OrderInfo> orderInfo;

    bool operator==(const CustomerData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CustomerData,
        PELM_JSON_FIELD("customer_info", customerInfo),
        PELM_JSON_FIELD("order_info", orderInfo))
    // clang-format on
};

struct CustomerDetailModel1 {
    // Starts as true, so a default-built model reports success while holding no data; test `data`
    // as well before using it.
    bool success = true;
    std::optional<QString> message;
    std::optional<CustomerData> data;

    bool operator==(const CustomerDetailModel1&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CustomerDetailModel1,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("message", message),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace core
