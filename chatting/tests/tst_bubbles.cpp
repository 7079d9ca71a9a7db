/*
 * Checks how chat messages are grouped, laid out and drawn, and how the message menu and the
 * reaction summary behave. Most tests build a message with the fixtures, turn it into a
 * BubbleMessage, run groupBubble() and BubbleLayout::build(), and then read text runs or hit
 * regions instead of comparing pixels. Layouts are measured against the fixed now() of the
 * fixtures, so the results do not depend on the day of the run. The menu tests use real widgets,
 * and one of them needs an active window.
 */
#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include "bubble_fixtures.h"
#include "chatting/presentation/widgets/chat_text_field/my_chat_text_field.h"
#include "chatting/presentation/widgets/items/bubble_layout.h"
#include "chatting/presentation/widgets/items/bubble_text.h"
#include "chatting/presentation/widgets/popup/message_action_menu.h"
#include "chatting/presentation/widgets/popup/reaction_summary.h"
#include "user_interface/utils/fonts.h"

using namespace chatting;
using namespace chatting::fixtures;

namespace {

// Both scale functions return their input, so expected sizes can be written as plain unscaled
// numbers.
BubbleStyle style(bool vi = true) {
    BubbleStyle st;
    st.scale = {[](double v) { return v; }, [](double v) { return v; }};
    st.windowWidth = 1200;
    st.vietnamese = vi;
    st.now = now();
    return st;
}

// Grouping and style get the same now() and language, so a date chip and the labels cannot
// disagree. Without neighbours the message stands alone: it opens a time group and shows the
// sender's name.
std::shared_ptr<const BubbleLayout> layoutOf(const BubbleMessage& m, bool vi = true,
                                             bool expanded = false,
                                             const BubbleMessage* older = nullptr,
                                             const BubbleMessage* newer = nullptr) {
    const BubbleGrouping g = groupBubble(m, older, newer, now(), vi);
    return BubbleLayout::build(m, g, style(vi), 800, expanded);
}

// The separator keeps two neighbouring runs from forming a match that neither of them holds.
QString joined(const QStringList& runs) { return runs.join(QLatin1Char('|')); }

}  // namespace

