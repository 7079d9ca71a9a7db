/*
 * Decodes permission and account JSON, encodes it again and derives feature flags and function
 * names from it, comparing each result with fixed values. Decoded Permissions go into
 * PermissionsChecker::fromPermissions, and the checker that comes back is encoded to JSON so that
 * its boolean flags can be walked by key instead of being named one by one. The checker slot runs
 * once per row of checker_data. The slots share no state, so each can run alone.
 */
#include <QtTest>

#include "auth/data/models/authentication.h"
#include "auth/data/models/permissions_checker.h"
#include "foundation/json/codec.h"
#include "foundation/json/decode_error.h"

using namespace auth;
using foundation::json::decode;

class TestPermissions : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void decoding() {
        // A missing key and an explicit null must both decode to the default, an empty list.
        QCOMPARE(decode<Permissions>("{}"), Permissions{});
        QCOMPARE(decode<Permissions>(R"({"ticket":null})"), Permissions{});
        // Three spellings of the check-in key compete here and only the hyphenated one may be
        // read: checkIn must end as {"index"}, without "view" or "x". The task list keeps its
        // order and its duplicate.
        const auto p = decode<Permissions>(
            R"({"check-in":["index"],"checkIn":["view"],"check_in":["x"],"internal-chat":["index"],"internalChat":["y"],"task":["b","a","b"]})");
        QCOMPARE(p.checkIn, std::vector<QString>{"index"});
        QCOMPARE(p.internalChat, std::vector<QString>{"index"});
        QCOMPARE(p.task, (std::vector<QString>{"b", "a", "b"}));
        // Wrong types are refused, not converted: neither a string in place of a list nor a number
        // inside one is accepted.
        QVERIFY_THROWS_EXCEPTION(foundation::json::DecodeError,
                                 decode<Permissions>(R"({"ticket":"index"})"));
        QVERIFY_THROWS_EXCEPTION(foundation::json::DecodeError,
                                 decode<Permissions>(R"({"task":[1]})"));
        // Equality depends on order: swapping the first two of b, a, b gives a, b, b, which must
        // compare as different.
        Permissions reordered = p;
        std::swap(reordered.task[0], reordered.task[1]);
        QVERIFY(!(reordered == p));
        QCOMPARE(decode<Permissions>(foundation::json::encode(p)), p);
        // Comparing the whole text fixes the key order and the hyphenated names, and shows that an
        // empty list is written as [] and not left out.
        QCOMPARE(
            QByteArray(foundation::json::encodeBytes(Permissions{})),
            QByteArray(
                R"({"ticket":[],"task":[],"customer":[],"campaign":[],"contract":[],"order":[],"booking":[],"check-in":[],"internal-chat":[],"conversation":[]})"));
    }

    void authenticationModel() {
        QCOMPARE(decode<Authentication>("{}"), Authentication{});
        // The fraction of 12.9 is cut off, giving 12, and options that carry only "enable" leave
        // their two numbers at 0. The password and token are here for the toText check below.
        const auto a = decode<Authentication>(
            R"({"id_user":12.9,"hidePhoneNumberOptions":{"enable":false},"process_units":[{"id_process_unit":3,"name":"CSKH"}],"password":"p","access_token":"t"})");
        QCOMPARE(a.id, 12);
        QCOMPARE(a.hidePhoneNumber, (HidePhoneNumberOptions{false, 0, 0}));
        QVERIFY(a.hasProcessUnit(3));
        QVERIFY(!a.hasProcessUnit(4));
        QCOMPARE(decode<Authentication>(R"({"hidePhoneNumberOptions":null})").hidePhoneNumber,
                 HidePhoneNumberOptions{});
        // A number in quotes is not parsed as an id, and a list is not taken for the permissions
        // object.
        QVERIFY_THROWS_EXCEPTION(foundation::json::DecodeError,
                                 decode<Authentication>(R"({"id_user":"12"})"));
        QVERIFY_THROWS_EXCEPTION(foundation::json::DecodeError,
                                 decode<Authentication>(R"({"permissions":[]})"));
        QCOMPARE(decode<Authentication>(foundation::json::encode(a)), a);
        // The search is for the field names, since the values "p" and "t" are too short to tell
        // apart from other text.
        const QString text = foundation::json::toText(a);
        QVERIFY(!text.contains(QLatin1String("password")) &&
                !text.contains(QLatin1String("access")));
    }

    // Expected flags stand in the order of the checker's encoded keys and functions in the order
    // of listFunction, because both are compared as ordered lists.
    void checker_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QStringList>("functions");
        QTest::newRow("empty") << QByteArray("{}") << QStringList() << QStringList();
        // Codes are compared exactly: another case or a stray space grants nothing, and neither
        // does "delete".
        QTest::newRow("exact match only")
            << QByteArray(R"({"task":["Index"," index","index ","delete"]})") << QStringList()
            << QStringList();
        QTest::newRow("index twice") << QByteArray(R"({"task":["index","index"]})")
                                     << QStringList{"listTask"} << QStringList{"task"};
        // Only "index" counts for the two chats, so "view", "create" and "update" leave their
        // flags unset.
        QTest::newRow("chats only know index")
            << QByteArray(
                   R"({"conversation":["view","create","update"],"internal-chat":["view","index"]})")
            << QStringList{"internal"} << QStringList();
        QTest::newRow("ticket index adds no function")
            << QByteArray(R"({"ticket":["index"]})") << QStringList{"listTicket"} << QStringList();
        // One code can add two functions: "index" on order yields "order" and also "product",
        // while only one flag is set.
        QTest::newRow("order brings product")
            << QByteArray(R"({"order":["index"]})") << QStringList{"listOrder"}
            << QStringList{"order", "product"};
        QTest::newRow("own row only") << QByteArray(R"({"booking":["create"]})")
                                      << QStringList{"createBooking"} << QStringList();
        // The input names booking, check-in, task, but the result runs task, booking, check_in.
        // The function name has an underscore where the JSON key has a hyphen.
        QTest::newRow("json order has no effect")
            << QByteArray(R"({"booking":["index"],"check-in":["index"],"task":["index"]})")
            << QStringList{"listTask", "listBooking", "listCheckin"}
            << QStringList{"task", "booking", "check_in"};
    }
    void checker() {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, flags);
        QFETCH(QStringList, functions);
        const auto c = PermissionsChecker::fromPermissions(decode<Permissions>(json));
        const auto encoded = foundation::json::encode(c).as_object();
        QStringList set;
        // The type test comes first because the encoded object also has members that are not
        // flags, and get_bool expects a boolean.
        for (const auto& [key, value] : encoded)
            if (value.is_bool() && value.get_bool())
                set.append(QString::fromUtf8(key.data(), qsizetype(key.size())));
        QCOMPARE(set, flags);
        QCOMPARE(QStringList(c.listFunction.begin(), c.listFunction.end()), functions);
    }

    void everyCodeEverywhere() {
        const QString all = QStringLiteral(R"(["update","create","view","index"])");
        QByteArray json = "{";
        // The keys run in the reverse of the order in which Permissions encodes them, so the
        // function order expected below cannot come from the input.
        for (const char* key : {"conversation", "internal-chat", "check-in", "booking", "order",
                                "contract", "campaign", "customer", "task", "ticket"})
            json += QByteArray("\"") + key + "\":" + all.toLatin1() + ",";
        // The loop leaves a comma after the last entry, which JSON does not allow before the
        // closing brace.
        json.chop(1);
        json += "}";
        const auto c = PermissionsChecker::fromPermissions(decode<Permissions>(json));
        const auto encoded = foundation::json::encode(c).as_object();
        for (const auto& [key, value] : encoded) {
            if (!value.is_bool()) continue;
            const bool product = std::string_view(key).find("Product") != std::string_view::npos;
            // With each code granted, a flag must be true unless its key contains "Product". A new
            // flag that no code sets will therefore fail here.
            QCOMPARE(value.get_bool(), !product);
        }
        // Ticket and the two chats add no function even with all four codes, and "product" is
        // listed although its flags stay false.
        QCOMPARE(QStringList(c.listFunction.begin(), c.listFunction.end()),
                 (QStringList{"task", "customer", "campaign", "contract", "order", "product",
                              "booking", "check_in"}));
        QCOMPARE(PermissionsChecker::fromPermissions({}), PermissionsChecker{});
        QVERIFY(foundation::json::toText(PermissionsChecker{})
                    .startsWith(QLatin1String("PermissionsChecker(listTicket: false")));
    }
};

QTEST_GUILESS_MAIN(TestPermissions)
#include "tst_permissions.moc"
