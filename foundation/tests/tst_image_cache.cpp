/*
 * Drives the picture cache against real SQLite files in temporary folders and a local HTTPS server
 * whose requests are counted. Some slots use the index alone, for restarts, damaged databases and
 * eviction. Others go through ImageCache, where load() returns a handle that signals ready or
 * failed and bytes() is awaited with QCoro. A restart is played by letting one object go out of
 * scope and making another on the same folder. Whether a picture came from disk or network is read
 * from the server's request count and the cache's own count of fetches.
 */
#include <qcoro/qcorotimer.h>
#include <sqlite3.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "foundation/image_cache/image_cache.h"
#include "foundation/image_cache/image_cache_index.h"
#include "foundation/image_cache/net_media_source.h"
#include "testing/fake_backend.h"

using foundation::ImageCache;
using foundation::ImageCacheIndex;
using foundation::ImageRequest;
using foundation::MediaSource;

namespace {

// PNG is lossless and RGB32 has no transparency, so a decoded pixel can be compared with the
// source colour exactly.
QByteArray pngBytes(QColor colour, int side = 8) {
    QImage img(side, side, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return out;
}

// Serves pictures from the fake backend (HTTPS on loopback) through the
// app's media client.
struct MediaServer {
    testing::FakeBackend backend;
    // Shared, so that caches made one after the other use the same client, and a cache destroyed
    // during a download does not take it along.
    std::shared_ptr<foundation::NetMediaSource> source =
        std::make_shared<foundation::NetMediaSource>();

    // Sets up the answer to a GET on this path and returns the full address to load. The handler
    // copies the arguments, as it runs later, when the request arrives.
    QString serve(const QString& path, QByteArray body, int status = 200,
                  QByteArray type = "image/png") {
        backend.routeHandler("GET", path, [=](const testing::RecordedRequest&) {
            testing::FakeReply r;
            r.status = status;
            r.body = body;
            r.contentType = type;
            return r;
        });
        return backend.url(path);
    }
    // Goes by the path alone: a request for /p/cat.jpg?sig=1 counts for /p/cat.jpg.
    int asked(const QString& path) const { return backend.requestsTo(path).size(); }
};

// Writes junk over part of an existing file. ReadWrite does not truncate, so the bytes around the
// junk stay as they were. A failing QVERIFY returns from this helper only; the calling slot goes
// on.
void overwrite(const QString& path, qint64 offset, const QByteArray& junk) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(offset));
    f.write(junk);
}

}  // namespace

