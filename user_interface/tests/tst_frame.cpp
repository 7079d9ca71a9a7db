/*
 * Checks the page frame of the interface: transition geometry, pushes and pops on a navigator, the
 * scaffold's parts and some small layout widgets. The transition formulas are tested as pure
 * numbers through frameAt, then the same transitions run as real routes on a 400 x 600 navigator.
 * Motions are off before each test, so pushes and pops take effect at once; tests about motion
 * switch them on and poll for the end state. Scaffolds build their parts in buildNow, which has to
 * run before a part is looked up.
 */
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QtTest>

#include "foundation/nav/navigator.h"
#include "user_interface/presentation/widgets/layout_views.h"
#include "user_interface/presentation/widgets/my_scaffold.h"
#include "user_interface/utils/page_transition.h"

using namespace user_interface;
using Type = PageTransitionType;

namespace {
// Returned without a parent; whoever receives it, such as a route or a switcher, has to take it
// over.
QWidget* label(const QString& text) { return new QLabel(text); }
// Makes a builder that ignores the parent, sizes and scale it is given. The text and height are
// captured by value, because the scaffold calls the builder after this function has returned.
MyScaffold::ContentBuilder body(const QString& text, int height = 0) {
    return [text, height](QWidget*, double, double, const Scale&) {
        auto* l = new QLabel(text);
        if (height) l->setMinimumHeight(height);
        return l;
    };
}
}  // namespace

