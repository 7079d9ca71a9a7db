/*
 * Turns whole numbers into display words, working on the unsigned magnitude so that the sign is
 * handled apart from the arithmetic.
 */
#include "core/utils/int_extension.h"

#include <cstdint>

#include "core/presentation/localization/core_texts.h"

namespace core {

namespace {

// |n| without overflow for the most negative number.
std::uint64_t magnitude(qint64 n) {
    // Unsigned subtraction wraps, so -5 gives 5 and the lowest qint64 gives 2^63, which a signed
    // negation can't hold.
    return n < 0 ? std::uint64_t(0) - std::uint64_t(n) : std::uint64_t(n);
}

}  // namespace

QString IntExtension::enOrder(qint64 n) {
    const std::uint64_t m = magnitude(n);
    const std::uint64_t lastTwo = m % 100;
    const char* suffix = "th";
    // 11 to 13 keep "th" whatever their last digit: 112 leaves 12 and stays "th", while 122 leaves
    // 22 and goes on to "nd".
    if (lastTwo < 11 || lastTwo > 13) {
        switch (m % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return QString::number(n) + QLatin1String(suffix);
}

QString IntExtension::getHM(qint64 minutes, bool vietnamese) {
    const std::uint64_t m = magnitude(minutes);
    // 135 minutes give 2 hours and a rest of 15.
    const std::uint64_t hours = m / 60;
    const std::uint64_t rest = m % 60;
    const CoreTexts& t = CoreTexts::forLanguage(vietnamese);
    const QString& hourWord = hours == 1 ? t.hourWord : t.hoursWord;
    const QString& minuteWord = rest == 1 ? t.minuteWord : t.minutesWord;
    return (minutes < 0 ? QStringLiteral("-") : QString()) + QString::number(hours) + u' ' +
           hourWord + u' ' + QString::number(rest) + u' ' + minuteWord;
}

}  // namespace core
