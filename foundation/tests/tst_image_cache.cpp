#include "foundation/image_cache/image_cache.h"
#include "foundation/image_cache/image_cache_index.h"

#include <qcoro/qcorotimer.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

using foundation::ImageCache;
using foundation::ImageCacheIndex;
using foundation::MediaSource;

namespace {

QByteArray pngBytes(QColor colour, int side = 8) {
    QImage img(side, side, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return out;
}

// Stands in for the remote server: answers from a table and counts requests.
class TableSource : public MediaSource {
public:
    QHash<QString, QByteArray> table;
    QStringList asked;
    QCoro::Task<QByteArray> fetch(QUrl url, int) override {
        asked << url.toString();
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        const auto it = table.constFind(url.toString());
        if (it == table.constEnd()) throw std::runtime_error("404");
        co_return *it;
    }
};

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
        ImageCacheIndex again(dir.path());
        QCOMPARE(again.rebuilds(), 0);
        QCOMPARE(again.count(), 2);
        const auto a = again.find("https://h/a.png", 500);
        QVERIFY(a);
        QCOMPARE(a->file, QString("f1"));
        QCOMPARE(a->lastUsed, 500);
        QVERIFY(!again.find("https://h/c.png", 500));
    }

    void corruptDatabaseIsRebuilt_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("not a database") << 0;
        QTest::newRow("damaged page") << 1;
        QTest::newRow("empty file") << 2;
        QTest::newRow("foreign schema version") << 3;
    }

    void corruptDatabaseIsRebuilt() {
        QFETCH(int, kind);
        QTemporaryDir dir;
        const QString db = QDir(dir.path()).filePath(ImageCacheIndex::databaseName());
        {
            ImageCacheIndex index(dir.path());
            for (int i = 0; i < 200; ++i)
                QVERIFY(index.put({QString("https://h/%1.png").arg(i), QString("f%1").arg(i), 1, 1, 1}));
        }
        QFile orphan(QDir(dir.path()).filePath("f1"));
        QVERIFY(orphan.open(QIODevice::WriteOnly));
        orphan.write("x");
        orphan.close();
        if (kind == 0) {
            QFile f(db);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(4096, 'Z'));
        } else if (kind == 1) {
            overwrite(db, 4096 + 8, QByteArray(2000, '\xff'));
        } else if (kind == 2) {
            QFile f(db);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        } else {
            sqlite3* h = nullptr;
            QCOMPARE(sqlite3_open(db.toUtf8().constData(), &h), SQLITE_OK);
            sqlite3_exec(h, "PRAGMA user_version=77", nullptr, nullptr, nullptr);
            sqlite3_close(h);
        }

        ImageCacheIndex index(dir.path());
        QVERIFY(index.isOpen());
        if (kind != 2) QCOMPARE(index.rebuilds(), 1);  // an empty file is a valid new database
        if (kind != 2) QVERIFY(!QFile::exists(orphan.fileName()));
        QCOMPARE(index.count(), 0);
        QVERIFY(index.put({"https://h/new.png", "fn", 5, 1, 1}));
        QVERIFY(index.find("https://h/new.png", 2));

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
            QVERIFY(index.put({QString("https://h/%1.png").arg(i), QString("f%1").arg(i), 1, 1, 1}));
        const QString db = QDir(dir.path()).filePath(ImageCacheIndex::databaseName());
        overwrite(db, 0, QByteArray(16384, '\0'));
        for (int i = 0; i < 300; ++i) index.find(QString("https://h/%1.png").arg(i), 3);
        index.count();
        QVERIFY(index.rebuilds() >= 1);
        QVERIFY(index.put({"https://h/x.png", "fx", 1, 1, 1}));
        QVERIFY(index.find("https://h/x.png", 4));
    }

    void evictsLeastRecentlyUsed() {
        QTemporaryDir dir;
        ImageCacheIndex index(dir.path());
        QVERIFY(index.put({"a", "fa", 40, 1, 10}));
        QVERIFY(index.put({"b", "fb", 40, 1, 20}));
        QVERIFY(index.put({"c", "fc", 40, 1, 30}));
        index.find("a", 40);  // a is now the most recent
        const auto gone = index.evictTo(80);
        QCOMPARE(gone.size(), 1);
        QCOMPARE(gone.first().url, QString("b"));
        QCOMPARE(index.totalSize(), 80);
    }

    // A picture is fetched once; after a restart it comes from disk.
    void pictureFetchedOnceAcrossRestart() {
        QTemporaryDir dir;
        auto source = std::make_shared<TableSource>();
        const QString url = "https://media.test/p/cat.jpg?sig=1";
        source->table[url] = pngBytes(Qt::red);
        {
            ImageCache cache(dir.path(), source);
            QSignalSpy ready(&cache, &ImageCache::imageReady);
            cache.request(url);
            cache.request(url);  // already loading: no second download
            QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 5000);
            QCOMPARE(ready.first().at(1).value<QImage>().pixelColor(1, 1), QColor(Qt::red));
            QVERIFY(cache.cachedImage(url));
            cache.request(url);  // in memory
            QTest::qWait(20);
            QCOMPARE(ready.size(), 1);
        }
        QCOMPARE(source->asked.size(), 1);
        ImageCache restarted(dir.path(), source);
        QVERIFY(!restarted.cachedImage(url));
        QSignalSpy ready(&restarted, &ImageCache::imageReady);
        restarted.request(url);
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 5000);
        QCOMPARE(source->asked.size(), 1);
        QCOMPARE(restarted.fetches(), 0);
    }

    void cacheWorksOverCorruptIndex() {
        QTemporaryDir dir;
        auto source = std::make_shared<TableSource>();
        const QString url = "https://media.test/a.png";
        source->table[url] = pngBytes(Qt::blue);
        {
            ImageCache cache(dir.path(), source);
            QByteArray got = QCoro::waitFor(cache.bytes(url)).value_or(QByteArray());
            QCOMPARE(got, source->table[url]);
        }
        QFile f(QDir(dir.path()).filePath(ImageCacheIndex::databaseName()));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("garbage that is not sqlite at all, not even close..............");
        f.close();
        ImageCache cache(dir.path(), source);
        QSignalSpy ready(&cache, &ImageCache::imageReady);
        cache.request(url);
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 5000);
        QCOMPARE(source->asked.size(), 2);  // fetched again, then served
        QCOMPARE(cache.index().count(), 1);
    }

    void failuresAndRefusedAddresses_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("asked");
        QTest::newRow("missing on server") << "https://media.test/none.png" << 1;
        QTest::newRow("not a picture") << "https://media.test/text" << 1;
        QTest::newRow("file address") << "file:///etc/hosts" << 0;
        QTest::newRow("relative") << "/etc/hosts" << 0;
        QTest::newRow("custom scheme") << "qrc:/x.png" << 0;
    }

    void failuresAndRefusedAddresses() {
        QFETCH(QString, url);
        QFETCH(int, asked);
        QTemporaryDir dir;
        auto source = std::make_shared<TableSource>();
        source->table["https://media.test/text"] = "hello, not an image";
        ImageCache cache(dir.path(), source);
        QSignalSpy failed(&cache, &ImageCache::imageFailed);
        cache.request(url);
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 5000);
        QCOMPARE(source->asked.size(), asked);
        QCOMPARE(cache.index().count(), 0);  // nothing bad is kept
    }

    void cacheDestroyedDuringDownload() {
        QTemporaryDir dir;
        auto source = std::make_shared<TableSource>();
        source->table["https://m/a.png"] = pngBytes(Qt::green);
        auto* cache = new ImageCache(dir.path(), source);
        cache->request("https://m/a.png");
        QTest::qWait(0);
        delete cache;
        QTest::qWait(30);  // the download finishes with nobody left: no crash
        QVERIFY(source->asked.size() <= 1);
    }
};

QTEST_GUILESS_MAIN(TstImageCache)
#include "tst_image_cache.moc"
