#include <QTemporaryDir>
#include <QtTest>
#include <boost/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "foundation/bloc/chunked_list.h"
#include "foundation/bloc/shared_list.h"
#include "foundation/bloc/stored_list.h"
#include "foundation/json/codec.h"
#include "foundation/store/json_file.h"
#include "foundation/store/persisted_state_store.h"

using namespace foundation;

namespace {

struct Row {
    qint64 id = 0;
    QString name;
    std::vector<QString> tags;
    bool operator==(const Row&) const = default;
    // clang-format off
    PELM_JSON_MODEL(Row, PELM_JSON_FIELD("id", id), PELM_JSON_FIELD("name", name),
                    PELM_JSON_FIELD("tags", tags))
    // clang-format on
};

qint64 keyOf(const Row& r) { return r.id; }

// Names with what a text scanner can trip on: quotes, backslashes, brackets, commas.
Row row(int i) {
    static const char* const names[] = {"Nguyễn Thị Thu Hà", "Trần \"Văn\" Đức", "C:\\kho\\",
                                        "Lê [Hoàng] {Yến}, Q.1", "\\\"]}, \"x\": ["};
    Row r;
    r.id = 1000 + i;
    r.name = QString::fromUtf8(names[i % 5]) + QString::number(i);
    if (i % 2) r.tags = {QStringLiteral("Gọi lại"), QStringLiteral("VIP")};
    return r;
}

std::vector<Row> rows(int from, int count) {
    std::vector<Row> out;
    for (int i = from; i < from + count; ++i) out.push_back(row(i));
    return out;
}

// The entry as a whole tree serialises: what every older build wrote and reads.
std::string treeText(const std::vector<Row>& list, qint64 page, bool max) {
    boost::json::object o;
    o["contracts"] = json::encode(list);
    o["page"] = page;
    o["hasReachedMax"] = max;
    return json::serialize(o);
}

// What parsing the whole text and decoding its list gives: the reading every text must agree
// with (nullopt where that reading fails).
std::optional<StoredList<Row>> reference(const std::string& text) {
    try {
        boost::json::value v = json::parse(text);
        auto& o = v.as_object();
        StoredList<Row> out;
        out.rows = json::decode<std::vector<Row>>(o.at("contracts"));
        o.erase("contracts");
        out.rest = o;
        return out;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<StoredList<Row>> readFast(const std::string& text, int* heads = nullptr) {
    try {
        return readStoredList<Row>(text, "contracts", [heads](const StoredList<Row>& head) {
            if (heads) ++*heads;
            QCOMPARE(head.rows.size(), kStoredListHead);
        });
    } catch (const json::DecodeError&) {
        return std::nullopt;
    }
}

// A paged entry as a holder's state: its rows and paging.
struct Paged {
    std::vector<Row> rows;
    qint64 page = 0;
    bool max = false;
};

// readPagedEntry of `text`, counting the heads it shows (each of the first rows, with the
// entry's paging).
std::optional<Paged> readPaged(const std::string& text, int* heads) {
    try {
        return readPagedEntry<Row, Paged>(
            text, "contracts",
            [heads](Paged head) {
                ++*heads;
                QVERIFY(head.rows == rows(0, int(kStoredListHead)));
                QCOMPARE(head.page, 130);
            },
            [](std::vector<Row> list, qint64 page, bool max) -> std::optional<Paged> {
                return Paged{std::move(list), page, max};
            });
    } catch (const json::DecodeError&) {
        return std::nullopt;
    }
}

}  // namespace

class TstStoredList : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void readsAsTheWholeText_data();
    void readsAsTheWholeText();
    void tornAnywhereReadsNothing();
    void longListsReadAsTheWholeText_data();
    void longListsReadAsTheWholeText();
    void pagedHeadBeforeTheWholeText_data();
    void pagedHeadBeforeTheWholeText();
    void nestingBoundAsTheWholeText();
    void writerMakesTheTreeText();
    void writerCopiesFromItsFileOnlyWhenItIsTheLastText();
    void writtenTextReadsBackBothWays();
    void chunkedRowsReadAsTheirList();
    void chunkedRowsMoveToTheFront();
};

// Every text reads as parsing it whole would read it: the same rows and members, or
// nothing. Written by the tree, laid out by hand, torn, foreign.
void TstStoredList::readsAsTheWholeText_data() {
    QTest::addColumn<QString>("text");
    const std::string written = treeText(rows(0, 5), 3, true);
    QTest::newRow("written whole") << QString::fromStdString(written);
    QTest::newRow("spaces and lines") << QStringLiteral(
        " {\n \"page\" : 2 ,\n \"contracts\" : [ {\"id\":1 , \"name\":\"a\"} "
        ",\n{\"id\":2}\t] , \"hasReachedMax\" : false }\n");
    QTest::newRow("empty list") << QStringLiteral(R"({"contracts":[],"page":0})");
    QTest::newRow("empty list, spaces") << QStringLiteral(R"({"contracts":[ ],"page":0})");
    QTest::newRow("members after and before")
        << QStringLiteral(R"({"a":{"b":[1,"]"]},"contracts":[{"id":1}],"z":"}"})");
    QTest::newRow("escaped quote ends a name") << QStringLiteral(
        "{\"contracts\":[{\"id\":1,\"name\":\"x\\\\\"},"
        "{\"id\":2,\"name\":\"\\\"]\"}]}");
    QTest::newRow("list twice") << QStringLiteral(R"({"contracts":[],"contracts":[{"id":1}]})");
    QTest::newRow("list not a list") << QStringLiteral(R"({"contracts":{"id":1},"page":1})");
    QTest::newRow("no list") << QStringLiteral(R"({"page":1})");
    QTest::newRow("an array") << QStringLiteral(R"([{"contracts":[]}])");
    QTest::newRow("trailing comma") << QStringLiteral(R"({"contracts":[{"id":1},]})");
    QTest::newRow("missing comma") << QStringLiteral(R"({"contracts":[{"id":1} {"id":2}]})");
    QTest::newRow("broken row inside") << QStringLiteral(R"({"contracts":[{"id":1,}],"page":1})");
    QTest::newRow("row of another shape")
        << QStringLiteral(R"({"contracts":[{"id":1},{"id":"2"}],"page":1})");
    QTest::newRow("broken member") << QStringLiteral(R"({"contracts":[],"page":01})");
    QTest::newRow("text after") << QStringLiteral(R"({"contracts":[]} x)");
    QTest::newRow("two documents") << QStringLiteral(R"({"contracts":[]}{})");
    QTest::newRow("bad literal in a row") << QStringLiteral(R"({"contracts":[{"id":1,"x":tru}]})");
    QTest::newRow("key escaped") << QStringLiteral(R"({"contr\u0061cts":[{"id":4}]})");
    QTest::newRow("empty") << QString();
}

