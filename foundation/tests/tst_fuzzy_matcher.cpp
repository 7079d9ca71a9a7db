/*
 * Checks accent folding and the fuzzy search built on it, through tables of texts with the result
 * expected for each. A hit is scored as position / 100 plus errors / pattern length and passes up
 * to 0.2, so several rows sit just on or just past that limit. The last slots look at exact
 * scores, at a search with folding off and at list filtering, where a query is tried against more
 * than one text per item. A _data slot supplies the rows for the slot of the same name, which runs
 * once per row.
 */
#include <QtTest>

#include "foundation/text/diacritics.h"
#include "foundation/text/fuzzy_matcher.h"

using foundation::FuzzyMatcher;
using foundation::FuzzyOptions;

namespace {
// The filler shares no letter with the patterns it is used with, so what follows n dots starts at
// index n exactly and the row sets the position part of the score.
QString dots(int n) { return QString(n, QLatin1Char('.')); }
}  // namespace

class TstFuzzyMatcher : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void folding_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("vietnamese") << u"Trần Thị Ánh Tuyết"_qs << u"Tran Thi Anh Tuyet"_qs;
        // đ has no decomposition in Unicode, so splitting letters from their marks is not enough
        // here; it needs a mapping of its own.
        QTest::newRow("d with stroke") << u"Nguyễn Văn Đức đi"_qs << u"Nguyen Van Duc di"_qs;
        QTest::newRow("plain unchanged") << u"Plain text 123 !?"_qs << u"Plain text 123 !?"_qs;
        QTest::newRow("chinese unchanged") << u"你好 Hà Nội"_qs << u"你好 Ha Noi"_qs;
        QTest::newRow("ligatures grow") << u"Æsir œuvre"_qs << u"AEsir oeuvre"_qs;
        // U+008C and U+009C are control characters, but in Windows-1252 the same values are Œ and
        // œ. Two characters in give four out.
        QTest::newRow("control letters of OE")
            << (QString(QChar(0x8C)) + QChar(0x9C)) << u"OEoe"_qs;
        QTest::newRow("circled and full width") << u"ⒶＢⓒ"_qs << u"ABc"_qs;
        QTest::newRow("case kept") << u"ƯỚC ước"_qs << u"UOC uoc"_qs;
        QTest::newRow("empty") << QString() << QString();
    }
    void folding() {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(foundation::removeDiacritics(text), folded);
    }

    // Default options: threshold 0.2, location 0, distance 100, accents folded.
    void matching_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        QTest::addColumn<int>("position");

        QTest::newRow("accents and case ignored") << "hoa" << u"Hòa Bình"_qs << true << 0;
        QTest::newRow("accented pattern") << u"HÒA"_qs << u"hoa binh"_qs << true << 0;
        QTest::newRow("second word") << "binh" << u"Hòa Bình"_qs << true << 4;
        QTest::newRow("identical") << "abc"
                                   << "ABC" << true << 0;
        QTest::newRow("empty text never") << "abc"
                                          << "" << false << -1;
        QTest::newRow("id inside") << "12"
                                   << "112" << true << 1;
        QTest::newRow("id prefix") << "12"
                                   << "1200" << true << 0;
        QTest::newRow("id absent") << "12"
                                   << "345" << false << -1;

        // Exact hits: position 20 is the last that passes (20 / 100 = 0.2).
        QTest::newRow("exact at 20") << "xyz" << dots(20) + "xyz" << true << 20;
        QTest::newRow("exact at 21") << "xyz" << dots(21) + "xyz" << false << -1;
        // The text is 3 dots, xyz, 15 dots, xyz, so the hits are at 3 and 21. The far one alone
        // would fail; the near one scores 0.03.
        QTest::newRow("at 21 and again at 3") << "xyz"
                                              << "...xyz" + dots(15) + "xyz" << true << 3;

        // Errors: each costs 1 / pattern length, moving the limit towards the start.
        QTest::newRow("1 error of 5 at 0") << "abcde"
                                           << "abxde" << true << 0;
        // 1 / 5 + 1 / 100 = 0.21, just past the limit.
        QTest::newRow("1 error of 5 at 1") << "abcde"
                                           << ".abxde" << false << -1;
        // 1 / 4 = 0.25 is too much even at position 0, so a pattern of four letters or fewer
        // allows no error.
        QTest::newRow("1 error of 4") << "abcd"
                                      << "abxd" << false << -1;
        QTest::newRow("1 error of 10 at 10")
            << "abcdefghij" << dots(10) + "abcdefgxij" << true << 10;
        QTest::newRow("1 error of 10 at 11")
            << "abcdefghij" << dots(11) + "abcdefgxij" << false << -1;
        QTest::newRow("2 errors of 10 at 0") << "abcdefghij"
                                             << "abxdefgxij" << true << 0;
        QTest::newRow("2 errors of 10 at 1") << "abcdefghij"
                                             << ".abxdefgxij" << false << -1;
        QTest::newRow("missing letter of 10") << "abcdefghij"
                                              << "abcdefghj" << true << 0;
        QTest::newRow("typo in short name") << "hoa"
                                            << "hoe" << false << -1;

        // Long patterns: any word, literally.
        const QString longPattern = "alpha bravo charlie delta echo foxtrot golf";
        // The position is that of the word found in the text, not of its place in the pattern,
        // where golf comes last.
        QTest::newRow("long pattern, one word") << longPattern << "the golf course" << true << 4;
        QTest::newRow("long pattern, no word") << longPattern << "hotel india" << false << -1;
        // Read as expressions, a.c would match abc and (d+) would match dd, so a miss shows that
        // the words are taken literally.
        QTest::newRow("long pattern, regex chars literal")
            << "a.c (d+) e* fffffffffffffffffffffffffffff"
            << "abc dd" << false << -1;
    }
    void matching() {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        QFETCH(int, position);
        const auto result = FuzzyMatcher(pattern).search(text);
        QCOMPARE(result.isMatch, matches);
        QCOMPARE(result.position, position);
        // Longer patterns go by the word search, whose score this test leaves open.
        if (matches && pattern.size() <= FuzzyMatcher::kMaxBits) QVERIFY(result.score <= 0.2);
    }

    void scoreOfHits() {
        QCOMPARE(FuzzyMatcher("abc").search("abc").score, 0.0);
        QCOMPARE(FuzzyMatcher("xyz").search(dots(20) + "xyz").score, 0.2);
        QCOMPARE(FuzzyMatcher("abcdefghij").search(dots(10) + "abcdefgxij").score, 0.2);
    }

    void foldingCanBeTurnedOff() {
        FuzzyOptions exact;
        exact.foldDiacritics = false;
        // Case is still ignored, but ò against o now counts as an error, and 1 / 3 is over the
        // limit.
        QVERIFY(!FuzzyMatcher("hoa", exact).matches(u"Hòa"_qs));
        QVERIFY(FuzzyMatcher(u"hòa"_qs, exact).matches(u"HÒA BÌNH"_qs));
    }

    void filterKeepsItemOrder() {
        struct Item {
            int id;
            QString name;
        };
        const QList<Item> items{
            {1, u"Bình Dương"_qs}, {112, u"Hà Nội"_qs}, {3, u"Hòa Bình"_qs}, {12, QString()}};
        const QList<std::function<QString(const Item&)>> keys{
            [](const Item& i) { return i.name; },
            [](const Item& i) { return QString::number(i.id); }};
        auto ids = [](const QList<Item>& list) {
            QList<int> out;
            for (const auto& i : list) out << i.id;
            return out;
        };
        QCOMPARE(ids(foundation::fuzzyFilter(items, "binh", keys)), (QList<int>{1, 3}));
        // 112 matches at index 1 (score 0.01) and 12 at index 0 (score 0), yet 112 stays first:
        // the result keeps the list's order and is not sorted by score. Item 12 has a null name,
        // so its id alone finds it.
        QCOMPARE(ids(foundation::fuzzyFilter(items, "12", keys)), (QList<int>{112, 12}));
        // A query of blanks filters nothing out; the next check shows that blanks around a word
        // are ignored too.
        QCOMPARE(ids(foundation::fuzzyFilter(items, "   ", keys)), (QList<int>{1, 112, 3, 12}));
        QCOMPARE(ids(foundation::fuzzyFilter(items, "  hoa ", keys)), (QList<int>{3}));
    }
};

QTEST_GUILESS_MAIN(TstFuzzyMatcher)
#include "tst_fuzzy_matcher.moc"
