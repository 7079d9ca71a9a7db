#pragma once

#include <QString>
#include <QtGlobal>
#include <utility>
#include <vector>

namespace dashboard::money {

// The money texts of products, cart lines and orders: the "simple currency" form of a
// currency code under en_US: the currency's short symbol (taken from a locale that uses
// that currency), grouped thousands and the currency's usual number of decimals
// ("$1,234.50", "₫1,234,567"). An unknown or empty code is shown as its own text in
// front of the number, with two decimals.

// The usual number of decimals of an ISO 4217 code (2 when the code is not listed).
int decimalsOf(const QString& code);
// The short symbol of `code` ("$" for "USD", "₫" for "VND"); the code itself when no
// locale uses it.
QString symbolOf(const QString& code);

// `amount` in whole minor units of `code` (cents, dong), rounded half away from zero.
qint64 toMinor(double amount, const QString& code);

// The simple currency text of an amount, and of an amount in minor units.
QString simpleCurrency(double amount, const QString& code);
QString simpleCurrencyMinor(qint64 minor, const QString& code);

// Amounts kept per currency in the order the currencies first came, in exact minor units.
class Totals {
  public:
    // Adds `amount` of `code`; a currency once added stays, whatever its total.
    void add(double amount, const QString& code);
    bool empty() const { return _rows.empty(); }
    const std::vector<std::pair<QString, qint64>>& rows() const { return _rows; }
    qint64 minorOf(const QString& code) const;
    // "0" with no currency; else each currency's total joined by " + ".
    QString text() const;
    bool operator==(const Totals&) const = default;

  private:
    std::vector<std::pair<QString, qint64>> _rows;
};

// The order lookup's amounts: "#,###" under vi_VN followed by " đ" ("1.234.567 đ").
QString vietnameseDong(qint64 amount);

}  // namespace dashboard::money