void TstStoredList::readsAsTheWholeText() {
    QFETCH(QString, text);
    const std::string bytes = text.toStdString();
    const auto expected = reference(bytes);
    const auto got = readFast(bytes);
    QCOMPARE(got.has_value(), expected.has_value());
    if (!expected) return;
    QVERIFY(got->rows == expected->rows);
    QVERIFY(got->rest == expected->rest);
}

// A torn entry (cut anywhere) never reads and never shows its first rows; whole, its
// first rows come once, then all of them in order.
void TstStoredList::tornAnywhereReadsNothing() {
    const std::string whole = treeText(rows(0, 130), 7, false);
    int heads = 0;
    const auto full = readFast(whole, &heads);
    QVERIFY(full);
    QCOMPARE(heads, 1);
    QVERIFY(full->rows == rows(0, 130));
    for (std::size_t cut = 0; cut + 1 < whole.size(); cut += 7) {
        heads = 0;
        QVERIFY2(!readFast(whole.substr(0, cut), &heads), std::to_string(cut).c_str());
        QCOMPARE(heads, 0);
        // Nor as a paged entry, whose head is shown before the text between its ends is split.
        QVERIFY2(!readPaged(whole.substr(0, cut), &heads), std::to_string(cut).c_str());
        QCOMPARE(heads, 0);
    }
}

