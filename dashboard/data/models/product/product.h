#pragma once

#include "core/data/models/id_name.h"
#include "foundation/json/model.h"

namespace dashboard {

// A product's tax: a whole percentage (a real rate reads as its integer part).
struct Tax {
    qint64 id = -1;
    qint64 rate = 0;
    QString name;

    bool operator==(const Tax&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Tax,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("rate", rate),
        PELM_JSON_FIELD("name", name))
    // clang-format on
};

// A catalogue product as the backend sends it; read-only here. `maxQuantity` -1 means
// no limit and 0 out of stock.
struct Product {
    qint64 id = -1;
    QString name;
    core::IdName category;
    Tax tax;
    double priceTax = 0;
    double displayPrice = 0;
    double price = 0;
    QString currency;
    qint64 unit = -1;
    qint64 minQuantity = 0;
    qint64 maxQuantity = -1;
    double promotion = 0;
    double discount = 0;
    double baseDiscount = 0;

    bool operator==(const Product&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Product,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("category", category),
        PELM_JSON_FIELD("tax", tax),
        PELM_JSON_FIELD("price_tax", priceTax),
        PELM_JSON_FIELD("display_price", displayPrice),
        PELM_JSON_FIELD("price", price),
        PELM_JSON_FIELD("currency", currency),
        PELM_JSON_FIELD("unit", unit),
        PELM_JSON_FIELD("min_quantity", minQuantity),
        PELM_JSON_FIELD("max_quantity", maxQuantity),
        PELM_JSON_FIELD("promotion", promotion),
        PELM_JSON_FIELD("discount", discount),
        PELM_JSON_FIELD("base_discount", baseDiscount))
    // clang-format on
};

// The unit price after discount and tax: (price - discount) x (1 + rate / 100).
inline double unitPriceOf(const Product& p) {
    return (p.price - p.discount) * (1 + double(p.tax.rate) / 100);
}

}  // namespace dashboard