class TstImageCache : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void indexSurvivesRestart() {
        QTemporaryDir dir;
        {
            ImageCacheIndex index(dir.path());
            QVERIFY(index.put({"https://h/a.png", "f1", 10, 100, 100}));
            QVERIFY(index.put({"https://h/b.png", "f2", 20, 100, 100}));
        }
        // The first index was closed at the end of its scope, so this one can only know what was
        // written to the file.
        ImageCacheIndex again(dir.path());
        QCOMPARE(again.rebuilds(), 0);
        QCOMPARE(again.count(), 2);
        // The second argument is the time of use. It replaces the stored 100 and comes back as
        // lastUsed.
        const auto a = again.find("https://h/a.png", 500);
        QVERIFY(a);
        QCOMPARE(a->file, QString("f1"));
        QCOMPARE(a->lastUsed, 500);
        QVERIFY(!again.find("https://h/c.png", 500));
    }

    // The kind selects the damage done in corruptDatabaseIsRebuilt(), where the last branch takes
    // whatever is not 0, 1 or 2.
    void corruptDatabaseIsRebuilt_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("not a database") << 0;
        QTest::newRow("damaged page") << 1;
        QTest::newRow("empty file") << 2;
        QTest::newRow("foreign schema version") << 3;
    }

    // A cache given no folder keeps its index in memory: nothing is written to, or
    // removed from, the working directory.
    void noFolderKeepsTheIndexInMemory() {
        QTemporaryDir cwd;
        // A file the cache did not make, in the folder that an empty path would resolve to.
        QFile bystander(cwd.filePath("libsomething.so"));
        QVERIFY(bystander.open(QIODevice::WriteOnly));
        bystander.close();
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(cwd.path()));
        {
            // Qt Test fails the slot if this warning does not come, so the warning is part of what
            // is checked.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no folder"));
            ImageCacheIndex index{QString()};
            QVERIFY(index.put({"https://h/x.png", QString(64, QLatin1Char('b')), 1, 1, 1}));
            QVERIFY(index.find("https://h/x.png", 2));
        }
        // The current directory belongs to the whole process, so it is put back before other slots
        // run.
        QDir::setCurrent(before);
        // Comparing the full listing catches both a new database file and a missing bystander.
        QCOMPARE(QDir(cwd.path()).entryList(QDir::Files), QStringList{"libsomething.so"});
    }

    void corruptDatabaseIsRebuilt() {
        QFETCH(int, kind);
        QTemporaryDir dir;
        const QString db = QDir(dir.path()).filePath(ImageCacheIndex::databaseName());
        {
            ImageCacheIndex index(dir.path());
            // Enough entries to fill more than one page of the database, as the damaged-page case
            // needs a page after the first.
            for (int i = 0; i < 200; ++i)
                QVERIFY(index.put(
                    {QString("https://h/%1.png").arg(i), QString("f%1").arg(i), 1, 1, 1}));
        }
        // A picture of the cache's own whose address is lost with the database, and a file
        // that is not the cache's.
        QFile orphan(QDir(dir.path()).filePath(QString(64, QLatin1Char('a'))));
        // Its name, 64 letters long, has the form of the cache's own picture names, so the
        // clean-up after a rebuild takes it; notes.txt has not.
        QVERIFY(orphan.open(QIODevice::WriteOnly));
        orphan.write("x");
        orphan.close();
        QFile foreign(QDir(dir.path()).filePath("notes.txt"));
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.write("the agent's");
        foreign.close();
        if (kind == 0) {
            QFile f(db);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(4096, 'Z'));
        } else if (kind == 1) {
            // With pages of 4096 bytes, the SQLite default, this starts 8 bytes into the second
            // page. The header on the first page stays good, so the damage shows only when the
            // contents are read.
            overwrite(db, 4096 + 8, QByteArray(2000, '\xff'));
        } else if (kind == 2) {
            QFile f(db);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        } else {
            sqlite3* h = nullptr;
            QCOMPARE(sqlite3_open(db.toUtf8().constData(), &h), SQLITE_OK);
            // The database stays sound and readable; only its version number is not the one the
            // index expects, and that alone must lead to a rebuild.
            sqlite3_exec(h, "PRAGMA user_version=77", nullptr, nullptr, nullptr);
            sqlite3_close(h);
        }

        ImageCacheIndex index(dir.path());
        QVERIFY(index.isOpen());
        if (kind != 2) QCOMPARE(index.rebuilds(), 1);  // an empty file is a valid new database
        // After a rebuild no entry leads to the old pictures, so they are deleted instead of
        // taking up space that the index does not count. An empty file brings no rebuild, so the
        // orphan is not judged there.
        if (kind != 2) QVERIFY(!QFile::exists(orphan.fileName()));
        QVERIFY(QFile::exists(foreign.fileName()));
        QCOMPARE(index.count(), 0);
        QVERIFY(index.put({"https://h/new.png", "fn", 5, 1, 1}));
        QVERIFY(index.find("https://h/new.png", 2));

        // Opened while the other index is still open. It must see the new entry and find nothing
        // to rebuild, or each start would empty the cache again.
        ImageCacheIndex after(dir.path());
        QCOMPARE(after.rebuilds(), 0);
        QCOMPARE(after.count(), 1);
    }

    // The database is damaged while the app runs: the next lookup rebuilds it
    // and misses, nothing crashes, and later writes work.
    void corruptionWhileRunningIsRebuilt() {
        QTemporaryDir dir;
        ImageCacheIndex index(dir.path());
        for (int i = 0; i < 300; ++i)
            QVERIFY(
                index.put({QString("https://h/%1.png").arg(i), QString("f%1").arg(i), 1, 1, 1}));
        const QString db = QDir(dir.path()).filePath(ImageCacheIndex::databaseName());
        // Zeroes the header and what follows it, four pages of 4096 bytes, while the index holds
        // its connection open.
        overwrite(db, 0, QByteArray(16384, '\0'));
        // The results are not looked at; the loop makes lookups reach the damaged pages. SQLite
        // may answer some of them from pages it has in memory, so the check below asks for at
        // least one rebuild and no exact number.
        for (int i = 0; i < 300; ++i) index.find(QString("https://h/%1.png").arg(i), 3);
        index.count();
        QVERIFY(index.rebuilds() >= 1);
        QVERIFY(index.put({"https://h/x.png", "fx", 1, 1, 1}));
        QVERIFY(index.find("https://h/x.png", 4));
    }

    // An index entry naming a file outside the cache (an edited database) is
    // neither read nor deleted.
    void foreignFileNamesAreIgnored() {
        QTemporaryDir dir, elsewhere;
        QFile victim(elsewhere.filePath("keep.txt"));
        QVERIFY(victim.open(QIODevice::WriteOnly));
        victim.write("secret");
        victim.close();
        {
            ImageCacheIndex index(dir.path());
            // A path that climbs out of the cache folder and ends at the real file.
            const QString rel = QDir(dir.path()).relativeFilePath(victim.fileName());
            // The size 6 is the true length of the file's text and the time is now, so neither a
            // wrong size nor age explains the refusal.
            QVERIFY(index.put({"https://h/x.png", rel, 6, QDateTime::currentMSecsSinceEpoch(), 1}));
            // Huge and old, this entry is a candidate for eviction, and deleting by its stored
            // name would remove the file.
            QVERIFY(index.put({"https://h/y.png", rel, 900000000, 1, 1}));
        }
        // There is no media source, so the bytes could come only from disk and an empty result
        // shows that the file was not read.
        ImageCache cache(dir.path(), nullptr, {1000, 30LL * 24 * 3600 * 1000, 1024});
        QCOMPARE(QCoro::waitFor(cache.bytes("https://h/x.png")), std::nullopt);
        QVERIFY(victim.exists());
    }

    void evictsLeastRecentlyUsed() {
        QTemporaryDir dir;
        ImageCacheIndex index(dir.path());
        QVERIFY(index.put({"a", "fa", 40, 1, 10}));
        QVERIFY(index.put({"b", "fb", 40, 1, 20}));
        QVERIFY(index.put({"c", "fc", 40, 1, 30}));
        index.find("a", 40);  // a is now the most recent
        // The sizes add up to 120 and 80 are allowed, so one entry has to go. The times of use are
        // now 40 for a, 20 for b and 30 for c, which makes b the oldest.
        const auto gone = index.evictTo(80);
        QCOMPARE(gone.size(), 1);
        QCOMPARE(gone.first().url, QString("b"));
        QCOMPARE(index.totalSize(), 80);
    }

    // A picture is fetched once; after a restart it comes from disk.
    void pictureFetchedOnceAcrossRestart() {
        QTemporaryDir dir;
        MediaServer server;
        const QString url = server.serve("/p/cat.jpg", pngBytes(Qt::red)) + "?sig=1";
        {
            ImageCache cache(dir.path(), server.source);
            ImageRequest* first = cache.load(url, this);
            ImageRequest* second = cache.load(url, this);  // already loading: no second download
            ImageRequest* dropped = cache.load(url, this);
            // Connecting after load() misses nothing, because a handle does not finish in the turn
            // it was asked for.
            QSignalSpy ready(first, &ImageRequest::ready);
            QSignalSpy alsoReady(second, &ImageRequest::ready);
            delete dropped;  // its owner went away: nothing is delivered to it
            QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 10000);
            QCOMPARE(ready.first().at(0).value<QImage>().pixelColor(1, 1), QColor(Qt::red));
            // Checked without another wait: the one download serves both handles together.
            QCOMPARE(alsoReady.size(), 1);
            QVERIFY(cache.cachedImage(url));
            ImageRequest* fromMemory = cache.load(url, this);
            QVERIFY(!fromMemory->isFinished());  // never in the turn of the request
            QTRY_VERIFY_WITH_TIMEOUT(fromMemory->isFinished(), 5000);
            QCOMPARE(fromMemory->image().pixelColor(1, 1), QColor(Qt::red));
            QCOMPARE(ready.size(), 1);  // one delivery per handle
            // These handles were made with the test object as the second argument. It outlives the
            // cache, so they are deleted by hand while the cache still exists.
            delete first;
            delete second;
            delete fromMemory;
        }
        QCOMPARE(server.asked("/p/cat.jpg"), 1);
        // No credentials ever go with a media request.
        QVERIFY(!server.backend.requestsTo("/p/cat.jpg").first().header("authorization"));
        ImageCache restarted(dir.path(), server.source);
        // Memory starts empty in the new cache, so the picture can come only from disk or from the
        // server, and the counts below rule out the server.
        QVERIFY(!restarted.cachedImage(url));
        QSignalSpy ready(restarted.load(url, &restarted), &ImageRequest::ready);
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 10000);
        QCOMPARE(server.asked("/p/cat.jpg"), 1);
        QCOMPARE(restarted.fetches(), 0);
    }

    void cacheWorksOverCorruptIndex() {
        QTemporaryDir dir;
        MediaServer server;
        const QByteArray png = pngBytes(Qt::blue);
        const QString url = server.serve("/a.png", png);
        {
            ImageCache cache(dir.path(), server.source);
            QByteArray got = QCoro::waitFor(cache.bytes(url)).value_or(QByteArray());
            QCOMPARE(got, png);
        }
        // Only the database is spoiled. The new index starts without the old entry, so nothing
        // leads to the stored picture, hence the second request.
        QFile f(QDir(dir.path()).filePath(ImageCacheIndex::databaseName()));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("garbage that is not sqlite at all, not even close..............");
        f.close();
        ImageCache cache(dir.path(), server.source);
        QSignalSpy ready(cache.load(url, &cache), &ImageRequest::ready);
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 10000);
        QCOMPARE(server.asked("/a.png"), 2);  // fetched again, then served
        QCOMPARE(cache.index().count(), 1);
    }

    // The asked column is both the expected number of requests and a switch: 1 turns the path into
    // an address on the server, 0 passes the text to the cache as it stands.
    void failuresAndRefusedAddresses_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("asked");
        QTest::newRow("missing on server") << "/none.png" << 1;
        // The server answers this one with status 200, so the failure has to come from what was
        // sent and not from the status.
        QTest::newRow("not a picture") << "/text" << 1;
        QTest::newRow("file address") << "file:///etc/hosts" << 0;
        QTest::newRow("relative") << "/etc/hosts" << 0;
        QTest::newRow("custom scheme") << "qrc:/x.png" << 0;
    }

    void failuresAndRefusedAddresses() {
        QFETCH(QString, url);
        QFETCH(int, asked);
        QTemporaryDir dir;
        MediaServer server;
        server.serve("/text", "hello, not an image", 200, "text/plain");
        server.serve("/none.png", "{}", 404, "application/json");
        if (asked) url = server.backend.url(url);
        ImageCache cache(dir.path(), server.source);
        QSignalSpy failed(cache.load(url, &cache), &ImageRequest::failed);
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 10000);
        // Counts requests to any path, so a refused address may not cause some other request
        // either.
        QCOMPARE(server.backend.requestCount(), asked);
        QCOMPARE(cache.index().count(), 0);  // nothing bad is kept
    }

    // The index and the files are touched on the cache's worker: while another
    // process holds the database locked, the user-interface thread runs on (here:
    // it is the one that releases the lock) and the picture still comes from disk.
    void diskWorkStaysOffTheUserInterfaceThread() {
        QTemporaryDir dir;
        MediaServer server;
        const QString url = server.serve("/locked.png", pngBytes(Qt::magenta));
        {
            ImageCache cache(dir.path(), server.source);
            QVERIFY(QCoro::waitFor(cache.bytes(url)));
            cache.index();  // the store is written
        }
        // Forgets the first download, so that the count at the end covers the second cache alone.
        server.backend.clearRequests();
        sqlite3* other = nullptr;
        const QString db = QDir(dir.path()).filePath(ImageCacheIndex::databaseName());
        QCOMPARE(sqlite3_open(db.toUtf8().constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        bool released = false;
        // The timer runs on this thread's event loop. If the cache made this thread wait for the
        // lock, the timer could not fire and the lock would not be given up.
        QTimer::singleShot(300, this, [&] {
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            released = true;
        });
        ImageCache cache(dir.path(), server.source);
        QSignalSpy ready(cache.load(url, &cache), &ImageRequest::ready);
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 10000);
        // The picture came after the release, so the cache waited for the lock and did not take a
        // locked database for a damaged one.
        QVERIFY(released);
        QCOMPARE(cache.fetches(), 0);  // read from disk, not fetched again
        QCOMPARE(server.asked("/locked.png"), 0);
        sqlite3_close(other);
    }

    void cacheDestroyedDuringDownload() {
        QTemporaryDir dir;
        MediaServer server;
        server.backend.routeHandler("GET", "/slow.png", [](const testing::RecordedRequest&) {
            testing::FakeReply r;
            r.body = pngBytes(Qt::green);
            r.contentType = "image/png";
            r.delayMs = 200;
            return r;
        });
        auto* cache = new ImageCache(dir.path(), server.source);
        cache->load(server.backend.url("/slow.png"), cache);
        // Once the request has arrived, about 200 ms remain before the answer, so the cache is
        // deleted in the middle of the download. The wait of 400 ms after that lets the late
        // answer come in.
        QTRY_COMPARE_WITH_TIMEOUT(server.asked("/slow.png"), 1, 10000);
        delete cache;
        QTest::qWait(400);  // the download finishes with nobody left: no crash
    }
};

// Starts a GUI application object, unlike the guiless form, so a Qt platform plugin has to be
// available.
QTEST_MAIN(TstImageCache)
#include "tst_image_cache.moc"