// The first rows of a paged entry show as soon as they read, with the paging its writer
// puts after the list, before the text between is split: a text broken between its ends
// shows them and then reads nothing (the holder withdraws them). An entry laid out
// otherwise, or with other members at its end, waits for the whole text.
void TstStoredList::pagedHeadBeforeTheWholeText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("heads");
    QTest::addColumn<bool>("reads");
    const std::string whole = treeText(rows(0, 2600), 130, false);
    // The comma before row 1500 left out: the text between the ends is not JSON.
    const auto broken = [](std::string text) {
        text.erase(text.find(",{\"id\":2500,"), 1);
        return QString::fromStdString(text);
    };
    std::string badFirst = whole;
    badFirst.replace(badFirst.find("\"id\":1040,"), 10, "\"id\":\"x\",");
    const std::string otherEnd = whole.substr(0, whole.size() - 1) + ",\"x\":1}";
    std::string pagingFirst = R"({"page":130,"hasReachedMax":false,)" + whole.substr(1);
    pagingFirst.erase(pagingFirst.rfind(R"(,"page")"));
    pagingFirst += "}";
    QTest::newRow("whole") << QString::fromStdString(whole) << 1 << true;
    QTest::newRow("broken between its ends") << broken(whole) << 1 << false;
    QTest::newRow("a first row does not read") << QString::fromStdString(badFirst) << 0 << false;
    QTest::newRow("torn near its end")
        << QString::fromStdString(whole.substr(0, whole.size() - 2)) << 0 << false;
    QTest::newRow("another member at its end") << QString::fromStdString(otherEnd) << 1 << true;
    QTest::newRow("another member at its end, broken between") << broken(otherEnd) << 0 << false;
    QTest::newRow("paging first") << QString::fromStdString(pagingFirst) << 1 << true;
    QTest::newRow("paging first, broken between") << broken(pagingFirst) << 0 << false;
}

void TstStoredList::pagedHeadBeforeTheWholeText() {
    QFETCH(QString, text);
    QFETCH(int, heads);
    QFETCH(bool, reads);
    int shown = 0;
    const auto got = readPaged(text.toStdString(), &shown);
    QCOMPARE(shown, heads);
    QCOMPARE(got.has_value(), reads);
    if (!reads) return;
    QCOMPARE(got->rows.size(), std::size_t(2600));
    QCOMPARE(got->page, 130);
}

// A list long enough to be read chunk by chunk while its text is split reads as the whole
// text reads, in order and in runs; its first rows show only once the text is known whole
// and they read.
void TstStoredList::longListsReadAsTheWholeText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("heads");
    const std::string whole = treeText(rows(0, 2600), 130, false);
    const auto broken = [&whole](int i) {
        std::string text = whole;
        const std::string id = "\"id\":" + std::to_string(1000 + i) + ",";
        text.replace(text.find(id), id.size(), "\"id\":\"x\",");
        return QString::fromStdString(text);
    };
    QTest::newRow("whole") << QString::fromStdString(whole) << 1;
    QTest::newRow("a first row does not read") << broken(40) << 0;
    QTest::newRow("a row of a chunk read while splitting") << broken(700) << 1;
    QTest::newRow("the last row does not read") << broken(2599) << 1;
    QTest::newRow("torn near its end")
        << QString::fromStdString(whole.substr(0, whole.size() - 9)) << 0;
    QTest::newRow("torn in its middle")
        << QString::fromStdString(whole.substr(0, whole.size() / 2)) << 0;
}

void TstStoredList::longListsReadAsTheWholeText() {
    QFETCH(QString, text);
    QFETCH(int, heads);
    const std::string bytes = text.toStdString();
    const auto expected = reference(bytes);
    int shown = 0;
    const auto got = readFast(bytes, &shown);
    QCOMPARE(got.has_value(), expected.has_value());
    QCOMPARE(shown, heads);
    if (!expected) return;
    QVERIFY(got->rows == expected->rows);
    QVERIFY(got->rest == expected->rest);
    const auto runs = readStoredListRuns<Row>(bytes, "contracts");
    const ChunkedList<Row> chunked = ChunkedList<Row>::fromRuns(runs.runs);
    QVERIFY(std::vector<Row>(chunked.begin(), chunked.end()) == expected->rows);
}

