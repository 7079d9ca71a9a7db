/*
 * Checks the image operations of ImageEdits first, then the ImageEditorPage that applies them step
 * by step. Nearly every test starts from one picture with a different colour in each quarter, so a
 * wrong turn, mirror or off-centre crop shows as a wrong colour at a corner. The page tests hand
 * that picture over as PNG bytes, drive the page through its methods, and decode what its finished
 * signal carries.
 */
#include <QSignalSpy>
#include <QtTest>

#include "user_interface/presentation/widgets/image_editor/image_editor.h"
#include "user_interface/utils/fonts.h"

using namespace user_interface;

namespace {

// 400 x 300: red top-left, green top-right, blue bottom-left, white bottom-right.
QImage quadrants() {
    QImage img(400, 300, QImage::Format_ARGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            img.setPixel(x, y,
                         y < 150 ? (x < 200 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                 : (x < 200 ? qRgb(0, 0, 255) : qRgb(255, 255, 255)));
    return img;
}

// Reads a pixel by fractions of the width and height, so one call suits pictures of any size.
// Scaling by size minus one keeps 1 on the last pixel: 0.9 of 300 columns gives int(269.1) = 269.
// Alpha is forced to opaque, because qRgb() values are opaque too.
QRgb at(const QImage& img, double fx, double fy) {
    return img.pixel(int(fx * (img.width() - 1)), int(fy * (img.height() - 1))) | 0xFF000000;
}

}  // namespace

class TestImageEditor : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { user_interface::registerFonts(); }

    void cropRatios_data() {
        QTest::addColumn<int>("ratio");
        QTest::addColumn<QSize>("size");
        using R = ImageEdits::CropRatio;
        // Each size is the largest frame of that ratio that fits into 400 x 300; free leaves the
        // picture whole.
        QTest::newRow("free") << int(R::free) << QSize(400, 300);
        QTest::newRow("1:1") << int(R::square) << QSize(300, 300);
        QTest::newRow("4:3") << int(R::r4x3) << QSize(400, 300);
        // The height is the limit here: 300 * 5 / 4 = 375, which still fits the width.
        QTest::newRow("5:4") << int(R::r5x4) << QSize(375, 300);
        // The width is the limit: 400 * 5 / 7 = 285.7, rounded to 286 and not cut to 285.
        QTest::newRow("7:5") << int(R::r7x5) << QSize(400, 286);
        QTest::newRow("16:9") << int(R::r16x9) << QSize(400, 225);
    }
    void cropRatios() {
        QFETCH(int, ratio);
        QFETCH(QSize, size);
        const QImage src = quadrants();
        const QImage out =
            ImageEdits::crop(src, ImageEdits::cropRect(src.size(), ImageEdits::CropRatio(ratio)));
        QCOMPARE(out.size(), size);
        // centred: the four colours stay in their corners
        QCOMPARE(at(out, 0, 0), qRgb(255, 0, 0));
        QCOMPARE(at(out, 1, 1), qRgb(255, 255, 255));
    }

    void rotateAndFlip() {
        const QImage src = quadrants();
        const QImage r = ImageEdits::rotate(src, 1);
        QCOMPARE(r.size(), QSize(300, 400));
        QCOMPARE(at(r, 1, 0), qRgb(255, 0, 0));     // red went to the top right
        QCOMPARE(at(r, 0, 0), qRgb(0, 0, 255));     // blue to the top left
        QCOMPARE(ImageEdits::rotate(src, 4), src);  // a full turn changes nothing
        // A negative count turns the other way, so red goes from the top left to the bottom left.
        QCOMPARE(at(ImageEdits::rotate(src, -1), 0, 1), qRgb(255, 0, 0));
        const QImage h = ImageEdits::flipHorizontal(src);
        QCOMPARE(at(h, 0, 0), qRgb(0, 255, 0));
        const QImage v = ImageEdits::flipVertical(src);
        QCOMPARE(at(v, 0, 0), qRgb(0, 0, 255));
    }

    void paintAndFilters() {
        const QImage src = quadrants();
        // blur mixes the colours at the border, leaves the far corners
        const QImage b = ImageEdits::blur(src, 5);
        // Column 200 is the first green one beside red, so any mixing changes it. Pixel (20, 20)
        // lies 130 pixels from the nearest border, out of reach of the blur.
        QVERIFY(b.pixel(200, 75) != src.pixel(200, 75));
        QCOMPARE(b.pixel(20, 20) | 0xFF000000, qRgb(255, 0, 0));
        QCOMPARE(ImageEdits::brushColours().size(), size_t(8));
        const QImage brushed =
            ImageEdits::brush(src, QPolygonF({QPointF(10, 200), QPointF(190, 200)}), Qt::yellow, 6);
        // The middle of the stroke, in the blue quarter, so yellow can only come from the brush.
        QCOMPARE(brushed.pixel(100, 200) | 0xFF000000, QColor(Qt::yellow).rgb());
        const QImage grey = ImageEdits::filter(src, ImageEdits::Filter::grayscale);
        // This pixel was pure red, with unequal channels; equal ones prove the conversion.
        const QRgb g = grey.pixel(10, 10);
        QVERIFY(qRed(g) == qGreen(g) && qGreen(g) == qBlue(g));
        QCOMPARE(ImageEdits::filter(src, ImageEdits::Filter::invert).pixel(10, 10) | 0xFF000000,
                 qRgb(0, 255, 255));
        const QImage t = ImageEdits::text(src, "Hi", QPointF(250, 250), Qt::black, 40);
        // QImage comparison also looks at the format, so the source is converted first; a
        // difference is then due to the drawn text.
        QVERIFY(t != src.convertToFormat(t.format()));
    }

    void editorPageSavesOrCancels() {
        ImageEditorPage page(ImageEdits::encodePng(quadrants()));
        QVERIFY(page.valid());
        QSignalSpy finished(&page, &ImageEditorPage::finished);
        page.apply(ImageEdits::rotate(page.image(), 1));
        page.apply(ImageEdits::flipHorizontal(page.image()));
        // Takes back the flip alone. Had the turn gone too, the size would be 400 x 300 again.
        page.undo();
        QCOMPARE(page.image().size(), QSize(300, 400));
        page.save();
        page.cancel();  // a second answer is never given
        QCOMPARE(finished.count(), 1);
        const auto bytes = finished.first().first().value<std::optional<QByteArray>>();
        QVERIFY(bytes.has_value());
        QImage back;
        QVERIFY(back.loadFromData(*bytes));
        QCOMPARE(back.size(), QSize(300, 400));
        ImageEditorPage broken(QByteArray("not a picture"));
        QVERIFY(!broken.valid());
    }

    // The cropping screen: a frame of the first ratio allowed, centred, dragged inside
    // the picture only; save yields the framed part, another ratio keeps its centre.
    void croppingScreenYieldsTheFramedPart() {
        ImageEditorPage page(ImageEdits::encodePng(quadrants()), nullptr,
                             {ImageEdits::CropRatio::square, ImageEdits::CropRatio::r16x9});
        QVERIFY(page.cropping());
        // Centred: (400 - 300) / 2 = 50 on the left.
        QCOMPARE(page.cropFrame(), QRectF(50, 0, 300, 300));
        page.moveCropFrame(QPointF(-500, 40));  // held at the left edge, no room down
        QCOMPARE(page.cropFrame(), QRectF(0, 0, 300, 300));
        page.setCropRatio(ImageEdits::CropRatio::r16x9);
        QCOMPARE(page.cropFrame().size(), QSizeF(400, 225));
        page.setCropRatio(ImageEdits::CropRatio::square);
        // Pushed to the left edge, the frame covers columns 0 to 299: the whole red and blue half
        // and 100 columns of green and white.
        page.moveCropFrame(QPointF(-500, 0));
        QSignalSpy finished(&page, &ImageEditorPage::finished);
        page.save();
        QCOMPARE(finished.count(), 1);
        const auto bytes = finished.first().first().value<std::optional<QByteArray>>();
        QVERIFY(bytes.has_value());
        QImage framed;
        QVERIFY(framed.loadFromData(*bytes));
        QCOMPARE(framed.size(), QSize(300, 300));
        QCOMPARE(at(framed, 0.1, 0.1), qRgb(255, 0, 0));      // the left part: red on top
        QCOMPARE(at(framed, 0.9, 0.9), qRgb(255, 255, 255));  // and white at the bottom right
        QCOMPARE(at(framed, 0.1, 0.9), qRgb(0, 0, 255));
    }
};

QTEST_MAIN(TestImageEditor)
#include "tst_image_editor.moc"
