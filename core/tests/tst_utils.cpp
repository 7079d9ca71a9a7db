/*
 * Checks text, number and form-input helpers, and a comparison of preset lists, against tables of
 * literal inputs and results. Each slot ending in _data fills a table, and Qt Test then runs the
 * slot of the same name once per row, which fetches the columns by name and compares. A column
 * name or type must therefore agree between the two slots of a pair. The rows share no state and
 * their order does not matter. The preset rows come from a small builder, so equal ids at equal
 * positions carry equal names and counts.
 */
#include <QtTest>
#include <vector>

#include "core/utils/int_extension.h"
#include "core/utils/my_handler.h"
#include "core/utils/string_extension.h"
#include "core/utils/validators.h"

using namespace core;

namespace {

// A row type known only here. MyHandler::compareTicketPreset accepts vectors of it, so that
// function has to be generic over the row type and can rely only on members this struct also has.
struct PresetRow {
    int id = -1;
    QString name;
    int count = 0;
};

// Builds rows whose count is their position from 1. presets({2, 1}) gives id 2 with count 1, then
// id 1 with count 2.
std::vector<PresetRow> presets(std::initializer_list<int> ids) {
    std::vector<PresetRow> list;
    int n = 0;
    for (int id : ids) list.push_back({id, QStringLiteral("preset %1").arg(id), ++n});
    return list;
}

}  // namespace

// Lets the vector travel through the test table as a column type. The macro specialises a global
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(std::vector<PresetRow>)

