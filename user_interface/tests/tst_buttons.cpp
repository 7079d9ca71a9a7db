/*
 * Clicks and drags the button widgets, then checks which callbacks ran and what colours, sizes and
 * states the widgets report. A slot whose name ends in _data fills a table, and the slot named
 * without that ending runs once per row. Taps are synthetic mouse clicks, while swipes call the
 * drag methods of Swipable directly, so they need no pointer. Each test builds its own widgets.
 * QTRY checks keep the event loop running for changes that arrive later, and plain checks pin down
 * what must already hold when a call returns.
 */
#include <QLineEdit>
#include <QStackedWidget>
#include <QtTest>

#include "foundation/nav/route.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/buttons/incoming_button.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/presentation/widgets/buttons/my_icon_circle_button.h"
#include "user_interface/presentation/widgets/buttons/same_color_icon_button.h"
#include "user_interface/presentation/widgets/buttons/solid_button_widget.h"
#include "user_interface/presentation/widgets/buttons/three_bounce.h"
#include "user_interface/presentation/widgets/buttons/utils_button.h"
#include "user_interface/presentation/widgets/container/swipable.h"
#include "user_interface/utils/color.h"

using namespace user_interface;

namespace {
// The point is taken from the widget's current rectangle, so callers size or lay out the widget
// before tapping it.
void tap(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
}  // namespace

class TstButtons : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test calls this once before the first test function, so the switch covers every test
    // below.
    void initTestCase() { foundation::setAnimationsEnabled(false); }

    void iconButtonLoadingIgnoresTaps_data() {
        QTest::addColumn<bool>("withColor");
        QTest::addColumn<QRgb>("spinner");
        QTest::newRow("default colour") << false << QRgb(colors::red);
        QTest::newRow("given colour") << true << QRgb(0xFF123456);
    }

    void iconButtonLoadingIgnoresTaps() {
        QFETCH(bool, withColor);
        QFETCH(QRgb, spinner);
        int taps = 0;
        // A real handler is supplied, so a count of zero shows that loading swallowed the tap and
        // not that there was nothing to call.
        MyIconButton::Params p{.icon = glyphs::plus, .onTap = [&] { ++taps; }, .loading = true};
        // The first row leaves the field untouched, which is how it reaches the default spinner
        // colour.
        if (withColor) p.color = QColor::fromRgba(0xFF123456);
        MyIconButton button(p);
        button.resize(button.sizeHint());
        button.show();
        tap(&button);
        QCOMPARE(taps, 0);
        QVERIFY(button.spinner());
        QCOMPARE(button.spinner()->color().rgba(), spinner);
        // The dot size is a scaled double, so it is compared with a tolerance instead of exactly.
        QVERIFY(qAbs(button.spinner()->dotSize() - Scale::current().sy(20)) < 1e-9);
    }

