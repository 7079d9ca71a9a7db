// The text caret stops blinking while the agent is away and blinks again at the
// next key, click or wheel turn, in each kind of text field the app uses.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <memory>

#include "event_count.h"
#include "user_interface/presentation/widgets/text_fields/text_field_widget.h"
#include "user_interface/utils/caret_rest.h"

using namespace user_interface;

namespace {

constexpr int kFlashMs = 200;  // a turn of the caret every 100 ms
constexpr int kRestMs = 1200;

// A field as the window shows it: what is laid out, what takes the focus and
// what the caret repaints.
struct Field {
    QWidget* top;
    QWidget* focus;
    QWidget* painted;
};
using Make = std::function<Field(QWidget* parent)>;

}  // namespace

Q_DECLARE_METATYPE(Make)

class TstCaretRest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { QApplication::setCursorFlashTime(kFlashMs); }
    void cleanupTestCase() { QApplication::setCursorFlashTime(1000); }

    void restsAndWakes_data() {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("wakeBy");
        const Make line = [](QWidget* parent) {
            auto* field = new TextFieldWidget({}, parent);
            return Field{field, field->input(), field->input()};
        };
        const Make plain = [](QWidget* parent) {
            auto* edit = new QPlainTextEdit(parent);
            return Field{edit, edit, edit->viewport()};
        };
        const Make rich = [](QWidget* parent) {
            auto* edit = new QTextEdit(parent);
            return Field{edit, edit, edit->viewport()};
        };
        QTest::newRow("line field, a key") << line << "key";
        QTest::newRow("plain text box, a click") << plain << "click";
        QTest::newRow("rich text box, the wheel") << rich << "wheel";
    }

    void restsAndWakes() {
        QFETCH(Make, make);
        QFETCH(QString, wakeBy);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        const Field made = make(&window);
        QWidget* field = made.focus;
        QWidget* painted = made.painted;
        layout->addWidget(made.top);
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto rest = std::make_unique<CaretRest>(&window, kRestMs);
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        EventCount paints(painted, QEvent::Paint);

        // Focused and in front: it blinks.
        QVERIFY(!rest->resting());
        QVERIFY2(paints.over(600) >= 3, "the caret does not blink");

        // Nothing done for a while: it stands still and nothing repaints the field.
        QTRY_VERIFY_WITH_TIMEOUT(rest->resting(), 2 * kRestMs);
        QCOMPARE(paints.over(700), 0);
        QVERIFY(field->hasFocus());

        // The agent is back: it blinks again at once…
        if (wakeBy == QLatin1String("key")) {
            QTest::keyClick(field, Qt::Key_A);
        } else if (wakeBy == QLatin1String("click")) {
            QTest::mouseClick(painted, Qt::LeftButton, {}, QPoint(10, 10));
        } else {
            QWheelEvent wheel(QPointF(10, 10), painted->mapToGlobal(QPointF(10, 10)), {}, {0, -120},
                              Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(painted, &wheel);
        }
        QVERIFY(!rest->resting());
        QVERIFY2(paints.over(600) >= 3, "the caret does not blink again");
        // …and rests again after the same quiet.
        QTRY_VERIFY_WITH_TIMEOUT(rest->resting(), 2 * kRestMs);

        // Gone (the window closes), it gives the blink back.
        rest.reset();
        QCOMPARE(QApplication::cursorFlashTime(), kFlashMs);
        QVERIFY2(paints.over(600) >= 3, "the blink did not come back");
    }

    // A mouse only passing over the window is not the agent at work.
    void passingMouseLeavesItResting() {
        QWidget window;
        auto* edit = new QPlainTextEdit(&window);
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        CaretRest rest(&window, 300);
        edit->setFocus();
        QTRY_VERIFY(rest.resting());
        QTest::mouseMove(edit->viewport(), QPoint(20, 20));
        QTest::mouseMove(edit->viewport(), QPoint(40, 30));
        QVERIFY(rest.resting());
        QCOMPARE(QApplication::cursorFlashTime(), 0);
    }

    // The blink turned off by the desktop's settings stays off.
    void noBlinkStaysOff() {
        QApplication::setCursorFlashTime(0);
        QWidget window;
        auto* edit = new QPlainTextEdit(&window);
        window.show();
        CaretRest rest(&window, 100);
        edit->setFocus();
        QTest::qWait(300);
        QVERIFY(!rest.resting());
        QTest::keyClick(edit, Qt::Key_A);
        QCOMPARE(QApplication::cursorFlashTime(), 0);
    }
};

QTEST_MAIN(TstCaretRest)
#include "tst_caret_rest.moc"
