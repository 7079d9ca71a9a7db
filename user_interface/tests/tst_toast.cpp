/*
 * Drives MyToast, whose queue, host and timings are shared by the whole process, through a real
 * navigator in a window. The state is therefore reset and the timings shortened before each test.
 * A typical test hands its navigator to create(), calls show(), and then reads current(), the card
 * on screen, and pendingCount(), the messages still waiting. A message shown while there is no
 * host stays in the queue until create() provides one.
 */
#include <QElapsedTimer>
#include <QLabel>
#include <QtTest>

#include "foundation/nav/navigator.h"
#include "user_interface/presentation/localization/auth_strings.h"
#include "user_interface/utils/toast.h"

using namespace user_interface;

namespace {

// A main navigator in a 500 x 700 window.
struct Window {
    QWidget window;
    // A child of the window and deleted with it, so a Window going out of scope takes the toast
    // host away.
    foundation::Navigator* nav;
    Window() {
        window.resize(500, 700);
        nav = new foundation::Navigator(&window);
        // Sized by hand, as a child outside a layout does not follow its parent. The band test
        // calculates with these 500 by 700 units.
        nav->resize(500, 700);
        nav->push(new foundation::PageRoute(new QLabel("home"), {"home"}));
        window.show();
    }
};

QStringList shown;  // messages in the order they reached the screen

// Called again and again by a timer, so it adds a message only when it differs from the last one.
// Two toasts in a row with the same text would count as one.
void watch() {
    if (auto* card = MyToast::current();
        card && (shown.isEmpty() || shown.last() != card->message()))
        shown << card->message();
}

}  // namespace

