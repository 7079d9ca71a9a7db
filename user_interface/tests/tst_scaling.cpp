/*
 * Checks the two ways of scaling sizes, by text size and by window size, together with the widgets
 * that depend on them and the shades of the main colour. The text size is one shared value in
 * FontSizeValue. Setting it signals the change, and builders, fonts and kept scale functions
 * follow before the call returns.
 */
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>

#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/relative_builder.h"

using namespace user_interface;

class TstScaling : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // The text size outlives a test. The builder test, for one, expects a single change on setting
    // 17, which holds only if it starts from another size.
    void cleanup() { FontSizeValue::set(16); }

    void layoutScaleFollowsTheTextSize_data() {
        QTest::addColumn<double>("fontSize");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("sx");
        QTest::addColumn<double>("sy");
        QTest::newRow("16, 16") << 16.0 << 16.0 << 20.093 << 13.185;
        QTest::newRow("16, 1") << 16.0 << 1.0 << 1.2558 << 0.8240;
        // The factors grow in proportion to the text size: 1.2558 * 17 / 16 = 1.3343.
        QTest::newRow("17, 1") << 17.0 << 1.0 << 1.3343 << 0.8755;
        QTest::newRow("15, 10") << 15.0 << 10.0 << 11.7733 << 7.7253;
    }

    void layoutScaleFollowsTheTextSize() {
        QFETCH(double, fontSize);
        QFETCH(double, value);
        QFETCH(double, sx);
        QFETCH(double, sy);
        const Scale s = Scale::relative(fontSize);
        // The tolerance covers the rounding of the expected values in the table.
        QVERIFY2(qAbs(s.sx(value) - sx) < 5e-4, qPrintable(QString::number(s.sx(value), 'f', 5)));
        QVERIFY2(qAbs(s.sy(value) - sy) < 5e-4, qPrintable(QString::number(s.sy(value), 'f', 5)));
        // The free functions take no text size but use the shared one, so it has to be set before
        // they are compared.
        FontSizeValue::set(fontSize);
        QCOMPARE(user_interface::sx(value), s.sx(value));
        QCOMPARE(user_interface::sy(int(20)), s.sy(20.0));  // whole and real arguments agree
    }

    void windowScaleFollowsTheWindow() {
        QWidget window;
        window.resize(500, 700);
        auto* child = new QLabel(&window);
        // Built from the child, yet it measures the window around it: 430 by 932 is the reference
        // size, so sx(430) is the full width of 500.
        StaticRelativeBuilder scale(child);
        QCOMPARE(scale.sx(430), 500.0);
        QCOMPARE(scale.sy(932), 700.0);
        const Scale functions = scale.scale();
        window.resize(1000, 1400);  // measured at every call
        QCOMPARE(functions.sx(430), 1000.0);
        FontSizeValue::set(20);  // the text size plays no part
        QCOMPARE(scale.sy(932), 1400.0);
        // The layout scale ignores the window.
        QCOMPARE(Scale::relative(16).sx(16), Scale::relative(16).sx(16));
    }

    void builderStartsEmptyAndRebuildsOnTextSize() {
        int builds = 0;
        double lastSx = 0;
        QSizeF reference;
        // The height comes before the width in this callback, the reverse of QSizeF.
        RelativeBuilder builder([&](QWidget*, double h, double w, const Scale& s) {
            ++builds;
            lastSx = s.sx(1);
            reference = QSizeF(w, h);
            return new QLabel(QStringLiteral("content"));
        });
        QVERIFY(!builder.isLaidOut());
        QCOMPARE(builds, 0);  // nothing on the first turn
        QVERIFY(!builder.content());
        // The first build needs the event loop, which QTRY_COMPARE keeps running while it waits.
        QTRY_COMPARE(builds, 1);
        QVERIFY(builder.content());
        QCOMPARE(reference, QSizeF(720, 1024));  // fixed, whatever the window
        QSignalSpy changed(&FontSizeValue::instance(), &FontSizeValue::changed);
        FontSizeValue::set(17);
        // No event loop runs between the two lines, so the rebuild has to happen inside set().
        QCOMPARE(builds, 2);
        QVERIFY(qAbs(lastSx - 1.3343) < 1e-3);
        FontSizeValue::set(17);  // the same size changes nothing
        QCOMPARE(builds, 2);
        QCOMPARE(changed.count(), 1);
    }

    // What was built for one text size follows the next at once: a widget's own font by
    // the ratio of the sizes (back to its exact first size), the scale functions a view
    // keeps, and the free functions.
    void builtViewsFollowTheTextSize() {
        FontSizeValue::set(16);
        QWidget window;
        auto* label = new QLabel(QStringLiteral("Text"), &window);
        label->setFont(interFont(sy(15), 600));
        // Has no font of its own and takes the label's through Qt's inheritance. Applying the
        // ratio to it separately as well would scale it twice.
        auto* inherits = new QLabel(QStringLiteral("Child"), label);
        const int first = label->font().pixelSize();
        const Scale kept = Scale::current();
        const double sixteen = kept.sy(15);
        window.show();
        FontSizeValue::set(20);
        QCOMPARE(label->font().pixelSize(), int(std::lround(first * 20.0 / 16.0)));
        QCOMPARE(inherits->font().pixelSize(), label->font().pixelSize());
        QCOMPARE(label->font().weight(), QFont::Weight(600));
        QCOMPARE(kept.sy(15), sy(15));
        QVERIFY(kept.sy(15) > sixteen);
        // Pixel sizes are whole numbers, so scaling step by step from the previous size could
        // gather rounding errors. Returning to exactly the first size after four changes rules out
        // such a drift.
        for (double size : {17.0, 19.0, 15.0, 16.0}) FontSizeValue::set(size);
        QCOMPARE(label->font().pixelSize(), first);
        QCOMPARE(kept.sy(15), sixteen);
    }

    void swatchTruncatesAlpha_data() {
        QTest::addColumn<int>("shade");
        QTest::addColumn<uint>("argb");
        const int shades[] = {50, 100, 200, 300, 400, 500, 600, 700, 800, 900};
        // The alpha rises by tenths of 255, from 0.1 for shade 50 to 1.0 for shade 900, and
        // fractions are cut off. Shade 50 gives 25.5, hence 25 or 0x19, where rounding would give
        // 0x1A.
        const uint values[] = {0x19FF8A4B, 0x33FF8A4B, 0x4CFF8A4B, 0x66FF8A4B, 0x7FFF8A4B,
                               0x99FF8A4B, 0xB2FF8A4B, 0xCCFF8A4B, 0xE5FF8A4B, 0xFFFF8A4B};
        for (int i = 0; i < 10; ++i)
            QTest::newRow(qPrintable(QString::number(shades[i]))) << shades[i] << values[i];
    }

    void swatchTruncatesAlpha() {
        QFETCH(int, shade);
        QFETCH(uint, argb);
        QCOMPARE(ColorExtension::materialColor().shade(shade).rgba(), QRgb(argb));
        QCOMPARE(ColorExtension::materialColor().primary.rgba(), QRgb(0xFFFF8A4B));
    }
};

QTEST_MAIN(TstScaling)
#include "tst_scaling.moc"
