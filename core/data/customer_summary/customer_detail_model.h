#pragma once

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
    std::optional<QString> birthday;
    QString rank;
    QString firstPurchaseDate;
    QString lastPurchaseDate;
    bool isOwner = false;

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

// The order part of the summary is kept as it came until its views are built.
struct CustomerData {
    std::optional<CustomerInfo> customerInfo;
    std::optional<boost::json::value> orderInfo;

    bool operator==(const CustomerData&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CustomerData,
        PELM_JSON_FIELD("customer_info", customerInfo),
        PELM_JSON_FIELD("order_info", orderInfo))
    // clang-format on
};

struct CustomerDetailModel1 {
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