class TstToast : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() {
        MyToast::reset();
        // Replaces the default stays of 4000 and 8000 ms, so a queue runs through in a fraction of
        // a second.
        MyToast::setTimings({.shortMs = 80, .longMs = 400, .fadeMs = 10});
        shown.clear();
    }
    void cleanupTestCase() { MyToast::reset(); }

    void durationsByType() {
        // Empty braces bring back the default values that init() has just replaced.
        MyToast::setTimings({});
        QCOMPARE(MyToast::durationMs(MyToastDurationType::Short), 4000);
        QCOMPARE(MyToast::durationMs(MyToastDurationType::Long), 8000);
        QCOMPARE(MyToast::timings().fadeMs, 350);
    }

    void toastsShowOneAtATimeInOrder() {
        Window w;
        MyToast::create(w.nav);
        QElapsedTimer clock;
        clock.start();
        MyToast::show("first");
        MyToast::show("second", MyToastType::fail);
        QCOMPARE(MyToast::current()->message(), QStringLiteral("first"));
        // The card on screen is not counted as pending.
        QCOMPARE(MyToast::pendingCount(), 1);
        QTimer poll;
        connect(&poll, &QTimer::timeout, [] { watch(); });
        // Every 2 ms is far more often than the 80 ms a toast stays, so each message is seen.
        poll.start(2);
        // There may be no card between two toasts, so null is read as an empty string.
        QTRY_COMPARE_WITH_TIMEOUT(MyToast::current() ? MyToast::current()->message() : QString(),
                                  QStringLiteral("second"), 2000);
        // The second waited for the first's fade in, stay and fade out.
        QVERIFY(clock.elapsed() >= 10 + 80 + 10);
        QTRY_VERIFY_WITH_TIMEOUT(!MyToast::current(), 2000);
        QCOMPARE(shown, (QStringList{"first", "second"}));
    }

    void closingALongToastShowsTheNextAtOnce() {
        Window w;
        MyToast::create(w.nav);
        MyToast::show("long one", MyToastType::success, MyToastDurationType::Long);
        MyToast::show("next");
        ToastCard* card = MyToast::current();
        QVERIFY(card->closeButton());
        QVERIFY(card->closeButton()->isVisible());
        QTest::mouseClick(card->closeButton(), Qt::LeftButton);
        // Checked without running the event loop: the click itself brings up the next toast, with
        // no fade or stay in between.
        QVERIFY(MyToast::current());
        QCOMPARE(MyToast::current()->message(), QStringLiteral("next"));
        QVERIFY(!MyToast::current()->closeButton());  // a short toast has none
    }

    void iconsByTypeAndCustomIcon() {
        Window w;
        MyToast::create(w.nav);
        MyToast::show("ok");
        auto* ok = MyToast::current();
        QImage okIcon = ok->icon()->grab().toImage();
        // Samples the middle of the icon close to its top edge. Comparing green with red, and not
        // with an exact colour, leaves room for changes of shade.
        const QColor okCentre = okIcon.pixelColor(okIcon.width() / 2, 3);
        QVERIFY2(okCentre.green() > okCentre.red(), "a success toast draws a green check");
        // Removes the card on screen, as the next toast would otherwise wait behind it. The host
        // is set again after each reset.
        MyToast::reset();
        MyToast::create(w.nav);
        MyToast::show("bad", MyToastType::fail);
        QImage badIcon = MyToast::current()->icon()->grab().toImage();
        const QColor badCentre = badIcon.pixelColor(badIcon.width() / 2, 3);
        QVERIFY2(badCentre.red() > badCentre.green(), "a failure toast draws a red cross");
        MyToast::reset();
        MyToast::create(w.nav);
        // The icon builder gets the parent for its widget and takes precedence over the icon of
        // the fail type.
        MyToast::show("custom", MyToastType::fail, MyToastDurationType::Short,
                      [](QWidget* parent) { return new QLabel(QStringLiteral("★"), parent); });
        QVERIFY(qobject_cast<QLabel*>(MyToast::current()->icon()));
    }

    void toastBeforeTheHostWaits() {
        MyToast::show("early");
        QVERIFY(!MyToast::current());
        QCOMPARE(MyToast::pendingCount(), 1);
        Window w;
        MyToast::create(w.nav);
        QVERIFY(MyToast::current());
        QCOMPARE(MyToast::current()->message(), QStringLiteral("early"));
    }

    void toastSitsInItsBandAndAboveNewPages() {
        Window w;
        MyToast::create(w.nav);
        // Each of the 400 letters becomes five characters, so 2000 characters push the card to its
        // greatest width.
        MyToast::show(
            QString(400, QLatin1Char('x')).replace(QLatin1Char('x'), QStringLiteral("word ")));
        ToastCard* card = MyToast::current();
        // The geometry includes a margin of 20 for the shadow. The card may thus start at 4 and
        // end at 496, which keeps its visible part within 24 and 476.
        QVERIFY(card->geometry().left() >= 24 - 20);
        QVERIFY(card->geometry().right() <= 500 - 24 + 20);
        // QRect::bottom() is one less than top plus height, hence the 1. Without the margin the
        // visible card ends at 650, 50 above the window's lower edge.
        QCOMPARE(card->geometry().bottom() + 1 - 20, 700 - 50);
        w.nav->push(new foundation::PageRoute(new QLabel("details"), {"details"}));
        // The last child is drawn on top, so the card has to be last again after a page is pushed.
        QCOMPARE(w.nav->children().last(), card);
        // A short toast lets the pointer through to the page beneath.
        QVERIFY(card->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    // A message of three lines or more shows every line, with or without the close
    // button of a long toast.
    void aLongMessageShowsAllItsLines_data() {
        QTest::addColumn<int>("duration");
        QTest::newRow("short") << int(MyToastDurationType::Short);
        QTest::newRow("long") << int(MyToastDurationType::Long);
    }
    void aLongMessageShowsAllItsLines() {
        QFETCH(int, duration);
        Window w;
        MyToast::create(w.nav);
        MyToast::show(AuthStrings::vi().passwordsNotKept, MyToastType::fail,
                      MyToastDurationType(duration));
        ToastCard* card = MyToast::current();
        QVERIFY(card);
        QTRY_VERIFY(card->isVisible());
        auto* label = card->findChild<QLabel*>(QStringLiteral("toastMessage"));
        QVERIFY(label);
        // Makes sure that the text really needs more than two lines at this width; otherwise the
        // next check would prove little.
        QVERIFY(label->heightForWidth(label->width()) > 2 * label->fontMetrics().lineSpacing());
        QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                 qPrintable(QStringLiteral("%1 < %2")
                                .arg(label->height())
                                .arg(label->heightForWidth(label->width()))));
        QVERIFY(card->rect().contains(label->geometry()));
    }

    void hostGoingAwayKeepsTheQueue() {
        {
            Window w;
            MyToast::create(w.nav);
            MyToast::show("one");
            MyToast::show("two");
        }
        // The first toast goes with its window and is not queued again, so only the second is left
        // waiting.
        QTRY_VERIFY(!MyToast::current());
        QCOMPARE(MyToast::pendingCount(), 1);
        MyToast::show("three");  // no crash without a host
        Window again;
        MyToast::create(again.nav);
        // The message from before the loss comes first, ahead of the one added while there was no
        // host.
        QCOMPARE(MyToast::current()->message(), QStringLiteral("two"));
    }

    // The card casts a soft shadow of black at a quarter, 4 units down: just
    // below its bottom edge the white beneath turns grey, above its top edge
    // far less.
    void cardCastsItsShadowDownwards() {
        Window w;
        MyToast::create(w.nav);
        MyToast::show("Đã lưu");
        ToastCard* card = MyToast::current();
        QVERIFY(card);
        QTest::qWait(40);  // faded in
        QImage image(card->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        // Draws without the window background, so the white fill stays wherever the card paints
        // nothing and the shadow shows as grey.
        card->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const QRect inner = card->rect().adjusted(20, 20, -20, -20);
        const int x = inner.center().x();
        // Black at a quarter over white gives about 191 (255 x 0.75), which lies in the accepted
        // range of 160 to 200.
        const int below = qGray(image.pixel(x, inner.bottom() + 3));
        const int above = qGray(image.pixel(x, inner.top() - 3));
        QVERIFY2(below <= 200 && below >= 160, qPrintable(QString::number(below)));
        QVERIFY2(above > below + 20, qPrintable(QStringLiteral("%1 %2").arg(above).arg(below)));
    }
};

QTEST_MAIN(TstToast)
#include "tst_toast.moc"
