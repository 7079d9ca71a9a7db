/*
 * Defines small record types with the PELM_JSON_MODEL macro and checks what the JSON codec does
 * with them: decode() from text or from a parsed value, encode() and encodeBytes() back, toText()
 * for a readable form and hashOf() for hashing. Bad input is expected to end in DecodeError,
 * whether the parser or the type of a field refuses it. Later slots cover the helpers around the
 * codec: integer parsing, the reader for PHP serialized text, the check that a value can be read
 * back, and SlimString, which must act like QString.
 */
#include <QtTest>
#include <boost/json/serialize.hpp>  // beside the codec's own serialize(): neither may be ambiguous
#include <unordered_set>

#include "foundation/json/json_text.h"
#include "foundation/json/lenient.h"
#include "foundation/json/model.h"
#include "foundation/json/php_serialized.h"
#include "foundation/json/reads_back.h"

namespace fj = foundation::json;

namespace sample {

// An enum with a jsonEnumNames() overload is carried by name, and the case of the name counts:
// green is read, Green fails.
enum class Colour { red, green };
// The parameter has no name because only its type matters: it lets argument-dependent lookup find
// this overload, so the function has to stand in the namespace of the enum.
constexpr auto jsonEnumNames(Colour) {
    return std::array{std::pair{Colour::red, std::string_view("red")},
                      std::pair{Colour::green, std::string_view("green")}};
}
// Without a table of names the enum is carried as its number: 2 reads as high, and low is written
// as 1.
enum class Level : int { low = 1, high = 2 };

// JSON uses the key id_person, while toText() uses the member name id. A record without an id
// reads as -1, the member's default.
struct Person {
    qint64 id = -1;
    QString name;
    bool operator==(const Person&) const = default;
    PELM_JSON_MODEL(Person, PELM_JSON_FIELD("id_person", id), PELM_JSON_FIELD("name", name))
};

// A record that contains its own kind. It cannot hold a Node by value, as its size would have no
// end, so the child sits in a box that may be empty.
struct Node {
    qint64 id = -1;
    fj::Boxed<Node> child;
    bool operator==(const Node&) const = default;
    PELM_JSON_MODEL(Node, PELM_JSON_FIELD("id", id), PELM_JSON_FIELD("child", child))
};

// Has a field for each kind of value tested, so that many slots can work through this one type.
// The member initialisers are the values that a missing or null key reads as.
struct Everything {
    QString text;
    std::optional<QString> maybeText;
    qint64 count = 0;
    qint64 id = -1;
    std::optional<qint64> maybeCount;
    double real = 0;
    bool flag = false;
    std::vector<QString> texts;
    std::optional<std::vector<qint64>> maybeNumbers;
    // Keeps its keys in order for output, but two maps with the same pairs in another order are
    // equal.
    fj::OrderedMap<QString> map;
    boost::json::value any;
    Person person;
    std::optional<Person> maybePerson;
    std::vector<Person> people;
    Colour colour = Colour::red;
    Level level = Level::low;
    // Read through lenientInt, which takes a number written as text and gives 0 for a value it
    // cannot use, where the plain field count would fail.
    qint64 lenient = 0;
    // The secret mark concerns toText() alone: the value is still read from JSON and written to
    // it.
    QString password;
    // Not part of the written JSON, as writesInDeclarationOrderWithNulls() shows, but it counts
    // for equality and appears in toText() as a number of bytes.
    QByteArray localBytes;

    bool operator==(const Everything&) const = default;

    PELM_JSON_MODEL(Everything, PELM_JSON_FIELD("text", text),
                    PELM_JSON_FIELD("maybe_text", maybeText), PELM_JSON_FIELD("count", count),
                    PELM_JSON_FIELD("id", id), PELM_JSON_FIELD("maybe_count", maybeCount),
                    PELM_JSON_FIELD("real", real), PELM_JSON_FIELD("flag", flag),
                    PELM_JSON_FIELD("texts", texts), PELM_JSON_FIELD("maybe_numbers", maybeNumbers),
                    PELM_JSON_FIELD("map", map), PELM_JSON_FIELD("any", any),
                    PELM_JSON_FIELD("person", person), PELM_JSON_FIELD("maybe_person", maybePerson),
                    PELM_JSON_FIELD("people", people), PELM_JSON_FIELD("colour", colour),
                    PELM_JSON_FIELD("level", level),
                    PELM_JSON_FIELD("lenient", lenient, fj::lenientInt),
                    PELM_JSON_FIELD("password", password, fj::secret),
                    PELM_JSON_FIELD("", localBytes))
};

// With the required mark, a missing key and a null both fail instead of giving the default.
struct Strict {
    qint64 userId = 0;
    QString name;
    bool operator==(const Strict&) const = default;
    PELM_JSON_MODEL(Strict, PELM_JSON_FIELD("user_id", userId, fj::required),
                    PELM_JSON_FIELD("name", name, fj::required))
};

// One text, as a QString and as a SlimString: both must read and write alike.
struct PlainText {
    QString text;
    bool operator==(const PlainText&) const = default;
    PELM_JSON_MODEL(PlainText, PELM_JSON_FIELD("text", text))
};
// Has the same key and member name as PlainText, so a difference between the two can come only
// from the text type.
struct SlimText {
    foundation::SlimString text;
    bool operator==(const SlimText&) const = default;
    PELM_JSON_MODEL(SlimText, PELM_JSON_FIELD("text", text))
};

// Field for field the same as Person, to show that the type itself counts for equality and hash.
struct Other {
    qint64 id = -1;
    QString name;
    bool operator==(const Other&) const = default;
    PELM_JSON_MODEL(Other, PELM_JSON_FIELD("id_person", id), PELM_JSON_FIELD("name", name))
};

// A record carried as JSON text inside a string value.
struct Envelope {
    Person person;
    bool operator==(const Envelope&) const = default;
    PELM_JSON_MODEL(Envelope, PELM_JSON_FIELD("person", person, fj::via<fj::JsonText<Person>>))
};

}  // namespace sample

