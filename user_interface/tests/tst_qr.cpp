/*
 * Draws QR codes with ZXing's writer, stores them as picture files and feeds them to the scanner
 * through a replaced picture chooser. The tests then look at which callback ran: the one for a
 * detected text or the one for an error. Camera captures are imitated by calling _handleBarcode
 * directly, and the decoder is also tried without a scanner. The chooser is static state shared by
 * the tests, so it has to be set before a pick and is emptied after each test.
 */
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "user_interface/presentation/widgets/qr/qr_code_scanner.h"
#include "user_interface/presentation/widgets/qr/qr_image_decoder.h"
#include "user_interface/utils/picture_dialog.h"

using user_interface::PictureDialog;
using user_interface::QrCodeScanner;
using user_interface::QrImageDecoder;

namespace {
// A QR code drawn by ZXing's writer, with a white margin, as a picture.
QImage qrImage(const QString& text, int side = 300) {
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    // Four modules is the quiet zone that the QR standard asks for around a code.
    writer.setMargin(4);
    // The side is a wish: the matrix grows when the code needs more room, so the image takes its
    // size from the matrix.
    const ZXing::BitMatrix m = writer.encode(text.toStdString(), side, side);
    QImage img(m.width(), m.height(), QImage::Format_Grayscale8);
    // A set bit is a dark module and becomes black. Swapping the colours would produce an inverted
    // code.
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x)
            img.setPixel(x, y, m.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return img;
}
}  // namespace

class TstQr : public QObject {
    Q_OBJECT
    QTemporaryDir _dir;

  private Q_SLOTS:
    // The choosers set by the tests refer to local variables of the test function, so none may
    // stay installed once it has returned.
    void cleanup() { PictureDialog::setChooser({}); }

