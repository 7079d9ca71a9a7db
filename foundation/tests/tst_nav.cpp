/*
 * Drives a real Navigator through its route stack, its modal routes and its teardown, and compares
 * route names, observer events, geometry and completion results. Most tests start from a Fixture,
 * which has page "a" at the bottom, and send mouse and key events straight to widgets. Animations
 * are switched off for the whole run, so stack and geometry can be checked right after a call; the
 * one test about motions turns them on and off again. Waits for a result spin the event loop, so
 * whatever ends such a wait is put on a timer first.
 */
#include <qcoro/qcorotask.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "log_capture.h"

using namespace foundation;

namespace {

// The observer may be handed a null neighbour, for instance when the bottom route is removed; it
// shows as "-" in the events.
QString nameOf(Route* route) { return route ? route->name() : QStringLiteral("-"); }

// Turns each notification into one line of text, so that a test can compare a whole sequence,
// order included, in one step. The second route is the one left beneath or uncovered, except in
// didReplace, where it is the old route and is printed first.
struct Recorder : NavigatorObserver {
    QStringList events;
    void didPush(Route* r, Route* p) override {
        events << "push " + nameOf(r) + " over " + nameOf(p);
    }
    void didPop(Route* r, Route* p) override { events << "pop " + nameOf(r) + " to " + nameOf(p); }
    void didReplace(Route* n, Route* o) override {
        events << "replace " + nameOf(o) + " by " + nameOf(n);
    }
    void didRemove(Route* r, Route* p) override {
        events << "remove " + nameOf(r) + " above " + nameOf(p);
    }
};

// The tests do not delete these routes or their labels; once pushed, they are left to the
// navigator.
Route* page(const QString& name) {
    return new PageRoute(new QLabel(name), {name, RouteKind::page});
}

ModalRoute* dialog(const QString& name, ModalOptions options = {}) {
    auto* panel = new QLabel(name);
    // Small against the 400 x 600 navigator, so that a click at (5, 5) of the frame lands beside
    // the panel and not on it.
    panel->setFixedSize(120, 80);
    return new ModalRoute(panel, options, {name, RouteKind::dialog});
}

// Drives one navigator of 400 x 600 with routes "a" (bottom) and whatever a test adds.
struct Fixture {
    Navigator nav;
    Recorder recorder;
    Fixture() {
        // The geometry checks below are worked out from this size, such as a largest sheet height
        // of 300 from a factor of 0.5.
        nav.resize(400, 600);
        nav.push(page("a"));
        // Added after the first push, so the events of a test begin with its own routes and not
        // with "a".
        nav.addObserver(&recorder);
        nav.show();
    }
};

}  // namespace