using sample::Everything;

// Copies the array by its length, so a zero byte inside would not cut the text short.
static std::string sv(const QByteArray& b) { return b.toStdString(); }

class TstJson : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void jsonTextWritesBesideBoostSerialize();
    void missingAndNullReadAsDefaults();
    void readsEveryKind();
    void keyOrderDoesNotMatter();
    void wrongKindsFail_data();
    void wrongKindsFail();
    void wholeNumbers_data();
    void wholeNumbers();
    void failurePathNamesTheValue();
    void requiredFields();
    void writesInDeclarationOrderWithNulls();
    void roundTrip();
    void textFormHidesSecrets();
    void hashFollowsEquality();
    void recursiveRecords();
    void orderedMapKeepsOrderButComparesAsSet();
    void largeMapsDecodeWhole();
    void nastyInput_data();
    void nastyInput();
    void stringToInt_data();
    void stringToInt();
    void parseInteger_data();
    void parseInteger();
    void phpSerialized_data();
    void phpSerialized();
    void phpSerializedHugeIntegerFails();
    void phpSerializedIsLinear();
    void readsBackAgreesWithTheParser_data();
    void readsBackAgreesWithTheParser();
    void slimTextReadsAndWritesAsQString_data();
    void slimTextReadsAndWritesAsQString();
    void slimTextCopiesShareAndNeverChange();
};

// A file that sees boost::json::serialize as well encodes a record with a text field.
void TstJson::jsonTextWritesBesideBoostSerialize() {
    const sample::Envelope e{{7, QStringLiteral("Lan")}};
    const QByteArray bytes = fj::encodeBytes(e);
    // The value of person is a string that holds JSON, hence the escaped quotes; a nested object
    // would have none.
    QCOMPARE(bytes, QByteArray(R"({"person":"{\"id_person\":7,\"name\":\"Lan\"}"})"));
    QVERIFY(fj::decode<sample::Envelope>(fj::parse(bytes)) == e);
}

void TstJson::missingAndNullReadAsDefaults() {
    const Everything empty = fj::decode<Everything>("{}");
    QCOMPARE(empty, Everything{});
    // States the value outright, since the comparison above would also pass if both sides had some
    // other default.
    QCOMPARE(empty.id, -1);
    // Null acts like a missing key for each field listed here, whatever its type. The key unknown
    // belongs to no field and is skipped with its whole value.
    const Everything nulls = fj::decode<Everything>(
        R"({"text":null,"maybe_text":null,"count":null,"id":null,"maybe_count":null,"real":null,
            "flag":null,"texts":null,"maybe_numbers":null,"map":null,"any":null,"person":null,
            "maybe_person":null,"people":null,"colour":null,"level":null,"lenient":null,
            "password":null,"unknown":[1,2]})");
    QCOMPARE(nulls, Everything{});
    QVERIFY(!nulls.maybeText.has_value());
    QVERIFY(nulls.any.is_null());
    QCOMPARE(nulls.person.id, -1);
}

void TstJson::readsEveryKind() {
    // Whole-number fields cut fractions towards zero: 12.9 gives 12 and -3.7 gives -3, not -4. The
    // other way round, the integer 25 is accepted for a real. The key Text differs from text only
    // in case and counts as unknown.
    const Everything e = fj::decode<Everything>(
        R"({"text":"Xin chào","maybe_text":"","count":12.9,"id":-3.7,"maybe_count":0,"real":25,
            "flag":true,"texts":["a","b"],"maybe_numbers":[],"map":{"like":"👍","love":"❤"},
            "any":{"x":[1,"y",null]},"person":{"id_person":7,"name":"Hòa"},
            "maybe_person":{},"people":[{"name":"A"},{"id_person":2}],"colour":"green",
            "level":2,"lenient":" 0x10 ","password":"bí mật","Text":"ignored"})");
    QCOMPARE(e.text, QStringLiteral("Xin chào"));
    // An empty string is a present value: the optional is set and holds an empty text, where null
    // would leave it unset. The empty list and the empty record below follow the same rule.
    QCOMPARE(e.maybeText, std::optional<QString>(QString()));
    QCOMPARE(e.count, 12);
    QCOMPARE(e.id, -3);
    QCOMPARE(e.maybeCount, std::optional<qint64>(0));
    QCOMPARE(e.real, 25.0);
    QVERIFY(e.flag);
    QCOMPARE(e.texts, (std::vector<QString>{"a", "b"}));
    QVERIFY(e.maybeNumbers.has_value() && e.maybeNumbers->empty());
    QCOMPARE(e.map.size(), std::size_t(2));
    QCOMPARE(e.map.at(0).first, QStringLiteral("like"));
    QCOMPARE(e.any, fj::parse(R"({"x":[1,"y",null]})"));
    QCOMPARE(e.person, (sample::Person{7, QStringLiteral("Hòa")}));
    QCOMPARE(e.maybePerson, std::optional<sample::Person>(sample::Person{}));
    QCOMPARE(e.people.size(), std::size_t(2));
    QCOMPARE(e.people[1].id, 2);
    QVERIFY(e.colour == sample::Colour::green);
    QVERIFY(e.level == sample::Level::high);
    // The blanks are trimmed and 0x10 is read as hexadecimal.
    QCOMPARE(e.lenient, 16);
    QCOMPARE(e.password, QStringLiteral("bí mật"));
}

