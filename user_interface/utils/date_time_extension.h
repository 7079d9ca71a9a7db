#pragma once

// Date and time helpers of lists, messages, calendars and forms. Values are local
// wall-clock date-times; a day step is a fixed 24 hours. Every helper that compares with
// the present reads the clock once per call, or takes `now` from the caller (tests pin it).

#include <QDateTime>
#include <QString>

#include "core/data/models/time_span.h"

class QObject;

namespace user_interface {

struct UserInterfaceStrings;

using core::Time;

// The patterns the helpers write dates with (two-digit day and month, four-digit year,
// hours 00 to 23).
struct DateFormat {
    static constexpr const char* hourMinute = "HH:mm";
    static constexpr const char* dayMonth = "dd/MM";
    static constexpr const char* dayMonthYear = "dd/MM/yyyy";
    static constexpr const char* hourMinuteDayMonth = "HH:mm dd/MM";
    static constexpr const char* hourMinuteDayMonthYear = "HH:mm dd/MM/yyyy";
    static constexpr const char* day = "dd";
    static constexpr const char* monthName = "MMMM";
    static constexpr const char* spacedMonthName = " MMMM";
};

// Same year, month and day.
bool isSameDate(const QDateTime& value, const QDateTime& other);
// The value minus / plus 24 hours.
QDateTime previous(const QDateTime& value);
QDateTime next(const QDateTime& value);
// 00:00:00.000 and 23:59:59.000 of the value's day.
QDateTime getDateOnly(const QDateTime& value);
QDateTime getEndOfDate(const QDateTime& value);
// The Sunday before the value (a Sunday gives the Sunday a week before), same time of day.
QDateTime firstDayOfWeek(const QDateTime& value);
// Rounded to a half hour: minutes 0-14 to :00, 15-44 to :30, 45-59 to :00 of the next hour.
QDateTime round30(const QDateTime& value);
// The gap from `other` to `value`, by magnitude: a gap of minus 90 minutes counts as 90
// minutes, so messages that arrive out of order still measure their real distance.
Time differenceTime(const QDateTime& value, const QDateTime& other);

// Relative texts in the language of `strings` (the kit's table). The overloads without
// `now` read the clock; those taking a context use the table of the context's language.
QString longHintTime(const QDateTime& value, const UserInterfaceStrings& strings,
                     const QDateTime& now);
QString shortHintTime(const QDateTime& value, const UserInterfaceStrings& strings,
                      const QDateTime& now);
QString shortHintDateWithTime(const QDateTime& value, const UserInterfaceStrings& strings,
                              const QDateTime& now);
QString shortHintDateWithTime2(const QDateTime& value, const UserInterfaceStrings& strings,
                               const QDateTime& now);
QString longHintTime(const QDateTime& value, const QObject* context);
QString shortHintTime(const QDateTime& value, const QObject* context);
QString shortHintDateWithTime(const QDateTime& value, const QObject* context);
QString shortHintDateWithTime2(const QDateTime& value, const QObject* context);

// The date separator of a conversation: "Hôm nay", "Hôm qua" or "dd/MM", Vietnamese in
// both languages.
QString customChatDateFormat(const QDateTime& value, const QDateTime& now);
QString customChatDateFormat(const QDateTime& value);

struct Date {
    // A duration spelt in words: "01 hour 02 minutes 05 seconds", "05 giây". A negative
    // duration is spelt by its magnitude.
    static QString getTimeFromSeconds(qint64 seconds, const UserInterfaceStrings& strings);
    static QString getTimeFromSeconds(qint64 seconds, const QObject* context);
};

}  // namespace user_interface
