/*
 * Checks the functions of the rules namespace with plain values: no window, server or event is
 * involved. For a table-driven slot Qt Test first calls the function of the same name ending in
 * _data, then runs the slot once per row, where QFETCH reads the columns back by name and type.
 * Column names and types must therefore agree between the two, or the run aborts. The date checks
 * pass in a fixed day instead of reading the clock, and the banner checks build their input from
 * one helper account, so no slot depends on another having run.
 */
#include <QtTest>

#include "dashboard/utils/home_rules.h"
#include "foundation/json/codec.h"

using namespace dashboard;
using rules::BannerColour;
using rules::BannerKind;
using rules::Registration;
using rules::Transport;

// QTest columns carry their values by meta type. These declarations must stand outside any
// namespace and before the first addColumn or QFETCH that uses the enums.
Q_DECLARE_METATYPE(rules::Transport)
Q_DECLARE_METATYPE(rules::Registration)
Q_DECLARE_METATYPE(rules::BannerColour)
Q_DECLARE_METATYPE(rules::BannerKind)

namespace {

// Fills every field it touches with a usable value and leaves the protocol to the caller, so a
// difference between two results can only come from the protocol.
core::SipAccount account(const QString& protocol) {
    core::SipAccount a;
    a.sipServer = QStringLiteral("sip.pelm.vn");
    a.authUsername = a.username = QStringLiteral("101");
    a.password = QStringLiteral("secret");
    a.alias = QStringLiteral("Tổng đài Hà Nội");
    a.protocol = protocol;
    return a;
}

}  // namespace