void TstJson::keyOrderDoesNotMatter() {
    const Everything e = fj::decode<Everything>(
        R"({"text":"a","count":3,"texts":["x"],"person":{"name":"B","id_person":4},"level":2,
            "colour":"green","password":"p"})");
    // encode() lists the fields in declaration order, so walking the object backwards gives the
    // worst case for a decoder that expects the keys in that order.
    const boost::json::object inOrder = fj::encode(e).as_object();
    // Reversed, and with unknown keys between the known ones: every field still found.
    boost::json::object shuffled;
    // The iterator starts past the last pair, so it is stepped back before each use, and the loop
    // ends once the first pair has been taken.
    for (auto it = inOrder.end(); it != inOrder.begin();) {
        --it;
        shuffled.emplace(std::string(it->key()) + "_unknown", 1);
        shuffled.emplace(it->key(), it->value());
    }
    QCOMPARE(fj::decode<Everything>(boost::json::value(shuffled)), e);
    // A key written twice keeps its last value.
    QCOMPARE(fj::decode<Everything>(R"({"text":"a","count":1,"text":"b"})").text,
             QStringLiteral("b"));
}

// Each row spoils one field of Everything, or the outermost value in the last two rows. These
// fields convert nothing between kinds: text is not read as a number, nor a number as a flag.
void TstJson::wrongKindsFail_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("number as text") << QByteArray(R"({"text":1})");
    QTest::newRow("flag as text") << QByteArray(R"({"text":true})");
    QTest::newRow("text as number") << QByteArray(R"({"count":"12"})");
    QTest::newRow("text as id") << QByteArray(R"({"id":"1"})");
    QTest::newRow("flag as number") << QByteArray(R"({"count":true})");
    QTest::newRow("number as flag") << QByteArray(R"({"flag":1})");
    QTest::newRow("text as flag") << QByteArray(R"({"flag":"true"})");
    QTest::newRow("text as real") << QByteArray(R"({"real":"1.5"})");
    QTest::newRow("object as list") << QByteArray(R"({"texts":{}})");
    QTest::newRow("bad list element") << QByteArray(R"({"texts":["a",2]})");
    // As a field, null gives the default; as an element in a list of texts, it fails.
    QTest::newRow("null list element") << QByteArray(R"({"texts":["a",null]})");
    QTest::newRow("list as map") << QByteArray(R"({"map":[]})");
    QTest::newRow("number in map") << QByteArray(R"({"map":{"a":"x","b":1}})");
    QTest::newRow("text as record") << QByteArray(R"({"person":"x"})");
    QTest::newRow("list as record") << QByteArray(R"({"person":[]})");
    QTest::newRow("bad nested field") << QByteArray(R"({"person":{"name":5}})");
    QTest::newRow("bad element of records") << QByteArray(R"({"people":[{},{"id_person":"2"}]})");
    QTest::newRow("record element not object") << QByteArray(R"({"people":[1]})");
    QTest::newRow("unknown enum name") << QByteArray(R"({"colour":"Green"})");
    QTest::newRow("enum name as number") << QByteArray(R"({"colour":1})");
    QTest::newRow("enum code as text") << QByteArray(R"({"level":"2"})");
    QTest::newRow("top level list") << QByteArray(R"([])");
    QTest::newRow("top level text") << QByteArray(R"("x")");
}

void TstJson::wrongKindsFail() {
    QFETCH(QByteArray, json);
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<Everything>(json));
    // ... and every container around the record.
    const QByteArray list = "[{}," + json + "]";
    // The bad record comes second, after a good one, so the failure has to stop a list that has
    // already begun to fill.
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<std::vector<Everything>>(list));
}

// Where ok is false, the expected column is a filler and is not compared.
void TstJson::wholeNumbers_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("int") << QByteArray("42") << true << qint64(42);
    QTest::newRow("positive fraction") << QByteArray("12.7") << true << qint64(12);
    QTest::newRow("negative fraction") << QByteArray("-12.7") << true << qint64(-12);
    // The exponent makes the parser deliver a double. Its value is whole and in range, so it is
    // accepted.
    QTest::newRow("exponent") << QByteArray("1e3") << true << qint64(1000);
    QTest::newRow("int64 max") << QByteArray("9223372036854775807") << true
                               << std::numeric_limits<qint64>::max();
    QTest::newRow("int64 min") << QByteArray("-9223372036854775808") << true
                               << std::numeric_limits<qint64>::min();
    // One more than the largest qint64. The parser can hold it as an unsigned number, so the range
    // has to be checked in the conversion; a bare cast would give a negative value.
    QTest::newRow("uint64 beyond int64") << QByteArray("9223372036854775808") << false << qint64(0);
    QTest::newRow("uint64 max") << QByteArray("18446744073709551615") << false << qint64(0);
    // One more than the largest unsigned 64-bit number, so it arrives as a double and has to be
    // checked against the range before any cast.
    QTest::newRow("beyond uint64") << QByteArray("18446744073709551616") << false << qint64(0);
    QTest::newRow("huge real") << QByteArray("1e300") << false << qint64(0);
    QTest::newRow("huge negative real") << QByteArray("-1e300") << false << qint64(0);
}

void TstJson::wholeNumbers() {
    QFETCH(QByteArray, json);
    QFETCH(bool, ok);
    QFETCH(qint64, expected);
    const QByteArray doc = R"({"count":)" + json + "}";
    if (ok) {
        QCOMPARE(fj::decode<Everything>(doc).count, expected);
    } else {
        QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<Everything>(doc));
    }
}

void TstJson::failurePathNamesTheValue() {
    try {
        // Indexes count from 0: the second outer element, the second of its people, then the key,
        // which gives [1].people[1].name.
        fj::decode<std::vector<Everything>>(R"([{}, {"people":[{}, {"name": 3}]}])");
        QFAIL("no failure");
    } catch (const fj::DecodeError& e) {
        QCOMPARE(QString::fromStdString(e.path()), QStringLiteral("[1].people[1].name"));
        QVERIFY(QString::fromUtf8(e.what()).contains(QStringLiteral("expected text")));
    }
}