// Rows nested past the bound a row has inside its entry fail as the whole text fails.
void TstStoredList::nestingBoundAsTheWholeText() {
    for (int depth : {61, 62, 63, 64}) {
        std::string nested(std::size_t(depth), '[');
        nested += std::string(std::size_t(depth), ']');
        const std::string text = R"({"contracts":[{"id":1,"tags":[]}],"x":)" + nested + "}";
        QCOMPARE(readFast(text).has_value(), reference(text).has_value());
        const std::string inRow = R"({"contracts":[)" + nested + "]}";
        QCOMPARE(readFast(inRow).has_value(), reference(inRow).has_value());
    }
}

// The writer makes the text the whole tree makes, through every change a list goes
// through, and copies the rows it wrote before.
void TstStoredList::writerMakesTheTreeText() {
    StoredListWriter<SharedList<Row>, &keyOf> writer;
    std::vector<Row> list = rows(0, 40);
    SharedList<Row> shared(list);
    const auto check = [&](qint64 page, bool max) {
        const auto text =
            writer.write(shared, "contracts", {{"page", page}, {"hasReachedMax", max}});
        QVERIFY(text);
        QCOMPARE(*text, treeText(list, page, max));
    };
    check(2, false);
    // The same rows and members again: no text, the entry written last is that one.
    QVERIFY(!writer.write(shared, "contracts", {{"page", 2}, {"hasReachedMax", false}}));
    check(3, false);  // only the page moved
    const auto next = rows(40, 20);
    list.insert(list.end(), next.begin(), next.end());  // a page appended
    shared = SharedList<Row>(list);
    check(3, true);
    list.insert(list.begin(), row(500));  // a creation at the head
    shared = SharedList<Row>(list);
    check(3, true);
    list[7].name = QStringLiteral("Phạm Minh Khôi");  // a row changed where it stands
    list.erase(list.begin() + 20);                    // one gone
    shared = SharedList<Row>(list);
    check(3, true);
    list = rows(900, 20);  // a refresh: page 1 alone
    shared = SharedList<Row>(list);
    check(1, false);
    list.clear();  // sign-out
    shared = SharedList<Row>(list);
    check(0, false);
}