class TestHomeRules : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Only the exact text "1" turns a section on; no data turns every section off.
    void sections_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("on");
        // Two of the keys are absent here, and an absent key counts as off.
        QTest::newRow("issue example")
            << QByteArray(R"({"data":{"todoList":"0","feedback":"1"}})") << "feedback";
        QTest::newRow("all on")
            << QByteArray(
                   R"({"data":{"todoList":"1","feedback":"1","socialChat":"1","campaign":"1"}})")
            << "todo,feedback,chat,campaign";
        // Neither trimming nor number parsing is allowed: " 1" would pass if trimmed and "01" if
        // read as a number.
        QTest::newRow("near ones")
            << QByteArray(
                   R"({"data":{"todoList":"true","feedback":" 1","socialChat":"01","campaign":"2"}})")
            << "";
        QTest::newRow("no data") << QByteArray(R"({"success":true})") << "";
        QTest::newRow("null data") << QByteArray(R"({"data":null})") << "";
    }
    void sections() {
        QFETCH(QByteArray, json);
        QFETCH(QString, on);
        // Goes through the real decoder, so a missing or null "data" is tested as it would come
        // out of an answer.
        const auto c = foundation::json::decode<core::PersonalDashboard>(json);
        QStringList got;
        // The order of these checks fixes the order of the names in the expected column.
        if (rules::sectionOn(c, rules::Section::todoList)) got << "todo";
        if (rules::sectionOn(c, rules::Section::feedback)) got << "feedback";
        if (rules::sectionOn(c, rules::Section::socialChat)) got << "chat";
        if (rules::sectionOn(c, rules::Section::campaign)) got << "campaign";
        QCOMPARE(got.join(','), on);
    }

    void nearEnd_data() {
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("near");
        // Must stay the same day as the one nearEnd() passes, since the rows below are counted
        // from it.
        const QDate today(2025, 7, 1);
        // Writes day and month without leading zeros, e.g. 8-7-2025; the "padded" row covers the
        // form with zeros.
        const auto dmy = [](QDate d) {
            return QStringLiteral("%1-%2-%3").arg(d.day()).arg(d.month()).arg(d.year());
        };
        // The limit is inclusive: 8-7-2025 is near, 9-7-2025 is not.
        QTest::newRow("7 days ahead") << dmy(today.addDays(7)) << true;
        QTest::newRow("8 days ahead") << dmy(today.addDays(8)) << false;
        QTest::newRow("today") << dmy(today) << true;
        // A date already past still counts as near; there is no lower limit at today.
        QTest::newRow("yesterday") << dmy(today.addDays(-1)) << true;
        QTest::newRow("padded") << QStringLiteral("05-07-2025") << true;
        QTest::newRow("empty") << QString() << false;
        // Four days ahead if it were read, so false shows that this order of parts is refused.
        QTest::newRow("year first") << QStringLiteral("2025-07-05") << false;
        // Rolled over into March it would be a past date and so near; false shows that an
        // impossible date is refused, not adjusted.
        QTest::newRow("no date") << QStringLiteral("31-2-2025") << false;
        QTest::newRow("text") << QStringLiteral("sắp hết hạn") << false;
    }
    void nearEnd() {
        QFETCH(QString, end);
        QFETCH(bool, near);
        QCOMPARE(rules::is7DaysBeforeEnd(end, QDate(2025, 7, 1)), near);
    }

    void formatDate() {
        // The parts are reversed and the day and month padded to two digits.
        QCOMPARE(rules::formatDate(QStringLiteral("5-7-2025")), QStringLiteral("2025-07-05"));
        QCOMPARE(rules::formatDate(QStringLiteral("25-12-2026")), QStringLiteral("2026-12-25"));
    }

    // Round half up; what cannot be divided or read shows "0.00".
    void percent_data() {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("shown");
        QTest::newRow("50 of 200") << qint64(50) << "200"
                                   << "25";
        // 12.5 goes up to 13; rounding half to even would give 12.
        QTest::newRow("1 of 8") << qint64(1) << "8"
                                << "13";
        QTest::newRow("1 of 3") << qint64(1) << "3"
                                << "33";
        QTest::newRow("2 of 3") << qint64(2) << "3"
                                << "67";
        // A zero total is answered before any division, whatever the count, and with "0.00"
        // instead of a plain "0".
        QTest::newRow("0 of 0") << qint64(0) << "0"
                                << "0.00";
        QTest::newRow("3 of 0") << qint64(3) << "0"
                                << "0.00";
        QTest::newRow("total as words") << qint64(3) << "nhiều"
                                        << "0.00";
        // Only a whole number is accepted as total; read as a real, 3 of 12.5 would show 24.
        QTest::newRow("total as real") << qint64(3) << "12.5"
                                       << "0.00";
        QTest::newRow("empty total") << qint64(3) << ""
                                     << "0.00";
        QTest::newRow("all") << qint64(7) << "7"
                             << "100";
    }
    void percent() {
        QFETCH(qint64, count);
        QFETCH(QString, total);
        QFETCH(QString, shown);
        QCOMPARE(rules::percentText(count, total), shown);
    }

    void badge() {
        // Zero and negative counts give an empty text, and 99 is the last number shown as it is.
        QCOMPARE(rules::badgeText(0), QString());
        QCOMPARE(rules::badgeText(-2), QString());
        QCOMPARE(rules::badgeText(7), QStringLiteral("7"));
        QCOMPARE(rules::badgeText(99), QStringLiteral("99"));
        QCOMPARE(rules::badgeText(150), QStringLiteral("99+"));
    }

    void bannerKind() {
        QCOMPARE(rules::bannerKind(std::nullopt), BannerKind::none);
        QCOMPARE(rules::bannerKind(core::SipAccount{}), BannerKind::none);
        QCOMPARE(rules::bannerKind(account("wss")), BannerKind::wss);
        QCOMPARE(rules::bannerKind(account("tls")), BannerKind::tls);
        // The kind is not simply the protocol's name: udp shares the TLS banner, while an empty
        // protocol gives none even though the rest of the account is filled.
        QCOMPARE(rules::bannerKind(account("udp")), BannerKind::tls);
        QCOMPARE(rules::bannerKind(account("")), BannerKind::none);
    }

    // Text and colour of the status line: account x call settings x transport x registration.
    void banner_data() {
        QTest::addColumn<BannerKind>("kind");
        QTest::addColumn<QString>("setting");  // "", "dnd", "forward", "forwardOff"
        QTest::addColumn<Transport>("transport");
        QTest::addColumn<Registration>("registration");
        QTest::addColumn<QString>("text");
        QTest::addColumn<BannerColour>("colour");
        const auto T = BannerKind::tls;
        const auto W = BannerKind::wss;
        QTest::newRow("tls fresh")
            << T << "" << Transport::none << Registration::unset << "TLS" << BannerColour::amber;
        QTest::newRow("tls healthy") << T << "" << Transport::connected << Registration::registered
                                     << "TLS" << BannerColour::green;
        // A failed registration outweighs a connected transport, and replaces the text as well as
        // the colour.
        QTest::newRow("tls failed") << T << "" << Transport::connected << Registration::failed
                                    << "Không thể kết nối tổng đài" << BannerColour::red;
        // On TLS a lost transport only turns the line red and the text stays; the "wss down" row
        // changes the text too.
        QTest::newRow("tls down") << T << "" << Transport::disconnected << Registration::registered
                                  << "TLS" << BannerColour::red;
        QTest::newRow("tls dnd keeps colour")
            << T << "dnd" << Transport::connected << Registration::registered << "Không làm phiền"
            << BannerColour::green;
        QTest::newRow("tls forwarding") << T << "forward" << Transport::none << Registration::unset
                                        << "Cuộc gọi chuyển tiếp" << BannerColour::amber;
        // The forwarding number is still set in this row, so a number alone does not count as
        // forwarding.
        QTest::newRow("tls forwarding off") << T << "forwardOff" << Transport::none
                                            << Registration::unset << "TLS" << BannerColour::amber;
        QTest::newRow("wss fresh")
            << W << "" << Transport::none << Registration::unset << "WSS" << BannerColour::amber;
        QTest::newRow("wss unregistered")
            << W << "" << Transport::connected << Registration::unregistered << "WSS"
            << BannerColour::amber;
        QTest::newRow("wss connecting") << W << "" << Transport::connecting << Registration::unset
                                        << "Đang kết nối..." << BannerColour::amber;
        // Same transport and registration as "tls dnd keeps colour", but on WSS do-not-disturb
        // itself makes the line red.
        QTest::newRow("wss dnd red")
            << W << "dnd" << Transport::connected << Registration::registered << "Không làm phiền"
            << BannerColour::red;
        QTest::newRow("wss down") << W << "" << Transport::disconnected << Registration::unset
                                  << "Không thể kết nối tổng đài" << BannerColour::red;
        QTest::newRow("wss failed") << W << "" << Transport::connected << Registration::failed
                                    << "Không thể kết nối tổng đài" << BannerColour::red;
    }
    void banner() {
        QFETCH(BannerKind, kind);
        QFETCH(QString, setting);
        QFETCH(Transport, transport);
        QFETCH(Registration, registration);
        QFETCH(QString, text);
        QFETCH(BannerColour, colour);
        rules::BannerInput in;
        in.account = account(kind == BannerKind::wss ? "wss" : "tls");
        core::Setting s;
        if (setting == "dnd") s.dnd.type = QStringLiteral("active");
        // Matches both "forward" and "forwardOff"; the two differ only in failOverGsm, 1 against
        // 0.
        if (setting.startsWith("forward")) {
            s.failOverGsm = setting == "forward" ? 1 : 0;
            s.forwardWhenBusy = QStringLiteral("0912345678");
        }
        in.callSetting = s;
        in.transport = transport;
        in.registration = registration;
        // The language is left at its default here, and the table expects the Vietnamese texts
        // from it.
        QCOMPARE(rules::bannerText(kind, in), text);
        QCOMPARE(rules::bannerColour(kind, in), colour);
    }

    void bannerEnglish() {
        rules::BannerInput in;
        in.account = account("wss");
        in.language = user_interface::Language::en;
        QCOMPARE(rules::bannerText(BannerKind::wss, in),
                 QStringLiteral("Switchboard is active with the WSS protocol"));
        // An incomplete account on the TLS banner: red whatever the engine says.
        in.account = core::SipAccount{};
        // The same state gives green in the "tls healthy" row, so the red below can only come from
        // the empty account.
        in.transport = Transport::connected;
        in.registration = Registration::registered;
        QCOMPARE(rules::bannerColour(BannerKind::tls, in), BannerColour::red);
    }

    void productPickerHeight() {
        // The second argument adds to a base of 600: 600 + 300 = 900. With 400 the sum would be
        // 1000, but the result stops at 904, below the full height given first.
        QCOMPARE(rules::productPickerMaxHeight(1000, 0, 0, 0), 600.0);
        QCOMPARE(rules::productPickerMaxHeight(1000, 300, 0, 0), 900.0);
        QCOMPARE(rules::productPickerMaxHeight(1000, 400, 0, 0), 904.0);
    }
};

// Runs on a QCoreApplication, which is enough while the rules create no widgets. The moc include
// after it is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestHomeRules)
#include "tst_home_rules.moc"