    void acceptance_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https with path and query")
            << "https://auto.provider.vn/prov/abc?code=1&x=2" << true;
        QTest::newRow("https host only") << "https://auto.provider.vn" << false;
        // A single slash is enough of a path, while the same host without it is refused in the row
        // above.
        QTest::newRow("https host and slash") << "https://auto.provider.vn/" << true;
        QTest::newRow("http") << "http://auto.provider.vn/prov/abc" << false;
        QTest::newRow("plain word") << "provisioning" << false;
        QTest::newRow("bare path") << "/prov/abc" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        // Refused for the user part alone, as scheme, host and path would pass.
        QTest::newRow("credentials in address") << "https://user:pw@h.vn/p" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("not a uri") << "https://a b/c" << false;
    }

    // The code is read from a picture file made with ZXing's writer; only
    // https provisioning addresses reach onDetect, unchanged.
    void acceptance() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(QrCodeScanner::isAcceptable(text), accepted);
        // ZXing's writer throws on empty content, so for this row only the static check can run.
        if (text.isEmpty()) return;
        // The row name becomes part of the file name, with spaces turned into underscores, so each
        // row has its own picture: "https host only" gives code-https_host_only.png.
        const QString path =
            _dir.filePath(QString("code-%1.png").arg(QTest::currentDataTag()).replace(' ', '_'));
        QVERIFY(qrImage(text).save(path));
        QStringList detected;
        int errors = 0;
        QrCodeScanner scanner([&](const QString& t) { detected << t; }, [&] { ++errors; });
        PictureDialog::setChooser([&](QWidget*) { return path; });
        auto* pick = scanner.findChild<QToolButton*>("pickImage");
        QVERIFY(pick);
        QTest::mouseClick(pick, Qt::LeftButton);
        QCOMPARE(detected, accepted ? QStringList{text} : QStringList{});
        // A code that can be read but is not accepted counts as an error, so exactly one of the
        // two callbacks runs, and it runs once.
        QCOMPARE(errors, accepted ? 0 : 1);
    }

    void decodesScaledPhotoOfCode() {
        QImage photo(900, 700, QImage::Format_RGB32);
        photo.fill(QColor(200, 190, 180));
        QPainter p(&photo);
        // Stretching 300 pixels to 380 is a factor of about 1.27, so the modules no longer have
        // even pixel widths. The grey-brown surroundings and the JPEG compression below add to the
        // difficulty.
        p.drawImage(QRect(250, 150, 380, 380), qrImage("https://h.vn/p/1"));
        // Painting has to end before the image is saved.
        p.end();
        const QString path = _dir.filePath("photo.jpg");
        QVERIFY(photo.save(path, "JPG", 90));
        QCOMPARE(QrImageDecoder::decodeFile(path), std::optional<QString>("https://h.vn/p/1"));
    }

    void unreadablePicturesGoToOnError_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not a picture") << QByteArray("hello");
        // The word blank is a marker and is not written to the file: the test draws an empty white
        // picture for it.
        QTest::newRow("picture without code") << QByteArray("blank");
    }
    void unreadablePicturesGoToOnError() {
        QFETCH(QByteArray, content);
        const QString path = _dir.filePath("bad.png");
        if (content == "blank") {
            QImage blank(200, 200, QImage::Format_RGB32);
            blank.fill(Qt::white);
            QVERIFY(blank.save(path));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        int errors = 0;
        // QFAIL returns from the lambda only, but it still marks the test as failed.
        QrCodeScanner scanner([](const QString&) { QFAIL("nothing to detect"); },
                              [&] { ++errors; });
        PictureDialog::setChooser([&](QWidget*) { return path; });
        scanner._analyzeImageFromFile();
        QCOMPARE(errors, 1);
    }

    void cancelledPickIsSilent() {
        int calls = 0;
        QrCodeScanner scanner([&](const QString&) { ++calls; }, [&] { ++calls; });
        // An empty path means that the user cancelled. Both callbacks raise the same counter, so
        // zero shows that neither ran.
        PictureDialog::setChooser([](QWidget*) { return QString(); });
        scanner._analyzeImageFromFile();
        QCOMPARE(calls, 0);
    }

    // Only the first code of a capture counts, and only the first capture.
    void firstCaptureOnly() {
        QStringList detected;
        QrCodeScanner scanner([&](const QString& t) { detected << t; }, [] {});
        // An empty capture must not use up the single detection, or the next real one would be
        // ignored.
        scanner._handleBarcode({});
        QVERIFY(!scanner.handled());
        scanner._handleBarcode({"https://a.vn/1", "https://b.vn/2"});
        scanner._handleBarcode({"https://c.vn/3"});
        QCOMPARE(detected, QStringList{"https://a.vn/1"});
        // Picking a picture still works after a camera detection.
        const QString path = _dir.filePath("after.png");
        QVERIFY(qrImage("https://d.vn/4").save(path));
        PictureDialog::setChooser([&](QWidget*) { return path; });
        scanner._analyzeImageFromFile();
        QCOMPARE(detected, (QStringList{"https://a.vn/1", "https://d.vn/4"}));
    }

    void twoCodesInOnePicture() {
        QImage both(700, 360, QImage::Format_RGB32);
        both.fill(Qt::white);
        QPainter p(&both);
        p.drawImage(QPoint(20, 20), qrImage("https://one.vn/1", 300));
        // The first code ends at x = 320 and the second starts at 370, so 50 white pixels lie
        // between them in addition to their own margins. Only the number of codes is checked, not
        // their order.
        p.drawImage(QPoint(370, 20), qrImage("https://two.vn/2", 300));
        p.end();
        const QStringList all = QrImageDecoder::decodeAll(both);
        QCOMPARE(all.size(), 2);
    }

    void noCameraState() {
        QrCodeScanner scanner([](const QString&) {}, [] {});
        // QSKIP leaves the function, so the checks below run only on a machine without a camera.
        if (scanner.hasCamera()) QSKIP("this machine has a camera");
        QVERIFY(scanner.findChild<QWidget*>("noCamera"));
        QVERIFY(!scanner.isRunning());
        // The spy has to exist before the click, as it records only later signals.
        QSignalSpy closed(&scanner, &QrCodeScanner::closeRequested);
        QTest::mouseClick(scanner.findChild<QToolButton*>("closeButton"), Qt::LeftButton);
        QCOMPARE(closed.size(), 1);
    }
};

QTEST_MAIN(TstQr)
#include "tst_qr.moc"