// The writer copies the rows it wrote last from the entry's file, as they stand there, only
// while the file is the text it last wrote (or was seeded with); any other file makes every
// row anew. A file whose rows are spaced out shows which rows were copied.
void TstStoredList::writerCopiesFromItsFileOnlyWhenItIsTheLastText() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ContractBloc.json"));
    const auto put = [&path](const std::string& text) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(text.data(), qint64(text.size())), qint64(text.size()));
    };
    std::vector<Row> list = rows(0, 3);
    const auto spaced = [](const Row& r) {
        return "{ \"id\" : " + std::to_string(r.id) +
               " , \"name\" : " + json::serialize(json::encode(r.name)) +
               " , \"tags\" : " + json::serialize(json::encode(r.tags)) + " }";
    };
    const std::string stored = "{\"contracts\":[" + spaced(list[0]) + "," + spaced(list[1]) + "," +
                               spaced(list[2]) + "],\"page\":1,\"hasReachedMax\":false}";
    QVERIFY(reference(stored));
    put(stored);

    using Writer = StoredListWriter<ChunkedList<Row>, &keyOf>;
    const ChunkedList<Row> restored(list);
    const auto changed = [&] {
        std::vector<Row> next = list;
        next[1].name = QStringLiteral("Phạm Minh Khôi");
        return next;
    }();
    const std::string expected = "{\"contracts\":[" + spaced(list[0]) + "," +
                                 json::serialize(json::encode(changed[1])) + "," + spaced(list[2]) +
                                 "],\"page\":1,\"hasReachedMax\":false}";
    {
        Writer writer;
        writer.setFile(path);
        writer.seed(restored, json_file::markOf(stored));
        // The restored rows and members: the file holds them already.
        QVERIFY(!writer.write(restored, "contracts", {{"page", 1}, {"hasReachedMax", false}}));
        const auto text = writer.writePaged(ChunkedList<Row>(changed), "contracts", 1, false);
        QVERIFY(text);
        QCOMPARE(*text, expected);  // rows 0 and 2 copied as they stand, row 1 made anew
        // Where the store put it, the next write copies from it.
        put(*text);
        std::vector<Row> more = changed;
        more.push_back(row(9));
        const auto next = writer.writePaged(ChunkedList<Row>(more), "contracts", 2, false);
        QVERIFY(next);
        QVERIFY(next->starts_with("{\"contracts\":[" + spaced(list[0])));
        QCOMPARE(reference(*next)->rows, more);
    }
    {
        // The file changed since it was read (a write that did not land, another text of the
        // same size): nothing is copied from it.
        Writer writer;
        writer.setFile(path);
        writer.seed(restored, json_file::markOf(stored));
        std::string other = stored;
        other[other.find("Nguy")] = 'X';
        put(other);
        const auto text = writer.writePaged(ChunkedList<Row>(changed), "contracts", 1, false);
        QVERIFY(text);
        QCOMPARE(*text, treeText(changed, 1, false));
        // No file at all: the same.
        QVERIFY(QFile::remove(path));
        std::vector<Row> more = changed;
        more.push_back(row(9));
        QCOMPARE(*writer.writePaged(ChunkedList<Row>(more), "contracts", 1, false),
                 treeText(more, 1, false));
    }
}

// What the writer makes is read back, rows and members, by the fast reader and by
// parsing the text whole.
void TstStoredList::writtenTextReadsBackBothWays() {
    StoredListWriter<QList<Row>, &keyOf> writer;
    QList<Row> list;
    for (const Row& r : rows(0, 250)) list.append(r);
    const auto text = writer.write(list, "contracts", {{"page", 12}, {"hasReachedMax", true}});
    const auto whole = reference(*text);
    const auto fast = readFast(*text);
    QVERIFY(whole && fast);
    QVERIFY(fast->rows == std::vector<Row>(list.begin(), list.end()));
    QVERIFY(whole->rows == fast->rows);
    QCOMPARE(fast->rest.at("page").as_int64(), 12);
}

