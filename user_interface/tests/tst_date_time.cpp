/*
 * Checks the date and time helpers against tables of fixed local times, so results depend on
 * neither the clock nor the machine's zone, apart from one test that reads the real clock.
 * initTestCase must come first, because every value built by at() is local time in the zone it
 * sets. QtTest then pairs each _data slot, which fills rows, with the slot of the same name, which
 * fetches one row and compares. The hint rows go through one dispatcher, so a row names its
 * function, language, present moment and expected text.
 */
#include <QObject>
#include <QtTest>
#include <ctime>

#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/utils/date_time_extension.h"

using namespace user_interface;
using namespace Qt::StringLiterals;

// Lets the four-field time struct travel through a QtTest column, as differenceTime_data needs.
// The macro specialises a Qt template, so it has to stay outside any namespace.
Q_DECLARE_METATYPE(core::Time)

namespace {

// Yields local time, since no zone is passed; the same arguments mean another instant if TZ
// changes.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

// Any code other than "vi" falls back to English, so a mistyped language in a row shows up as an
// unexpected English text.
const UserInterfaceStrings& table(const QString& language) {
    return language == u"vi" ? UserInterfaceStrings::vi() : UserInterfaceStrings::en();
}

// Selects the function a row exercises. Rows carry it as an int and hints() casts it back, so the
// enum needs no metatype of its own.
enum class Hint { longHint, shortHint, withTime, withTime2, chatDate };

// Passes now in explicitly, which makes "yesterday" or "last year" reproducible. The chat format
// takes no string table, so the language of a chatDate row has no effect on its result.
QString hint(Hint kind, const QDateTime& value, const UserInterfaceStrings& strings,
             const QDateTime& now) {
    switch (kind) {
        case Hint::longHint:
            return longHintTime(value, strings, now);
        case Hint::shortHint:
            return shortHintTime(value, strings, now);
        case Hint::withTime:
            return shortHintDateWithTime(value, strings, now);
        case Hint::withTime2:
            return shortHintDateWithTime2(value, strings, now);
        case Hint::chatDate:
            return customChatDateFormat(value, now);
    }
    // Reached only by a number outside the enum; the empty text matches no row's expectation, so
    // the row fails.
    return {};
}

}  // namespace

