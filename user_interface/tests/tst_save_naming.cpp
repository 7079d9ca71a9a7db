/*
 * Checks how a file name is suggested for a picture or video and how the file is then stored
 * without replacing another one. The storing calls first complete the chosen path with the
 * extension. If that path is taken, they build a sibling in the same folder from the suggested
 * name and a number from a clock. Tests that reach the sibling pass their own clock, which makes
 * its name predictable. The storing tests work on real files in a temporary directory, apart from
 * the one for a missing folder.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "user_interface/utils/save_file_naming.h"

using user_interface::SaveFileNaming;

namespace {
// A file that cannot be opened gives the same result as an empty one, so callers compare with
// content that is not empty.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    // A failed QVERIFY leaves only this helper. The test is marked as failed, but the calling
    // function runs on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}
}  // namespace

class TstSaveNaming : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void suggestedImageName_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("network");
        QTest::addColumn<QString>("expected");
        // A network name keeps its own extension and its case, and the query is dropped.
        QTest::newRow("network with query") << "https://h/p/cat.JPG?sig=1" << true << "cat.JPG";
        QTest::newRow("network png kept") << "https://h/p/dog.PNG?x=1" << true << "dog.PNG";
        // A local name that is not a PNG is cut at its first dot, not its last: my.photo.jpeg
        // becomes my and then my.png.
        QTest::newRow("local several dots") << "/home/u/my.photo.jpeg" << false << "my.png";
        // An existing png ending leaves the whole name alone, including its inner dot.
        QTest::newRow("local png") << "/home/u/a.b.png" << false << "a.b.png";
        // No extension is added for a network source, while the local name in the next row does
        // get one.
        QTest::newRow("network without extension") << "https://h/avatar" << true << "avatar";
        QTest::newRow("local without extension") << "/tmp/shot" << false << "shot.png";
        // Nothing follows the last slash, so the fixed fallback name is used.
        QTest::newRow("trailing slash") << "https://h/dir/" << true << "image.png";
        QTest::newRow("dot only names") << "https://h/.." << true << "image.png";
    }
    void suggestedImageName() {
        QFETCH(QString, source);
        QFETCH(bool, network);
        QFETCH(QString, expected);
        QCOMPARE(SaveFileNaming::suggestedImageName(source, network), expected);
    }

    void suggestedVideoName_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        QTest::newRow("mov") << "https://h/v/clip.MOV"
                             << "clip.mp4";
        QTest::newRow("query after mp4") << "https://h/v/movie.mp4?x=1"
                                         << "movie.mp4";
        // The ending is compared without regard to case, so the name stays as it is, inner dot
        // included.
        QTest::newRow("mp4 kept") << "https://h/v/a.b.MP4"
                                  << "a.b.MP4";
        QTest::newRow("no name") << "https://h/v/"
                                 << "video.mp4";
    }
    void suggestedVideoName() {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        QCOMPARE(SaveFileNaming::suggestedVideoName(address), expected);
    }

    void extensionAppended_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("expected");
        // The extension is appended and does not replace the old one, so the name the user chose
        // stays readable in the result.
        QTest::newRow("kept name gets png") << "/d/cat.JPG"
                                            << "/d/cat.JPG.png";
        QTest::newRow("upper case png") << "/d/cat.PNG"
                                        << "/d/cat.PNG";
        QTest::newRow("no extension") << "/d/cat"
                                      << "/d/cat.png";
    }
    void extensionAppended() {
        QFETCH(QString, chosen);
        QFETCH(QString, expected);
        QCOMPARE(SaveFileNaming::withExtension(chosen, ".png"), expected);
    }

    void freshPathIsWritten() {
        QTemporaryDir dir;
        const auto saved =
            SaveFileNaming::writeNew(dir.filePath("cat.JPG"), "cat.JPG", ".png", "bytes");
        QVERIFY(saved.ok());
        // The path in the result can differ from the one passed in, so a caller has to go by
        // saved.path.
        QCOMPARE(saved.path, dir.filePath("cat.JPG.png"));
        QCOMPARE(readAll(saved.path), QByteArray("bytes"));
    }

    // The existing file stays; the new one is named from the suggested name.
    void existingFileIsNeverOverwritten() {
        QTemporaryDir dir;
        writeFile(dir.filePath("a.png"), "old");
        // The chosen a.png is taken, so the new name comes from the suggested cat.JPG: its
        // extension is dropped, then an underscore, the clock value and .png are added.
        const auto saved = SaveFileNaming::writeNew(dir.filePath("a.png"), "cat.JPG", ".png", "new",
                                                    [] { return qint64(1700000000123); });
        QVERIFY(saved.ok());
        QCOMPARE(saved.path, dir.filePath("cat_1700000000123.png"));
        QCOMPARE(readAll(dir.filePath("a.png")), QByteArray("old"));
        QCOMPARE(readAll(saved.path), QByteArray("new"));
    }

    // Even the timestamped sibling is not overwritten when it exists.
    void siblingClashMovesOn() {
        QTemporaryDir dir;
        writeFile(dir.filePath("a.png"), "old");
        writeFile(dir.filePath("cat_5.png"), "older");
        // The clock returns 5 each time, so the 6 can only come from counting up: a.png is taken,
        // cat_5.png is taken, cat_6.png is free. Reading the clock again would never find a free
        // name here.
        const auto saved = SaveFileNaming::writeNew(dir.filePath("a.png"), "cat.png", ".png", "new",
                                                    [] { return qint64(5); });
        QCOMPARE(saved.path, dir.filePath("cat_6.png"));
        QCOMPARE(readAll(dir.filePath("cat_5.png")), QByteArray("older"));
    }

    void unwritableFolderFails() {
        // The missing folder is not created, and the failure comes back in the result with a
        // message instead of as an exception.
        const auto saved =
            SaveFileNaming::writeNew("/nonexistent-folder/x.png", "x.png", ".png", "b");
        QVERIFY(!saved.ok());
        QVERIFY(!saved.error.isEmpty());
    }

    void videoIsMovedWithoutOverwriting() {
        QTemporaryDir dir;
        writeFile(dir.filePath("clip.mp4"), "old");
        writeFile(dir.filePath("download.part"), "movie");
        // The fourth argument is the file to move. As clip.mp4 exists, the movie lands in
        // clip_42.mp4, and the source must be gone afterwards.
        const auto saved =
            SaveFileNaming::moveNew(dir.filePath("clip.mp4"), "clip.mp4", ".mp4",
                                    dir.filePath("download.part"), [] { return qint64(42); });
        QVERIFY(saved.ok());
        QCOMPARE(saved.path, dir.filePath("clip_42.mp4"));
        QCOMPARE(readAll(saved.path), QByteArray("movie"));
        QCOMPARE(readAll(dir.filePath("clip.mp4")), QByteArray("old"));
        QVERIFY(!QFile::exists(dir.filePath("download.part")));
    }
};

// Names and files need no window system, so the application object is created without GUI support.
QTEST_GUILESS_MAIN(TstSaveNaming)
#include "tst_save_naming.moc"