void TstJson::requiredFields() {
    // A required field needs a value that is not null, and no more than that: the fraction is
    // still cut to 5, and an empty name is accepted.
    QCOMPARE(fj::decode<sample::Strict>(R"({"user_id":5.5,"name":""})"), (sample::Strict{5, ""}));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<sample::Strict>(R"({"user_id":5})"));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError,
                             fj::decode<sample::Strict>(R"({"user_id":null,"name":"a"})"));
}

void TstJson::writesInDeclarationOrderWithNulls() {
    Everything e;
    // A whole real is written as 2.5E1. The exponent keeps it a double for the next reader, where
    // a bare 25 would parse as an integer.
    e.real = 25;
    e.count = 3;
    e.colour = sample::Colour::green;
    // Set only to show that it does not turn up in the output. The password, in contrast, does
    // appear there, since the secret mark does not touch the JSON.
    e.localBytes = "local";
    const QByteArray bytes = fj::encodeBytes(e);
    QCOMPARE(bytes,
             QByteArray(R"({"text":"","maybe_text":null,"count":3,"id":-1,"maybe_count":null,)"
                        R"("real":2.5E1,"flag":false,"texts":[],"maybe_numbers":null,"map":{},)"
                        R"("any":null,"person":{"id_person":-1,"name":""},"maybe_person":null,)"
                        R"("people":[],"colour":"green","level":1,"lenient":0,"password":""})"));
    const boost::json::value v = fj::encode(e);
    // The kinds must be right in the value tree too, not only in the written bytes.
    QVERIFY(v.at("real").is_double());
    QVERIFY(v.at("count").is_int64());
}

void TstJson::roundTrip() {
    const QByteArray json =
        R"({"text":"Tin nhắn","maybe_text":"có","count":4,"id":9,"maybe_count":1,
        "real":0.25,"flag":true,"texts":["x"],"maybe_numbers":[1,2],"map":{"b":"2","a":"1"},
        "any":[{"k":1.5}],"person":{"id_person":1,"name":"An"},"maybe_person":{"name":"B"},
        "people":[{"id_person":3,"name":"C"}],"colour":"green","level":2,"lenient":"77",
        "password":"p"})";
    const Everything e = fj::decode<Everything>(json);
    // Once through the value tree and once through bytes, as decode() accepts both.
    QCOMPARE(fj::decode<Everything>(fj::encode(e)), e);
    QCOMPARE(fj::decode<Everything>(fj::encodeBytes(e)), e);
    // The map came in as b, then a, and writing must not sort it.
    QCOMPARE(fj::encode(e).at("map").as_object().begin()->key(), boost::json::string_view("b"));
}

void TstJson::textFormHidesSecrets() {
    Everything e;
    e.text = QStringLiteral("chào");
    e.password = QStringLiteral("hunter2");
    e.people = {sample::Person{1, "A"}};
    const QString text = fj::toText(e);
    // The text form uses the type's name and the C++ member names, so it says maybeText and not
    // maybe_text.
    QVERIFY2(
        text.startsWith(QStringLiteral("Everything(text: chào, maybeText: null, count: 0, id: -1")),
        qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("people: [Person(id: 1, name: A)]")));
    QVERIFY(text.contains(QStringLiteral("colour: red")));
    QVERIFY(!text.contains(QStringLiteral("hunter2")));
    // The name of a secret field is left out along with its value, so the text does not even show
    // that there is one.
    QVERIFY(!text.contains(QStringLiteral("password")));
    QVERIFY(text.endsWith(QStringLiteral("localBytes: [0 bytes])")));
}

void TstJson::hashFollowsEquality() {
    const QByteArray json =
        R"({"map":{"a":"1","b":"2"},"any":{"x":1,"y":2},"people":[{"name":"A"}]})";
    const QByteArray reordered =
        R"({"people":[{"name":"A"}],"any":{"y":2,"x":1},"map":{"b":"2","a":"1"}})";
    const Everything a = fj::decode<Everything>(json);
    const Everything b = fj::decode<Everything>(reordered);
    // The two texts differ in the order of the record's keys and of the pairs in map and any.
    // Equality ignores that order, so the hash has to ignore it too, or equal records could land
    // in different buckets.
    QCOMPARE(a, b);
    QCOMPARE(fj::hashOf(a), fj::hashOf(b));
    Everything c = a;
    // One changed letter in a record inside a list must reach the hash of the whole.
    c.people[0].name = "B";
    QVERIFY(!(a == c));
    QVERIFY(fj::hashOf(a) != fj::hashOf(c));
    // Same values, another type: never equal (does not even compile) and hashed apart.
    static_assert(!std::equality_comparable_with<sample::Person, sample::Other>);
    QVERIFY(fj::hashOf(sample::Person{1, "A"}) != fj::hashOf(sample::Other{1, "A"}));
    // Uses the std::hash that comes with the model; the second element equals the first and is
    // dropped.
    std::unordered_set<sample::Person> set{sample::Person{1, "A"}, sample::Person{1, "A"}};
    QCOMPARE(set.size(), std::size_t(1));
}

void TstJson::recursiveRecords() {
    const auto n = fj::decode<sample::Node>(R"({"id":1,"child":{"id":2,"child":{"id":3}}})");
    QCOMPARE(n.child->child->id, 3);
    // The innermost record has no child key, so its box stays empty.
    QVERIFY(!n.child->child->child);
    QCOMPARE(fj::decode<sample::Node>(fj::encode(n)), n);
    QCOMPARE(fj::toText(n),
             QStringLiteral("Node(id: 1, child: Node(id: 2, child: Node(id: 3, child: null)))"));
    // Nesting deeper than the parser allows is a failure, not a crash.
    std::string deep;
    // The 100000 levels are closed properly, so the depth is the only thing wrong. The parser has
    // to stop at its bound, as recursion this deep could use up the stack.
    for (int i = 0; i < 100000; ++i) deep += R"({"child":)";
    deep += "{}";
    for (int i = 0; i < 100000; ++i) deep += "}";
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<sample::Node>(deep));
}

