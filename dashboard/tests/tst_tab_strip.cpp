#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QtTest>

#include "dashboard/presentation/widgets/tabs/custom_tab.h"
#include "dashboard/presentation/widgets/tabs/swipe_tab_view.h"
#include "testing/shots.h"

using namespace dashboard;

namespace {

const QColor yellow = QColor::fromRgba(CustomTab::selectedColour);
const QColor orange = QColor::fromRgba(CustomTab::normalColour);

// Two tabs over a list (which takes presses itself) and a label.
struct TwoTabs {
    QWidget window;
    SwipeTabView* tabs;
    QListWidget* list;
    QLabel* label;
    QSignalSpy* changes;

    TwoTabs() {
        window.resize(400, 500);
        tabs = new SwipeTabView({QStringLiteral("Tin nhắn"), QStringLiteral("ZNS")},
                                user_interface::Scale::current(), &window);
        tabs->setGeometry(0, 0, 400, 500);
        list = new QListWidget;
        for (int i = 0; i < 30; ++i) list->addItem(QStringLiteral("Khách hàng %1").arg(i));
        label = new QLabel(QStringLiteral("ZNS"));
        tabs->setPane(0, list);
        tabs->setPane(1, label);
        changes = new QSignalSpy(tabs, &SwipeTabView::currentChanged);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) qWarning("window not exposed");
    }
    ~TwoTabs() { delete changes; }

    void drag(QWidget* on, int dx, int dy) {
        const QPoint start = on->rect().center();
        auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button,
                        Qt::MouseButtons buttons) {
            QMouseEvent e(type, QPointF(at), QPointF(on->mapToGlobal(at)), button, buttons,
                          Qt::NoModifier);
            QApplication::sendEvent(on, &e);
        };
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step)
            send(QEvent::MouseMove, start + QPoint(dx * step / 4, dy * step / 4), Qt::NoButton,
                 Qt::LeftButton);
        send(QEvent::MouseButtonRelease, start + QPoint(dx, dy), Qt::LeftButton, Qt::NoButton);
    }

    void swipe(QWidget* on, QPoint pixels) {
        QWheelEvent e(QPointF(on->rect().center()), QPointF(on->mapToGlobal(on->rect().center())),
                      pixels, pixels * 2, Qt::NoButton, Qt::NoModifier, Qt::ScrollUpdate, false);
        QApplication::sendEvent(on, &e);
    }
};

}  // namespace

class TestTabStrip : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // The corner rules and the colours of a selected and an unselected button.
    void tabButton() {
        CustomTab first(QStringLiteral("A"), true, true, false, {});
        CustomTab last(QStringLiteral("B"), false, false, true, {});
        QCOMPARE(first.boxColour(), yellow);
        QCOMPARE(last.boxColour(), orange);
        first.resize(120, 60);
        last.resize(120, 60);
        const QImage a = first.grab().toImage();
        const QImage b = last.grab().toImage();
        // First: only its top-left corner is cut; last: only its top-right.
        QVERIFY(a.pixelColor(0, 0) != yellow);
        QCOMPARE(a.pixelColor(a.width() - 1, 0), yellow);
        QCOMPARE(a.pixelColor(0, a.height() - 1), yellow);
        QVERIFY(b.pixelColor(b.width() - 1, 0) != orange);
        QCOMPARE(b.pixelColor(0, 0), orange);

        last.setCorners(CustomTab::Corners::Side);
        const QImage side = last.grab().toImage();
        QVERIFY(side.pixelColor(side.width() - 1, side.height() - 1) != orange);

        // The colour fades, then settles on the other one.
        int taps = 0;
        CustomTab tab(QStringLiteral("C"), false, false, false, [&] { ++taps; });
        tab.setSelected(true);
        QTRY_COMPARE(tab.boxColour(), yellow);
        tab.click();
        QCOMPARE(taps, 1);
    }

    // A tap, a drag and a trackpad swipe all move the one index; the strip follows.
    void movesByTapDragAndSwipe() {
        TwoTabs t;
        QCOMPARE(t.tabs->currentIndex(), 0);
        QVERIFY(t.tabs->tab(0)->isSelected());
        QCOMPARE(t.tabs->stack()->currentWidget(), t.list);

        QTest::mouseClick(t.tabs->tab(1), Qt::LeftButton);
        QCOMPARE(t.tabs->currentIndex(), 1);
        QCOMPARE(t.tabs->stack()->currentWidget(), t.label);
        QTRY_COMPARE(t.tabs->tab(1)->boxColour(), yellow);
        QTRY_COMPARE(t.tabs->tab(0)->boxColour(), orange);
        QTest::qWait(300);
        t.window.grab().save(::testing::shotPath(QStringLiteral("dashboard-tab-strip.png")));

        // A drag to the right over the label brings back the first pane.
        t.drag(t.label, 120, 5);
        QCOMPARE(t.tabs->currentIndex(), 0);
        // A drag to the left over the list (which takes the press) moves to the second.
        t.drag(t.list->viewport(), -120, 0);
        QCOMPARE(t.tabs->currentIndex(), 1);
        // Too short, or mostly down (a scroll), does nothing.
        t.drag(t.label, 20, 0);
        t.drag(t.label, 60, 80);
        QCOMPARE(t.tabs->currentIndex(), 1);
        // Past the last tab nothing moves.
        t.drag(t.label, -150, 0);
        QCOMPARE(t.tabs->currentIndex(), 1);

        // One sideways swipe (several steps) moves once.
        QTest::qWait(350);
        t.swipe(t.label, {30, 0});
        t.swipe(t.label, {30, 0});
        t.swipe(t.label, {30, 0});
        t.swipe(t.label, {30, 0});
        QCOMPARE(t.tabs->currentIndex(), 0);
        // A vertical scroll of the list is the list's.
        QTest::qWait(350);
        t.swipe(t.list->viewport(), {0, -200});
        QCOMPARE(t.tabs->currentIndex(), 0);

        const QList<int> seen = [&] {
            QList<int> out;
            for (const auto& args : *t.changes) out << args.at(0).toInt();
            return out;
        }();
        QCOMPARE(seen, (QList<int>{1, 0, 1, 0}));
    }

    // Panes set or made later take the drag as well; a tap on the shown tab says nothing.
    void latePanes() {
        TwoTabs t;
        auto* holder = new QWidget;
        t.tabs->setPane(1, holder);
        t.tabs->setCurrentIndex(1, false);
        auto* late = new QLabel(QStringLiteral("late"), holder);
        late->resize(200, 200);
        late->show();
        t.drag(late, 150, 0);
        QCOMPARE(t.tabs->currentIndex(), 0);
        t.changes->clear();
        QTest::mouseClick(t.tabs->tab(0), Qt::LeftButton);
        QCOMPARE(t.changes->count(), 0);
        t.tabs->setCurrentIndex(5);
        t.tabs->setCurrentIndex(-1);
        QCOMPARE(t.tabs->currentIndex(), 0);
    }
};

QTEST_MAIN(TestTabStrip)
#include "tst_tab_strip.moc"
