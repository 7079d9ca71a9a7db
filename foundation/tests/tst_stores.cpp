/*
 * Runs the key-value boxes, the preferences and the persisted states against a new temporary
 * folder for each test, then reads back what they wrote through fresh instances or from a second
 * process. The stores are process-wide, so resetAll plays the part of a restart: what is opened
 * after it has only the files to load from. Boxes and preferences have their file in place when
 * the setter returns, while states wait for a flush, a later event loop turn or the quit signal.
 * The executable also serves as its own child, with PELM_STORES_CHILD choosing the role in main.
 */
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <boost/json.hpp>
#include <chrono>
#include <memory>
#include <random>
#include <thread>

#include "foundation/store/data_dir.h"
#include "foundation/store/key_value_box.h"
#include "foundation/store/persisted_state_store.h"
#include "foundation/store/preferences.h"

using namespace foundation;
namespace json = boost::json;

namespace {

// Unflushed state writes are dropped here, not saved, just as in a process that dies. Callers
// fetch their references again afterwards instead of using the old ones.
void resetAll() {
    KeyValueBox::resetForTests();
    Preferences::resetForTests();
    PersistedStateStore::resetForTests();
}

// Qt reports the owner's bits and the current user's bits separately. For a file owned by the user
// running the test both sets are present, so an exact comparison has to name both.
QFile::Permissions ownerReadWrite() {
    return QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
}

// A failing QVERIFY leaves only this helper: the test is marked failed, but its body goes on. The
// file closes on return, so a store opened next sees all the bytes.
void writeRaw(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A missing file and an empty one look the same here, so callers check for the file first or
// compare with text that is not empty.
QByteArray readRaw(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a second run of the app does: write to every store, then quit through
// the event loop without an explicit flush.
int runChild() {
    KeyValueBox::open(QStringLiteral("AuthCache")).put("Url", "crm.example.vn");
    Preferences::instance().setDouble(QStringLiteral("font_size"), 18.0);
    PersistedStateStore::instance().write("LanguageBloc", json::object{{"language", "en"}});
    PersistedStateStore::instance().write("PreloadsBloc", json::object{{"sip", nullptr}});
    // Quitting before exec has started would do nothing, so the quit is queued as a timer and
    // fires once the loop runs. The two state entries are still pending at this point and rely on
    // the loop or its end to be written.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    return QCoreApplication::exec();
}

// Rewrites one big box value again and again until killed (bounded in time).
int runWritingChild() {
    KeyValueBox& box = KeyValueBox::open(QStringLiteral("Big"));
    QElapsedTimer timer;
    timer.start();
    // Each round fills the value with one letter (round 0 with 'a', round 27 with 'b'), so a file
    // mixing two rounds would show two letters. The time limit ends the child even if its parent
    // never kills it.
    for (int i = 0; timer.elapsed() < 20000; ++i)
        box.put("v", json::string(std::string(512 * 1024, char('a' + i % 26))));
    return 0;
}

}  // namespace

class TstStores : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _dir;

    // The folder below the temporary one does not exist at first, so the code under test has to
    // create it, permissions included.
    QString dataPath() const { return _dir->path() + QStringLiteral("/data"); }

  private Q_SLOTS:
    void init() {
        _dir = std::make_unique<QTemporaryDir>();
        QVERIFY(_dir->isValid());
        // Set before the reset, so that whatever is opened next resolves to this test's folder.
        // This also undoes the unusable path some tests put into the variable.
        qputenv("PELM_DATA_DIR", dataPath().toUtf8());
        resetAll();
    }

    void cleanup() {
        // The instances go while their folder still exists, so none is left pointing into a
        // deleted one.
        resetAll();
        _dir.reset();
    }

    void dataDirIsCreatedOwnerOnly() {
        QVERIFY(!QFileInfo::exists(dataPath()));
        // Asking for the path is what creates the folder; the check before it shows that nothing
        // else had.
        QCOMPARE(dataDir(), dataPath());
        QVERIFY(QFileInfo(dataPath()).isDir());
        // The bits of the current user are masked out, and the rest must be exactly read, write
        // and enter for the owner. One group or other bit makes the comparison fail.
        QCOMPARE(QFileInfo(dataPath()).permissions() &
                     ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void boxSurvivesRestart() {
        KeyValueBox& box = KeyValueBox::open(QStringLiteral("GlobalCache"));
        // Opening a name twice gives the same object, so two users of a box see each other's
        // values without going through the file.
        QCOMPARE(&KeyValueBox::open(QStringLiteral("GlobalCache")), &box);
        box.put("splashIndex", 2);
        box.put("fCMToken", "token-1");
        box.put("gone", json::array{1, 2});
        box.remove("gone");
        QCOMPARE(box.get("splashIndex"), std::optional<json::value>(2));  // visible at once

        resetAll();
        KeyValueBox& again = KeyValueBox::open(QStringLiteral("GlobalCache"));
        QCOMPARE(again.get("splashIndex"), std::optional<json::value>(2));
        // Boost.JSON compares signed and unsigned integers by value, so the equality above would
        // also accept an unsigned 2. This pins the kind that comes back.
        QVERIFY(again.get("splashIndex")->is_int64());
        QCOMPARE(again.get("fCMToken"), std::optional<json::value>("token-1"));
        QVERIFY(!again.get("gone"));
        QVERIFY(
            !KeyValueBox::open(QStringLiteral("AuthCache")).get("splashIndex"));  // boxes are apart

        // Emptying a box has to reach the disk too, otherwise the old keys would return after the
        // reset.
        again.clear();
        resetAll();
        QVERIFY(KeyValueBox::open(QStringLiteral("GlobalCache")).keys().empty());
    }

    // A box name becomes part of a file name: "AuthCache" is stored as AuthCache.box.json. With
    // "../escape" the file would land above the data folder.
    void boxNamesMustBePlain_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << QStringLiteral("../escape");
        QTest::newRow("slash") << QStringLiteral("a/b");
        QTest::newRow("hidden") << QStringLiteral(".hidden");
        QTest::newRow("empty") << QString();
        QTest::newRow("blank") << QStringLiteral("a b");
    }
    void boxNamesMustBePlain() {
        QFETCH(QString, name);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, KeyValueBox::open(name));
        // The state store refuses the same names, and does so in the write call itself, not later
        // when the entry goes to disk.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 PersistedStateStore::instance().write(name.toStdString(), 1));
    }

    void filesAreOwnerOnly() {
        KeyValueBox& box = KeyValueBox::open(QStringLiteral("AuthCache"));
        box.put("Url", "crm.example.vn");
        QVERIFY(Preferences::instance().setBool(QStringLiteral("flag"), true));
        PersistedStateStore::instance().write("PreloadsBloc", json::object{});
        // A state write is only queued, so without this its file would not exist yet. The other
        // two stores need no such step.
        PersistedStateStore::instance().flush();

        const QStringList files = {
            box.filePath(), Preferences::instance().filePath(),
            PersistedStateStore::instance().folder() + QStringLiteral("/PreloadsBloc.json")};
        for (const QString& file : files) {
            QVERIFY2(QFileInfo::exists(file), qPrintable(file));
            QCOMPARE(QFileInfo(file).permissions(), ownerReadWrite());
        }
        // A file left by an older build with a wider mode is narrowed by the next write.
        QFile::setPermissions(box.filePath(),
                              ownerReadWrite() | QFile::ReadOther | QFile::ReadGroup);
        // The mode is corrected by writing, so a new put has to come before the check.
        box.put("Url", "other.example.vn");
        QCOMPARE(QFileInfo(box.filePath()).permissions(), ownerReadWrite());
        // Only group and other bits are looked at, because a folder legitimately carries the
        // owner's execute bit that the files must not have.
        QCOMPARE(QFileInfo(PersistedStateStore::instance().folder()).permissions() &
                     (QFile::ReadOther | QFile::ReadGroup | QFile::ExeOther | QFile::ExeGroup),
                 QFile::Permissions());
    }

    void tornFilesReadAsEmpty_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("torn object") << QByteArray("{\"Url\":\"crm.exa");
        QTest::newRow("empty file") << QByteArray();
        // The length is given because the first byte is zero and the bytes would otherwise count
        // as an empty string. It covers 3 raw bytes, 8 characters and the literal's closing zero.
        QTest::newRow("garbage") << QByteArray("\x00\xff\xfe garbage", 12);
        // Valid JSON, but boxes and preferences need an object at the top to hold their keys.
        QTest::newRow("array") << QByteArray("[1,2,3]");
        // The first document is complete by itself, so a reader that stopped at its end would
        // wrongly accept the file.
        QTest::newRow("two documents") << QByteArray("{\"a\":1}{\"b\":2}");
    }
    void tornFilesReadAsEmpty() {
        QFETCH(QByteArray, bytes);
        // The call creates the folder the raw files go into. They must be in place before a store
        // is first opened, since that is when they are read.
        const QString dir = dataDir();
        writeRaw(dir + QStringLiteral("/AuthCache.box.json"), bytes);
        writeRaw(dir + QStringLiteral("/preferences.json"), bytes);
        QDir(dir).mkdir(QStringLiteral("states"));
        writeRaw(dir + QStringLiteral("/states/PreloadsBloc.json"), bytes);

        KeyValueBox& box = KeyValueBox::open(QStringLiteral("AuthCache"));
        QVERIFY(box.keys().empty());
        QVERIFY(Preferences::instance().keys().isEmpty());
        if (bytes.startsWith('['))
            QVERIFY(PersistedStateStore::instance().read("PreloadsBloc"));  // any JSON is a state
        else
            QVERIFY(!PersistedStateStore::instance().read("PreloadsBloc"));

        // The stores go on working and replace the bad file.
        box.put("Url", "crm.example.vn");
        QVERIFY(Preferences::instance().setInt(QStringLiteral("n"), 3));
        PersistedStateStore::instance().write("PreloadsBloc", json::object{{"ok", true}});
        PersistedStateStore::instance().flush();
        // After this only the files can answer, so the checks below prove that the bad bytes were
        // replaced and not just hidden by values in memory.
        resetAll();
        QCOMPARE(KeyValueBox::open(QStringLiteral("AuthCache")).get("Url"),
                 std::optional<json::value>("crm.example.vn"));
        QCOMPARE(Preferences::instance().getInt(QStringLiteral("n")), std::optional<qint64>(3));
        QCOMPARE(PersistedStateStore::instance().read("PreloadsBloc"),
                 std::optional<json::value>(json::object{{"ok", true}}));
    }