class TstUtils : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void removeDiacritics_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("vietnamese name")
            << QStringLiteral("Nguyễn Văn Đức") << QStringLiteral("Nguyen Van Duc");
        QTest::newRow("vietnamese name 2")
            << QStringLiteral("Trần Thị Ánh Tuyết") << QStringLiteral("Tran Thi Anh Tuyet");
        // All 67 accented letters in one string: 17 for a, 1 for d, 11 for e, 5 for i, 17 for o,
        // 11 for u and 5 for y. The result has the same length, since each folds to one letter.
        QTest::newRow("every vietnamese lower-case letter")
            << QStringLiteral("àáảãạăằắẳẵặâầấẩẫậđèéẻẽẹêềếểễệìíỉĩịòóỏõọôồốổỗộơờớởỡợùúủũụưừứửữựỳýỷỹỵ")
            << QStringLiteral(
                   "aaaaaaaaaaaaaaaaadeeeeeeeeeeeiiiiiooooooooooooooooouuuuuuuuuuuyyyyy");
        QTest::newRow("every vietnamese upper-case letter")
            << QStringLiteral("ÀÁẢÃẠĂẰẮẲẴẶÂẦẤẨẪẬĐÈÉẺẼẸÊỀẾỂỄỆÌÍỈĨỊÒÓỎÕỌÔỒỐỔỖỘƠỜỚỞỠỢÙÚỦŨỤƯỪỨỬỮỰỲÝỶỸỴ")
            << QStringLiteral(
                   "AAAAAAAAAAAAAAAAADEEEEEEEEEEEIIIIIOOOOOOOOOOOOOOOOOUUUUUUUUUUUYYYYY");
        QTest::newRow("d with stroke") << QStringLiteral("đĐ") << QStringLiteral("dD");
        // Folding may change the length: 14 units become 17 here, because Æ, œ and Œ each turn
        // into two letters while ß turns into one. An implementation that writes in place would
        // break on this row.
        QTest::newRow("ligatures grow the text")
            << QStringLiteral("Æsop œuvre Œ ß") << QStringLiteral("AEsop oeuvre OE s");
        // Title-case digraphs fold to a capital and a small letter, upper-case ones to two
        // capitals, lower-case ones to two small letters, so 5 units give 10.
        QTest::newRow("digraphs keep their case")
            << QStringLiteral("ǅǄǆǈǋ") << QStringLiteral("DzDZdzLjNj");
        QTest::newRow("circled and full-width")
            << QStringLiteral("ⒶⓩＡｚ") << QStringLiteral("AzAz");
        // U+008C and U+009C are control codes in Unicode, but at these positions Windows-1252 has
        // Œ and œ, and the table folds them as such.
        QTest::newRow("control letters of the table")
            << QStringLiteral("\u008C\u009C") << QStringLiteral("OEoe");
        QTest::newRow("long s as the table has it") << QStringLiteral("ſẛ") << QStringLiteral("ls");
        QTest::newRow("plain ascii")
            << QStringLiteral("Hello, world! 0123 ~") << QStringLiteral("Hello, world! 0123 ~");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("chinese unchanged")
            << QStringLiteral("你好 Việt") << QStringLiteral("你好 Viet");
        QTest::newRow("not in the table")
            << QStringLiteral("\u007F€©Ωж") << QStringLiteral("\u007F€©Ωж");
        // The emoji takes two UTF-16 units. Both must come through unchanged while the letter
        // after them is still folded.
        QTest::newRow("surrogate pairs unchanged") << QStringLiteral("😀é") << QStringLiteral("😀e");
        // Combining marks are no letters of the table: only precomposed letters fold.
        QTest::newRow("decomposed stays") << QStringLiteral("e\u0301") << QStringLiteral("e\u0301");
    }
    void removeDiacritics() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(StringExtension::removeDiacritics(text), expected);
    }

    // The limit is 14 UTF-16 units. Longer text is cut there and gets three dots, so a result can
    // be up to 17 units long.
    void collapse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("14 units") << QStringLiteral("abcdefghijklmn")
                                  << QStringLiteral("abcdefghijklmn");
        // One unit over the limit is enough to cut. The result is longer than the input here, 17
        // units against 15, since the dots do not count towards the limit.
        QTest::newRow("15 units") << QStringLiteral("abcdefghijklmno")
                                  << QStringLiteral("abcdefghijklmn...");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("vietnamese")
            << QStringLiteral("Nguyễn Văn Đức Anh") << QStringLiteral("Nguyễn Văn Đức...");
        // The emoji fills units 14 and 15, so a cut after 14 would leave half a pair. The cut
        // moves back to 13 units instead.
        QTest::newRow("pair not split")
            << QStringLiteral("abcdefghijklm😀z") << QStringLiteral("abcdefghijklm...");
        // Here the pair fills units 13 and 14 and fits whole, so nothing is moved back.
        QTest::newRow("pair inside the first 14")
            << QStringLiteral("abcdefghijkl😀z") << QStringLiteral("abcdefghijkl😀...");
    }
    void collapse() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(StringExtension::collapse(text), expected);
    }

    // One text, two independent questions. The first accepts plain letters, digits, dot, hyphen
    // and underscore throughout the text; the second looks for a dot with such a character
    // directly on both sides.
    void characterTests_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("noSpecialChar");
        QTest::addColumn<bool>("url");
        // Empty text holds no forbidden character, so it passes the first test, yet it has no dot
        // to pass the second.
        QTest::newRow("empty") << QString() << true << false;
        QTest::newRow("user name") << QStringLiteral("nguyen.van-a_1") << true << true;
        QTest::newRow("blank") << QStringLiteral("nguyen van") << false << false;
        QTest::newRow("accented") << QStringLiteral("nguyễn") << false << false;
        QTest::newRow("at sign") << QStringLiteral("a@b") << false << false;
        QTest::newRow("domain") << QStringLiteral("example.com") << true << true;
        QTest::newRow("short") << QStringLiteral("a.b") << true << true;
        QTest::newRow("number") << QStringLiteral("1.5") << true << true;
        QTest::newRow("hyphens") << QStringLiteral("-.-") << true << true;
        QTest::newRow("underscores") << QStringLiteral("_._") << true << true;
        QTest::newRow("no dot") << QStringLiteral("localhost") << true << false;
        QTest::newRow("leading dot") << QStringLiteral(".com") << true << false;
        QTest::newRow("trailing dot") << QStringLiteral("abc.") << true << false;
        QTest::newRow("dot then blank") << QStringLiteral("end. Next") << false << false;
        // The dotted part is found inside a longer sentence, so isUrl searches the text and does
        // not demand that all of it matches.
        QTest::newRow("anywhere") << QStringLiteral("see https://crm.pelm.vn/x?y") << false << true;
        QTest::newRow("accent beside the dot") << QStringLiteral("é.é") << false << false;
        // Neither dot has an accepted character on both sides, as each has the other dot as a
        // neighbour.
        QTest::newRow("two dots") << QStringLiteral("a..b") << true << false;
        // A regular expression that ends in a bare $ would let a final line break through. This
        // row holds the stricter reading.
        QTest::newRow("newline") << QStringLiteral("a\n") << false << false;
    }
    void characterTests() {
        QFETCH(QString, text);
        QFETCH(bool, noSpecialChar);
        QFETCH(bool, url);
        QCOMPARE(StringExtension::isNotContainSpecialChar(text), noSpecialChar);
        QCOMPARE(StringExtension::isUrl(text), url);
    }

    // A row is true where the text left after HTML parsing differs from the input. "Tom &amp;
    // Jerry" would read "Tom & Jerry" and differs, while "1 < 2" stays as it is because a blank
    // after the sign opens no tag.
    void isHtml_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("plain words") << QStringLiteral("Xin chào anh Đức") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("ampersand entity") << QStringLiteral("Tom &amp; Jerry") << true;
        QTest::newRow("bold") << QStringLiteral("<b>word</b>") << true;
        QTest::newRow("paragraph") << QStringLiteral("<p>Hello</p>") << true;
        QTest::newRow("bare ampersand") << QStringLiteral("Tom & Jerry") << false;
        QTest::newRow("less than") << QStringLiteral("1 < 2") << false;
        // HTML parsing turns CR LF into LF, so the text changes and counts as HTML although it
        // holds no markup. The next row, with LF alone, does not change.
        QTest::newRow("crlf normalised") << QStringLiteral("line\r\nline") << true;
        QTest::newRow("newline kept") << QStringLiteral("line\nline") << false;
        QTest::newRow("comment") << QStringLiteral("a<!-- c -->b") << true;
        QTest::newRow("leading blank dropped by the parser") << QStringLiteral(" hi") << true;
        QTest::newRow("unclosed tag") << QStringLiteral("a <i") << true;
        QTest::newRow("script text kept") << QStringLiteral("<script>x</script>") << true;
    }
    void isHtml() {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(StringExtension::isHtml(text), expected);
    }

    // The suffix follows the last digit except where the last two digits are 11 to 13: 22 gives
    // nd, but 112 gives th. Negative numbers take the suffix of their absolute value.
    void enOrder_data() {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("expected");
        // Each literal serves as the row's name and as its expected text. The first member is
        // qint64 so that it matches the column type exactly, as Qt Test requires.
        const std::pair<qint64, const char*> rows[] = {
            {0, "0th"},
            {1, "1st"},
            {2, "2nd"},
            {3, "3rd"},
            {4, "4th"},
            {10, "10th"},
            {11, "11th"},
            {12, "12th"},
            {13, "13th"},
            {14, "14th"},
            {21, "21st"},
            {22, "22nd"},
            {23, "23rd"},
            {100, "100th"},
            {101, "101st"},
            {102, "102nd"},
            {111, "111th"},
            {112, "112th"},
            {113, "113th"},
            {122, "122nd"},
            {1011, "1011th"},
            {-1, "-1st"},
            {-11, "-11th"},
            {-22, "-22nd"},
            {std::numeric_limits<qint64>::min(), "-9223372036854775808th"},
        };
        for (const auto& [n, expected] : rows)
            QTest::newRow(expected) << n << QString::fromLatin1(expected);
    }
    void enOrder() {
        QFETCH(qint64, n);
        QFETCH(QString, expected);
        QCOMPARE(IntExtension::enOrder(n), expected);
    }

    // Minutes are split by 60, and each unit picks its own English plural: 61 is 1 hour 1 minute,
    // 121 is 2 hours 1 minute. The explicit qint64 is needed because a plain int would not match
    // the column type.
    void getHM_data() {
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<bool>("vietnamese");
        QTest::addColumn<QString>("expected");
        QTest::newRow("45 en") << qint64(45) << false << QStringLiteral("0 hours 45 minutes");
        QTest::newRow("45 vi") << qint64(45) << true << QStringLiteral("0 giờ 45 phút");
        QTest::newRow("60 en") << qint64(60) << false << QStringLiteral("1 hour 0 minutes");
        QTest::newRow("61 en") << qint64(61) << false << QStringLiteral("1 hour 1 minute");
        QTest::newRow("121 en") << qint64(121) << false << QStringLiteral("2 hours 1 minute");
        QTest::newRow("61 vi") << qint64(61) << true << QStringLiteral("1 giờ 1 phút");
        QTest::newRow("0 en") << qint64(0) << false << QStringLiteral("0 hours 0 minutes");
        // Hours are not carried over into days: 1500 / 60 is 25 with nothing left.
        QTest::newRow("1500 vi") << qint64(1500) << true << QStringLiteral("25 giờ 0 phút");
        // The sign is written once, in front, and the minutes stay positive. The next row keeps
        // the sign even where the hour part is 0.
        QTest::newRow("-61 en") << qint64(-61) << false << QStringLiteral("-1 hour 1 minute");
        QTest::newRow("-45 vi") << qint64(-45) << true << QStringLiteral("-0 giờ 45 phút");
    }
    void getHM() {
        QFETCH(qint64, minutes);
        QFETCH(bool, vietnamese);
        QFETCH(QString, expected);
        QCOMPARE(IntExtension::getHM(minutes, vietnamese), expected);
    }

    // A validator returns no value when the input is accepted and a message when it is not.
    // Absent, empty and blank-only input give the same "enter something" message from both, so the
    // URL message appears only when there is text to judge.
    void validators_data() {
        QTest::addColumn<std::optional<QString>>("value");
        QTest::addColumn<std::optional<QString>>("emptyMessage");
        QTest::addColumn<std::optional<QString>>("urlMessage");
        // An optional without a value stands for "no complaint".
        const std::optional<QString> ok;
        const std::optional<QString> enter = QStringLiteral("Vui lòng nhập");
        const std::optional<QString> badUrl = QStringLiteral("Url không hợp lệ");
        QTest::newRow("absent") << std::optional<QString>() << enter << enter;
        QTest::newRow("empty") << std::optional<QString>(QString()) << enter << enter;
        QTest::newRow("three blanks")
            << std::optional<QString>(QStringLiteral("   ")) << enter << enter;
        QTest::newRow("tab and newline")
            << std::optional<QString>(QStringLiteral("\t\n")) << enter << enter;
        QTest::newRow("word") << std::optional<QString>(QStringLiteral("abc")) << ok << badUrl;
        QTest::newRow("domain") << std::optional<QString>(QStringLiteral("abc.def")) << ok << ok;
        QTest::newRow("padded domain")
            << std::optional<QString>(QStringLiteral("  crm.pelm.vn ")) << ok << ok;
    }
    void validators() {
        QFETCH(std::optional<QString>, value);
        QFETCH(std::optional<QString>, emptyMessage);
        QFETCH(std::optional<QString>, urlMessage);
        QCOMPARE(emptyTextValidator(value), emptyMessage);
        QCOMPARE(urlValidator(value), urlMessage);
    }

    // Ids are compared position by position over the length of the shorter list. {1, 2} therefore
    // equals {1, 2, 3} in either order of arguments, while {1, 2} and {2, 1} already differ at the
    // first position.
    void compareTicketPreset_data() {
        QTest::addColumn<std::vector<PresetRow>>("first");
        QTest::addColumn<std::vector<PresetRow>>("second");
        QTest::addColumn<bool>("expected");
        QTest::newRow("prefix") << presets({1, 2}) << presets({1, 2, 3}) << true;
        QTest::newRow("prefix other way") << presets({1, 2, 3}) << presets({1, 2}) << true;
        QTest::newRow("swapped") << presets({1, 2}) << presets({2, 1}) << false;
        // With one list empty there is no pair to compare, so the result is true whatever the
        // other list holds.
        QTest::newRow("empty with any") << presets({}) << presets({5, 6}) << true;
        QTest::newRow("both empty") << presets({}) << presets({}) << true;
        QTest::newRow("last differs") << presets({1, 2, 3}) << presets({1, 2, 4}) << false;
    }
    void compareTicketPreset() {
        QFETCH(std::vector<PresetRow>, first);
        QFETCH(std::vector<PresetRow>, second);
        QFETCH(bool, expected);
        QCOMPARE(MyHandler::compareTicketPreset(first, second), expected);
    }

    // Changes the name of one row and the count of another in a copy, leaving the ids alone. The
    // lists must still count as equal.
    void compareTicketPresetLooksAtIdsOnly() {
        std::vector<PresetRow> first = presets({1, 2});
        std::vector<PresetRow> second = first;
        second[0].name = QStringLiteral("renamed");
        second[1].count = 99;
        QVERIFY(MyHandler::compareTicketPreset(first, second));
    }
};

// Runs on QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstUtils)
#include "tst_utils.moc"
