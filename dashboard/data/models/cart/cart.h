#pragma once

#include <optional>
#include <vector>

#include "dashboard/data/models/product/product.h"
#include "dashboard/utils/money.h"
#include "foundation/json/model.h"

namespace dashboard {

// One cart line: a saved line and a line of an order being made share this record and
// its JSON form (the two limit keys are written in camel case, as the stored carts and
// the order body have them).
struct Cart {
    qint64 idProduct = -1;
    QString productName;
    qint64 unit = -1;
    qint64 quantity = 0;
    qint64 minProductQuantity = 0;
    qint64 maxProductQuantity = -1;  // -1: no limit
    qint64 tax = 0;                  // whole percent
    double basePrice = 0;
    double discount = 0;
    QString note;
    QString currency;

    bool operator==(const Cart&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Cart,
        PELM_JSON_FIELD("id_product", idProduct),
        PELM_JSON_FIELD("product_name", productName),
        PELM_JSON_FIELD("unit", unit),
        PELM_JSON_FIELD("quantity", quantity),
        PELM_JSON_FIELD("minProductQuantity", minProductQuantity),
        PELM_JSON_FIELD("maxProductQuantity", maxProductQuantity),
        PELM_JSON_FIELD("tax", tax),
        PELM_JSON_FIELD("base_price", basePrice),
        PELM_JSON_FIELD("discount", discount),
        PELM_JSON_FIELD("note", note),
        PELM_JSON_FIELD("currency", currency))
    // clang-format on
};

// The saved-cart key of a user on a server: the id in decimal, "&", the stored domain.
QString cartKey(qint64 userId, const QString& domain);

// A line made from `product` with the agent's quantity and note.
Cart cartOf(const Product& product, qint64 quantity, const QString& note);

// (basePrice - discount) x quantity x (1 + tax / 100), in the line's currency.
double amountOf(const Cart& line);

// The totals of `lines` per currency in exact minor units, currencies in the order they
// first come; a currency shows while one of the lines has it.
money::Totals totalsOf(const std::vector<Cart>& lines);

// Quantity bounds of a product or a line: the upper bound (none for -1) and the lower
// one, min(max(minimum, 1), 1 without an upper bound else the upper bound).
struct QuantityBounds {
    qint64 lower = 1;
    std::optional<qint64> upper;

    static QuantityBounds of(qint64 minQuantity, qint64 maxQuantity);
    static QuantityBounds of(const Product& p) { return of(p.minQuantity, p.maxQuantity); }
    static QuantityBounds of(const Cart& c) {
        return of(c.minProductQuantity, c.maxProductQuantity);
    }
    // Nothing can be taken: the upper bound is 0 (out of stock).
    bool soldOut() const { return upper && *upper < 1; }
    // The typed value brought inside the bounds.
    qint64 clamp(qint64 v) const;
};

// The longest quantity text the fields take.
inline constexpr int kMaxQuantityDigits = 9;

// A quantity text read as the fields read it: digits only, at most nine of them;
// anything else reads as nothing.
std::optional<qint64> quantityOfText(const QString& text);

}  // namespace dashboard