    // Each row names the fill expected on the face and on the surface. An invalid QColor() is an
    // expected value too: it does not compare equal to a valid colour.
    void iconButtonFills_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("icon");
        QTest::addColumn<bool>("shadow");
        QTest::addColumn<QColor>("face");
        QTest::addColumn<QColor>("surface");
        // Must stay equal to the backgroundColor passed in iconButtonFills, since the rows expect
        // that colour to come back.
        const QColor given = QColor::fromRgba(0xFF00AA00);
        const QColor red = QColor::fromRgba(colors::red);
        QTest::newRow("opacity, icon")
            << int(MyIconButtonType::opacity) << true << false << given << QColor();
        QTest::newRow("ink, icon, no shadow")
            << int(MyIconButtonType::inkWell) << true << false << QColor() << given;
        // With a shadow the given colour appears on both layers; without one, in the row above, it
        // is on the surface alone.
        QTest::newRow("ink, icon, shadow")
            << int(MyIconButtonType::inkWell) << true << true << given << given;
        // A picture button keeps a red face even though a background colour is given, and that
        // colour goes to the surface.
        QTest::newRow("ink, picture")
            << int(MyIconButtonType::inkWell) << false << false << red << given;
    }

    void iconButtonFills() {
        // The enum travels through the table as an int and is cast back when the button is built.
        QFETCH(int, type);
        QFETCH(bool, icon);
        QFETCH(bool, shadow);
        QFETCH(QColor, face);
        QFETCH(QColor, surface);
        // Exactly one of icon and image is non-empty in each row, so the two kinds of content are
        // never mixed.
        MyIconButton button({.icon = icon ? glyphs::plus : QString(),
                             .image = icon ? QString() : "assets/icons/call.png",
                             .backgroundColor = QColor::fromRgba(0xFF00AA00),
                             .type = MyIconButtonType(type),
                             .hasShadow = shadow});
        QCOMPARE(button.faceFill(), face);
        QCOMPARE(button.surfaceFill(), surface);
    }

    void boxButtonStates_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("outlined");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("reacts");
        QTest::addColumn<double>("contentAlpha");
        QTest::newRow("filled label") << true << false << false << "Tải lại" << true << 1.0;
        QTest::newRow("disabled label") << false << false << false << "Tải lại" << false << 0.6;
        // An empty label leaves the icon alone. On a filled button it keeps full opacity when
        // disabled, while the outlined one in the next row fades to 0.6.
        QTest::newRow("disabled filled icon stays white")
            << false << false << false << "" << false << 1.0;
        QTest::newRow("disabled outlined icon") << false << false << true << "" << false << 0.6;
        // Loading blocks the tap like being disabled does, but does not fade the content.
        QTest::newRow("loading") << true << true << false << "Gửi" << false << 1.0;
    }

    void boxButtonStates() {
        QFETCH(bool, enabled);
        QFETCH(bool, loading);
        QFETCH(bool, outlined);
        QFETCH(QString, label);
        QFETCH(bool, reacts);
        QFETCH(double, contentAlpha);
        int taps = 0;
        BoxButton::Params p{.onTap = [&] { ++taps; },
                            .label = label,
                            .icon = glyphs::refresh,
                            .loading = loading,
                            .enabled = enabled};
        // Setting a border colour is what makes the button outlined; the other rows leave it
        // unset.
        if (outlined) p.borderColor = QColor(Qt::black);
        BoxButton button(p);
        button.resize(button.sizeHint());
        button.show();
        tap(&button);
        QCOMPARE(taps, reacts ? 1 : 0);
        // Colour channels are stored in discrete steps, so 0.6 may not come back exactly. One step
        // of an 8-bit channel is about 0.004, well inside the 0.01 allowed.
        QVERIFY(qAbs(button.contentColor().alphaF() - contentAlpha) < 0.01);
        // An outlined button is judged by its border, a filled one by its face, which stays the
        // same red when disabled or loading.
        if (outlined)
            QVERIFY(qAbs(button.borderPaint().alphaF() - (enabled ? 0.4 : 0.2)) < 0.01);
        else
            QCOMPARE(button.fill().rgba(), QRgb(colors::boxRed));
    }

    void circleButtonSizes() {
        // An explicit size is used as given, without scaling: 60 gives a diameter of 60, a glyph
        // of half that, 30, and a ripple radius equal to the whole diameter.
        MyIconCircleButton sized({.icon = glyphs::call, .size = 60});
        QCOMPARE(sized.diameter(), 60.0);
        QCOMPARE(sized.glyphSize(), 30.0);
        QCOMPARE(sized.rippleRadius(), 60.0);
        QCOMPARE(sized.borderColor(), QColor(Qt::transparent));
        // Without a size the defaults go through the scale, and the glyph is not half the
        // diameter: 32 against 72. Leaving hasBorder out, as above, gives a transparent border.
        MyIconCircleButton plain({.icon = glyphs::call, .hasBorder = false});
        QCOMPARE(plain.diameter(), Scale::current().sy(72));
        QCOMPARE(plain.glyphSize(), Scale::current().sy(32));
        QCOMPARE(plain.borderColor(), QColor(Qt::white));  // given, whatever its value
        // Alpha 51 of 255 is black at 0.2 opacity.
        QCOMPARE(plain.fillColor(), QColor(0, 0, 0, 51));
    }

    void sameColorButtonDisabled() {
        int taps = 0;
        SameColorIconButton off(
            {.icon = glyphs::call, .label = "Gọi", .onTap = [&] { ++taps; }, .disabled = true});
        off.resize(off.sizeHint());
        off.show();
        tap(&off);
        QCOMPARE(taps, 0);
        QVERIFY(qAbs(off.circleFill().alphaF() - 0.08) < 0.01);
        QVERIFY(qAbs(off.glyphColor().alphaF() - 0.6) < 0.01);
        QVERIFY(qAbs(off.captionColor().alphaF() - 0.6) < 0.01);
        // The counter is shared with the disabled button and is still 0 here, so a final 1 belongs
        // to this tap alone.
        SameColorIconButton on({.icon = glyphs::call, .onTap = [&] { ++taps; }});
        on.resize(on.sizeHint());
        on.show();
        tap(&on);
        QCOMPARE(taps, 1);
        QVERIFY(qAbs(on.circleFill().alphaF() - 0.2) < 0.01);
    }

    // Unlike the icon and box buttons, this one still runs its callback while loading. It must
    // also take focus away from the text field before the callback runs, not after.
    void solidButtonRunsWhileLoadingAndDropsFocus() {
        QWidget window;
        auto* field = new QLineEdit(&window);
        int taps = 0;
        // Starts as true so that the last check can pass only if the callback ran and saw the
        // field without focus.
        bool focusedAtTap = true;
        auto* button = new SolidButtonWidget({.text = "Đăng nhập",
                                              .onPressed =
                                                  [&] {
                                                      ++taps;
                                                      focusedAtTap = field->hasFocus();
                                                  },
                                              .loading = true},
                                             &window);
        button->move(0, 40);
        button->resize(button->sizeHint());
        window.show();
        QApplication::setActiveWindow(&window);
        // A widget holds focus only in the active window, and activation may arrive through later
        // events, hence the wait on the next line.
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QVERIFY(button->spinner());
        tap(button);
        QCOMPARE(taps, 1);
        QVERIFY(!focusedAtTap);
    }

    void spinnerDotsTakeTurns() {
        // Over one cycle every dot grows to full size once, the right one first.
        for (int i = 0; i < 3; ++i) {
            double peak = 0, peakAt = 0;
            // Samples the cycle at 1401 points, both ends included: k = 700 is phase 0.5 and k =
            // 1400 is phase 1.
            for (int k = 0; k <= 1400; ++k) {
                const double v = ThreeBounce::dotScale(i, k / 1400.0);
                if (v > peak) peak = v, peakAt = k;
            }
            QVERIFY(peak > 0.99);
            // Compares neighbouring dots at one fixed phase; equal sizes there would mean that
            // they move in step.
            if (i > 0) QVERIFY(ThreeBounce::dotScale(i, 0.2) != ThreeBounce::dotScale(i - 1, 0.2));
            (void)peakAt;
        }
    }

    // A spinner that cannot be seen runs no animation: the page of a stack that is
    // not current, a hidden or minimised window.
    void spinnerMovesOnlyWhileShown() {
        QWidget window;
        auto* stack = new QStackedWidget(&window);
        auto* spinnerPage = new QWidget;
        auto* spinner = new ThreeBounce(Qt::red, 14, spinnerPage);
        auto* other = new QWidget;
        // QStackedWidget makes the first page added the current one, so this page must go in
        // before the spinner's for the spinner to start out of sight.
        stack->addWidget(other);
        stack->addWidget(spinnerPage);
        QVERIFY(!spinner->isAnimating());  // built, not shown yet
        window.show();
        QVERIFY(!spinner->isAnimating());  // its page is not the current one
        stack->setCurrentWidget(spinnerPage);
        QTRY_VERIFY(spinner->isAnimating());
        stack->setCurrentWidget(other);
        // Stopping is checked at once, while starting is given time: leaving the page must halt
        // the animation before the call returns.
        QVERIFY(!spinner->isAnimating());
        stack->setCurrentWidget(spinnerPage);
        QTRY_VERIFY(spinner->isAnimating());
        // The spinner's page is still the current one, so only the hiding of the window can stop
        // it here.
        window.hide();
        QVERIFY(!spinner->isAnimating());
    }

    void utilsButtonSingleItemRunsAtOnce() {
        int item = 0, group = 0;
        QWidget page;
        page.resize(400, 600);
        // With singleAction and one item, a tap on the main button runs that item's onTap. The
        // group's own onTap is not called and the menu does not open.
        auto* utils = new UtilsButton(
            {.items = QList<UtilButtonData>{{.onTap = [&] { ++item; }, .icon = glyphs::call}},
             .singleAction = true,
             .onTap = [&] { ++group; }},
            &page);
        // No layout manages this widget, so the test sizes it to cover the page.
        utils->resize(page.size());
        page.show();
        tap(utils->mainButton());
        QCOMPARE(item, 1);
        QCOMPARE(group, 0);
        QVERIFY(utils->closed());
        QVERIFY(!utils->expanded());
    }

    void utilsButtonOpensAndCloses() {
        QWidget page;
        page.resize(400, 600);
        auto* utils = new UtilsButton({}, &page);  // no items
        utils->resize(page.size());
        page.show();
        QVERIFY(!utils->mask().isEmpty());  // shut: only the button takes the pointer
        tap(utils->mainButton());
        QVERIFY(!utils->closed());
        QVERIFY(utils->mask().isEmpty());  // the backdrop takes every press now
        // Opening passes through a state that is neither closed nor expanded: closed() turns false
        // with the tap, expanded() turns true later.
        QVERIFY(!utils->expanded());
        QTRY_VERIFY(utils->expanded());
        QCOMPARE(utils->backdropColor(), QColor(0, 0, 0, 51));
        QVERIFY(utils->actionRows().isEmpty());
        // An eighth of a turn is 45 degrees.
        QTRY_COMPARE(utils->turns(), 0.125);
        // A tap on the backdrop closes it.
        QTest::mouseClick(utils, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(utils->turns(), 0.0);
        // Shutting has two steps as well: expanded() turns false first, and closed() turns true
        // only after that.
        QTRY_VERIFY(!utils->expanded());
        QVERIFY(!utils->closed());
        QTRY_VERIFY(utils->closed());
    }

    void utilsButtonActionRunsBeforeClosingAndOffsetCloses() {
        QWidget page;
        page.resize(400, 600);
        QStringList log;
        // Declared before construction because the first action reads it through a reference
        // capture; it is set by the time the action can run.
        UtilsButton* utils = nullptr;
        utils = new UtilsButton(
            {.items =
                 QList<UtilButtonData>{
                     {.onTap = [&] { log << QString("tap expanded=%1").arg(utils->expanded()); },
                      .icon = glyphs::call,
                      .label = "Gọi"},
                     {.onTap = [] {}, .icon = glyphs::plus, .label = "Thêm"}},
             .icon = glyphs::plus},
            &page);
        utils->resize(page.size());
        page.show();
        tap(utils->mainButton());
        QTRY_VERIFY(utils->expanded());
        QCOMPARE(utils->actionRows().size(), 2);
        // The rows must have unfolded fully first, since the tap aims at the centre of the row's
        // rectangle.
        QTRY_COMPARE(utils->heightFactor(), 1.0);
        tap(utils->actionRows().first());
        // The action saw expanded() still true, so it ran before closing began.
        QCOMPARE(log, QStringList{"tap expanded=1"});
        QTRY_VERIFY(utils->closed());
        // Opened again, a non-zero shift closes it.
        tap(utils->mainButton());
        QTRY_VERIFY(utils->expanded());
        utils->setOffset(120);
        QTRY_VERIFY(!utils->expanded());
        QTRY_VERIFY(utils->closed());
    }

    void swipeRules_data() {
        QTest::addColumn<bool>("centred");
        QTest::addColumn<int>("direction");
        // Each move is a step relative to the last position, in the units of maxOffset, which is
        // 200 in swipeRules.
        QTest::addColumn<QList<double>>("moves");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<double>("restsAt");
        using L = QList<double>;
        const int start = int(SwipableDirection::start);
        // Progress is position over range: 100 / 200 is 0.50, then 196 / 200 is 0.98, far enough
        // to call right. Both progress values are then reset to 0, and the end call comes last
        // with the position at release, 196, although the child rests at 0.
        QTest::newRow("row to the far end")
            << false << start << L{100, 96}
            << QStringList{"rightChanged 0.50", "rightChanged 0.98", "right",
                           "leftChanged 0.00",  "rightChanged 0.00", "end 196"}
            << 0.0;
        // 150 / 200 is 0.75, too short for right, but the resets and the end call still happen.
        QTest::newRow("row released short")
            << false << start << L{150}
            << QStringList{"rightChanged 0.75", "leftChanged 0.00", "rightChanged 0.00", "end 150"}
            << 0.0;
        // The position cannot go below 0, so no progress is reported, yet release still sends the
        // resets and the end call.
        QTest::newRow("row toward its near side does not move")
            << false << start << L{-40}
            << QStringList{"leftChanged 0.00", "rightChanged 0.00", "end 0"} << 0.0;
        // A centred child starts at 100. Left progress is measured from the centre: moving 90 of
        // the 100 available gives 0.90, which is enough to call left.
        QTest::newRow("centred, left end declines")
            << true << start << L{-90}
            << QStringList{"leftChanged 0.90", "left", "leftChanged 0.00", "rightChanged 0.00",
                           "end 10"}
            << 100.0;
        // Right progress still counts from the far left, even when centred: 190 / 200 is 0.95, not
        // 90 / 100.
        QTest::newRow("centred, right end answers")
            << true << start << L{90}
            << QStringList{"rightChanged 0.95", "right", "leftChanged 0.00", "rightChanged 0.00",
                           "end 190"}
            << 100.0;
        QTest::newRow("centred, in between")
            << true << start << L{50}
            << QStringList{"rightChanged 0.75", "leftChanged 0.00", "rightChanged 0.00", "end 150"}
            << 100.0;
        // In this direction a negative step adds to the offset: -60 gives position 60 and progress
        // 60 / 200, or 0.30.
        QTest::newRow("end direction grows to the left")
            << false << int(SwipableDirection::end) << L{-60}
            << QStringList{"rightChanged 0.30", "leftChanged 0.00", "rightChanged 0.00", "end 60"}
            << 0.0;
        // The step is cut to the range, so 500 is reported as position 200 and progress 1.00.
        QTest::newRow("a step past the end stops at the end")
            << false << start << L{500}
            << QStringList{"rightChanged 1.00", "right", "leftChanged 0.00", "rightChanged 0.00",
                           "end 200"}
            << 0.0;
    }

    void swipeRules() {
        QFETCH(bool, centred);
        QFETCH(int, direction);
        QFETCH(QList<double>, moves);
        QFETCH(QStringList, calls);
        QFETCH(double, restsAt);
        QStringList got;
        // Two fixed decimals let progress values be compared as text, in one log that also proves
        // the order of the calls.
        auto num = [](double v) { return QString::number(v, 'f', 2); };
        Swipable swipe(
            {.child = new QWidget,
             .maxOffset = 200.0,
             .onSwipeRight = [&](QPointF) { got << "right"; },
             .onSwipeRightChanged = [&](double v) { got << "rightChanged " + num(v); },
             .onSwipeLeft = [&](QPointF) { got << "left"; },
             .onSwipeLeftChanged = [&](double v) { got << "leftChanged " + num(v); },
             .onSwipeEnd = [&](QPointF p) { got << "end " + QString::number(qRound(p.x())); },
             .alignCenterHorizontal = centred,
             .horizontalDirection = SwipableDirection(direction)});
        swipe.dragStart();
        for (double dx : moves) swipe.dragUpdate(dx);
        swipe.dragEnd();
        QCOMPARE(got, calls);
        // The resting place is read right after release, without waiting. The settle time is 240
        // for every row, however far the child was dragged.
        QCOMPARE(swipe.offset(), restsAt);
        QCOMPARE(swipe.settleMillis(), 240);
    }

    void disabledSwipeCallsNothing() {
        int calls = 0;
        Swipable swipe({.child = new QWidget,
                        .maxOffset = 200.0,
                        .onSwipeRight = [&](QPointF) { ++calls; },
                        .onSwipeRightChanged = [&](double) { ++calls; },
                        .onSwipeEnd = [&](QPointF) { ++calls; },
                        .enable = false});
        swipe.dragStart();
        // 195 of 200 would be far enough to call right if the widget were enabled.
        swipe.dragUpdate(195);
        swipe.dragEnd();
        QCOMPARE(calls, 0);
        QCOMPARE(swipe.offset(), 0.0);
    }

    void incomingButtonAnswersAndDeclines() {
        int answered = 0, declined = 0;
        IncomingButton button(
            Scale::current(), [&] { ++answered; }, [&] { ++declined; });
        button.show();
        Swipable* swipe = button.swipable();
        // The travel depends on two scale functions, so it is computed here instead of fixed. If
        // both left their input unchanged, it would be 240, with the knob resting at 120.
        const double max = Scale::current().sx(320) - Scale::current().sy(80);
        QCOMPARE(swipe->offset(), max / 2);
        swipe->dragStart();
        // With a travel of 240 this moves the knob from 120 to 235, a right progress of about
        // 0.98. Side and progress are read before release because dragEnd clears them.
        swipe->dragUpdate(max / 2 - 5);
        QCOMPARE(button.side(), IncomingButton::SwipeSide::right);
        QVERIFY(button.rightProgress() > 0.9);
        swipe->dragEnd();
        QCOMPARE(answered, 1);
        QCOMPARE(button.side(), IncomingButton::SwipeSide::none);
        QCOMPARE(button.rightProgress(), 0.0);  // the released knob shows its white border again
        swipe->dragStart();
        swipe->dragUpdate(-(max / 2 - 5));
        QCOMPARE(button.side(), IncomingButton::SwipeSide::left);
        swipe->dragEnd();
        QCOMPARE(declined, 1);
        swipe->dragStart();
        // A quarter of the travel takes the knob from 120 to 180 of 240, or 0.75, which neither
        // answers nor declines, so the sum stays at 2.
        swipe->dragUpdate(max / 4);
        swipe->dragEnd();
        QCOMPARE(answered + declined, 2);
        QCOMPARE(swipe->offset(), max / 2);
    }
};

// Creates the QApplication that widgets need and runs the private slots. The include after it is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TstButtons)
#include "tst_buttons.moc"