    // What the store writes reads back at the next start: answers the app
    // accepted (a number past the double range, nesting up to the answers' bound)
    // are stored readably; an entry that would not read back never replaces the
    // one on disk.
    void entriesReadBackAfterARestart_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QByteArray>("readBack");  // "" when the old entry stays
        // 1e400 is past what a double holds and parses as infinity, which JSON cannot express. It
        // is stored as the largest finite double with its sign kept, while 2.5 beside it stays
        // untouched.
        QTest::newRow("number past the double range")
            << QByteArray(R"({"raw":[1e400,-1e400,2.5]})")
            << QByteArray(R"({"raw":[1.7976931348623157e308,-1.7976931348623157e308,2.5]})");
        // 63 arrays inside each other, just within the bound of 64 that the test parses with.
        QTest::newRow("as deep as an answer may be")
            << (QByteArray(63, '[') + QByteArray(63, ']')) << QByteArray();
        // The empty entry tells the test to build the value in code.
        QTest::newRow("deeper than any answer") << QByteArray() << QByteArray();
    }
    void entriesReadBackAfterARestart() {
        QFETCH(QByteArray, entry);
        QFETCH(QByteArray, readBack);
        auto& store = PersistedStateStore::instance();
        // This entry is put on disk first, so there is something to fall back on when the next
        // write is refused.
        store.write("DashboardOldBloc", json::object{{"old", true}});
        store.flush();
        json::value value;
        if (entry.isEmpty()) {  // built in code: no parser would hand it out
            // Starting from null, 70 rounds give 70 nested arrays, more than the 64 levels a
            // reader allows.
            for (int i = 0; i < 70; ++i) value = json::array{std::move(value)};
        } else {
            json::parse_options options;
            // The parser's default bound is 32 levels, which would already refuse the row with 63.
            options.max_depth = 64;  // as the app reads answers
            value = json::parse(entry.toStdString(), {}, options);
        }
        store.write("DashboardOldBloc", value);
        store.flush();
        PersistedStateStore::resetForTests();
        const auto restored = PersistedStateStore::instance().read("DashboardOldBloc");
        QVERIFY(restored);
        // An empty readBack stands for two outcomes, so this row is picked by its name first: it
        // expects the old entry, whereas the row of 63 arrays expects its own value back
        // unchanged.
        if (QTest::currentDataTag() == QByteArray("deeper than any answer"))
            QCOMPARE(*restored, (json::value(json::object{{"old", true}})));
        else if (readBack.isEmpty())
            QCOMPARE(*restored, value);
        else
            QCOMPARE(*restored, json::parse(readBack.toStdString()));
    }

    void writesLeaveNoTemporaryFiles() {
        KeyValueBox& box = KeyValueBox::open(QStringLiteral("AuthCache"));
        for (int i = 0; i < 20; ++i) box.put("n", i);
        // The whole listing is compared, so a leftover from any of the 20 writes would show up as
        // an extra name. Subfolders are not listed.
        QCOMPARE(QDir(dataDir()).entryList(QDir::Files),
                 QStringList{QStringLiteral("AuthCache.box.json")});
    }

    void unwritableFolderKeepsValuesInMemory() {
        // The data folder cannot exist: its parent is a plain file.
        writeRaw(_dir->path() + QStringLiteral("/file"), "x");
        // A path below a plain file cannot be created by any user, whereas permission bits would
        // not stop a test run as root.
        qputenv("PELM_DATA_DIR", (_dir->path() + QStringLiteral("/file/data")).toUtf8());
        resetAll();
        KeyValueBox& box = KeyValueBox::open(QStringLiteral("AuthCache"));
        box.put("Url", "crm.example.vn");
        QCOMPARE(box.get("Url"), std::optional<json::value>("crm.example.vn"));
        // Preferences report the failed save through their result, yet the new value is kept and
        // read back below. The box's put has no result to check, and the state store's flush must
        // not drop what it could not write.
        QVERIFY(!Preferences::instance().setDouble(QStringLiteral("font_size"), 17.0));
        QCOMPARE(Preferences::instance().getDouble(QStringLiteral("font_size")),
                 std::optional<double>(17.0));
        PersistedStateStore::instance().write("LanguageBloc", 1);
        PersistedStateStore::instance().flush();
        QCOMPARE(PersistedStateStore::instance().read("LanguageBloc"),
                 std::optional<json::value>(1));
    }

    void preferencesKeepTheirTypes() {
        Preferences& prefs = Preferences::instance();
        QVERIFY(prefs.setString(QStringLiteral("s"), QStringLiteral("Nguyễn Văn Đức")));
        QVERIFY(prefs.setInt(QStringLiteral("i"), 16));
        // The same number as the int above, under another key. It has to be stored as a double,
        // because an integer in the file would be refused by getDouble after the reset.
        QVERIFY(prefs.setDouble(QStringLiteral("d"), 16.0));
        QVERIFY(prefs.setBool(QStringLiteral("b"), false));
        QVERIFY(prefs.setStringList(QStringLiteral("l"),
                                    {QStringLiteral("a"), QString(), QStringLiteral("ư")}));
        // The lowest 64-bit integer has no positive counterpart, so a reader that parsed the
        // digits first and negated them afterwards would overflow.
        QVERIFY(prefs.setInt(QStringLiteral("big"), std::numeric_limits<qint64>::min()));
        QVERIFY(prefs.setString(QStringLiteral("gone"), QStringLiteral("x")));
        QVERIFY(prefs.remove(QStringLiteral("gone")));

        resetAll();
        Preferences& again = Preferences::instance();
        QCOMPARE(again.getString(QStringLiteral("s")),
                 std::optional<QString>(QStringLiteral("Nguyễn Văn Đức")));
        QCOMPARE(again.getInt(QStringLiteral("i")), std::optional<qint64>(16));
        QCOMPARE(again.getDouble(QStringLiteral("d")), std::optional<double>(16.0));
        QCOMPARE(again.getBool(QStringLiteral("b")), std::optional<bool>(false));
        QCOMPARE(again.getStringList(QStringLiteral("l")),
                 std::optional<QStringList>({QStringLiteral("a"), QString(), QStringLiteral("ư")}));
        QCOMPARE(again.getInt(QStringLiteral("big")),
                 std::optional<qint64>(std::numeric_limits<qint64>::min()));
        QVERIFY(!again.contains(QStringLiteral("gone")));
        // An absent key gives an empty optional. The exception is kept for a key that exists with
        // another type.
        QVERIFY(!again.getString(QStringLiteral("absent")));
        QVERIFY(!again.getDouble(QStringLiteral("absent")));
    }

    void preferenceReadWithAnotherTypeFails_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("readAs");
        // The kind written in the file decides, even where the number would convert without loss:
        // 16 is not taken as a double, nor 16.0 as an int.
        QTest::newRow("int as double") << QByteArray("16") << "double";
        QTest::newRow("double as int") << QByteArray("16.0") << "int";
        QTest::newRow("text as double") << QByteArray("\"16\"") << "double";
        QTest::newRow("number as text") << QByteArray("16") << "string";
        QTest::newRow("int as bool") << QByteArray("1") << "bool";
        // A stored null counts as a value of the wrong type, not as an absent key.
        QTest::newRow("null as text") << QByteArray("null") << "string";
        // One element that is not text spoils the whole list; the text elements are not returned
        // on their own.
        QTest::newRow("mixed list") << QByteArray("[\"a\",1]") << "list";
        QTest::newRow("text as list") << QByteArray("\"a\"") << "list";
    }
    void preferenceReadWithAnotherTypeFails() {
        QFETCH(QByteArray, stored);
        QFETCH(QString, readAs);
        // For the first row the file reads {"k":16}. It is written before the first use of the
        // preferences in this test, which then load it.
        writeRaw(dataDir() + QStringLiteral("/preferences.json"), "{\"k\":" + stored + "}");
        const Preferences& prefs = Preferences::instance();
        const QString k = QStringLiteral("k");
        if (readAs == u"double")
            QVERIFY_THROWS_EXCEPTION(StoreTypeError, prefs.getDouble(k));
        else if (readAs == u"int")
            QVERIFY_THROWS_EXCEPTION(StoreTypeError, prefs.getInt(k));
        else if (readAs == u"string")
            QVERIFY_THROWS_EXCEPTION(StoreTypeError, prefs.getString(k));
        else if (readAs == u"bool")
            QVERIFY_THROWS_EXCEPTION(StoreTypeError, prefs.getBool(k));
        else
            QVERIFY_THROWS_EXCEPTION(StoreTypeError, prefs.getStringList(k));
    }

    void stateWritesAreCoalescedToTheNextTurn() {
        PersistedStateStore& store = PersistedStateStore::instance();
        const QString file = store.folder() + QStringLiteral("/CustomerListBloc.json");
        store.write("CustomerListBloc", json::object{{"page", 1}});
        store.write("CustomerListBloc", json::object{{"page", 2}});
        // The later write wins, and reads are answered from the queued value although there is no
        // file yet.
        QCOMPARE(store.read("CustomerListBloc"),
                 std::optional<json::value>(json::object{{"page", 2}}));
        QVERIFY(!QFileInfo::exists(file));  // nothing on disk within the turn
        QVERIFY(store.hasPendingWrites());

        // The waiting macro runs the event loop, and that is what lets the queued write happen.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(file), 2000);
        QVERIFY(!store.hasPendingWrites());
        QCOMPARE(json::parse(readRaw(file).toStdString()), json::value(json::object{{"page", 2}}));

        // Removal follows the same road.
        store.remove("CustomerListBloc");
        QVERIFY(!store.read("CustomerListBloc"));
        // The removal shows in reads at once, but the file stays until the loop turns.
        QVERIFY(QFileInfo::exists(file));
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(file), 2000);
    }

    void unflushedStateIsLostButEarlierStateStays() {
        PersistedStateStore& store = PersistedStateStore::instance();
        store.write("PreloadsBloc", json::object{{"v", 1}});
        store.flush();
        // Queued but never written, so the reset discards it and version 1 from the flush is what
        // remains on disk.
        store.write("PreloadsBloc", json::object{{"v", 2}});
        PersistedStateStore::resetForTests();  // the process died before its next loop turn
        QCOMPARE(PersistedStateStore::instance().read("PreloadsBloc"),
                 std::optional<json::value>(json::object{{"v", 1}}));
        QVERIFY(!PersistedStateStore::instance().read("EmoteBloc"));
    }

    // A long list's text is held only until it is on disk: from then on its file serves
    // it; a text that could not reach the disk stays in memory; a later change is held.
    void textEntriesOnDiskAreServedByTheirFile() {
        PersistedStateStore& store = PersistedStateStore::instance();
        const auto text = std::make_shared<const std::string>(R"({"rows":[1,2],"page":1})");
        // The text comes from a callback the store runs on its worker. It captures the shared
        // pointer by value, so the text lives for as long as the callback needs it.
        store.writeTextLater("CustomerBloc", [text] { return text; });
        // Without this wait the checks below would race with the worker.
        store.waitForWorker();
        QVERIFY(!store.heldAsIs("CustomerBloc"));  // the file decides
        QVERIFY(!store.held("CustomerBloc"));
        // The file holds the text byte for byte, not a new serialisation of its parsed value.
        QCOMPARE(readRaw(store.entryPath("CustomerBloc")).toStdString(), *text);
        QCOMPARE(store.read("CustomerBloc"), std::optional<json::value>(json::parse(*text)));
        // A value written over it is held again; a removal reads as none.
        store.write("CustomerBloc", json::object{{"page", 2}});
        QCOMPARE(store.read("CustomerBloc"), std::optional<json::value>(json::object{{"page", 2}}));
        store.remove("CustomerBloc");
        QVERIFY(!store.read("CustomerBloc"));
        // Carries out the pending removal while the folder is still the usable one.
        store.flush();

        // No folder to write in: the text stays in memory, whole.
        writeRaw(_dir->path() + QStringLiteral("/file"), "x");
        qputenv("PELM_DATA_DIR", (_dir->path() + QStringLiteral("/file/data")).toUtf8());
        resetAll();
        PersistedStateStore& unwritable = PersistedStateStore::instance();
        unwritable.writeTextLater("CustomerBloc", [text] { return text; });
        unwritable.waitForWorker();
        const auto held = unwritable.heldAsIs("CustomerBloc");
        // Compares the pointers, not the characters: the store must hold the very text it was
        // given, without a copy.
        QVERIFY(held && held->text == text);
        QCOMPARE(unwritable.read("CustomerBloc"), std::optional<json::value>(json::parse(*text)));
    }

    void pendingStatesAreFlushedWhenTheAppQuits() {
        PersistedStateStore& store = PersistedStateStore::instance();
        store.write("LanguageBloc", json::object{{"language", "vi"}});
        // The signal is private to Qt and cannot be emitted from here, so it is invoked by name.
        // The direct connection runs the connected slots before the call returns, and as the loop
        // never turns in this test, only they can have written the file.
        QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit",
                                          Qt::DirectConnection));
        QVERIFY(!store.hasPendingWrites());
        QVERIFY(QFileInfo::exists(store.folder() + QStringLiteral("/LanguageBloc.json")));
    }

    // A holder that goes while its background write ends hears nothing of it, and
    // nothing is delivered to it once it is gone: the worker never posts to an object
    // the window's thread may be deleting at that moment.
    void aHolderGoneAsItsWriteEndsHearsNothing() {
        PersistedStateStore& store = PersistedStateStore::instance();
        const auto text = std::make_shared<const std::string>("{}");
        // The fixed seed repeats the same series of delays in each run, though thread timing still
        // varies.
        std::mt19937 random(7);
        int heard = 0;
        for (int i = 0; i < 3000; ++i) {
            auto* context = new QObject;
            // Shared with the callback, because the worker may still hold it after this round has
            // ended.
            auto produced = std::make_shared<std::atomic<bool>>(false);
            store.writeTextLater(
                "ShortLived",
                [text, produced] {
                    // Raised just before the text is handed over, so the object below is deleted
                    // around the moment the worker writes and reports.
                    produced->store(true);
                    return text;
                },
                context, [&heard] { ++heard; });
            while (!produced->load()) std::this_thread::yield();
            // A busy wait of 0 to 39 microseconds moves the deletion across the end of the write;
            // a sleep would be too coarse for that.
            const auto until =
                std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 40);
            while (std::chrono::steady_clock::now() < until) {
            }
            // Deleted before this round lets the event loop run, so the completion callback has no
            // valid moment to be called.
            delete context;
            // A turn every 50 rounds gives notices that were queued by mistake the chance to
            // arrive while more writes are under way.
            if (i % 50 == 0) QCoreApplication::processEvents();
        }
        // The worker has to finish first, so that the last turn of the loop sees everything it may
        // have posted.
        store.waitForWorker();
        QCoreApplication::processEvents();
        QCOMPARE(heard, 0);
    }

    void aWriteKilledMidwayLeavesACompleteFile() {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The value "write" makes the child rewrite one 512 KiB box value without pause.
        env.insert(QStringLiteral("PELM_STORES_CHILD"), QStringLiteral("write"));
        env.insert(QStringLiteral("PELM_DATA_DIR"), dataPath());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted(10000));
        const QString file = dataPath() + QStringLiteral("/Big.box.json");
        // Once the file is there, a first write has landed. The extra 300 ms lets further rewrites
        // run, so the kill is likely to fall within one.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(file), 10000);
        QTest::qWait(300);
        child.kill();  // SIGKILL: no chance to tidy up
        // The child must be gone before its file is read, or it could still be changing it.
        QVERIFY(child.waitForFinished(10000));

        const std::optional<json::value> v = KeyValueBox::open(QStringLiteral("Big")).get("v");
        QVERIFY(v && v->is_string());
        const json::string& text = v->get_string();
        // The full 524288 characters rule out a cut file, and a single repeated letter rules out a
        // blend of two writes.
        QCOMPARE(text.size(), std::size_t(512 * 1024));
        QVERIFY(std::all_of(text.begin(), text.end(), [&](char c) { return c == text.front(); }));
    }

    void everyStoreSurvivesARealRestart() {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Any value other than "write" selects the child that fills each store once and quits.
        env.insert(QStringLiteral("PELM_STORES_CHILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("PELM_DATA_DIR"), dataPath());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(60000));
        // Checked apart from the exit code, so that a crash is not mistaken for a normal end.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);

        QCOMPARE(KeyValueBox::open(QStringLiteral("AuthCache")).get("Url"),
                 std::optional<json::value>("crm.example.vn"));
        QCOMPARE(Preferences::instance().getDouble(QStringLiteral("font_size")),
                 std::optional<double>(18.0));
        // The child never flushed, so finding this entry shows that its loop or its quit wrote it.
        QCOMPARE(PersistedStateStore::instance().read("LanguageBloc"),
                 std::optional<json::value>(json::object{{"language", "en"}}));
        // A member set to null must come back as null, with its key kept.
        QCOMPARE(PersistedStateStore::instance().read("PreloadsBloc"),
                 std::optional<json::value>(json::object{{"sip", nullptr}}));
    }
};

int main(int argc, char** argv) {
    // Needed by both children and by the tests, since the quit signal and the queued state writes
    // depend on the application object.
    QCoreApplication app(argc, argv);
    // "write" is tested first because the check for mere presence below would match it too. Both
    // children return before the tests start, otherwise each would run the suite and launch
    // children of its own.
    if (qEnvironmentVariable("PELM_STORES_CHILD") == u"write") return runWritingChild();
    if (qEnvironmentVariableIsSet("PELM_STORES_CHILD")) return runChild();
    TstStores test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stores.moc"
