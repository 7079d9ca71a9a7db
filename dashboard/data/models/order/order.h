#pragma once

#include <QString>
#include <vector>

#include "core/data/models/id_name.h"
#include "core/data/models/user.h"
#include "foundation/json/model.h"

namespace dashboard {

// One product line of a sales order.
struct BriefProduct {
    qint64 id = -1;
    qint64 idOrder = -1;
    qint64 idContract = -1;
    qint64 idProduct = -1;
    qint64 productQuantity = 0;
    qint64 productUnit = -1;
    double productTax = 0;
    double productPriceTax = 0;
    double productPrice = 0;
    QString productNote;
    QString currency;
    double productDiscount = 0;

    bool operator==(const BriefProduct&) const = default;

    // clang-format off
    PELM_JSON_MODEL(BriefProduct,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("id_order", idOrder),
        PELM_JSON_FIELD("id_contract", idContract),
        PELM_JSON_FIELD("id_product", idProduct),
        PELM_JSON_FIELD("product_quantity", productQuantity),
        PELM_JSON_FIELD("product_unit", productUnit),
        PELM_JSON_FIELD("product_tax", productTax),
        PELM_JSON_FIELD("product_price_tax", productPriceTax),
        PELM_JSON_FIELD("product_price", productPrice),
        PELM_JSON_FIELD("product_note", productNote),
        PELM_JSON_FIELD("currency", currency),
        PELM_JSON_FIELD("product_discount", productDiscount))
    // clang-format on
};

// One change of an order's status with its note. The time values are kept as the
// server sends them.
struct NoteHistory {
    qint64 idOrderStatusLog = -1;
    qint64 idOrder = -1;
    qint64 idOrderStatus = -1;
    qint64 idUser = -1;
    qint64 idReasonStatusChange = -1;
    qint64 updatedBy = -1;
    QString note;
    qint64 updatedAt = 0;
    qint64 appointmentDate1 = 0;
    qint64 appointmentDate2 = 0;

    bool operator==(const NoteHistory&) const = default;

    // clang-format off
    PELM_JSON_MODEL(NoteHistory,
        PELM_JSON_FIELD("id_order_status_log", idOrderStatusLog),
        PELM_JSON_FIELD("id_order", idOrder),
        PELM_JSON_FIELD("id_order_status", idOrderStatus),
        PELM_JSON_FIELD("id_user", idUser),
        PELM_JSON_FIELD("id_reason_status_change", idReasonStatusChange),
        PELM_JSON_FIELD("updated_by", updatedBy),
        PELM_JSON_FIELD("note", note),
        PELM_JSON_FIELD("updated_at", updatedAt),
        PELM_JSON_FIELD("appointment_date_1", appointmentDate1),
        PELM_JSON_FIELD("appointment_date_2", appointmentDate2))
    // clang-format on
};

// A sales order as the backend lists it. Its id is read from "id_order"; the notes
// and service months come under camelCase keys, unlike the rest.
struct Order {
    qint64 id = -1;
    qint64 idCustomer = -1;
    QString customerName;
    qint64 createdAt = 0;
    std::vector<BriefProduct> products;
    core::IdName status;
    QString type;
    QString code;
    QString currency;
    double totalPrice = 0;
    double totalPriceTax = 0;
    std::vector<NoteHistory> noteHistory;
    std::vector<QString> serviceMonth;
    core::User creator;
    core::User updater;

    bool operator==(const Order&) const = default;

    // A copy with another status.
    Order withStatus(core::IdName s) const {
        Order o = *this;
        o.status = std::move(s);
        return o;
    }
    // The status id when it is a whole number (1, 3, 5, 6, 7 have their colours).
    std::optional<qint64> statusId() const {
        if (status.id.is_int64()) return status.id.get_int64();
        if (status.id.is_uint64()) return qint64(status.id.get_uint64());
        return std::nullopt;
    }

    // clang-format off
    PELM_JSON_MODEL(Order,
        PELM_JSON_FIELD("id_order", id),
        PELM_JSON_FIELD("id_customer", idCustomer),
        PELM_JSON_FIELD("customer_name", customerName),
        PELM_JSON_FIELD("created_at", createdAt),
        PELM_JSON_FIELD("products", products),
        PELM_JSON_FIELD("status", status),
        PELM_JSON_FIELD("type", type),
        PELM_JSON_FIELD("code", code),
        PELM_JSON_FIELD("currency", currency),
        PELM_JSON_FIELD("total_price", totalPrice),
        PELM_JSON_FIELD("total_price_tax", totalPriceTax),
        PELM_JSON_FIELD("noteHistory", noteHistory),
        PELM_JSON_FIELD("serviceMonth", serviceMonth),
        PELM_JSON_FIELD("creator", creator),
        PELM_JSON_FIELD("updater", updater))
    // clang-format on
};

// A store an order can be placed in.
struct StoreOrder {
    qint64 id = -1;
    QString name;
    QString code;
    QString address;

    bool operator==(const StoreOrder&) const = default;

    // clang-format off
    PELM_JSON_MODEL(StoreOrder,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("code", code),
        PELM_JSON_FIELD("address", address))
    // clang-format on
};

}  // namespace dashboard