void TstJson::orderedMapKeepsOrderButComparesAsSet() {
    fj::OrderedMap<QString> a{{"z", "1"}, {"a", "2"}};
    fj::OrderedMap<QString> b{{"a", "2"}, {"z", "1"}};
    QCOMPARE(a.at(0).first, QStringLiteral("z"));
    QVERIFY(a == b);
    // A key already present gets the new value in its old place: z stays first and the size stays
    // 2.
    a.insert("z", "3");
    QCOMPARE(a.size(), std::size_t(2));
    QCOMPARE(a.at(0).second, QStringLiteral("3"));
    QVERIFY(!(a == b));

    // Past the size where lookups switch to a hash index, nothing changes for the user.
    fj::OrderedMap<qint64> up, down;
    // Both maps get the keys 0 to 39, in opposite order.
    for (int i = 0; i < 40; ++i) {
        up.insert(QString::number(i), i);
        down.insert(QString::number(39 - i), 39 - i);
    }
    // Replacing has to find the old entry through the hash index as well: key 3 stays at index 3
    // and the size stays 40.
    up.insert("3", 300);
    up.insert("30", 3000);
    QCOMPARE(up.size(), std::size_t(40));
    QCOMPARE(up.at(3).second, 300);
    QCOMPARE(up.value("30"), 3000);
    QVERIFY(!up.contains("40"));
    // The keys are the same, but two values differ until the other map gets the same changes.
    QVERIFY(!(up == down));
    down.insert("3", 300);
    down.insert("30", 3000);
    QVERIFY(up == down);
    QCOMPARE(fj::hashOf(up), fj::hashOf(down));
}

void TstJson::largeMapsDecodeWhole() {
    QByteArray json = R"({"map":{)";
    // Builds the keys k0 to k199999, with a comma before each but the first.
    for (int i = 0; i < 200000; ++i)
        json += (i ? ",\"k" : "\"k") + QByteArray::number(i) + "\":\"v\"";
    json += "}}";
    // How long it takes is bench_decode's figure (its large-map line).
    const Everything a = fj::decode<Everything>(json);
    const Everything b = fj::decode<Everything>(json);
    QCOMPARE(a.map.size(), std::size_t(200000));
    QCOMPARE(a.map.at(199999).first, QStringLiteral("k199999"));
    // Comparing maps this large calls for lookups by key: finding each of 200000 keys by a scan
    // could take up to 200000 steps apiece.
    QVERIFY(a == b);
    QCOMPARE(fj::hashOf(a), fj::hashOf(b));
}

// These are mostly texts that are not JSON, with some that are but go past a bound or hold the
// wrong kind. They must end in DecodeError and not be taken in part.
void TstJson::nastyInput_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("blank") << QByteArray("  \n ");
    QTest::newRow("truncated object") << QByteArray(R"({"text":"abc)");
    QTest::newRow("truncated after key") << QByteArray(R"({"people":[{"name":)");
    QTest::newRow("trailing garbage") << QByteArray(R"({} x)");
    QTest::newRow("two documents") << QByteArray(R"({}{})");
    QTest::newRow("invalid utf8") << QByteArray("{\"text\":\"\xff\xfe\"}");
    // C0 AF is a two-byte spelling of the slash, which UTF-8 allows only as a single byte.
    QTest::newRow("overlong utf8") << QByteArray("{\"text\":\"\xc0\xaf\"}");
    // D800 is the first half of a surrogate pair; alone it stands for no character.
    QTest::newRow("lone surrogate escape") << QByteArray(R"({"text":"\ud800"})");
    QTest::newRow("bad escape") << QByteArray(R"({"text":"\q"})");
    QTest::newRow("control char") << QByteArray("{\"text\":\"a\x01\"}");
    QTest::newRow("nul byte") << QByteArray("{\"text\":\"a\0b\"}", 12);
    QTest::newRow("deep arrays") << QByteArray(5000, '[');
    // The brackets are balanced and this field takes a value of any kind, so only the depth can
    // make it fail.
    QTest::newRow("deep objects in any")
        << (QByteArray(R"({"any":)") + QByteArray(100, '[') + QByteArray(100, ']') + "}");
    QTest::newRow("huge exponent") << QByteArray(R"({"count":1e999999})");
    QTest::newRow("nan word") << QByteArray(R"({"real":NaN})");
    QTest::newRow("infinity word") << QByteArray(R"({"real":Infinity})");
    QTest::newRow("comment") << QByteArray(R"({/*x*/})");
    QTest::newRow("trailing comma") << QByteArray(R"({"texts":["a",]})");
    QTest::newRow("single quotes") << QByteArray(R"({'text':'a'})");
    QTest::newRow("long digits") << (QByteArray(R"({"count":)") + QByteArray(4000, '9') + "}");
    // This one is good JSON. The failure comes from the type of id_person, inside a record inside
    // a list.
    QTest::newRow("wrong kind deep inside") << QByteArray(R"({"people":[{"id_person":{"a":1}}]})");
}

void TstJson::nastyInput() {
    QFETCH(QByteArray, json);
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<Everything>(json));
    // Blank input is left out here, since brackets around nothing make a valid empty list.
    if (!json.trimmed().isEmpty())
        QVERIFY_THROWS_EXCEPTION(fj::DecodeError,
                                 fj::decode<std::vector<Everything>>("[" + json + "]"));
}