class TstDateTime : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs once, before any _data slot builds its times.
    void initTestCase() {
        // Wall-clock arithmetic is checked in a zone of its own, whatever the machine's.
        qputenv("TZ", "Asia/Ho_Chi_Minh");
        // The C runtime caches the zone, so it has to be told to read TZ again.
        tzset();
        // Proves that the zone took effect: seven hours east is 25200 s. On a machine lacking this
        // zone's data the run stops here instead of failing row by row.
        QCOMPARE(at(2024, 5, 5, 12).offsetFromUtc(), 7 * 3600);
    }

    // The rows sit on both sides of each limit: 60 seconds, midnight and the turn of the year.
    // Days are compared by calendar date, not by elapsed hours.
    void hints_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("expected");
        const auto noon = at(2024, 5, 5, 12);
        const auto justAfterMidnight = at(2024, 5, 5, 0, 1);
        auto row = [](const char* name, Hint kind, const char* language, const QDateTime& now,
                      const QDateTime& value, const QString& expected) {
            // The order of the values must follow the addColumn calls above, and their types must
            // match exactly, hence int(kind) and the QString conversion.
            QTest::newRow(name) << int(kind) << QString::fromLatin1(language) << now << value
                                << expected;
        };
        // short hint
        row("short: ten minutes ahead", Hint::shortHint, "en", noon, noon.addSecs(600),
            u"Just now"_s);
        // 59 s is the last second that counts as now; the next row, at 60 s, switches to the clock
        // time 11:59.
        row("short: 59 s ago", Hint::shortHint, "vi", noon, noon.addSecs(-59), u"Vừa xong"_s);
        row("short: 60 s ago", Hint::shortHint, "en", noon, noon.addSecs(-60), u"11:59"_s);
        // Nearly 24 hours old but on the same date, so the clock time is kept.
        row("short: today's midnight", Hint::shortHint, "en", at(2024, 5, 5, 23, 59),
            at(2024, 5, 5), u"00:00"_s);
        // Only two minutes have passed, yet midnight lies between, so the date decides.
        row("short: 23:59 yesterday at 00:01", Hint::shortHint, "en", justAfterMidnight,
            at(2024, 5, 4, 23, 59), u"Yesterday"_s);
        row("short: yesterday in vi", Hint::shortHint, "vi", justAfterMidnight,
            at(2024, 5, 4, 23, 59), u"Hôm qua"_s);
        // Just 24 hours and 2 minutes lie between the two, but the dates are two apart, so this is
        // no longer yesterday. The year is left out while it equals the present one.
        row("short: two days ago", Hint::shortHint, "en", justAfterMidnight, at(2024, 5, 3, 23, 59),
            u"03/05"_s);
        row("short: last year", Hint::shortHint, "en", noon, at(2023, 3, 3, 8), u"03/03/2023"_s);
        // The yesterday rule has to be tried before the year rule; otherwise this would read
        // 31/12/2023.
        row("short: new year's eve seen on new year", Hint::shortHint, "en",
            at(2024, 1, 1, 0, 0, 30), at(2023, 12, 31, 23, 0), u"Yesterday"_s);
        // with time
        row("with time: 23:59 yesterday", Hint::withTime, "en", justAfterMidnight,
            at(2024, 5, 4, 23, 59), u"23:59 yesterday"_s);
        row("with time: yesterday in vi", Hint::withTime, "vi", noon, at(2024, 5, 4, 9, 5),
            u"09:05 hôm qua"_s);
        row("with time: today", Hint::withTime, "vi", noon, at(2024, 5, 5, 9, 5), u"09:05"_s);
        row("with time: this year", Hint::withTime, "en", noon, at(2024, 2, 1, 7, 3),
            u"07:03 01/02"_s);
        row("with time: last year", Hint::withTime, "en", noon, at(2023, 2, 1, 7, 3),
            u"07:03 01/02/2023"_s);
        // A value ahead counts as now however far off it is, here three days.
        row("with time: ahead", Hint::withTime, "en", noon, noon.addDays(3), u"Just now"_s);
        // with time 2
        row("time only: 30 s ago", Hint::withTime2, "en", noon, noon.addSecs(-30), u"Just now"_s);
        // This variant never adds a date, even for a value over a year old.
        row("time only: last year", Hint::withTime2, "en", noon, at(2023, 2, 1, 7, 3), u"07:03"_s);
        // long hint
        row("long: now", Hint::longHint, "en", noon, noon, u"Just now"_s);
        // The long hint does look ahead. Later today gives the full date with the month first,
        // while past days further down put the day first ("5th May, 2024").
        row("long: two hours later today", Hint::longHint, "en", noon, noon.addSecs(7200),
            u"May 5th, 2024"_s);
        row("long: two hours later today, vi", Hint::longHint, "vi", noon, noon.addSecs(7200),
            u"Ngày 05 tháng 5, 2024"_s);
        // One minute ahead, but on the next date.
        row("long: tomorrow's midnight", Hint::longHint, "en", at(2024, 5, 5, 23, 59),
            at(2024, 5, 6), u"Tomorrow"_s);
        row("long: tomorrow in vi", Hint::longHint, "vi", noon, at(2024, 5, 6, 18), u"Ngày mai"_s);
        row("long: in two days", Hint::longHint, "en", noon, at(2024, 5, 7, 8), u"May 7th, 2024"_s);
        row("long: earlier today", Hint::longHint, "en", noon, at(2024, 5, 5), u"Today"_s);
        row("long: yesterday late", Hint::longHint, "vi", justAfterMidnight, at(2024, 5, 4, 23, 59),
            u"Hôm qua"_s);
        row("long: past day", Hint::longHint, "en", at(2024, 6, 1), at(2024, 5, 5, 9),
            u"5th May, 2024"_s);
        row("long: past day, vi", Hint::longHint, "vi", at(2024, 6, 1), at(2024, 5, 5, 9),
            u"Ngày 05 tháng 5, 2024"_s);
        // 11, 12 and 13 take "th" although they end in 1, 2 and 3; 21, 22 and 23 follow their last
        // digit. A suffix chosen by day % 10 alone would fail these three rows.
        row("long: 11th", Hint::longHint, "en", at(2024, 6, 1), at(2024, 5, 11),
            u"11th May, 2024"_s);
        row("long: 12th", Hint::longHint, "en", at(2024, 6, 1), at(2024, 5, 12),
            u"12th May, 2024"_s);
        row("long: 13th", Hint::longHint, "en", at(2024, 6, 1), at(2024, 5, 13),
            u"13th May, 2024"_s);
        row("long: 21st", Hint::longHint, "en", at(2024, 6, 1), at(2024, 5, 21),
            u"21st May, 2024"_s);
        row("long: 22nd", Hint::longHint, "en", at(2024, 6, 1), at(2024, 5, 22),
            u"22nd May, 2024"_s);
        row("long: 23rd", Hint::longHint, "en", at(2024, 6, 1), at(2024, 5, 23),
            u"23rd May, 2024"_s);
        row("long: 1st December", Hint::longHint, "en", at(2025, 1, 9), at(2024, 12, 1),
            u"1st December, 2024"_s);
        // conversation separators: Vietnamese whatever the table
        row("chat: today", Hint::chatDate, "en", at(2024, 5, 5, 23, 59, 59), at(2024, 5, 5),
            u"Hôm nay"_s);
        // One millisecond before midnight already belongs to yesterday.
        row("chat: yesterday at the boundary", Hint::chatDate, "en", at(2024, 5, 5),
            at(2024, 5, 4, 23, 59, 59, 999), u"Hôm qua"_s);
        row("chat: two days ago", Hint::chatDate, "en", at(2024, 5, 5), at(2024, 5, 3, 23, 59),
            u"03/05"_s);
        // A date in another year still shows day and month only, unlike the short hint.
        row("chat: last year", Hint::chatDate, "vi", at(2024, 5, 5), at(2023, 5, 3), u"03/05"_s);
    }
    void hints() {
        QFETCH(int, kind);
        QFETCH(QString, language);
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, value);
        QFETCH(QString, expected);
        QCOMPARE(hint(Hint(kind), value, table(language), now), expected);
    }

    // Covers the overloads that take a context object in place of a table and a present moment.
    // Two objects pinned to different languages live side by side, so the language must come from
    // the object passed in. The real clock is harmless here: now is read just before the calls,
    // far inside the 60 s limit.
    void hintsFollowTheContextLanguage() {
        QObject english;
        pinLanguage(&english, Language::en);
        QObject vietnamese;
        pinLanguage(&vietnamese, Language::vi);
        const auto now = QDateTime::currentDateTime();
        QCOMPARE(shortHintTime(now, &english), u"Just now"_s);
        QCOMPARE(longHintTime(now, &vietnamese), u"Vừa xong"_s);
        QCOMPARE(Date::getTimeFromSeconds(3725, &vietnamese), u"01 giờ 02 phút 05 giây"_s);
    }

    // Numbers are padded to two digits, and once a larger unit appears the smaller ones follow
    // even at zero.
    void timeFromSeconds_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << u"en"_s << qint64(0) << u"00 seconds"_s;
        QTest::newRow("1") << u"en"_s << qint64(1) << u"01 second"_s;
        QTest::newRow("59") << u"en"_s << qint64(59) << u"59 seconds"_s;
        QTest::newRow("60") << u"en"_s << qint64(60) << u"01 minute 00 seconds"_s;
        QTest::newRow("61") << u"en"_s << qint64(61) << u"01 minute 01 seconds"_s;
        QTest::newRow("3599") << u"en"_s << qint64(3599) << u"59 minutes 59 seconds"_s;
        QTest::newRow("3600") << u"en"_s << qint64(3600) << u"01 hour 00 minutes 00 seconds"_s;
        // Only the leading unit takes the singular: 3661 = 3600 + 60 + 1 gives "01 hour", then "01
        // minutes 01 seconds".
        QTest::newRow("3661 keeps plurals")
            << u"en"_s << qint64(3661) << u"01 hour 01 minutes 01 seconds"_s;
        QTest::newRow("3725") << u"en"_s << qint64(3725) << u"01 hour 02 minutes 05 seconds"_s;
        QTest::newRow("7200") << u"en"_s << qint64(7200) << u"02 hours 00 minutes 00 seconds"_s;
        // 360000 / 3600 = 100: there is no unit above hours, and the padding does not cut a third
        // digit.
        QTest::newRow("360000") << u"en"_s << qint64(360000)
                                << u"100 hours 00 minutes 00 seconds"_s;
        QTest::newRow("vi 1") << u"vi"_s << qint64(1) << u"01 giây"_s;
        QTest::newRow("vi 61") << u"vi"_s << qint64(61) << u"01 phút 01 giây"_s;
        QTest::newRow("vi 3725") << u"vi"_s << qint64(3725) << u"01 giờ 02 phút 05 giây"_s;
        QTest::newRow("negative by magnitude")
            << u"en"_s << qint64(-61) << u"01 minute 01 seconds"_s;
    }
    void timeFromSeconds() {
        QFETCH(QString, language);
        QFETCH(qint64, seconds);
        QFETCH(QString, expected);
        QCOMPARE(Date::getTimeFromSeconds(seconds, table(language)), expected);
    }

    // The fields are days, hours, minutes and seconds, each a total of the whole gap and not a
    // remainder. 90 minutes is therefore {0, 1, 90, 5400}.
    void differenceTime_data() {
        QTest::addColumn<qint64>("gapMs");
        QTest::addColumn<Time>("expected");
        // Being qint64, it makes the products below qint64 too, as the column type demands.
        const qint64 minute = 60'000;
        // 2 d 3 h is 51 h; 51 * 60 + 4 = 3064 min; 3064 * 60 + 5 = 183845 s.
        const qint64 big = ((2 * 24 + 3) * 60 + 4) * minute + 5'000;
        QTest::newRow("none") << qint64(0) << Time{0, 0, 0, 0};
        QTest::newRow("45 minutes") << 45 * minute << Time{0, 0, 45, 2700};
        QTest::newRow("minus 30 minutes") << -30 * minute << Time{0, 0, 30, 1800};
        QTest::newRow("minus 90 minutes") << -90 * minute << Time{0, 1, 90, 5400};
        QTest::newRow("2d 3h 4m 5s") << big << Time{2, 51, 3064, 183845};
        QTest::newRow("minus 2d 3h 4m 5s") << -big << Time{2, 51, 3064, 183845};
        QTest::newRow("fractions dropped") << qint64(59'999) << Time{0, 0, 0, 59};
        // Cut towards zero after the sign is dropped: 60.999 s counts as 60, not 61.
        QTest::newRow("minus fractions dropped") << qint64(-60'999) << Time{0, 0, 1, 60};
    }
    void differenceTime() {
        QFETCH(qint64, gapMs);
        QFETCH(Time, expected);
        // Starting at 23:30, a gap of 45 minutes crosses midnight and must still count as zero
        // days.
        const auto other = at(2024, 5, 5, 23, 30);
        // The slot's own name hides the function under test inside the class, hence the qualified
        // call; round30 and firstDayOfWeek need the same.
        QCOMPARE(user_interface::differenceTime(other.addMSecs(gapMs), other), expected);
    }

    // Rounds to the nearest half hour with ties going up: :15 gives :30 and :45 gives the next
    // hour. Seconds and milliseconds are cleared.
    void round30_data() {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("10:14:59.999") << at(2024, 5, 5, 10, 14, 59, 999) << at(2024, 5, 5, 10);
        QTest::newRow("10:15") << at(2024, 5, 5, 10, 15) << at(2024, 5, 5, 10, 30);
        QTest::newRow("10:44:30") << at(2024, 5, 5, 10, 44, 30) << at(2024, 5, 5, 10, 30);
        QTest::newRow("10:45") << at(2024, 5, 5, 10, 45) << at(2024, 5, 5, 11);
        QTest::newRow("23:50 to the next day") << at(2024, 5, 5, 23, 50) << at(2024, 5, 6);
        QTest::newRow("new year") << at(2024, 12, 31, 23, 45) << at(2025, 1, 1);
    }
    void round30() {
        QFETCH(QDateTime, value);
        QFETCH(QDateTime, expected);
        QCOMPARE(user_interface::round30(value), expected);
    }

    // Weeks begin on Sunday and the time of day is kept. The rows match going back by
    // QDate::dayOfWeek() days, where Sunday is 7, so a Sunday lands on the Sunday before and not
    // on itself.
    void firstDayOfWeek_data() {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("monday") << at(2024, 5, 6, 10) << at(2024, 5, 5, 10);
        QTest::newRow("saturday") << at(2024, 5, 11, 10) << at(2024, 5, 5, 10);
        QTest::newRow("sunday goes a week back") << at(2024, 5, 12, 10) << at(2024, 5, 5, 10);
        QTest::newRow("across a month") << at(2024, 6, 1, 23, 59) << at(2024, 5, 26, 23, 59);
    }
    void firstDayOfWeek() {
        QFETCH(QDateTime, value);
        QFETCH(QDateTime, expected);
        QCOMPARE(user_interface::firstDayOfWeek(value), expected);
    }

    void dayBoundaries() {
        const auto late = at(2024, 2, 29, 23, 59, 59, 999);
        QCOMPARE(getDateOnly(late), at(2024, 2, 29));
        // The end of a day is its last whole second. A time such as 23:59:59.999 is therefore
        // later than the end of its own date.
        QCOMPARE(getEndOfDate(at(2024, 2, 29, 0, 0, 0, 1)), at(2024, 2, 29, 23, 59, 59));
        QCOMPARE(getEndOfDate(late).time().msec(), 0);
        QVERIFY(isSameDate(at(2024, 2, 29), late));
        QVERIFY(!isSameDate(late, late.addMSecs(1)));
        // Same day and month in another year is a different date.
        QVERIFY(!isSameDate(at(2024, 5, 5), at(2023, 5, 5)));
        QCOMPARE(previous(at(2024, 3, 1, 8)), at(2024, 2, 29, 8));
        QCOMPARE(next(late), at(2024, 3, 1, 23, 59, 59, 999));
    }
};

// Creates no GUI application, which is enough while nothing here makes a widget. The .moc include
// after it is needed because the Q_OBJECT class lives in a .cpp file.
QTEST_GUILESS_MAIN(TstDateTime)
#include "tst_date_time.moc"