// Rows kept page by page read as the plain list they stand for after every change a
// customer list goes through; a list taken before a change keeps its rows; the writer
// makes the tree's text from them.
void TstStoredList::chunkedRowsReadAsTheirList() {
    StoredListWriter<ChunkedList<Row>, &keyOf> writer;
    std::vector<Row> list = rows(0, 150);  // restored
    ChunkedList<Row> chunked(list);
    std::vector<std::pair<ChunkedList<Row>, std::vector<Row>>> taken;
    const auto check = [&](const char* step) {
        QVERIFY2(qsizetype(list.size()) == chunked.size(), step);
        QVERIFY2(std::vector<Row>(chunked.begin(), chunked.end()) == list, step);
        for (std::size_t i = 0; i < list.size(); ++i)
            QVERIFY2(chunked.at(qsizetype(i)) == list[i], step);
        const QList<Row> tail = chunked.mid(qsizetype(list.size() / 2));
        QVERIFY2(std::equal(tail.begin(), tail.end(), list.begin() + qsizetype(list.size() / 2),
                            list.end()),
                 step);
        const auto text =
            writer.write(chunked, "contracts", {{"page", 4}, {"hasReachedMax", false}});
        QVERIFY2(*text == treeText(list, 4, false), step);
        for (const auto& [before, itsRows] : taken)  // nothing emitted before changes
            QVERIFY2(std::vector<Row>(before.begin(), before.end()) == itsRows, step);
        taken.emplace_back(chunked, list);
    };
    check("restored");
    for (int page = 0; page < 3; ++page) {  // pages of 20 (each a run of its own)
        const auto next = rows(150 + page * 20, 20);
        const ChunkedList<Row> before = chunked;
        list.insert(list.end(), next.begin(), next.end());
        chunked.append(next);
        QVERIFY(chunked.startsWith(before));
        QVERIFY(!before.startsWith(chunked));
        check("page of 20");
    }
    for (int page = 0; page < 30; ++page) {  // short pages, joined into longer runs
        const auto next = rows(300 + page * 3, 3);
        const ChunkedList<Row> before = chunked;
        list.insert(list.end(), next.begin(), next.end());
        chunked.append(next);
        QVERIFY(chunked.startsWith(before));
    }
    check("short pages");
    const ChunkedList<Row> beforeCreation = chunked;
    list.insert(list.begin(), row(700));
    chunked.prepend(row(700));
    QVERIFY(!chunked.startsWith(beforeCreation));
    check("created first");
    const auto gone = [](const Row& r) { return r.id == 1000 + 40 || r.id == 1000 + 305; };
    list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
    QCOMPARE(chunked.removeIf(gone), 2);
    QCOMPARE(chunked.removeIf(gone), 0);
    check("two taken out");
    Row changed = list[160];
    changed.name = QStringLiteral("Phạm Minh Khôi");
    list[160] = changed;
    chunked.replace(160, changed);
    check("one changed where it stands");
    chunked = ChunkedList<Row>(rows(900, 20));  // a refresh
    list = rows(900, 20);
    check("refreshed");
    chunked.clear();  // sign-out
    list.clear();
    QVERIFY(chunked.isEmpty() && chunked.begin() == chunked.end());
    check("emptied");
}

// A long list in runs: a row put first copies the run that held it (and a short first
// run), the runs after it stay shared with the list before.
void TstStoredList::chunkedRowsMoveToTheFront() {
    std::vector<Row> list = rows(0, 600);
    ChunkedList<Row> chunked = ChunkedList<Row>::inRuns(list);
    const ChunkedList<Row> emitted = chunked;
    QVERIFY(std::vector<Row>(chunked.begin(), chunked.end()) == list);
    const auto moveFirst = [&](std::size_t at, const QString& name) {
        Row moved = list[at];
        moved.name = name;
        list.erase(list.begin() + qsizetype(at));
        list.insert(list.begin(), moved);
        const ChunkedList<Row> before = chunked;
        chunked.moveToFront(qsizetype(at), moved);
        qsizetype lastChanged = -1;  // the last row that may differ from the list before
        const bool sameSize =
            chunked.forEachRowNotSharedWith(before, [&](qsizetype i) { lastChanged = i; });
        return sameSize ? lastChanged : chunked.size();
    };
    // Rows 256..511 are the second run: from 512 on nothing is copied.
    const qsizetype copied = moveFirst(400, QStringLiteral("Tin mới"));
    QVERIFY2(copied < 512, QByteArray::number(copied).constData());
    QVERIFY(std::vector<Row>(chunked.begin(), chunked.end()) == list);
    // More rows put first, one by one (each far down, one in the first rows, the first).
    for (std::size_t at : {550, 5, 0, 599, 300, 1}) moveFirst(at, QStringLiteral("Tin %1").arg(at));
    QVERIFY(std::vector<Row>(chunked.begin(), chunked.end()) == list);
    for (std::size_t i = 0; i < list.size(); ++i) QVERIFY(chunked.at(qsizetype(i)) == list[i]);
    // The list emitted first is as it was.
    QVERIFY(std::vector<Row>(emitted.begin(), emitted.end()) == rows(0, 600));
    // A list of one row.
    ChunkedList<Row> one = ChunkedList<Row>::inRuns(rows(7, 1));
    one.moveToFront(0, row(8));
    QCOMPARE(one.size(), qsizetype(1));
    QVERIFY(one.front() == row(8));
    QVERIFY(ChunkedList<Row>::inRuns({}).isEmpty());
}

QTEST_GUILESS_MAIN(TstStoredList)
#include "tst_stored_list.moc"