// Qt Test runs each private slot as a test and first calls the slot of the same name ending in
// _data, whose rows are then fetched by column name. A column name must therefore match in both
// slots.
class TestBubbles : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs once before all the tests, so every layout is measured with the application's fonts.
    void initTestCase() { user_interface::registerFonts(); }

    // Runs, time groups, corners and gaps from the two neighbours.
    void grouping_data() {
        QTest::addColumn<int>(
            "olderMinutes");  // older neighbour's time relative to M (minutes, 0: none)
        QTest::addColumn<bool>("olderSame");
        QTest::addColumn<int>("olderType");
        QTest::addColumn<int>("newerMinutes");  // newer neighbour relative to M (0: none)
        QTest::addColumn<bool>("newerSame");
        QTest::addColumn<int>("newerType");
        QTest::addColumn<bool>("reacts");
        // The columns from here on are expected results; those before describe the two neighbours
        // and the message.
        QTest::addColumn<bool>("startsGroup");
        QTest::addColumn<bool>("continuesAbove");
        QTest::addColumn<double>("topLeft");
        QTest::addColumn<double>("bottomLeft");
        QTest::addColumn<double>("gap");

        // The limit is inclusive: 30 minutes after the older message still continues its run, with
        // a top corner of 8, and 31 minutes opens a new group, with a corner of 10.
        QTest::newRow("30 minutes stay in the run")
            << -30 << true << 1 << 0 << false << 1 << false << false << true << 8.0 << 0.0 << 16.0;
        QTest::newRow("31 minutes start a group")
            << -31 << true << 1 << 0 << false << 1 << false << true << false << 10.0 << 0.0 << 16.0;
        // An update notice has type 0. It breaks the run even one minute earlier and from the same
        // sender.
        QTest::newRow("older update notice starts a group")
            << -1 << true << 0 << 0 << false << 1 << false << true << false << 10.0 << 0.0 << 16.0;
        // Run and time group are separate answers: another sender ends the run, but one minute is
        // too short to start a group.
        QTest::newRow("other sender above") << -1 << false << 1 << 0 << false << 1 << false << false
                                            << false << 10.0 << 0.0 << 16.0;
        // Only the distance in time counts, not its sign, so an older message stamped 10 minutes
        // later stays in the group and one stamped 40 minutes later does not.
        QTest::newRow("skewed clock: older 10 min later stays")
            << 10 << true << 1 << 0 << false << 1 << false << false << true << 8.0 << 0.0 << 16.0;
        QTest::newRow("skewed clock: older 40 min later starts")
            << 40 << true << 1 << 0 << false << 1 << false << true << false << 10.0 << 0.0 << 16.0;
        // With the run going on below, the bottom corner becomes 8 and the gap shrinks from 16 to
        // 2.
        QTest::newRow("newer of same sender joins below")
            << -1 << true << 1 << 1 << true << 1 << false << false << true << 8.0 << 8.0 << 2.0;
        // Corner and gap follow different rules: 31 minutes squares the corner to 0, yet the same
        // sender below keeps the gap at 2.
        QTest::newRow("newer 31 min later: square corner, small gap")
            << -1 << true << 1 << 31 << true << 1 << false << false << true << 8.0 << 0.0 << 2.0;
        QTest::newRow("newer update notice ends the run")
            << -1 << true << 1 << 1 << true << 0 << false << false << true << 8.0 << 0.0 << 16.0;
        // Reactions alone bring the gap at the end of a run from 16 down to 2.
        QTest::newRow("end of run with reactions")
            << -1 << true << 1 << 0 << false << 1 << true << false << true << 8.0 << 0.0 << 2.0;
        // Zero minutes stands for no neighbour, so this message has nothing on either side.
        QTest::newRow("oldest loaded message")
            << 0 << false << 1 << 0 << false << 1 << false << true << false << 10.0 << 0.0 << 16.0;
    }
    void grouping() {
        QFETCH(int, olderMinutes);
        QFETCH(bool, olderSame);
        QFETCH(int, olderType);
        QFETCH(int, newerMinutes);
        QFETCH(bool, newerSame);
        QFETCH(int, newerType);
        QFETCH(bool, reacts);
        const QDateTime t = now().addDays(-2);
        // Sender 9 is neither the signed-in user 7 nor the system sender 3, and 12 below is the
        // differing neighbour.
        auto m = staff(2, 9, t);
        if (reacts) m.reacts = std::vector<QString>{QStringLiteral("like")};
        const BubbleMessage mb = bubble(m);
        // These own the neighbours; groupBubble() gets plain pointers into them, so they have to
        // outlive the call.
        std::optional<BubbleMessage> older, newer;
        if (olderMinutes != 0 || olderSame)
            if (olderMinutes != 0)
                older =
                    bubble(staff(1, olderSame ? 9 : 12, t.addSecs(olderMinutes * 60), olderType));
        if (newerMinutes != 0)
            newer = bubble(staff(3, newerSame ? 9 : 12, t.addSecs(newerMinutes * 60), newerType));
        const BubbleGrouping g =
            groupBubble(mb, older ? &*older : nullptr, newer ? &*newer : nullptr, now(), true);
        QTEST(g.startsTimeGroup, "startsGroup");
        QTEST(g.continuesRunAbove, "continuesAbove");
        // Holds for every row, which is why the name has no column of its own.
        QCOMPARE(g.showsName, !g.continuesRunAbove);
        QTEST(g.corners[0], "topLeft");
        QTEST(g.corners[3], "bottomLeft");
        QTEST(g.gapBelow, "gap");
    }

    // Date chips: never today, not for a day change inside one time group, the year only
    // when it differs.
    void dateChips_data() {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QDateTime>("olderAt");  // invalid: none
        QTest::addColumn<QString>("chip");       // empty: none
        // An hour before the fixed noon is 11:00 of the same day.
        QTest::newRow("today") << now().addSecs(-3600) << QDateTime() << QString();
        QTest::newRow("this year")
            << QDateTime(QDate(2026, 3, 5), QTime(9, 0)) << QDateTime() << QStringLiteral("05/03");
        QTest::newRow("another year") << QDateTime(QDate(2023, 3, 5), QTime(9, 0)) << QDateTime()
                                      << QStringLiteral("05/03/2023");
        // 23:50 to 00:10 is only 20 minutes, so both messages share a time group and the new date
        // gets no chip.
        QTest::newRow("midnight inside a group")
            << QDateTime(QDate(2026, 12, 20), QTime(0, 10))
            << QDateTime(QDate(2026, 12, 19), QTime(23, 50)) << QString();
        // 23:50 to 08:00 is more than eight hours, so a group starts and the changed day shows.
        QTest::newRow("new day, new group")
            << QDateTime(QDate(2026, 12, 20), QTime(8, 0))
            << QDateTime(QDate(2026, 12, 19), QTime(23, 50)) << QStringLiteral("20/12");
    }
    void dateChips() {
        QFETCH(QDateTime, at);
        QFETCH(QDateTime, olderAt);
        QFETCH(QString, chip);
        const BubbleMessage m = bubble(staff(2, 9, at));
        std::optional<BubbleMessage> older;
        // An invalid date in the row means that there is no older message.
        if (olderAt.isValid()) older = bubble(staff(1, 9, olderAt));
        const BubbleGrouping g = groupBubble(m, older ? &*older : nullptr, nullptr, now(), true);
        QCOMPARE(g.dateChip, !chip.isEmpty());
        QCOMPARE(g.dateChipText, chip);
        // Checks the drawn layout as well as the grouping. The list is searched for a whole run
        // equal to the chip, so for the rows without a chip this also demands that no empty run is
        // drawn.
        const auto runs = layoutOf(m, true, false, older ? &*older : nullptr)->textRuns();
        QCOMPARE(runs.contains(chip), !chip.isEmpty());
    }

    void customerDateChip() {
        // a customer conversation shows the time with the date, "Hôm qua" the day before
        const QDateTime yesterday = now().addDays(-1);
        // The day before the fixed noon gives "12:00 hôm qua".
        const BubbleMessage m = bubble(customer(1, true, yesterday));
        const BubbleGrouping g = groupBubble(m, nullptr, nullptr, now(), true);
        QCOMPARE(g.dateChipText,
                 yesterday.toString(QStringLiteral("HH:mm")) + QStringLiteral(" hôm qua"));
        // a note line of today still has its chip
        const BubbleMessage note =
            bubble(customer(2, false, now().addSecs(-600), 11, QStringLiteral("Ghi chú")));
        const auto runs = layoutOf(note)->textRuns();
        QVERIFY(runs.contains(QStringLiteral("Ghi chú")));
        // Exactly two runs, the note's text and its chip, so a sender name or a separate time
        // would fail here.
        QCOMPARE(runs.size(), 2);
    }

    // What each kind of message draws, read from the layout's text runs.
    void kinds_data() {
        // `name` picks the branch in kinds() that builds the message, and several rows can share
        // one branch to try both languages. `present` and `absent` are pieces of text looked for
        // in the joined runs.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("vietnamese");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("text") << "text" << true << QStringList{"Minh Trần", "Xin chào", "10:00"}
                              << QStringList{};
        // The bold tag comes back as two asterisks on each side and is shown that way, not
        // rendered.
        QTest::newRow("person's bold is literal")
            << "bold" << true << QStringList{"**đậm**"} << QStringList{"<b>"};
        // The line break stays inside a single run as a newline character.
        QTest::newRow("paragraph and line break")
            << "br" << true << QStringList{"Một\nHai"} << QStringList{"<br>", "<p>"};
        QTest::newRow("empty content")
            << "empty" << true << QStringList{"Không có dữ liệu nào"} << QStringList{};
        QTest::newRow("empty content, English")
            << "empty" << false << QStringList{"No data"} << QStringList{};
        // The name of the code language is shown, while the markers around bold text and code are
        // gone.
        QTest::newRow("system markdown")
            << "markdown" << true << QStringList{"json", "Đậm và code"} << QStringList{"**", "```"};
        // The text is short enough for one line, so no label for expanding it may appear;
        // collapsedSystemHtmlIsOneLine() covers the longer case.
        QTest::newRow("system html collapses to a line")
            << "systemHtml" << true << QStringList{} << QStringList{"Xem thêm"};
        // An image message whose address is not http(s) falls back to drawing its content, here
        // the file name.
        QTest::newRow("image from ftp is text")
            << "ftpImage" << true << QStringList{"anh.png"} << QStringList{};
        // The default content "Xin chào" must not be drawn beside the picture.
        QTest::newRow("network image")
            << "image" << true << QStringList{"10:00"} << QStringList{"Xin chào"};
        QTest::newRow("file card")
            << "file" << true << QStringList{"bao_cao.pdf", "1,2 MB", "Nhấn để tải ngay"}
            << QStringList{};
        QTest::newRow("file card, English")
            << "file" << false << QStringList{"Click to download"} << QStringList{};
        QTest::newRow("video shows name above")
            << "video" << true << QStringList{"Minh Trần", "10:00"} << QStringList{};
        QTest::newRow("own update notice")
            << "ownNotice" << true << QStringList{"Bạn đã cập nhật"} << QStringList{"10:00"};
        QTest::newRow("own update notice, English")
            << "ownNotice" << false << QStringList{"You updated"} << QStringList{};
        QTest::newRow("sending") << "sending" << true << QStringList{"Đang gửi..."}
                                 << QStringList{};
        QTest::newRow("failed") << "failed" << false << QStringList{"Error - Tap to resend"}
                                << QStringList{};
        // The quoted message comes from user 7, the viewer, so "Bạn" replaces the name; its empty
        // content is replaced by a word for the picture.
        QTest::newRow("quote of an own picture")
            << "quote" << true << QStringList{"Bạn", "Hình ảnh "} << QStringList{};
        QTest::newRow("edited") << "edited" << false << QStringList{"Edited"} << QStringList{};
        QTest::newRow("customer html sanitised")
            << "socialHtml" << true << QStringList{"Chào bạn"} << QStringList{"alert", "onclick"};
        // The user record and the sender's name differ here, which shows that the record wins; the
        // row with an empty record shows the fall back to the sender.
        QTest::newRow("customer update names the user's full name")
            << "socialNotice" << true << QStringList{"Trần Minh Quân đã cập nhật"}
            << QStringList{"Hoa Lê đã cập nhật"};
        QTest::newRow("customer update, English")
            << "socialNotice" << false << QStringList{"Trần Minh Quân updated"} << QStringList{};
        QTest::newRow("customer update by an empty user record names the sender")
            << "socialNoticeNoUser" << true << QStringList{"Hoa Lê đã cập nhật"} << QStringList{};
        QTest::newRow("customer error")
            << "socialError" << true << QStringList{"Lỗi"} << QStringList{};
        // The reason sent by the server takes the place of the usual label for sending again.
        QTest::newRow("failed own image shows the server's reason")
            << "socialFailedImage" << true << QStringList{"Ảnh quá lớn"}
            << QStringList{"Nhấn để gửi lại"};
    }
    void kinds() {
        QFETCH(QString, name);
        QFETCH(bool, vietnamese);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        // Two hours before the fixed noon, so "10:00" is today and no date chip joins the runs.
        const QDateTime at(QDate(2026, 12, 27), QTime(10, 0));
        std::optional<BubbleMessage> m;
        if (name == "text") m = bubble(staff(1, 9, at));
        if (name == "bold") m = bubble(staff(1, 9, at, 1, "Chữ <b>đậm</b>"));
        if (name == "br") m = bubble(staff(1, 9, at, 1, "<p>Một<br/>Hai</p>"));
        if (name == "empty") m = bubble(staff(1, 9, at, 1, ""));
        if (name == "markdown") {
            // The fixture gives sender 3 an ordinary name, so the system look these rows expect
            // comes from the id.
            auto d = staff(1, 3, at, 1, "<b>Đậm</b> và `code`\n```json\n{\"a\": 1}\n```");
            d.user.id = 3;
            m = bubble(d);
        }
        if (name == "systemHtml") {
            auto d = staff(1, 3, at, 1, "<p>Hệ thống</p>");
            d.user.id = 3;
            m = bubble(d);
        }
        if (name == "ftpImage") {
            auto d = staff(1, 9, at, 2, "anh.png");
            d.href = "ftp://example.com/anh.png";
            m = bubble(d);
        }
        if (name == "image") {
            auto d = staff(1, 9, at, 2);
            d.href = "https://example.com/a.png";
            m = bubble(d);
        }
        if (name == "file") {
            auto d = staff(1, 9, at, 4, "bao_cao.pdf");
            d.fileName = core::FileName{"", "bao_cao.pdf", "PDF", ""};
            d.size = "1,2 MB";
            d.href = "https://example.com/bao_cao.pdf";
            m = bubble(d);
        }
        if (name == "video") {
            auto d = staff(1, 9, at, 6);
            d.href = "https://example.com/v.mp4";
            d.thumb = "https://example.com/v.jpg";
            m = bubble(d);
        }
        if (name == "ownNotice") m = bubble(staff(1, 7, at, 0));
        if (name == "sending") {
            auto d = staff(1, 7, at);
            d.loading = true;
            // This message has no creation text, so the row also covers a layout without one.
            d.createdAt.clear();
            m = bubble(d);
        }
        if (name == "failed") {
            auto d = staff(1, 7, at);
            d.error = true;
            m = bubble(d);
        }
        if (name == "quote") {
            auto d = staff(2, 7, at);
            // Type 2 with an address makes the quoted message a picture.
            auto q = staff(1, 7, at, 2, "");
            q.href = "https://example.com/q.png";
            d.quoted = q;
            m = bubble(d);
        }
        if (name == "edited") {
            auto d = staff(1, 9, at);
            d.isEdited = 1;
            m = bubble(d);
        }
        if (name == "socialHtml")
            m = bubble(customer(1, true, at, 1,
                                "<p onclick=\"x()\">Chào <b>bạn</b></p><script>alert(1)</script>"));
        if (name == "socialNotice") {
            auto d = customer(1, true, at, 0);
            // The fixture copies the sender's name into the user record; overwriting it makes the
            // two distinguishable.
            d.user.fullName = QStringLiteral("Trần Minh Quân");
            m = bubble(d);
        }
        if (name == "socialNoticeNoUser") {
            auto d = customer(1, true, at, 0);
            d.user = {};  // the notice came with an empty user record
            m = bubble(d);
        }
        if (name == "socialError") {
            auto d = customer(1, true, at);
            d.error = true;
            m = bubble(d);
        }
        if (name == "socialFailedImage") {
            auto d = customer(1, false, at, 2);
            d.href = "https://example.com/x.png";
            d.error = true;
            d.sendStatus = "FAILED";
            d.errorMessage = "Ảnh quá lớn";
            m = bubble(d);
        }
        // Also catches a row whose `name` has no branch above.
        QVERIFY2(m.has_value(), qPrintable(name));
        const QString runs = joined(layoutOf(*m, vietnamese)->textRuns());
        for (const QString& p : present)
            QVERIFY2(runs.contains(p), qPrintable(p + " not in " + runs));
        for (const QString& a : absent) QVERIFY2(!runs.contains(a), qPrintable(a + " in " + runs));
    }

    void collapsedSystemHtmlIsOneLine() {
        auto d = staff(1, 3, now(), 1, "<p>Dòng một</p><p>Dòng hai rất dài</p>");
        d.user.id = 3;
        // Differs from the noon of createdAt, so the expected "09:15" can only come from this
        // field.
        d.createdAtFormat = "09:15";
        const auto collapsed = layoutOf(bubble(d));
        QVERIFY(collapsed->overflowing());
        // Collapsing joins the paragraphs without a space and puts the time in front on the same
        // line.
        QVERIFY(joined(collapsed->textRuns()).contains("09:15 Dòng mộtDòng hai rất dài"));
        const auto open = layoutOf(bubble(d), true, true);
        QVERIFY(joined(open->textRuns()).contains("Thu gọn"));
    }

    void longTextCollapses() {
        // Repeats a sentence of 22 characters 200 times, about 4400 in all.
        const QString longText = QString("Một đoạn văn rất dài. ").repeated(200);
        const BubbleMessage m = bubble(staff(1, 9, now(), 1, longText));
        auto collapsed = layoutOf(m);
        QVERIFY(collapsed->overflowing());
        QVERIFY(collapsed->textRuns().contains("Xem thêm"));
        // The second argument turns Vietnamese off, so the label of the expanded text is the
        // English "Reduce".
        auto open = layoutOf(m, false, true);
        QVERIFY(open->textRuns().contains("Reduce"));
        QVERIFY(open->height() > collapsed->height());
        // a short text has no label
        QVERIFY(!layoutOf(bubble(staff(1, 9, now())))->overflowing());
        // the sender called "System" collapses after the first line
        auto sys = staff(1, 9, now(), 1, "Một dòng");
        // Here the name decides, as the sender is 9: even a single line counts as overflowing.
        sys.user.fullName = "System";
        QVERIFY(layoutOf(bubble(sys))->overflowing());
    }

    // Hostile content: nothing runs, nothing links outside http(s)/mailto, huge or deep
    // bodies are cut, never a crash.
    void hostileContent_data() {
        QTest::addColumn<QString>("content");
        QTest::newRow("script") << "<script>alert(1)</script><img src=x onerror=alert(1)>Chào";
        QTest::newRow("javascript link")
            << "<a href=\"javascript:alert(1)\">bấm</a> <a href=\"file:///etc/passwd\">tệp</a>";
        QTest::newRow("deep nesting")
            << QString("<div>").repeated(10000) + "sâu" + QString("</div>").repeated(10000);
        // The paragraph is 8 characters long, and 5 * 1024 * 1024 / 8 = 655360 copies of it make 5
        // MB.
        QTest::newRow("5 MB body") << QString("<p>x</p>").repeated(5 * 1024 * 1024 / 8);
    }
    void hostileContent() {
        QFETCH(QString, content);
        // Laid out expanded, so that collapsing cannot hide text from the checks below.
        const auto layout = layoutOf(bubble(customer(1, true, now(), 1, content)), true, true);
        const QString runs = joined(layout->textRuns());
        QVERIFY(!runs.contains("alert"));
        // The extra 1000 leaves room for what is drawn besides the body, such as name, time and
        // labels, and for the separators.
        QVERIFY(runs.size() <= BubbleText::maxShownLength + 1000);
        // None of the rows contains an http(s) or mailto link, so no link region may exist at all.
        for (const auto& r : layout->hitRegions()) QVERIFY(r.kind != BubbleHit::link);
    }

    // A user name may hold dots and dashes; what ends a sentence is not part of it.
    void mentionWords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("mentions");
        QTest::newRow("dots") << "@vo.van.hai xem giúp" << QStringList{"vo.van.hai"};
        QTest::newRow("full stop after") << "Cảm ơn @lan.nguyen." << QStringList{"lan.nguyen"};
        QTest::newRow("dash and underscore")
            << "@minh-tran_2, @All!" << QStringList{"minh-tran_2", "All"};
        QTest::newRow("trailing dash") << "@hoa- ok" << QStringList{"hoa"};
        // An at sign with no letter or digit after it names nobody.
        QTest::newRow("at sign alone") << "@ . @." << QStringList{};
        QTest::newRow("Vietnamese letters") << "@Dũng ơi" << QStringList{QString::fromUtf8("Dũng")};
    }
    void mentionWords() {
        QFETCH(QString, text);
        QFETCH(QStringList, mentions);
        // Captures what follows "mention:" up to the closing quote, so the test sees the link
        // target and not the visible text.
        static const QRegularExpression anchor(QStringLiteral("href=\"mention:([^\"]*)\""));
        QStringList found;
        for (auto it = anchor.globalMatch(BubbleText::linkifiedRichText(text)); it.hasNext();)
            found << it.next().captured(1);
        // Compares order and number too, so a missing or an additional mention fails.
        QCOMPARE(found, mentions);
    }

    void linksAndMentionsAreHitTested() {
        const auto layout =
            layoutOf(bubble(staff(1, 9, now(), 1, "Xem https://pelm.vn/a nhé @lan.nguyen")));
        // walk the body and collect what each point hits
        QSet<QString> links, mentions;
        const QRectF b = layout->bubbleRect();
        // Probing every second pixel is enough, since a line of text is far taller and a word far
        // wider than that. The sets reduce the many hits on one word to a single entry.
        for (double y = b.top(); y < b.bottom(); y += 2)
            for (double x = b.left(); x < b.right(); x += 2) {
                const auto hit = layout->hitTest({x, y}, false);
                if (hit.kind == BubbleHit::link) links << hit.target;
                if (hit.kind == BubbleHit::mention) mentions << hit.target;
            }
        QCOMPARE(links, QSet<QString>{"https://pelm.vn/a"});
        QCOMPARE(mentions, QSet<QString>{"lan.nguyen"});
        // Neither name is written "lan", so the match below has to ignore case.
        const std::vector<core::ChatUserSuggested> users = {{5, "Lan", "LAN", ""}};
        QVERIFY(BubbleText::memberForMention("lan", users).has_value());
        QVERIFY(!BubbleText::memberForMention("minh", users).has_value());
    }

    void markdownHelpers() {
        QCOMPARE(BubbleText::extractFirstCodeLang("a\n```json\n{}\n```"),
                 std::optional<QString>("json"));
        // A fence without a language yields nothing, not an empty string.
        QCOMPARE(BubbleText::extractFirstCodeLang("```\nx\n```"), std::nullopt);
        QVERIFY(BubbleText::looksLikeMarkdown("**a**"));
        QVERIFY(BubbleText::looksLikeMarkdown("`x`"));
        // A lone asterisk between spaces is ordinary text, such as a product of two numbers.
        QVERIFY(!BubbleText::looksLikeMarkdown("a * b"));
        const QString rich =
            BubbleText::markdownToRichText("**b** _i_ `c` <script>x()</script><b>t</b>");
        QVERIFY(rich.contains("<b>b</b>"));
        QVERIFY(rich.contains("<i>i</i>"));
        // Either way of marking code is accepted, so the test does not fix the exact markup.
        QVERIFY(rich.contains("monospace") || rich.contains("<code"));
        QVERIFY(!rich.contains("<script"));
        // Paragraphs are joined without a space, and entities are decoded.
        QCOMPARE(BubbleText::htmlToPlainText("<p>Một</p><p>Hai &amp; ba</p>"),
                 QString("MộtHai & ba"));
    }

    // The menu's entries by sender and kind.
    void menuEntries_data() {
        QTest::addColumn<bool>("isMe");
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("actions");
        using A = MessageAction;
        // These four lead every expected list, and the comparison below is exact, so the order of
        // the entries is tested as well.
        const QList<int> common = {int(A::reply), int(A::forward), int(A::copy), int(A::pin)};
        QTest::newRow("own text") << true << 1
                                  << (common + QList<int>{int(A::edit), int(A::quickReply),
                                                          int(A::detail), int(A::deleteMessage)});
        QTest::newRow("other's text")
            << false << 1 << (common + QList<int>{int(A::quickReply), int(A::detail)});
        QTest::newRow("other's image")
            << false << 2
            << (common + QList<int>{int(A::quickReply), int(A::detail), int(A::download)});
        // The negative type is the video still being sent; it offers a download, whereas the file
        // with type 4 in the next row does not.
        QTest::newRow("own video being sent")
            << true << -4
            << (common + QList<int>{int(A::edit), int(A::quickReply), int(A::detail),
                                    int(A::deleteMessage), int(A::download)});
        QTest::newRow("file has no download")
            << false << 4 << (common + QList<int>{int(A::quickReply), int(A::detail)});
    }
    void menuEntries() {
        QFETCH(bool, isMe);
        QFETCH(int, type);
        QFETCH(QList<int>, actions);
        // Sender 7 is the viewer, so this choice alone makes the message an own one.
        const BubbleMessage m = bubble(staff(1, isMe ? 7 : 9, now(), type));
        QList<int> got;
        for (const auto& e : messageMenuEntries(m, true)) got << int(e.action);
        QCOMPARE(got, actions);
        // With Vietnamese off the first entry is still the reply, under its English label.
        QCOMPARE(messageMenuEntries(m, false).front().label, QString("Reply"));
    }

    // Positions follow from the window of 1000 x 800. Sideways the menu keeps 8 from the left edge
    // and starts no further right than 1000 - 308 = 692. Downwards, 800 - 220 leaves 580, of which
    // a fifth (116), a third (about 193) or a sixth (about 97) is expected, or else the bubble's
    // top less 228, here 700 - 228 = 472.
    void menuPlacement() {
        const QSizeF win(1000, 800);
        QCOMPARE(messageMenuPosition({0, 300, 100, 40}, win, 1).x(), 8.0);
        QCOMPARE(messageMenuPosition({950, 300, 50, 40}, win, 1).x(), 1000.0 - 308);
        QCOMPARE(messageMenuPosition({400, 700, 100, 40}, win, 2).y(), (800.0 - 220) / 5);
        QCOMPARE(messageMenuPosition({400, 300, 100, 40}, win, 1).y(), (800.0 - 220) / 3);
        QCOMPARE(messageMenuPosition({400, 700, 100, 60}, win, 1).y(), 700.0 - 228);
        QCOMPARE(messageMenuPosition({400, 50, 100, 60}, win, 1).y(), (800.0 - 220) / 6);
    }

    // The built menu, as wide as its longest label, stays inside the window wherever
    // the bubble is: at the right edge of a narrow window, at the bottom, in English.
    void menuStaysInsideTheWindow_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRectF>("bubble");
        QTest::addColumn<bool>("vietnamese");
        // The bubble ends at 700 + 90 = 790, only 10 short of the window's edge, so a menu
        // starting at its left side would not fit.
        QTest::newRow("right edge") << QSize(800, 700) << QRectF(700, 300, 90, 40) << true;
        QTest::newRow("right edge, English")
            << QSize(800, 700) << QRectF(700, 300, 90, 40) << false;
        // Tight on both axes: the bubble ends at 790 of 800 across and at 490 of 500 down.
        QTest::newRow("bottom right") << QSize(800, 500) << QRectF(650, 460, 140, 30) << true;
        QTest::newRow("top left") << QSize(800, 700) << QRectF(0, 0, 60, 30) << true;
    }
    void menuStaysInsideTheWindow() {
        QFETCH(QSize, window);
        QFETCH(QRectF, bubble);
        QFETCH(bool, vietnamese);
        QWidget host;
        host.resize(window);
        host.show();
        auto m = staff(1, 7, now());
        m.content = QStringLiteral("A message of the agent's own");
        // The local rectangle `bubble` hides the fixture function, hence the leading `::`. The
        // menu is a child of `host` and is destroyed with it.
        auto* menu = new MessageActionMenu(::bubble(m), bubble, {{"like", "x"}}, vietnamese, &host);
        const QRect card = menu->card()->geometry();
        QVERIFY2(host.rect().contains(card), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                            .arg(card.x())
                                                            .arg(card.y())
                                                            .arg(card.width())
                                                            .arg(card.height())));
        // Narrowing 800 to 700 puts a bubble that starts at 700 wholly outside, so the open menu
        // has to move. The new position may arrive only through the event loop, so the check is
        // retried.
        host.resize(window - QSize(100, 0));
        QTRY_VERIFY(host.rect().contains(menu->card()->geometry()));
    }

    // Esc closes the menu, also while the focus stays in the composer below it.
    void escClosesTheMenu() {
        QWidget host;
        host.resize(800, 600);
        auto* composer = (new MyChatTextField({}, &host))->textField();
        host.show();
        host.activateWindow();
        // A widget gets keyboard focus only in an active window, so setting the focus has to wait
        // for this.
        QVERIFY(QTest::qWaitForWindowActive(&host));
        composer->setFocus();
        auto* menu = new MessageActionMenu(::bubble(staff(1, 7, now())), QRectF(100, 100, 90, 40),
                                           {}, true, &host);
        // Turns null when the menu is deleted, which is how the end of the test sees that it is
        // really gone.
        QPointer<MessageActionMenu> alive(menu);
        QSignalSpy closed(menu, &MessageActionMenu::closed);
        // Sent to the composer and not to the menu, since the key has to work wherever the focus
        // is.
        QTest::keyClick(composer, Qt::Key_Escape);
        // The signal must have come once by the time the key press returns; the deletion may
        // follow later, so it is waited for.
        QCOMPARE(closed.count(), 1);
        QTRY_VERIFY(!alive);
    }

    void reactionSummary() {
        const std::vector<core::DetailReact> reacts = {{1, "A", {"like", "love"}},
                                                       {2, "B", {"like", "haha"}}};
        const ReactionSummary s = summarizeReactions(reacts);
        // "like" is counted twice and comes first; "love" and "haha" have one each and stand in
        // the order they were met. The total counts reactions, not people: 2 + 2 = 4.
        QCOMPARE(s.topCodes, (std::vector<QString>{"like", "love", "haha"}));
        QCOMPARE(s.total, 4);
        const std::vector<std::pair<QString, QString>> set = {{"like", "👍"}, {"love", "❤️"}};
        QCOMPARE(replaceEmoteCodes("like", set), QString("👍"));
        // A code missing from the set is returned unchanged.
        QCOMPARE(replaceEmoteCodes("wow", set), QString("wow"));
        // the gap follows `reacts`, the chip `detail_reacts`
        auto m = staff(1, 9, now());
        // Only the detailed list is filled and `reacts` stays empty, so the gap at the end is
        // still 16 and not the 2 that grouping() expects with reactions.
        m.detailReacts = reacts;
        const auto layout = layoutOf(bubble(m));
        QCOMPARE(layout->reactions().total, 4);
        bool summary = false;
        for (const auto& r : layout->hitRegions()) summary |= r.kind == BubbleHit::reactionSummary;
        QVERIFY(summary);
        QCOMPARE(groupBubble(bubble(m), nullptr, nullptr, now(), true).gapBelow, 16.0);
    }

    void systemSenderHasNoReactionsOrAvatar() {
        auto m = staff(1, 3, now(), 1, "**x**");
        m.user.id = 3;
        // For an ordinary sender this list produces a summary region, as reactionSummary() shows,
        // so its absence here is due to the system sender.
        m.detailReacts = {{1, "A", {"like"}}};
        const auto layout = layoutOf(bubble(m));
        for (const auto& r : layout->hitRegions()) {
            QVERIFY(r.kind != BubbleHit::reactionSummary);
            QVERIFY(r.kind != BubbleHit::avatar);
        }
    }
};

// Creates the application object that the widgets, fonts and key events need, then runs the slots
// above.
QTEST_MAIN(TestBubbles)
#include "tst_bubbles.moc"