class TstNav : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Without this, positions and visibility checked directly after a push or pop could still be
    // those of a running motion.
    void initTestCase() { setAnimationsEnabled(false); }

    void pushAndPopFollowTheStack() {
        Fixture f;
        QVERIFY(!f.nav.canPop());
        QVERIFY(!f.nav.pop());  // the bottom route stays
        QVERIFY(!f.nav.maybePop());
        f.nav.push(page("b"));
        f.nav.push(page("c"));
        QCOMPARE(f.nav.routeNames(), (QStringList{"a", "b", "c"}));
        QVERIFY(f.nav.currentRoute()->isCurrent());
        QVERIFY(f.nav.pop());
        QCOMPARE(f.nav.routeNames(), (QStringList{"a", "b"}));
        QCOMPARE(f.recorder.events, (QStringList{"push b over a", "push c over b", "pop c to b"}));
    }

    void replaceAndRemoveUntil_data() {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QStringList>("stack");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("replacement")
            << "replace" << QStringList{"a", "b", "x"} << QStringList{"replace c by x"};
        // The new page goes on before the old ones are removed, so x is reported over c although c
        // is gone at the end. The removals then run from the top down.
        QTest::newRow("remove until b") << "untilB" << QStringList{"a", "b", "x"}
                                        << QStringList{"push x over c", "remove c above b"};
        QTest::newRow("remove all") << "all" << QStringList{"x"}
                                    << QStringList{"push x over c", "remove c above b",
                                                   "remove b above a", "remove a above -"};
        QTest::newRow("pop until a")
            << "popUntilA" << QStringList{"a"} << QStringList{"pop c to b", "pop b to a"};
        // No route is called z, so the search runs out; the bottom route is kept, and the result
        // is the same as for popping until a.
        QTest::newRow("pop until missing name stops at the bottom")
            << "popUntilZ" << QStringList{"a"} << QStringList{"pop c to b", "pop b to a"};
        // The route leaves from under c, so it counts as a removal and not a pop, and c stays on
        // top.
        QTest::newRow("remove a middle route")
            << "removeB" << QStringList{"a", "c"} << QStringList{"remove b above a"};
    }

    void replaceAndRemoveUntil() {
        QFETCH(QString, op);
        QFETCH(QStringList, stack);
        QFETCH(QStringList, events);
        QVariantList results;  // outlives the navigator, whose routes report into it
        Fixture f;
        f.nav.push(page("b"));
        f.nav.push(page("c"));
        // Only a, b and c get a callback here. The page x is pushed later, so its completion is
        // not counted.
        for (auto* route : f.nav.routes())
            route->onCompleted([&results, route](const QVariant& v) {
                results << QVariant(route->name() + "=" + v.toString());
            });
        // Drops the two pushes of the setup, leaving just the events of the operation under test.
        f.recorder.events.clear();
        if (op == "replace")
            f.nav.pushReplacement(page("x"), QStringLiteral("done"));
        else if (op == "untilB")
            f.nav.pushAndRemoveUntil(page("x"), withName("b"));
        else if (op == "all")
            f.nav.pushAndRemoveUntil(page("x"), noRoute());
        else if (op == "popUntilA")
            f.nav.popUntil(withName("a"));
        else if (op == "popUntilZ")
            f.nav.popUntil(withName("z"));
        else if (op == "removeB")
            QVERIFY(f.nav.removeRoute(f.nav.routes().at(1)));
        QCOMPARE(f.nav.routeNames(), stack);
        QCOMPARE(f.recorder.events, events);
        if (op == "replace") QCOMPARE(results, (QVariantList{QString("c=done")}));
        // Every route that left completed exactly once.
        QCOMPARE(results.size(), 3 - int(stack.size()) + (stack.contains("x") ? 1 : 0));
    }

    void resultReachesThePusher() {
        QVariant got;
        int calls = 0;
        Fixture f;
        f.nav.push(page("b"), [&](const QVariant& v) { got = v, ++calls; });
        f.nav.pop(42);
        QCOMPARE(got.toInt(), 42);
        QCOMPARE(calls, 1);

        auto task = f.nav.pushForResult(page("c"));
        // The pop has to come from the event loop, because waitFor() does not return until the
        // route has completed.
        QTimer::singleShot(10, &f.nav, [&f] { f.nav.pop(QStringLiteral("chosen")); });
        const QVariant result = QCoro::waitFor(task);
        QCOMPARE(result.toString(), QStringLiteral("chosen"));

        // A route that is deleted before the next turn still hands its result over.
        auto quick = f.nav.pushForResult(page("d"));
        QTimer::singleShot(10, &f.nav, [&f] {
            f.nav.pop(QStringLiteral("kept"));
            // Forces the deferred deletions through inside the same callback, before the waiting
            // coroutine gets another turn of the loop.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        QCOMPARE(QCoro::waitFor(quick).toString(), QStringLiteral("kept"));

        // A navigator that goes away completes the wait without a result.
        auto* doomed = new Navigator;
        auto orphan = doomed->pushForResult(page("e"));
        QTimer::singleShot(10, [doomed] { delete doomed; });
        QVERIFY(QCoro::waitFor(orphan).isNull());
    }

    void routesLeftOnADestroyedNavigatorComplete() {
        // Declared outside the block, because the callbacks write to it from the navigator's
        // destructor.
        QStringList completed;
        {
            Navigator nav;
            nav.push(page("a"), [&](const QVariant&) { completed << "a"; });
            nav.push(page("b"), [&](const QVariant&) { completed << "b"; });
        }
        // Teardown completes the routes from the top of the stack down.
        QCOMPARE(completed, (QStringList{"b", "a"}));
    }

    void aThrowingCompletionDuringTeardownIsReported() {
        LogCapture log;
        QStringList completed;
        {
            Navigator nav;
            nav.push(page("a"), [&](const QVariant&) { completed << "a"; });
            // This route is on top and so completes first. That "a" still completes afterwards
            // shows that the exception is caught for each route and does not stop the teardown.
            nav.push(page("b"),
                     [](const QVariant&) { throw std::runtime_error("pusher is gone"); });
        }  // would end in std::terminate from the destructor
        QCOMPARE(completed, (QStringList{"a"}));
        QVERIFY(log.contains(QStringLiteral("pusher is gone")));
    }

    void pagesBeneathAnOpaquePageAreHidden() {
        Fixture f;
        QWidget* a = f.nav.currentRoute()->view();
        f.nav.push(page("b"));
        QWidget* b = f.nav.currentRoute()->view();
        QVERIFY(!a->isVisible());
        QVERIFY(b->isVisible());
        QCOMPARE(b->geometry(), f.nav.rect());
        f.nav.push(dialog("d"));
        QVERIFY(b->isVisible());  // a dialog keeps the page beneath in sight
        f.nav.pop();
        f.nav.pop();
        QVERIFY(a->isVisible());
    }

    void barrierAndEscapeFollowTheOptions_data() {
        QTest::addColumn<bool>("barrierDismissible");
        QTest::addColumn<bool>("escapeDismissible");
        QTest::addColumn<bool>("canLeave");
        QTest::addColumn<bool>("closedByBarrier");
        QTest::addColumn<bool>("closedByEscape");
        QTest::newRow("dismissible") << true << true << true << true << true;
        QTest::newRow("barrier inert, Esc leaves") << false << true << true << false << true;
        QTest::newRow("barrier leaves, Esc inert") << true << false << true << true << false;
        // Both gestures are allowed here, yet canLeave stops them; the pop() at the end of the
        // test must still close the route.
        QTest::newRow("refuses to leave") << true << true << false << false << false;
    }

    void barrierAndEscapeFollowTheOptions() {
        QFETCH(bool, barrierDismissible);
        QFETCH(bool, escapeDismissible);
        QFETCH(bool, canLeave);
        QFETCH(bool, closedByBarrier);
        QFETCH(bool, closedByEscape);
        // The first pass tries the barrier and the second Esc, each on a fresh navigator, since
        // the first gesture may already have closed the dialog.
        for (int pass = 0; pass < 2; ++pass) {
            Fixture f;
            ModalOptions options;
            options.barrierDismissible = barrierDismissible;
            options.escapeDismissible = escapeDismissible;
            options.canLeave = canLeave;
            auto* route = dialog("d", options);
            f.nav.push(route);
            auto* frame = route->frame();
            QVERIFY(frame);
            // A click on the panel never closes it.
            QTest::mouseClick(route->panel(), Qt::LeftButton, {}, QPoint(10, 10));
            QCOMPARE(f.nav.depth(), 2);
            if (pass == 0) {
                QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(5, 5));
                QCOMPARE(f.nav.depth(), closedByBarrier ? 1 : 2);
            } else {
                // The key goes to the page beneath and not to the dialog, so Esc has to work
                // wherever the focus is.
                QTest::keyClick(f.nav.routes().first()->view(), Qt::Key_Escape);
                QCOMPARE(f.nav.depth(), closedByEscape ? 1 : 2);
            }
            // The opener can always close what it opened.
            if (f.nav.depth() == 2) QVERIFY(f.nav.pop());
        }
    }

    void escapeClosesOnlyTheTopOverlay() {
        Fixture f;
        f.nav.push(dialog("d1"));
        f.nav.push(dialog("d2"));
        // A text field on the bottom page, beneath both dialogs: Esc typed there must close d2
        // alone, not d1 or both.
        auto* edit = new QLineEdit(f.nav.routes().first()->view());
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(f.nav.routeNames(), (QStringList{"a", "d1"}));
        // Esc over a plain page does nothing to the stack.
        f.nav.pop();
        f.nav.push(page("b"));
        QTest::keyClick(f.nav.currentRoute()->view(), Qt::Key_Escape);
        QCOMPARE(f.nav.depth(), 2);
    }

    void sheetPlacementAndDrag() {
        Fixture f;
        auto* panel = new QLabel("sheet");
        panel->setMinimumHeight(200);
        // Lets the panel take all the height it is offered, so it fills the allowed half: 0.5 *
        // 600 = 300, which puts its top at y = 300.
        panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        ModalOptions options;
        options.placement = PanelPlacement::bottom;
        options.maxHeightFactor = 0.5;
        options.draggable = true;
        auto* route = new ModalRoute(panel, options, {"s", RouteKind::sheet});
        f.nav.push(route);
        QCOMPARE(panel->geometry(), QRect(0, 300, 400, 300));
        // A short drag springs back; a long one closes the sheet.
        QTest::mousePress(route->frame(), Qt::LeftButton, {}, QPoint(200, 320));
        QTest::mouseMove(route->frame(), QPoint(200, 360));
        QTest::mouseRelease(route->frame(), Qt::LeftButton, {}, QPoint(200, 360));
        QCOMPARE(f.nav.depth(), 2);
        QCOMPARE(panel->y(), 300);
        QTest::mousePress(route->frame(), Qt::LeftButton, {}, QPoint(200, 320));
        QTest::mouseMove(route->frame(), QPoint(200, 500));
        QTest::mouseRelease(route->frame(), Qt::LeftButton, {}, QPoint(200, 500));
        QCOMPARE(f.nav.depth(), 1);
    }

    void sheetFollowsItsContent() {
        Fixture f;
        auto* panel = new QWidget;
        auto* layout = new QVBoxLayout(panel);
        auto* content = new QWidget;
        content->setFixedHeight(100);
        layout->addWidget(content);
        ModalOptions options;
        options.placement = PanelPlacement::bottom;
        options.maxHeightFactor = 0.5;
        auto* route = new ModalRoute(panel, options, {"s", RouteKind::sheet});
        f.nav.push(route);
        // The default margins depend on the style, so they are read from the layout instead of
        // being written down as numbers.
        const int margins = layout->contentsMargins().top() + layout->contentsMargins().bottom();
        QCOMPARE(panel->height(), 100 + margins);
        // QRect::bottom() is y + height - 1, so a sheet that touches the lower edge of a 600 pixel
        // navigator gives 599.
        QCOMPARE(panel->geometry().bottom(), 599);
        // The content grows: the sheet grows upwards, up to its largest height.
        content->setFixedHeight(200);
        // A changed size hint reaches the parent through a posted layout request, so the new
        // height shows only after the event loop has run.
        QTRY_COMPARE(panel->height(), 200 + margins);
        QCOMPARE(panel->geometry().bottom(), 599);
        content->setFixedHeight(1000);
        // The content asks for 1000, but the sheet stops at 0.5 * 600.
        QTRY_COMPARE(panel->height(), 300);
        // And shrinks again.
        content->setFixedHeight(50);
        QTRY_COMPARE(panel->height(), 50 + margins);
        QCOMPARE(panel->geometry().bottom(), 599);
    }

    void overlayEntriesStayOnTop() {
        Fixture f;
        auto* toast = new QLabel("toast");
        f.nav.addOverlayEntry(toast);
        toast->show();
        f.nav.push(page("b"));
        f.nav.push(dialog("d"));
        // Qt keeps sibling widgets in stacking order, so the last child is the one drawn on top.
        // It must still be the toast after two later pushes.
        QCOMPARE(f.nav.children().last(), toast);
    }

    void motionsDoNotHoldUpTheStack() {
        setAnimationsEnabled(true);
        {
            Fixture f;
            // Becomes null when the panel is deleted, which is how the test notices the end of the
            // leaving motion.
            QPointer<QWidget> panel;
            auto* route = dialog("d");
            panel = route->panel();
            f.nav.push(route);
            QVERIFY(f.nav.pop());  // popped while it is still coming in
            // The stack changes at once, while the view may still be on screen for its motion.
            QCOMPARE(f.nav.depth(), 1);
            ModalOptions sheet;
            sheet.placement = PanelPlacement::bottom;
            f.nav.push(new ModalRoute(new QLabel("s"), sheet, {"s", RouteKind::sheet}));
            // Replaces the sheet while it is still coming in; the stack must show the new page
            // without waiting.
            f.nav.pushReplacement(page("b"));
            QCOMPARE(f.nav.routeNames(), (QStringList{"a", "b"}));
            QTRY_VERIFY(!panel);  // the leaving view goes once its motion ends
        }
        // A navigator destroyed in the middle of motions leaves nothing behind to run.
        {
            Fixture f;
            f.nav.push(dialog("d"));
            f.nav.pop();
        }
        // Gives anything still scheduled by the destroyed navigator time to fire while the test is
        // watching.
        QTest::qWait(300);
        // The setting is shared by the whole process and initTestCase() runs only once, so later
        // tests rely on this reset.
        setAnimationsEnabled(false);
    }

    void lookup() {
        auto* outer = new Navigator;
        auto* holder = new QWidget;
        // One navigator inside a page of another: of() finds the nearest one by default and the
        // outermost when its flag is true. The holder lies outside the inner navigator, so its
        // route is the outer one's.
        auto* inner = new Navigator(holder);
        outer->push(new PageRoute(holder, {"home"}));
        inner->push(page("tab"));
        auto* leaf = inner->currentRoute()->view();
        QCOMPARE(Navigator::of(leaf), inner);
        QCOMPARE(Navigator::of(leaf, true), outer);
        QCOMPARE(Navigator::routeOf(leaf), inner->currentRoute());
        QCOMPARE(Navigator::routeOf(holder), outer->currentRoute());
        // The inner navigator has just this one route, and the call must not go on to close the
        // page around it either.
        QVERIFY(!Navigator::closeRouteOf(leaf));  // the bottom route stays
        delete outer;
    }
};

// The tests create widgets, which need a QApplication, so the guiless main would not do.
QTEST_MAIN(TstNav)
#include "tst_nav.moc"