// In these rows the lenient reader does not fail: what it cannot read as a whole number in range
// gives 0.
void TstJson::stringToInt_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("integer") << QByteArray("42") << qint64(42);
    QTest::newRow("negative integer") << QByteArray("-5") << qint64(-5);
    QTest::newRow("text") << QByteArray(R"("42")") << qint64(42);
    QTest::newRow("text with blanks") << QByteArray(R"(" -7 ")") << qint64(-7);
    QTest::newRow("hex text") << QByteArray(R"("0x1F")") << qint64(31);
    QTest::newRow("fraction text") << QByteArray(R"("4.2")") << qint64(0);
    // A plain qint64 field would cut a real to its whole part; this reader gives 0 for it, even
    // when it is whole.
    QTest::newRow("real") << QByteArray("4.0") << qint64(0);
    QTest::newRow("flag") << QByteArray("true") << qint64(0);
    QTest::newRow("null") << QByteArray("null") << qint64(0);
    QTest::newRow("list") << QByteArray("[1]") << qint64(0);
    QTest::newRow("object") << QByteArray(R"({"a":1})") << qint64(0);
    QTest::newRow("word") << QByteArray(R"("abc")") << qint64(0);
    QTest::newRow("too large text") << QByteArray(R"("9223372036854775808")") << qint64(0);
    // Too large by one for a qint64, so it ends as 0 and does not wrap to a negative number.
    QTest::newRow("beyond int64") << QByteArray("9223372036854775808") << qint64(0);
}

void TstJson::stringToInt() {
    QFETCH(QByteArray, json);
    QFETCH(qint64, expected);
    // First the converter on its own, then as part of a record. Text is accepted only on reading:
    // the value is written as a number.
    QCOMPARE(fj::StringToIntConverter::fromJson(fj::parse(json)), expected);
    QCOMPARE(fj::decode<Everything>(R"({"lenient":)" + json + "}").lenient, expected);
    QCOMPARE(fj::StringToIntConverter::toJson(expected), boost::json::value(expected));
}

void TstJson::parseInteger_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("digits") << "100" << true << qint64(100);
    QTest::newRow("blanks") << " 100\t" << true << qint64(100);
    QTest::newRow("plus") << "+3" << true << qint64(3);
    QTest::newRow("hex") << "0x10" << true << qint64(16);
    QTest::newRow("negative hex") << "-0x10" << true << qint64(-16);
    // The digits alone are one more than the maximum and are in range only with the minus sign, so
    // the sign has to be known when the range is judged.
    QTest::newRow("min") << "-9223372036854775808" << true << std::numeric_limits<qint64>::min();
    QTest::newRow("max") << "9223372036854775807" << true << std::numeric_limits<qint64>::max();
    QTest::newRow("overflow") << "9223372036854775808" << false << qint64(0);
    // The same value as the decimal overflow above, 2 to the power 63; the digits are not taken as
    // a bit pattern for a negative number.
    QTest::newRow("hex overflow") << "0x8000000000000000" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    // A sign or a prefix with no digit after it is a failure and is not read as 0.
    QTest::newRow("sign only") << "-" << false << qint64(0);
    QTest::newRow("prefix only") << "0x" << false << qint64(0);
    QTest::newRow("fraction") << "12.5" << false << qint64(0);
    QTest::newRow("inner blank") << "1 2" << false << qint64(0);
    QTest::newRow("word") << "abc" << false << qint64(0);
}

void TstJson::parseInteger() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, expected);
    const auto r = fj::parseInteger(text.toStdString());
    QCOMPARE(r.has_value(), ok);
    if (ok) QCOMPARE(*r, expected);
}

// The reader picks out strings, integers without a sign and N, and skips the rest, such as array
// headers and braces. A string met while no key is waiting becomes the key, and the next token
// becomes its value. The odder results below follow from that.
void TstJson::phpSerialized_data() {
    QTest::addColumn<QByteArray>("php");
    QTest::addColumn<QByteArray>("expected");  // JSON of the resulting map
    QTest::newRow("flat array")
        << QByteArray(
               R"(a:3:{s:8:"linkedId";s:5:"1.234";s:7:"callKey";s:3:"abc";s:5:"phone";i:90;})")
        << QByteArray(R"({"linkedId":"1.234","callKey":"abc","phone":90})");
    // N counts as a value, so a is finished and b starts a new pair.
    QTest::newRow("null value then new key")
        << QByteArray(R"(a:2:{s:1:"a";N;s:1:"b";s:1:"x";})") << QByteArray(R"({"a":null,"b":"x"})");
    // b:1 is not a token, so a goes on waiting and takes the string b as its value. d:0.5 is
    // skipped as well, and c is left as a key without a value.
    QTest::newRow("bool and float keep the key waiting")
        << QByteArray(R"(a:2:{s:1:"a";b:1;s:1:"b";d:0.5;s:1:"c";})") << QByteArray(R"({"a":"b"})");
    // i:0 comes while no key is waiting and is dropped. Then a pairs with 1, b with 2 and c with
    // 3, and d is left over at the end.
    QTest::newRow("list pairs strings with indexes")
        << QByteArray(R"(a:4:{i:0;s:1:"a";i:1;s:1:"b";i:2;s:1:"c";i:3;s:1:"d";})")
        << QByteArray(R"({"a":1,"b":2,"c":3})");
    // A string with a line break in it is not a token, so the pairing starts at k.
    QTest::newRow("line break in content")
        << QByteArray("s:3:\"a\nb\";s:1:\"k\";s:1:\"v\";") << QByteArray(R"({"k":"v"})");
    // The content ends at the first quote followed by a semicolon, whatever the declared length,
    // so the value is ab. The x after it becomes a waiting key and is dropped.
    QTest::newRow("quote semicolon cuts the content")
        << QByteArray(R"(s:1:"k";s:6:"ab";cd";s:1:"x";)") << QByteArray(R"({"k":"ab"})");
    QTest::newRow("repeated key replaces")
        << QByteArray(R"(s:1:"k";s:1:"1";s:1:"k";s:1:"2";)") << QByteArray(R"({"k":"2"})");
    QTest::newRow("pending key at end dropped") << QByteArray(R"(s:1:"k";)") << QByteArray("{}");
    // The minus sign keeps i:-5 from being a token, so k waits on and takes v.
    QTest::newRow("negative integer not a token")
        << QByteArray(R"(s:1:"k";i:-5;s:1:"v";)") << QByteArray(R"({"k":"v"})");
    QTest::newRow("empty text") << QByteArray("") << QByteArray("{}");
    QTest::newRow("garbage") << QByteArray("s:i:N") << QByteArray("{}");
    // Neither 99 nor 0 is the true length, and both strings are still read whole.
    QTest::newRow("length ignored") << QByteArray(R"(s:99:"key";s:0:"Nguyễn Văn A";)")
                                    << QByteArray(R"({"key":"Nguyễn Văn A"})");
    QTest::newRow("unterminated string") << QByteArray(R"(s:1:"k";s:5:"abc)") << QByteArray("{}");
}

