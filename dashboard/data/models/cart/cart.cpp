/*
 * Builds cart lines from products, prices and totals them, and derives quantity bounds.
 * quantityOfText parses typed digits without applying bounds; clamp does that.
 */
#include "dashboard/data/models/cart/cart.h"

#include <algorithm>

namespace dashboard {

QString cartKey(qint64 userId, const QString& domain) {
    return QString::number(userId) + QLatin1Char('&') + domain;
}

Cart cartOf(const Product& p, qint64 quantity, const QString& note) {
    Cart c;
    c.idProduct = p.id;
    c.productName = p.name;
    c.unit = p.unit;
    c.quantity = quantity;
    c.minProductQuantity = p.minQuantity;
    c.maxProductQuantity = p.maxQuantity;
    c.tax = p.tax.rate;
    c.basePrice = p.price;
    c.discount = p.discount;
    c.note = note;
    c.currency = p.currency;
    return c;
}

double amountOf(const Cart& line) {
    // Tax applies after the discount: price 100, discount 10, quantity 2 and tax 10 give 90 x 2 x
    // 1.1 = 198.
    return (line.basePrice - line.discount) * double(line.quantity) * (1 + double(line.tax) / 100);
}

money::Totals totalsOf(const std::vector<Cart>& lines) {
    money::Totals totals;
    for (const Cart& line : lines) totals.add(amountOf(line), line.currency);
    return totals;
}

QuantityBounds QuantityBounds::of(qint64 minQuantity, qint64 maxQuantity) {
    QuantityBounds b;
    if (maxQuantity != -1) b.upper = std::max<qint64>(maxQuantity, 0);
    // Capping by the upper bound keeps lower <= upper: minimum 5 with maximum 3 gives 3 to 3.
    // Without a maximum, minimum 5 still gives 1.
    b.lower = std::min(std::max<qint64>(minQuantity, 1), b.upper ? *b.upper : qint64(1));
    return b;
}

qint64 QuantityBounds::clamp(qint64 v) const {
    if (v < lower) return lower;
    if (upper && v > *upper) return *upper;
    return v;
}

std::optional<qint64> quantityOfText(const QString& text) {
    // Nine digits stay far below the qint64 limit, so the loop needs no overflow check.
    if (text.isEmpty() || text.size() > kMaxQuantityDigits) return std::nullopt;
    qint64 v = 0;
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return std::nullopt;
        v = v * 10 + (ch.unicode() - '0');
    }
    return v;
}

}  // namespace dashboard
