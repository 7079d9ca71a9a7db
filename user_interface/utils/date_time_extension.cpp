/*
 * Turns moments and durations into the short texts shown to the user, and holds the date
 * arithmetic these need. The hint functions do their work on an explicit `now` and set of strings;
 * their overloads with a context look up the strings, read the clock once and pass both on. Hints
 * are chosen from the most recent case to the oldest, so the order of the tests decides which text
 * wins.
 */
#include "user_interface/utils/date_time_extension.h"

#include <QLocale>
#include <cstdlib>

#include "core/utils/int_extension.h"
#include "user_interface/presentation/localization/user_interface_strings.h"

using namespace Qt::StringLiterals;

namespace user_interface {

namespace {

constexpr qint64 kDaySeconds = 24 * 60 * 60;

// Whole seconds from the value to now, truncated toward zero; negative in the future.
qint64 ageInSeconds(const QDateTime& value, const QDateTime& now) {
    return value.msecsTo(now) / 1000;
}

QDateTime atTime(const QDateTime& value, QTime time) {
    auto result = value;
    result.setTime(time);
    return result;
}

QString monthName(const QDateTime& value, const UserInterfaceStrings& strings) {
    // Goes through the locale of the strings, so that the month is named in the language of the
    // words around it and not in the system's.
    return QLocale(strings.id).toString(value.date(), QLatin1String(DateFormat::monthName));
}

QString format(const QDateTime& value, const char* pattern) {
    return value.toString(QLatin1String(pattern));
}

// Pads 7 to "07"; longer numbers such as 125 stay whole.
QString twoDigits(qint64 number) { return QString::number(number).rightJustified(2, u'0'); }

// The texts of the four steps of a short hint after "Just now".
struct ShortHintForms {
    QString today;
    QString yesterday;
    // Patterns, unlike the two finished texts above; one of them is applied once the years have
    // been compared.
    const char* sameYear;
    const char* otherYear;
};

QString shortHint(const QDateTime& value, const UserInterfaceStrings& strings, const QDateTime& now,
                  const ShortHintForms& forms) {
    // Comes before the date tests, so that at 00:00:20 a value from 23:59:50 is "just now" and not
    // "yesterday". A value in the future has a negative age and ends here too.
    if (ageInSeconds(value, now) < 60) return strings.justNow;
    if (value.date() == now.date()) return forms.today;
    if (value.date() == now.addSecs(-kDaySeconds).date()) return forms.yesterday;
    return format(value,
                  value.date().year() == now.date().year() ? forms.sameYear : forms.otherYear);
}

}  // namespace

bool isSameDate(const QDateTime& value, const QDateTime& other) {
    return value.date() == other.date();
}

QDateTime previous(const QDateTime& value) { return value.addSecs(-kDaySeconds); }

QDateTime next(const QDateTime& value) { return value.addSecs(kDaySeconds); }

QDateTime getDateOnly(const QDateTime& value) { return atTime(value, QTime(0, 0)); }

QDateTime getEndOfDate(const QDateTime& value) { return atTime(value, QTime(23, 59, 59)); }

QDateTime firstDayOfWeek(const QDateTime& value) {
    return value.addSecs(-kDaySeconds * value.date().dayOfWeek());
}

// Rounds to the nearest half hour and drops the seconds: 10:14 gives 10:00, 10:15 and 10:44 give
// 10:30, 10:45 gives 11:00.
QDateTime round30(const QDateTime& value) {
    const int hour = value.time().hour();
    const int minute = value.time().minute();
    if (minute < 15) return atTime(value, QTime(hour, 0));
    if (minute < 45) return atTime(value, QTime(hour, 30));
    // The hour is added to the date-time and not to the hour number, so that 23:50 becomes 00:00
    // of the next day; `QTime(24, 0)` would be invalid.
    return atTime(value, QTime(hour, 0)).addSecs(60 * 60);
}

// Each field holds the whole gap in its own unit, not the remainder left by the larger one: 90061
// seconds give 1 day, 25 hours, 1501 minutes and 90061 seconds. The order of the two moments does
// not matter.
Time differenceTime(const QDateTime& value, const QDateTime& other) {
    const qint64 gap = std::llabs(other.msecsTo(value)) / 1000;
    Time time;
    time.days = gap / kDaySeconds;
    time.hours = gap / 3600;
    time.minutes = gap / 60;
    time.seconds = gap;
    return time;
}

QString longHintTime(const QDateTime& value, const UserInterfaceStrings& strings,
                     const QDateTime& now) {
    const bool vietnamese = strings.isVietnamese();
    const auto year = QString::number(value.date().year());
    // Future values must be taken out first: their negative age would pass the "just now" test
    // below.
    if (now < value) {
        if (isSameDate(value, next(now))) return strings.tomorrow;
        if (vietnamese)
            return strings.longDateDayWord + u' ' + format(value, DateFormat::day) + u' ' +
                   monthName(value, strings) + u", "_s + year;
        return monthName(value, strings) + u' ' + core::IntExtension::enOrder(value.date().day()) +
               u", "_s + year;
    }
    if (ageInSeconds(value, now) < 60) return strings.justNow;
    if (isSameDate(value, now)) return strings.today;
    if (isSameDate(value, previous(now))) return strings.yesterday;
    if (vietnamese)
        return strings.longDateDayWord + u' ' + format(value, DateFormat::day) + u' ' +
               monthName(value, strings) + u", "_s + year;
    return core::IntExtension::enOrder(value.date().day()) + u' ' + monthName(value, strings) +
           u", "_s + year;
}

QString shortHintTime(const QDateTime& value, const UserInterfaceStrings& strings,
                      const QDateTime& now) {
    return shortHint(value, strings, now,
                     {format(value, DateFormat::hourMinute), strings.yesterday,
                      DateFormat::dayMonth, DateFormat::dayMonthYear});
}

QString shortHintDateWithTime(const QDateTime& value, const UserInterfaceStrings& strings,
                              const QDateTime& now) {
    // Serves both as today's text and as the start of yesterday's, where the word follows the time
    // and is therefore lower-cased.
    const auto time = format(value, DateFormat::hourMinute);
    return shortHint(value, strings, now,
                     {time, time + u' ' + strings.yesterday.toLower(),
                      DateFormat::hourMinuteDayMonth, DateFormat::hourMinuteDayMonthYear});
}

QString shortHintDateWithTime2(const QDateTime& value, const UserInterfaceStrings& strings,
                               const QDateTime& now) {
    // Past the first minute only the time is shown, whatever the day.
    if (ageInSeconds(value, now) < 60) return strings.justNow;
    return format(value, DateFormat::hourMinute);
}

QString longHintTime(const QDateTime& value, const QObject* context) {
    return longHintTime(value, ModuleLocalization::of(context), QDateTime::currentDateTime());
}

QString shortHintTime(const QDateTime& value, const QObject* context) {
    return shortHintTime(value, ModuleLocalization::of(context), QDateTime::currentDateTime());
}

QString shortHintDateWithTime(const QDateTime& value, const QObject* context) {
    return shortHintDateWithTime(value, ModuleLocalization::of(context),
                                 QDateTime::currentDateTime());
}

QString shortHintDateWithTime2(const QDateTime& value, const QObject* context) {
    return shortHintDateWithTime2(value, ModuleLocalization::of(context),
                                  QDateTime::currentDateTime());
}

QString customChatDateFormat(const QDateTime& value, const QDateTime& now) {
    // Takes the Vietnamese words whatever language the interface is in, which is why no strings
    // are passed.
    const auto& vietnamese = UserInterfaceStrings::vi();
    const auto day = getDateOnly(value);
    // Both sides are cut to midnight, so equality means the same calendar day. Days other than
    // today and yesterday get day and month without the year.
    if (day == getDateOnly(now)) return vietnamese.today;
    if (day == getDateOnly(previous(now))) return vietnamese.yesterday;
    return format(value, DateFormat::dayMonth);
}

QString customChatDateFormat(const QDateTime& value) {
    return customChatDateFormat(value, QDateTime::currentDateTime());
}

QString Date::getTimeFromSeconds(qint64 seconds, const UserInterfaceStrings& strings) {
    // The sign is dropped, so -65 reads like 65.
    const qint64 s = std::llabs(seconds);
    const auto secondsWord = strings.seconds.toLower();
    const auto minutesWord = strings.minutes.toLower();
    // The singular is used for exactly 1, so 0 takes the plural word.
    if (s < 60) return twoDigits(s) + u' ' + (s == 1 ? strings.second.toLower() : secondsWord);
    if (s < 3600) {
        // Only the leading unit has a singular form; the seconds after it keep the plural. 65
        // gives minutes 1 and seconds 5, written "01" and "05".
        const qint64 minutes = s / 60;
        return twoDigits(minutes) + u' ' + (minutes == 1 ? strings.minute.toLower() : minutesWord) +
               u' ' + twoDigits(s % 60) + u' ' + secondsWord;
    }
    // Hours are the largest unit and are not folded into days: 90000 seconds give 25 hours. For
    // 3661, hours is 1, the minutes are 61 - 60 = 1 and the seconds 3661 % 60 = 1.
    const qint64 hours = s / 3600;
    return twoDigits(hours) + u' ' +
           (hours == 1 ? strings.hour.toLower() : strings.hours.toLower()) + u' ' +
           twoDigits(s / 60 - hours * 60) + u' ' + minutesWord + u' ' + twoDigits(s % 60) + u' ' +
           secondsWord;
}

QString Date::getTimeFromSeconds(qint64 seconds, const QObject* context) {
    return getTimeFromSeconds(seconds, ModuleLocalization::of(context));
}

}  // namespace user_interface
