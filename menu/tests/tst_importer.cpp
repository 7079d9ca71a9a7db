/*
 * Checks the CSV and picture helpers with tables of input, then drives the real widget through a
 * scan, a save, a refusal and a cancel. The widget part replaces the file picker and the target
 * folder, so no dialog opens and the files stay in a temporary folder. Its steps build on one
 * another in one test, since they share the view and the toast.
 */
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QtTest>

#include "menu/presentation/widgets/convert_base64.h"
#include "menu/utils/base64_images.h"
#include "testing/await.h"
#include "testing/shots.h"
#include "user_interface/utils/toast.h"

using namespace menu;

namespace {

// The same colour has to give the same bytes on each call, because images() compares a decoded
// picture with a fresh encoding.
QByteArray pngBytes(QColor color = Qt::red) {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString png64() { return QString::fromLatin1(pngBytes().toBase64()); }

}  // namespace

// Qt Test runs the private slots as tests and feeds each one from the slot of the same name ending
// in _data, where there is one.
class TestImporter : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void cells_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("CR LF, final break")
            << QByteArray("a,1\r\nb,2\r\n") << QStringList{"a", "b"};
        QTest::newRow("LF only") << QByteArray("a\nb\nc") << QStringList{"a", "b", "c"};
        // Inside quotes a comma is text and a doubled quote stands for one, so the cell reads
        // x,"y" and the z of the second column is dropped.
        QTest::newRow("quoted with comma and quote")
            << QByteArray("\"x,\"\"y\"\"\",z\n") << QStringList{"x,\"y\""};
        QTest::newRow("quoted line break stays in the cell")
            << QByteArray("\"a\nb\"\n") << QStringList{"a\nb"};
        QTest::newRow("blank lines skipped") << QByteArray("\n\na\n\n") << QStringList{"a"};
        // Differs from a blank line: this row exists, so its empty cell has to be returned and can
        // count as a failure later.
        QTest::newRow("empty first cell kept") << QByteArray(",x\n") << QStringList{""};
    }
    void cells() {
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, cells);
        QCOMPARE(Base64Images::firstCells(csv).value(), cells);
        QVERIFY(!Base64Images::firstCells(QByteArray("\xff\xfe,bad")));  // not UTF-8
    }

    void images_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("image");
        const QString b64 = png64();
        QTest::newRow("plain") << b64 << true;
        QTest::newRow("data URL") << "data:image/png;base64," + b64 << true;
        QTest::newRow("wrapped CR LF and spaces") << b64.left(10) + "\r\n " + b64.mid(10) << true;
        QTest::newRow("quotes") << "\"" + b64 + "\"" << true;
        QTest::newRow("data URL without base64") << "data:image/png," + b64 << false;
        QTest::newRow("not base64") << QStringLiteral("@@@not-base64!!") << false;
        // Valid base64 that decodes to text, so the refusal has to come from the check for a
        // picture.
        QTest::newRow("text, not a picture")
            << QString::fromLatin1(QByteArray("xin chào").toBase64()) << false;
        // Eight digits are valid base64 too and give 6 bytes, which are no picture.
        QTest::newRow("only digits") << QStringLiteral("12345678") << false;
        QTest::newRow("empty") << QString() << false;
        // 40 characters give 30 bytes: the 8-byte PNG signature is complete, but the header chunk
        // after it would end at byte 33.
        QTest::newRow("truncated picture") << b64.left(40) << false;
    }
    void images() {
        QFETCH(QString, cell);
        QFETCH(bool, image);
        const auto decoded = Base64Images::decodeImage(cell);
        QCOMPARE(decoded.has_value(), image);
        if (decoded) {
            // The decoded bytes must be the original ones, not a picture encoded anew.
            QCOMPARE(decoded->bytes, pngBytes());
            QCOMPARE(decoded->format, QByteArray("png"));
        }
    }

    void tooLargeImage() {
        // Past the bound without decoding it.
        const QString huge(int(Base64Images::kMaxImageBytes / 3 * 4 + 400), QLatin1Char('A'));
        QVERIFY(!Base64Images::decodeImage(huge));
    }

    void saveNeverOverwrites() {
        QTemporaryDir dir;
        const auto image = Base64Images::decodeImage(png64()).value();
        const auto first = Base64Images::save(image, dir.path());
        const auto second = Base64Images::save(image, dir.path());
        QVERIFY(first && second);
        QVERIFY(*first != *second);
        // Read after the second save, which shows that the first file kept its content.
        QFile file(*first);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), image.bytes);
        // On Linux no folder can be created under /proc, so this save has to report failure.
        QVERIFY(!Base64Images::save(image, QStringLiteral("/proc/nope")));
    }

    // The sheet as a user runs it: a file of two pictures and one broken row.
    void sheet() {
        QTemporaryDir dir;
        const QString csvPath = dir.filePath(QStringLiteral("anh.csv"));
        QFile csv(csvPath);
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write(("\"" + png64() + "\",Ảnh 1\r\n").toUtf8());
        // The quotes are needed here: the comma of the data URL would otherwise end the cell. The
        // rows also mix both kinds of line break.
        csv.write(("\"data:image/png;base64," + png64() + "\",Ảnh 2\n").toUtf8());
        csv.write("không phải ảnh,Ảnh 3\r\n");
        // Closing writes out the buffered rows before the scan opens the file by its path.
        csv.close();
        // This folder does not exist yet, so saving has to create it.
        const QString saveDir = dir.filePath(QStringLiteral("saved"));
        ConvertBase64::setSaveDirectory(saveDir);
        ConvertBase64::setFilePicker([&](QWidget*) { return csvPath; });

        QWidget host;
        host.resize(500, 700);
        auto* view = new ConvertBase64(&host);
        view->resize(500, 700);
        host.show();
        user_interface::MyToast::create(&host);
        QVERIFY(!view->saveButton()->isVisible());
        // Waits for the whole coroutine, so the rows and the preview are complete in the checks
        // that follow.
        QVERIFY(testing::await(view->pickFiles()).ok());
        QCOMPARE(int(view->rows().size()), 3);
        QCOMPARE(view->previewList()->count(), 3);
        QVERIFY(!view->previewList()->item(2)->text().isEmpty());  // "Không phải hình ảnh"
        QVERIFY(view->saveButton()->isVisible() && view->saveButton()->isEnabled());
        QVERIFY(host.grab().save(::testing::shotPath("pelm-base64-importer.png")));
        QVERIFY(testing::await(view->downloadFile()).ok());
        QTRY_VERIFY(user_interface::MyToast::current());
        QVERIFY2(user_interface::MyToast::current()->message().startsWith(
                     QStringLiteral("Đã tải thành công 2 ảnh và thất bại 1 ảnh.")),
                 qPrintable(user_interface::MyToast::current()->message()));
        // Both good rows hold the same picture, so two files also show that the second did not
        // replace the first.
        QCOMPARE(QDir(saveDir).entryList(QDir::Files).size(), 2);

        // A 100 MB file: refused with its reason, nothing read.
        user_interface::MyToast::reset();
        user_interface::MyToast::create(&host);
        view->removeFile();
        QFile big(dir.filePath(QStringLiteral("lon.csv")));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // Sets the length without writing any content: 104,857,600 bytes, above the 64 MB named in
        // the message.
        QVERIFY(big.resize(100ll * 1024 * 1024));
        big.close();
        ConvertBase64::setFilePicker([&](QWidget*) { return big.fileName(); });
        QVERIFY(testing::await(view->pickFiles()).ok());
        QVERIFY(view->rows().empty());
        QTRY_VERIFY(user_interface::MyToast::current());
        QCOMPARE(user_interface::MyToast::current()->message(),
                 QStringLiteral("Tệp quá lớn (tối đa 64 MB)."));
        // Cancelled: back to the hint.
        view->removeFile();
        // The picker outlives this test. This last one captures nothing, so no reference to the
        // local variables remains in it.
        ConvertBase64::setFilePicker([](QWidget*) { return QString(); });
        QVERIFY(testing::await(view->pickFiles()).ok());
        QVERIFY(view->pickedFile().isEmpty());
        QVERIFY(!view->isScanning());
        QVERIFY(view->stateLine()->text().startsWith(QStringLiteral("Vui lòng tải lên file csv")));
        user_interface::MyToast::reset();
    }
};

// Creates the application object that widgets need, then runs the tests. The include after it
// brings in the meta-object code for the class declared in this source file.
QTEST_MAIN(TestImporter)
#include "tst_importer.moc"
