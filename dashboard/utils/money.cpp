#include "dashboard/utils/money.h"

#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <cmath>
#include <limits>

namespace dashboard::money {

namespace {

// ISO 4217 currencies whose minor unit is not the hundredth.
int listedDecimals(const QString& code) {
    static const QHash<QString, int> table = {
        {QStringLiteral("BIF"), 0}, {QStringLiteral("CLP"), 0}, {QStringLiteral("DJF"), 0},
        {QStringLiteral("GNF"), 0}, {QStringLiteral("ISK"), 0}, {QStringLiteral("JPY"), 0},
        {QStringLiteral("KMF"), 0}, {QStringLiteral("KRW"), 0}, {QStringLiteral("PYG"), 0},
        {QStringLiteral("RWF"), 0}, {QStringLiteral("UGX"), 0}, {QStringLiteral("UYI"), 0},
        {QStringLiteral("VND"), 0}, {QStringLiteral("VUV"), 0}, {QStringLiteral("XAF"), 0},
        {QStringLiteral("XOF"), 0}, {QStringLiteral("XPF"), 0}, {QStringLiteral("BHD"), 3},
        {QStringLiteral("IQD"), 3}, {QStringLiteral("JOD"), 3}, {QStringLiteral("KWD"), 3},
        {QStringLiteral("LYD"), 3}, {QStringLiteral("OMR"), 3}, {QStringLiteral("TND"), 3},
        {QStringLiteral("CLF"), 4}, {QStringLiteral("UYW"), 4},
    };
    return table.value(code, 2);
}

// Symbols found so far; the search over every locale runs once per code.
QString lookedUpSymbol(const QString& code) {
    static QMutex mutex;
    static QHash<QString, QString> found;
    QMutexLocker lock(&mutex);
    if (const auto it = found.constFind(code); it != found.constEnd()) return *it;
    QString best;
    // The locale of the currency's home in English first (en_US for USD), then the
    // shortest symbol an English locale writes for it, then the shortest that is a sign
    // rather than a word of another script ("\u20ab" of vi_VN for VND); else the code.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    if (us.currencySymbol(QLocale::CurrencyIsoCode) == code)
        best = us.currencySymbol(QLocale::CurrencySymbol);
    if (best.isEmpty() && !code.isEmpty()) {
        const auto all = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                  QLocale::AnyTerritory);
        QString sign;
        for (const QLocale& l : all) {
            if (l.currencySymbol(QLocale::CurrencyIsoCode) != code) continue;
            const QString s = l.currencySymbol(QLocale::CurrencySymbol);
            if (s.isEmpty()) continue;
            if (l.language() == QLocale::English) {
                if (best.isEmpty() || s.size() < best.size()) best = s;
                continue;
            }
            const bool word = std::any_of(s.begin(), s.end(), [](QChar c) { return c.isLetter(); });
            if (!word && (sign.isEmpty() || s.size() < sign.size())) sign = s;
        }
        if (best.isEmpty()) best = sign;
    }
    if (best.isEmpty()) best = code;
    found.insert(code, best);
    return best;
}

const QLocale& usLocale() {
    static const QLocale l(QLocale::English, QLocale::UnitedStates);
    return l;
}

qint64 scaleOf(int decimals) {
    qint64 s = 1;
    for (int i = 0; i < decimals; ++i) s *= 10;
    return s;
}

QString formatted(qint64 minor, const QString& code) {
    const int decimals = decimalsOf(code);
    const qint64 scale = scaleOf(decimals);
    const bool negative = minor < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(minor) : quint64(minor);
    // The whole part grouped by the locale, the fraction written digit by digit, so no
    // amount passes through a double on its way to the text.
    QString text = usLocale().toString(qulonglong(magnitude / quint64(scale)));
    if (decimals > 0)
        text += usLocale().decimalPoint() + QString::number(qulonglong(magnitude % quint64(scale)))
                                                .rightJustified(decimals, QLatin1Char('0'));
    return (negative ? QStringLiteral("-") : QString()) + symbolOf(code) + text;
}

}  // namespace

int decimalsOf(const QString& code) { return listedDecimals(code.trimmed().toUpper()); }

QString symbolOf(const QString& code) { return lookedUpSymbol(code.trimmed().toUpper()); }

qint64 toMinor(double amount, const QString& code) {
    if (!std::isfinite(amount)) return 0;
    const double scaled = amount * double(scaleOf(decimalsOf(code)));
    // Nine digits of quantity times a price fit; anything past int64 is held at its edge.
    if (scaled >= 9.2e18) return std::numeric_limits<qint64>::max();
    if (scaled <= -9.2e18) return std::numeric_limits<qint64>::min() + 1;
    return qint64(std::llround(scaled));
}

QString simpleCurrency(double amount, const QString& code) {
    return formatted(toMinor(amount, code), code);
}

QString simpleCurrencyMinor(qint64 minor, const QString& code) { return formatted(minor, code); }

void Totals::add(double amount, const QString& code) {
    const qint64 minor = toMinor(amount, code);
    for (auto& [c, total] : _rows)
        if (c == code) {
            total += minor;
            return;
        }
    _rows.emplace_back(code, minor);
}

qint64 Totals::minorOf(const QString& code) const {
    for (const auto& [c, total] : _rows)
        if (c == code) return total;
    return 0;
}

QString Totals::text() const {
    if (_rows.empty()) return QStringLiteral("0");
    QStringList parts;
    parts.reserve(qsizetype(_rows.size()));
    for (const auto& [code, total] : _rows) parts << simpleCurrencyMinor(total, code);
    return parts.join(QStringLiteral(" + "));
}

QString vietnameseDong(qint64 amount) {
    static const QLocale vi(QLocale::Vietnamese, QLocale::Vietnam);
    return vi.toString(amount) + QStringLiteral(" \u0111");
}

}  // namespace dashboard::money