void TstJson::phpSerialized() {
    QFETCH(QByteArray, php);
    QFETCH(QByteArray, expected);
    const boost::json::object got = fj::parsePhpSerializedString(sv(php));
    QCOMPARE(boost::json::value(got), fj::parse(expected));
}

void TstJson::phpSerializedHugeIntegerFails() {
    // Too large by one. The lenient reader gives 0 for such a number, but here it fails; the
    // largest qint64 still passes.
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError,
                             fj::parsePhpSerializedString(R"(s:1:"k";i:9223372036854775808;)"));
    QCOMPARE(fj::parsePhpSerializedString(R"(s:1:"k";i:9223372036854775807;)").at("k").as_int64(),
             std::numeric_limits<qint64>::max());
}

void TstJson::phpSerializedIsLinear() {
    // Many string openings that never close: a naive scan would take quadratic time.
    std::string text;
    // Each quote is followed by the letter s or by the end, never by a semicolon, so no string
    // closes. Searching for the end from each of the 200000 openings would read the rest of the
    // text every time.
    for (int i = 0; i < 200000; ++i) text += "s:1:\"";
    QElapsedTimer timer;
    timer.start();
    QVERIFY(fj::parsePhpSerializedString(text).empty());
    std::string broken;
    // Here a line break stops each string before a closing quote is found.
    for (int i = 0; i < 100000; ++i) broken += "s:1:\"a\n";
    QVERIFY(fj::parsePhpSerializedString(broken).empty());
    QVERIFY2(timer.elapsed() < 2000, "scan is not linear");
}

// The check a store makes before replacing a file says what parsing the written text
// would say, at the nesting bound and for text that is not UTF-8.
void TstJson::readsBackAgreesWithTheParser_data() {
    QTest::addColumn<int>("arrays");
    QTest::addColumn<int>("objects");
    QTest::addColumn<QByteArray>("text");
    // The text serves as the innermost value and as a key. The default x is plain ASCII, so the
    // rows about depth depend on depth alone.
    const auto row = [](const char* name, int arrays, int objects, QByteArray text = "x") {
        QTest::newRow(name) << arrays << objects << text;
    };
    row("flat", 1, 0);
    row("arrays at the bound", int(fj::kMaxParseDepth), 0);
    row("arrays past the bound", int(fj::kMaxParseDepth) + 1, 0);
    row("objects at the bound", 0, int(fj::kMaxParseDepth));
    // 32 arrays and 31 objects fewer than the bound make one level more than the bound, so both
    // kinds of nesting have to be counted together.
    row("mixed past the bound", 32, int(fj::kMaxParseDepth) - 31);
    row("Vietnamese text", 2, 2, QByteArray("Nguy\xe1\xbb\x85n V\xc4\x83n An"));
    // The literal is split because a hexadecimal escape takes in each hex digit that follows; in
    // one piece, the b would become part of the escape.
    row("a lone continuation byte", 2, 0,
        QByteArray("a\x80"
                   "b"));
    // These bytes would spell U+D800, half of a surrogate pair, which UTF-8 does not allow.
    row("an encoded surrogate", 0, 2, QByteArray("\xed\xa0\x80"));
    // The first two bytes of a three-byte character, like the one in the Vietnamese row, with the
    // third missing.
    row("a truncated sequence", 1, 1, QByteArray("\xe1\xbb"));
}

void TstJson::readsBackAgreesWithTheParser() {
    QFETCH(int, arrays);
    QFETCH(int, objects);
    QFETCH(QByteArray, text);
    boost::json::value v = boost::json::string(text.constData(), std::size_t(text.size()));
    // Builds from the inside out: the arrays lie around the text and the objects around the
    // arrays, so the depth is the sum of the two.
    for (int i = 0; i < arrays; ++i) v = boost::json::array{std::move(v)};
    for (int i = 0; i < objects; ++i) {
        boost::json::object o;
        // Every second object, beginning with the innermost, has the text as its key, so badly
        // encoded keys are tested along with values.
        o[i % 2 ? "k" : std::string_view(text.constData(), std::size_t(text.size()))] =
            std::move(v);
        v = std::move(o);
    }
    bool parses = true;
    try {
        // Writing the value and parsing it again gives the expected answer, which readsBack() has
        // to reach from the value alone.
        fj::parse(fj::serialize(v));
    } catch (const fj::DecodeError&) {
        parses = false;
    }
    QCOMPARE(fj::readsBack(v), parses);
}

void TstJson::slimTextReadsAndWritesAsQString_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("missing key") << QByteArray("{}");
    QTest::newRow("null") << QByteArray(R"({"text":null})");
    QTest::newRow("empty") << QByteArray(R"({"text":""})");
    QTest::newRow("ascii") << QByteArray(R"({"text":"01-12-2026 08:00:00"})");
    QTest::newRow("vietnamese") << QByteArray(R"({"text":"Nguyễn Thị Thu Hà <b>ạ</b>"})");
    QTest::newRow("surrogate pair") << QByteArray(R"({"text":"chào 😀"})");
    // The text has three characters with a NUL in the middle, so its length has to be stored;
    // stopping at the first NUL would leave only the a.
    QTest::newRow("escaped nul inside") << QByteArray(R"({"text":"a\u0000b"})");
    QTest::newRow("one unit") << QByteArray(R"({"text":"x"})");
    QTest::newRow("number fails") << QByteArray(R"({"text":5})");
    QTest::newRow("list fails") << QByteArray(R"({"text":["a"]})");
}