class TstFrame : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // QtTest calls this before every test function and data row, so a test that turns motions on
    // cannot affect the next.
    void init() { foundation::setAnimationsEnabled(false); }

    // t is the progress of the route: 0 is fully away, 1 is in place. The names give the direction
    // of travel, so slideToRight starts left of the view at a negative x.
    void motionFrames_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("t");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<double>("opacity");
        const int fade = int(Type::fade), right = int(Type::slideToRight),
                  top = int(Type::slideToTop), bottom = int(Type::slideToBottom);
        QTest::newRow("fade, half way") << fade << 0.5 << QPointF(0, 0) << 0.5;
        QTest::newRow("fade, gone") << fade << 0.0 << QPointF(0, 0) << 0.0;
        QTest::newRow("slide to right, start") << right << 0.0 << QPointF(-400, 0) << 1.0;
        // The offset shrinks evenly with t: -400 * (1 - 0.25) = -300.
        QTest::newRow("slide to right, quarter") << right << 0.25 << QPointF(-300, 0) << 1.0;
        // Travelling upwards starts one page height below, at +600.
        QTest::newRow("slide to top, start") << top << 0.0 << QPointF(0, 600) << 1.0;
        QTest::newRow("slide to bottom, half") << bottom << 0.5 << QPointF(0, -300) << 1.0;
        QTest::newRow("slide to left, settled")
            << int(Type::slideToLeft) << 1.0 << QPointF(0, 0) << 1.0;
        // Combines both effects: a full width to the right and fully transparent.
        QTest::newRow("slide and fade, start")
            << int(Type::slideAndFadeToLeft) << 0.0 << QPointF(400, 0) << 0.0;
    }

    void motionFrames() {
        QFETCH(int, type);
        QFETCH(double, t);
        QFETCH(QPointF, offset);
        QFETCH(double, opacity);
        const auto f = PageTransition::frameAt(Type(type), t, QSizeF(400, 600), false);
        QCOMPARE(f.offset, offset);
        QCOMPARE(f.opacity, opacity);
    }

    void positionAndSizeFrames() {
        // Margins are the distances from the page's edges. In 400 x 600 they leave 400 - 100 - 100
        // = 200 by 600 - 200 - 300 = 100, placed at (100, 200).
        const QMarginsF begin(100, 200, 100, 300);
        const auto start =
            PageTransition::frameAt(Type::position, 0, QSizeF(400, 600), false, begin, QMarginsF());
        QCOMPARE(start.rect, QRectF(100, 200, 200, 100));
        QCOMPARE(start.cornerRadius, 32.0);
        // Popping: not completed from the first reverse frame on, so the corners are round.
        const auto reverse = PageTransition::frameAt(Type::position, 0.99, QSizeF(400, 600), false,
                                                     begin, QMarginsF());
        QCOMPARE(reverse.cornerRadius, 32.0);
        // The flag is true only here: it, together with t = 1 and zero end margins, gives the full
        // page with square corners.
        const auto settled =
            PageTransition::frameAt(Type::position, 1, QSizeF(400, 600), true, begin, QMarginsF());
        QCOMPARE(settled.rect, QRectF(0, 0, 400, 600));
        QCOMPARE(settled.cornerRadius, 0.0);
        const auto size = PageTransition::frameAt(Type::size, 0.5, QSizeF(400, 600), false);
        // The clip opens from the middle: half of 600 is 300, leaving (600 - 300) / 2 = 150 above
        // it.
        QCOMPARE(size.clip, QRectF(0, 150, 400, 300));
        const auto rotate = PageTransition::frameAt(Type::rotate, 0.5, QSizeF(400, 600), false);
        QCOMPARE(rotate.turns, 0.5);
        QVERIFY(rotate.scale > 0.5);  // fast out, slow in
    }

    // The two sideways entries to the left can be swiped back; the fade and the upward slide
    // cannot.
    void pushedPagesSettleAndEdgeSwipePops_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("swipePops");
        QTest::newRow("slide to left") << int(Type::slideToLeft) << true;
        QTest::newRow("slide and fade") << int(Type::slideAndFadeToLeft) << true;
        QTest::newRow("fade") << int(Type::fade) << false;
        QTest::newRow("slide to top") << int(Type::slideToTop) << false;
    }

    void pushedPagesSettleAndEdgeSwipePops() {
        QFETCH(int, type);
        QFETCH(bool, swipePops);
        foundation::Navigator nav;
        nav.resize(400, 600);
        nav.push(new foundation::PageRoute(label("list"), {"list"}));
        nav.show();
        auto* page = label("details");
        nav.push(new PageTransition(page, Type(type), {"details"}));
        // Holds straight after the push because motions are off.
        QCOMPARE(page->geometry(), nav.rect());
        QVERIFY(page->isVisible());
        // Takes whatever child lies at the left edge, halfway down. The swipe strip is a child of
        // the page, so its local coordinates travel with the page during the drag.
        QWidget* strip = page->childAt(5, 300);
        if (!swipePops) {
            // Either no child at all or one of another class is accepted. The check goes by class
            // name with its namespace, so renaming or moving EdgeSwipe would make it pass without
            // testing anything.
            QVERIFY(!strip || !strip->inherits("user_interface::EdgeSwipe"));
            return;
        }
        QVERIFY(strip);
        // The page then moves by the distance from this point: 100 - 5 = 95.
        QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(5, 300));
        QTest::mouseMove(strip, QPoint(100, 300));
        QCOMPARE(page->x(), 95);  // the page follows the finger
        QTest::mouseMove(strip, QPoint(300, 300));
        // Let go far to the right, the swipe completes as a pop and leaves only the first route.
        QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(300, 300));
        QCOMPARE(nav.routeNames(), QStringList{"list"});
    }

    // A viewer opened out of a message's rectangle settles with square corners:
    // eased from 32 once its motion has ended, the page itself then uncut.
    void positionPageCornersSettleSquare() {
        foundation::setAnimationsEnabled(true);
        foundation::Navigator nav;
        nav.resize(400, 600);
        nav.push(new foundation::PageRoute(label("list"), {"list"}));
        nav.show();
        auto* page = label("viewer");
        // The margins leave a starting rectangle of 200 x 100 at (40, 200).
        auto* route = new PageTransition(page, Type::position, {"viewer"},
                                         QMarginsF(40, 200, 160, 300), QMarginsF());
        nav.push(route);
        QCOMPARE(route->cornerRadius(), 32.0);
        // QTRY macros run the event loop while they poll, which is what lets the motion advance.
        QTRY_VERIFY(page->isVisible());
        QTRY_COMPARE(route->cornerRadius(), 0.0);
        // An empty mask means the widget is not clipped, so the corners are really square.
        QVERIFY(page->mask().isEmpty());
        QCOMPARE(page->geometry(), QRect(0, 0, 400, 600));
    }

    void animatedPushRunsItsCourse() {
        foundation::setAnimationsEnabled(true);
        foundation::Navigator nav;
        nav.resize(400, 600);
        nav.push(new foundation::PageRoute(label("list"), {"list"}));
        nav.show();
        auto* page = label("details");
        QVariant result;
        // The callback is handed the value given to pop, here 7.
        nav.push(new PageTransition(page, Type::slideToRight, {"details"}),
                 [&](const QVariant& v) { result = v; });
        // Read before the event loop runs, so the page is still near its start at the left.
        QVERIFY(page->x() < 0);
        QTRY_COMPARE(page->x(), 0);
        // A QPointer turns null when its widget is destroyed, which shows both that the page
        // outlives the pop and that it is deleted afterwards.
        QPointer<QWidget> leaving(page);
        QVERIFY(nav.pop(7));
        QCOMPARE(result.toInt(), 7);  // the result is there at once; the page slides out after
        QVERIFY(leaving);
        QTRY_VERIFY(!leaving);  // and goes once its motion has ended
    }

    void scaffoldParts() {
        // A normal page with an empty title: the bar, its back button and trailing view, no text.
        bool tapped = false;
        // Designated initializers must follow the order in which the fields are declared, so a
        // reordered struct breaks these calls.
        MyScaffold emptyTitle({.title = QString(),
                               .showBack = true,
                               .appBarTrailingBuilder = body("trailing"),
                               .onTapAppBar = [&](QWidget*) { tapped = true; },
                               .bodyBuilder = body("content")});
        emptyTitle.buildNow();
        QVERIFY(emptyTitle.appBar());
        QVERIFY(emptyTitle.backButton());
        QVERIFY(!emptyTitle.titleLabel());
        // There is no title label, so a label in the bar speaks for the trailing view.
        QVERIFY(emptyTitle.appBar()->findChild<QLabel*>());
        QTest::mouseClick(emptyTitle.appBar(), Qt::LeftButton, {}, QPoint(200, 10));
        QVERIFY(tapped);

        MyScaffold titled({.title = QStringLiteral("Khách hàng"), .bodyBuilder = body("content")});
        titled.buildNow();
        QCOMPARE(static_cast<QLabel*>(titled.titleLabel())->text(), QStringLiteral("Khách hàng"));
        QVERIFY(!titled.backButton());

        // Only the scroll area: no bar, no picture, no overlay.
        MyScaffold bare({.title = QStringLiteral("t"),
                         .bodyBuilder = body("content"),
                         .bodyOnly = true,
                         .overlayBuilder = body("overlay")});
        // bodyOnly wins over the title and the overlay builder, both of which are set here.
        bare.buildNow();
        QVERIFY(!bare.appBar());
        QVERIFY(!bare.overlay());
        QVERIFY(!bare.backgroundPicture());

        // A picture page places the content directly, never in a scroll area.
        MyScaffold pictured({.type = MyScaffoldType::backgroundImage,
                             .showBack = true,
                             .bodyBuilder = body("call"),
                             .scrollable = true});
        // The picture type also wins over scrollable, which is set to true here.
        pictured.buildNow();
        QVERIFY(pictured.backgroundPicture());
        QVERIFY(!pictured.scrollArea());
        QVERIFY(pictured.backButton());
        // body() is the very widget the builder returned, not a wrapper; the cast relies on that.
        QCOMPARE(static_cast<QLabel*>(pictured.body())->text(), QStringLiteral("call"));
    }

    // The content is five times the height of the view in both cases, so overflow alone does not
    // bring a scroll area.
    void scaffoldScrollsOnlyWhenScrollable() {
        MyScaffold fixed({.bodyBuilder = body("tall", 3000), .scrollable = false});
        fixed.resize(400, 600);
        fixed.buildNow();
        QVERIFY(!fixed.scrollArea());
        MyScaffold scrolling({.bodyBuilder = body("tall", 3000), .scrollable = true});
        scrolling.resize(400, 600);
        scrolling.buildNow();
        QVERIFY(scrolling.scrollArea());
    }

    void backButtonPopsItsNavigator() {
        foundation::Navigator nav;
        nav.resize(400, 600);
        nav.push(new foundation::PageRoute(label("list"), {"list"}));
        auto* page = new MyScaffold(
            {.title = QStringLiteral("Chi tiết"), .showBack = true, .bodyBuilder = body("x")});
        nav.push(new PageTransition(page, Type::slideToLeft, {"details"}));
        nav.show();
        // The back button is looked up right after this, so the parts have to exist by now.
        page->buildNow();
        // The scaffold is given no navigator, yet the click must pop the one that holds the page.
        QTest::mouseClick(page->backButton(), Qt::LeftButton, {},
                          page->backButton()->rect().center());
        QCOMPARE(nav.routeNames(), QStringList{"list"});
    }

    // sizes is declared before the widget that writes to it by reference, so it also outlives that
    // widget.
    void measureSizeReportsChangesOnce() {
        QList<QSize> sizes;
        auto* child = new QLabel("form");
        MeasureSizeWidget measure([&](QSize s) { sizes << s; }, child);
        measure.resize(200, 100);
        measure.show();
        // The first report may come later through the event loop, so the test polls for it.
        QTRY_COMPARE(sizes.size(), 1);
        measure.resize(200, 100);  // same size: nothing
        // Leaves time for a late, unwanted report to show up.
        QTest::qWait(20);
        QCOMPARE(sizes.size(), 1);
        measure.resize(300, 120);
        QTRY_COMPARE(sizes.size(), 2);
        QCOMPARE(sizes.last(), QSize(300, 120));
    }

    void keyboardDismissDropsFocusOnEmptySpace() {
        auto* content = new QWidget;
        auto* field = new QLineEdit(content);
        auto* text = new QLabel("text", content);
        // Placed apart from the field, so that a click on it cannot hit the field.
        text->move(0, 60);
        KeyboardDismiss dismiss(content);
        dismiss.resize(300, 300);
        dismiss.show();
        // A widget holds keyboard focus only while its window is active.
        QApplication::setActiveWindow(&dismiss);
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QTest::mouseClick(text, Qt::LeftButton);
        QVERIFY(!field->hasFocus());
        QTest::mouseClick(text, Qt::LeftButton);  // a second tap does nothing more
        QVERIFY(!field->hasFocus());
    }

    // setChild replaces the child given to the constructor. With motions off there is no
    // cross-fade during which both would be alive.
    void switcherShowsTheNewChild() {
        MyAnimatedSwitcher switcher(label("a"));
        QPointer<QWidget> first = switcher.child();
        switcher.setChild(label("b"));
        QCOMPARE(static_cast<QLabel*>(switcher.child())->text(), QStringLiteral("b"));
        QVERIFY(!first);  // without motions the old child goes at once
    }
};

// Widgets need a full QApplication, unlike the date tests.
QTEST_MAIN(TstFrame)
#include "tst_frame.moc"