void TstJson::slimTextReadsAndWritesAsQString() {
    QFETCH(QByteArray, json);
    // Optionals, so that a failed decode leaves an empty result that can be compared beside its
    // message.
    std::optional<sample::PlainText> plain;
    std::optional<sample::SlimText> slim;
    QString plainError;
    QString slimError;
    try {
        plain = fj::decode<sample::PlainText>(json);
    } catch (const fj::DecodeError& e) {
        plainError = QString::fromUtf8(e.what());
    }
    try {
        slim = fj::decode<sample::SlimText>(json);
    } catch (const fj::DecodeError& e) {
        slimError = QString::fromUtf8(e.what());
    }
    QCOMPARE(slimError, plainError);
    QCOMPARE(slim.has_value(), plain.has_value());
    // In the failing rows, the equal messages and the two empty results are all there is to
    // compare.
    if (!plain) return;
    const QString read = slim->text;
    QCOMPARE(read, plain->text);
    QCOMPARE(slim->text.size(), plain->text.size());
    QCOMPARE(slim->text.isEmpty(), plain->text.isEmpty());
    // Equality has to work with either type on the left.
    QVERIFY(slim->text == plain->text);
    QVERIFY(plain->text == slim->text);
    QCOMPARE(fj::encodeBytes(*slim), fj::encodeBytes(*plain));
    QCOMPARE(fj::decode<sample::SlimText>(fj::encodeBytes(*slim)), *slim);
    QCOMPARE(fj::toText(slim->text), fj::toText(plain->text));
    // Texts that compare equal across the two types must also hash alike, both in the codec's hash
    // and in Qt's.
    QCOMPARE(fj::hashOf(slim->text), fj::hashOf(plain->text));
    QCOMPARE(qHash(slim->text), qHash(plain->text));
    // Equal texts compare equal whether or not they share their allocation.
    const foundation::SlimString apart(QStringView(plain->text));
    QVERIFY(apart == slim->text);
    QCOMPARE(fj::hashOf(apart), fj::hashOf(slim->text));
    QVERIFY(!(slim->text == foundation::SlimString(plain->text + QLatin1Char('.'))));
}

void TstJson::slimTextCopiesShareAndNeverChange() {
    const QString source = QStringLiteral("Khách phản ánh đơn DH-1207");
    foundation::SlimString text(source);
    // The characters of a literal are static data, so SlimString makes a copy of its own here.
    QVERIFY(text.constData() != source.constData());
    QCOMPARE(QString(text), source);
    // A zero follows the last character, at index size(), as in QString.
    QCOMPARE(text.constData()[text.size()], QChar());

    // A copy, a moved one and the QString read out share the one allocation.
    foundation::SlimString copy = text;
    // The addresses are compared because equal contents would not show that the allocation is
    // shared.
    QCOMPARE(copy.constData(), text.constData());
    QString read = text;
    QCOMPARE(read.constData(), text.constData());
    foundation::SlimString back(read);  // taken back without a copy
    QCOMPARE(back.constData(), text.constData());
    foundation::SlimString moved = std::move(text);
    QCOMPARE(moved.constData(), copy.constData());
    // The object moved from is left as the empty text.
    QVERIFY(text.isEmpty());

    // Changing the QString read out leaves every SlimString as it was.
    read[0] = QLatin1Char('k');
    // The assignment before this already gave the string a copy of its own, because QString
    // detaches from shared data before a write. These two calls change that copy.
    read.append(QStringLiteral(" giao trễ"));
    read.prepend(QStringLiteral(">> "));
    QCOMPARE(QString(copy), source);
    QCOMPARE(QString(back), source);
    QCOMPARE(QString(moved), source);

    // The text read out outlives every SlimString it came from.
    QString survivor = copy;
    // The last holders let go in three ways: by assigning an empty SlimString, a QString and a
    // QStringView. After that only survivor refers to the text, which must live on through that
    // one reference.
    moved = foundation::SlimString();
    copy = QString();
    back = QStringView();
    QCOMPARE(survivor, source);
    survivor.prepend(QStringLiteral("...."));  // may write where the length stood
    QCOMPARE(survivor, QStringLiteral("....") + source);

    // A QString with room before its text is copied, not taken: what stands in that
    // room is not a length of its own.
    QString cut = QStringLiteral("abcd") + source;
    // Qt 6 removes characters at the front by moving the start of the text forward, which leaves
    // room for four before it.
    cut.remove(0, 4);
    const foundation::SlimString fromCut(cut);
    QVERIFY(fromCut.constData() != cut.constData());
    // This may fill that room again; fromCut has characters of its own and does not change.
    cut.prepend(QStringLiteral("wxyz"));
    QCOMPARE(QString(fromCut), source);

    // Empty in every form is the null text, and equal to an empty QString.
    QVERIFY(foundation::SlimString(QString()).isEmpty());
    // A QString that is empty but not null, and an empty Latin-1 view, end up the same as a null
    // one.
    QVERIFY(foundation::SlimString(QStringLiteral("")).isEmpty());
    QVERIFY(foundation::SlimString(QLatin1StringView("")).isEmpty());
    QVERIFY(foundation::SlimString() == QString());
    QVERIFY(foundation::SlimString() == foundation::SlimString(QStringView()));
    // The object is one pointer wide, so the length cannot be a member beside it and has to be
    // kept with the characters.
    QCOMPARE(sizeof(foundation::SlimString), sizeof(void*));
}

QTEST_GUILESS_MAIN(TstJson)
#include "tst_json.moc"
