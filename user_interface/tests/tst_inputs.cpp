// Form fields, the search field and the multi-select drop-down, driven as a user would.
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "nav_host.h"
#include "scripted_recognizer.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/bottom_sheet/selectors/search_selector.h"
#include "user_interface/presentation/widgets/bottom_sheet/speech_to_text/my_speech_to_text.h"
#include "user_interface/presentation/widgets/bottom_sheet/speech_to_text/speech_recognizer.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/pickers/date_time_pickers.h"
#include "user_interface/presentation/widgets/text_fields/date_wheel.h"
#include "user_interface/presentation/widgets/text_fields/drop_down_multi_select.h"
#include "user_interface/presentation/widgets/text_fields/field_box.h"
#include "user_interface/presentation/widgets/text_fields/field_icons.h"
#include "user_interface/presentation/widgets/text_fields/normal_text_field.h"
#include "user_interface/presentation/widgets/text_fields/normal_text_field_new.h"
#include "user_interface/presentation/widgets/text_fields/press_button.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/presentation/widgets/text_fields/text_field_widget.h"
#include "user_interface/utils/bottom_sheet/input_sheets.h"

using namespace user_interface;
using Type = NormalTextFieldType;

// Test data columns are carried in a QVariant, which needs the enum known as a metatype.
Q_DECLARE_METATYPE(NormalTextFieldType)

namespace {

// What a field reported, in order.
struct Reports {
    QStringList log;
    // The callbacks keep a pointer to this object, so it has to outlive the field. The tests
    // declare it before the field or its host, which makes it go last. Call it before the params
    // are handed to the field.
    void attach(NormalTextField::Params& p) {
        p.onChanged = [this](const QString& t) { log << "changed:" + t; };
        p.onSelect = [this](const QVariant& id) { log << "select:" + id.toString(); };
        p.onMultiSelect = [this](const QList<int>& ids) {
            // The ids keep the order in which the field gave them: 3 and then 1 is logged as
            // "multi:3,1".
            QStringList s;
            for (int i : ids) s << QString::number(i);
            log << "multi:" + s.join(',');
        };
        p.onDateChanged = [this](std::optional<QDate> d) {
            log << "date:" + (d ? d->toString("dd/MM/yyyy") : QStringLiteral("none"));
        };
    }
};

// Design lengths as they are, so that the numbers below read as written.
Scale unit() {
    return Scale{[](double v) { return v; }, [](double v) { return v; }};
}

// The order of the entries matters: some tests expect the texts in this order whatever the order
// of choice, and tapRow(1) means the second entry, id 2.
PickerItems places() {
    return {PickerItem::idName(1, u"Hà Nội"_qs), PickerItem::idName(2, u"Hòa Bình"_qs),
            PickerItem::idName(3, u"Huế"_qs)};
}

// A single drop-down of two districts, the first chosen.
NormalTextField::Params districtDropDown() {
    NormalTextField::Params p;
    p.type = NormalTextFieldType::combobox;
    p.items = {PickerItem::idName(1, u"Quận 1"_qs), PickerItem::idName(2, u"Quận 3"_qs)};
    p.selectedId = 1;
    return p;
}

using testing::ScriptedRecognizer;

// A navigation host with a page to put fields on. Fields need a navigator above them for their
// sheets and dialogs, so tests that open one use this and not a bare widget.
struct Host : testing::NavHost {
    // A field on the page (or on `parent`), shown, after its first frame.
    template <class Field = NormalTextField>
    Field* show(NormalTextField::Params p, QWidget* parent = nullptr) {
        auto* field = new Field(std::move(p), parent ? parent : page);
        field->setGeometry(0, 0, 400, 80);
        field->show();
        // The first round of events is when a field reports its initial value, so that report is
        // already in the log when this returns. Tests that care about later reports clear the log
        // first.
        QCoreApplication::processEvents();
        return field;
    }
};

// The picker dialog of that kind shown now, anywhere.
template <class Dialog>
Dialog* shownDialog() {
    // Searches the descendants of each top-level window, since the dialog may sit in an overlay
    // rather than be a window itself. Hidden dialogs are passed over, and null means none is shown
    // yet, which lets a caller poll with QTRY_VERIFY.
    for (QWidget* top : QApplication::topLevelWidgets())
        for (Dialog* d : top->findChildren<Dialog*>())
            if (d->isVisible()) return d;
    return nullptr;
}

void click(QWidget* w) {
    // QVERIFY returns from this helper, not from the test that called it: a null widget marks the
    // test as failed, but the test's next lines still run.
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

}  // namespace

// Drives the fields mostly through real mouse and key events, and compares the callbacks they make
// with an expected list. Many checks turn on timing: a field reports its initial value in the
// first round of events and not in its constructor, and sheets and dialogs may close or answer
// later. Hence processEvents() before a log is read, and the QTRY macros where a result may take
// longer.
class TstInputs : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Runs before each test and each data row. Language and recogniser are shared by the whole
    // process, so without this a test that switched to English, or failed before switching back,
    // would change the labels the next ones expect.
    void init() {
        CurrentLanguage::set(Language::vi);
        SpeechRecognizer::setShared(nullptr);
    }

    // ---- the date and time pickers ------------------------------------------------
    // Each answers once: the value on confirm, nothing on Cancel, Esc or a tap outside;
    // the calendar keeps inside its bounds.
    void datePickerAnswersOnce_data() {
        // The first column names the way the dialog is closed, the second the one answer expected,
        // with "none" for an empty optional.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("answer");
        QTest::newRow("confirm") << "confirm"
                                 << "2027-01-05";
        QTest::newRow("cancel") << "cancel"
                                << "none";
        QTest::newRow("barrier") << "barrier"
                                 << "none";
        QTest::newRow("escape") << "escape"
                                << "none";
    }
    void datePickerAnswersOnce() {
        QFETCH(QString, how);
        QFETCH(QString, answer);
        Host host;
        QStringList answers;
        // The date arguments are the day chosen at first, then the first and the last day allowed,
        // as the calendar checks below confirm.
        auto* route = DateTimePickers::pickDate(
            host.page, QDate(2027, 1, 5), QDate(2027, 1, 1), QDate(2027, 12, 31), {},
            [&](std::optional<QDate> d) {
                answers << (d ? d->toString(Qt::ISODate) : QStringLiteral("none"));
            });
        QVERIFY(route);
        auto* dialog = host.inTop<DatePickerDialog>();
        // The dialog may be the route's panel itself and not a child inside it, so the panel is
        // tried as well.
        if (!dialog) dialog = qobject_cast<DatePickerDialog*>(route->panel());
        QVERIFY(dialog);
        QCOMPARE(dialog->calendar()->selectedDate(), QDate(2027, 1, 5));
        QCOMPARE(dialog->calendar()->minimumDate(), QDate(2027, 1, 1));
        auto* confirm = qobject_cast<Pressable*>(dialog->confirmButton());
        QVERIFY(confirm);
        if (how == "confirm") click(dialog->confirmButton());
        if (how == "cancel") click(dialog->cancelButton());
        if (how == "barrier") host.tapBarrier();
        // Escape is sent to the route's view and not to the dialog, since the route is what gets
        // dismissed.
        if (how == "escape") QTest::keyClick(route->view(), Qt::Key_Escape);
        QTRY_COMPARE(answers, QStringList{answer});
        QTRY_VERIFY(host.sheets().isEmpty());
        // The wait above stops at the first matching answer. One more round of events after the
        // route has gone gives a second answer the chance to arrive and be counted.
        QCoreApplication::processEvents();
        QCOMPARE(answers.size(), 1);
    }

    void datePickerKeepsInsideBounds() {
        Host host;
        std::optional<QDate> got;
        // The starting day, in 2020, lies before the first day allowed, so the calendar opens on 1
        // June 2026 instead.
        auto* route = DateTimePickers::pickDate(host.page, QDate(2020, 3, 3), QDate(2026, 6, 1),
                                                QDate(2026, 6, 30), {},
                                                [&](std::optional<QDate> d) { got = d; });
        auto* dialog = qobject_cast<DatePickerDialog*>(route->panel());
        QVERIFY(dialog);
        QCOMPARE(dialog->calendar()->selectedDate(), QDate(2026, 6, 1));
        dialog->calendar()->setSelectedDate(QDate(2026, 8, 1));  // past the last date
        click(dialog->confirmButton());
        QTRY_VERIFY(got.has_value());
        // Asks that the answer does not pass the last day, not which day within the bounds it is.
        QVERIFY(*got <= QDate(2026, 6, 30));
    }

    void timePickerConfirmsHoursAndMinutes() {
        // The label checked below is the English one; init() has set Vietnamese.
        CurrentLanguage::set(Language::en);
        Host host;
        std::optional<QTime> got;
        // An empty optional is a possible answer too, so a separate flag tells an answer of
        // nothing from no answer yet.
        bool called = false;
        auto* route =
            DateTimePickers::pickTime(host.page, QTime(9, 41, 37), {}, [&](std::optional<QTime> t) {
                called = true;
                got = t;
            });
        auto* dialog = qobject_cast<TimePickerDialog*>(route->panel());
        QVERIFY(dialog);
        // The picker works in hours and minutes: the 37 seconds of the given time are dropped.
        QCOMPARE(dialog->timeEdit()->time(), QTime(9, 41));
        auto* confirm = qobject_cast<BoxButton*>(dialog->confirmButton());
        QVERIFY(confirm);
        QCOMPARE(confirm->params().label, QStringLiteral("Choose"));
        dialog->timeEdit()->setTime(QTime(18, 5));
        click(dialog->confirmButton());
        QTRY_VERIFY(called);
        QCOMPARE(*got, QTime(18, 5));
        CurrentLanguage::set(Language::vi);
    }

    void pickerWithoutNavigatorAnswersNothing() {
        QWidget lonely;
        bool called = false;
        // Starts with a date on purpose. Finding it empty afterwards proves that the callback was
        // called with nothing, and not merely that the variable was never touched.
        std::optional<QDate> got = QDate(2000, 1, 1);
        // With no navigator above the widget there is no route to return, yet the callback is
        // still called, so a caller waiting for an answer is not left hanging.
        QVERIFY(!DateTimePickers::pickDate(&lonely, {}, {}, {}, {}, [&](std::optional<QDate> d) {
            called = true;
            got = d;
        }));
        QVERIFY(called);
        QVERIFY(!got);
    }

    // ---- initial values, once after the first frame ---------------------------
    void initialValuesAfterFirstFrame_data() {
        QTest::addColumn<NormalTextFieldType>("type");
        QTest::addColumn<bool>("multi");
        QTest::addColumn<QString>("value");
        // An invalid QVariant stands for no choice. The text column is what text() returns, which
        // is not the same as the entry a combobox shows.
        QTest::addColumn<QVariant>("selectedId");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("reports");

        QTest::newRow("text with value")
            << Type::text << false << "abc" << QVariant() << "abc" << QStringList{"changed:abc"};
        QTest::newRow("text with empty value")
            << Type::text << false << "" << QVariant() << "" << QStringList{};
        QTest::newRow("multi-line text")
            << Type::text << true << "a\nb" << QVariant() << "a\nb" << QStringList{"changed:a\nb"};
        // The id is reported, but text() stays empty for this kind; the chosen entry is read from
        // the combo box further down.
        QTest::newRow("combobox by text id") << Type::combobox << false << "" << QVariant("TODAY")
                                             << "" << QStringList{"select:TODAY"};
        // An id of -1 counts as no choice and is not reported.
        QTest::newRow("combobox with -1")
            << Type::combobox << false << "" << QVariant(-1) << "" << QStringList{};
        QTest::newRow("search combo single")
            << Type::comboboxWithSearch << false << "" << QVariant(2) << u"Hòa Bình"_qs
            << QStringList{"select:2"};
        // The entries have ids 1 to 3, so 9 matches none: nothing is shown and nothing is
        // reported.
        QTest::newRow("search combo unknown id")
            << Type::comboboxWithSearch << false << "" << QVariant(9) << "" << QStringList{};
        // The chosen entry gives the shown text, while the value "x" is still reported, after the
        // choice.
        QTest::newRow("value reported for any kind")
            << Type::comboboxWithSearch << false << "x" << QVariant(1) << u"Hà Nội"_qs
            << QStringList{"select:1", "changed:x"};
    }
    void initialValuesAfterFirstFrame() {
        QFETCH(NormalTextFieldType, type);
        QFETCH(bool, multi);
        QFETCH(QString, value);
        QFETCH(QVariant, selectedId);
        QFETCH(QString, text);
        QFETCH(QStringList, reports);

        Reports r;
        NormalTextField::Params p;
        p.type = type;
        p.multi = multi;
        p.hint = "hint";
        p.value = value;
        p.selectedId = selectedId;
        p.items = type == Type::combobox
                      ? PickerItems{PickerItem::idName("TODAY", "Today", "Today", u"Hôm nay"_qs),
                                    PickerItem::idName("WEEK", "Week")}
                      : places();
        r.attach(p);
        NormalTextField field(p);
        QCOMPARE(r.log, QStringList{});  // nothing before the first frame
        QCoreApplication::processEvents();
        QCOMPARE(r.log, reports);
        QCOMPARE(field.text(), text);
        // The row with -1 reports nothing and has no expected entry, so the shown entry is checked
        // just for the row with a real choice.
        if (type == Type::combobox && !reports.isEmpty())
            QCOMPARE(field.comboBox()->currentText(), u"Hôm nay"_qs);

        // A parent rebuilding with new initial values does not reach the field.
        p.value = "other";
        p.selectedId = QVariant();
        field.setParams(p);
        QCoreApplication::processEvents();
        // The log was not cleared, so an equal list means that the new parameters caused no second
        // report.
        QCOMPARE(r.log, reports);
        QCOMPARE(field.text(), text);
    }

    void initialDateAndMultiplePreselection() {
        Reports r;
        NormalTextField::Params p;
        p.type = Type::datePicker;
        p.date = QDate(2025, 3, 5);
        r.attach(p);
        NormalTextField date(p);
        QCoreApplication::processEvents();
        QCOMPARE(date.text(), "05/03/2025");
        // An initial date is reported through the date callback alone; no "changed" entry comes
        // with it, unlike a date picked later.
        QCOMPARE(r.log, QStringList{"date:05/03/2025"});

        Reports m;
        NormalTextField::Params mp;
        mp.type = Type::comboboxWithSearch;
        mp.multi = true;
        mp.items = places();
        // Given as 3 and then 1 but shown as 1 and then 3. A preselection of several entries is
        // shown without being reported, whereas a single one is reported.
        mp.selectedIds = QVariantList{3, 1};
        m.attach(mp);
        NormalTextField multi(mp);
        QCoreApplication::processEvents();
        QCOMPARE(multi.text(), u"Hà Nội, Huế"_qs);  // in the items' order
        QCOMPARE(m.log, QStringList{});
    }

    void csViewWithAViewAsValue() {
        Reports r;
        NormalTextField::Params p;
        p.type = Type::text;
        p.enabled = false;
        p.label = "Phone";
        r.attach(p);
        // Handed over without a parent. The field puts it into its box, and from then on Qt
        // deletes it together with the box.
        auto* masked = new QLabel("090****123");
        NormalTextFieldCsView field(p, masked);
        field.resize(400, 80);
        QCoreApplication::processEvents();
        QCOMPARE(r.log, QStringList{});
        QCOMPARE(masked->parentWidget(), field.box());
        QVERIFY(!field.button("clear"));
        QCOMPARE(field.box()->fill(), input_colors::disabledFill());
        QCOMPARE(field.box()->border(), input_colors::disabledBorder());

        NormalTextField::Params e;
        e.type = Type::text;
        e.scale = unit();
        NormalTextFieldCsView enabled(e);
        QCOMPARE(enabled.box()->border(), input_colors::brand());
        // Unlike initial values, the error mark does follow later parameters: the same field turns
        // from the brand colour to a red line of width 2.
        e.requiredError = true;
        enabled.setParams(e);
        QCOMPARE(enabled.box()->border(), QColor(Qt::red));
        QCOMPARE(enabled.box()->borderWidth(), 2.0);
    }

    // ---- look -------------------------------------------------------------------
    void requiredMarks_data() {
        // Three states in one value: empty means not required, false means required and filled in,
        // true means required and failing. The asterisk goes with the last two, the thick red
        // border with the last.
        QTest::addColumn<std::optional<bool>>("requiredError");
        QTest::addColumn<bool>("asterisk");
        QTest::addColumn<QColor>("border");
        QTest::addColumn<double>("width");
        QTest::newRow("not required")
            << std::optional<bool>() << false << input_colors::black(40) << 1.0;
        QTest::newRow("required") << std::optional<bool>(false) << true << input_colors::black(40)
                                  << 1.0;
        QTest::newRow("failing") << std::optional<bool>(true) << true << QColor(Qt::red) << 2.0;
    }
    void requiredMarks() {
        QFETCH(std::optional<bool>, requiredError);
        QFETCH(bool, asterisk);
        QFETCH(QColor, border);
        QFETCH(double, width);
        NormalTextField::Params p;
        p.label = "Name <b>";
        // With lengths unscaled, the border widths can be compared exactly as 1.0 and 2.0.
        p.scale = unit();
        p.requiredError = requiredError;
        NormalTextField field(p);
        QVERIFY(
            field.labelView()->text().contains("Name &lt;b&gt;"));  // the label is text, not markup
        QCOMPARE(field.labelView()->text().contains(" *"), asterisk);
        QCOMPARE(field.box()->border(), border);
        QCOMPARE(field.box()->borderWidth(), width);
    }

    void disabledFieldIsReadOnly() {
        Reports r;
        NormalTextField::Params p;
        p.enabled = false;
        p.value = "fixed";
        r.attach(p);
        Host host;
        auto* field = host.show(p);
        auto* line = qobject_cast<QLineEdit*>(field->input());
        QVERIFY(line->isReadOnly());
        QVERIFY(!field->button("clear"));
        // The keys are sent straight to the line edit, so it is its read-only state that keeps the
        // text, not a lack of focus.
        QTest::keyClicks(line, "zz");
        QCOMPARE(field->text(), "fixed");
        QCOMPARE(field->box()->border(), input_colors::disabledBorder());
    }

    void typingAndClearing() {
        Reports r;
        NormalTextField::Params p;
        p.type = Type::textWIcon;
        r.attach(p);
        Host host;
        auto* field = host.show(p);
        // The clear button exists only while there is text to clear, so it is missing here and
        // again after the click at the end.
        QVERIFY(!field->button("clear"));
        // The pencil does nothing but put the cursor into the input, so no report is expected from
        // it.
        click(field->button("pencil"));
        QVERIFY(field->input()->hasFocus());
        QTest::keyClicks(field->input(), "ab");
        // Each keystroke makes two reports, first the text and then the date, which is none for
        // these texts. Clearing follows the same order.
        QCOMPARE(r.log, (QStringList{"changed:a", "date:none", "changed:ab", "date:none"}));
        r.log.clear();
        click(field->button("clear"));
        QCOMPARE(field->text(), "");
        QCOMPARE(r.log, (QStringList{"changed:", "date:none"}));
        QVERIFY(!field->button("clear"));
    }

    void comboboxEntriesFollowTheLanguage() {
        NormalTextField::Params p;
        p.type = Type::combobox;
        p.items = {PickerItem::idName("TODAY", "today", "Today", u"Hôm nay"_qs),
                   PickerItem::idName("X", "Plain", "", u"Việt"_qs)};
        NormalTextField vi(p);
        QCOMPARE(vi.comboBox()->itemText(0), u"Hôm nay"_qs);
        QCOMPARE(vi.comboBox()->itemText(1), "Plain");
        CurrentLanguage::set(Language::en);
        // A new field is built after the switch, as the entries are checked for the language
        // current when the field is made.
        NormalTextField en(p);
        QCOMPARE(en.comboBox()->itemText(0), "Today");
        QCOMPARE(en.comboBox()->itemText(1), "Plain");

        QStringList picked;
        p.onSelect = [&](const QVariant& id) { picked << id.toString(); };
        NormalTextField pick(p);
        // Emitted by hand: a combo box sends activated() when a user picks an entry, not when code
        // sets the index.
        Q_EMIT pick.comboBox()->activated(1);
        QCOMPARE(picked.last(), "X");
        QCOMPARE(pick.selected().toString(), "X");
    }

    // A wheel turned over a dropdown inside a scrolling form is left to the form, and the
    // choice stays as it was (it used to step to the next entry and report it).
    void wheelOverADropDownScrollsTheForm() {
        NormalTextField::Params p = districtDropDown();
        QStringList picked;
        p.onSelect = [&](const QVariant& id) { picked << id.toString(); };
        QScrollArea area;
        area.resize(300, 200);
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        auto* field = new NormalTextField(p);
        column->addWidget(field);
        // Makes the form much taller than the 200 pixels of its scroll area, so that there is
        // somewhere to scroll.
        column->addSpacing(1000);
        area.setWidget(body);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QComboBox* combo = field->comboBox();
        const QPoint at = combo->rect().center();
        // A delta of -120 is one notch down. On a plain combo box it would step from index 0 to 1,
        // the entry with id 2.
        QWheelEvent wheel(at, combo->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
        QCOMPARE(combo->currentIndex(), 0);
        // Looks for the second district alone, because the field may report the first one as its
        // initial choice.
        QVERIFY(!picked.contains("2"));
        QVERIFY(!wheel.isAccepted());  // left for the form around it
    }

    // The open list of a drop-down stands out from a white form: white rows inside an edge
    // line (a popup window casts no shadow where no compositor runs).
    void dropDownListHasAnEdge() {
        NormalTextField::Params p = districtDropDown();
        Host host;
        auto* field = host.show(p);
        QComboBox* combo = field->comboBox();
        combo->showPopup();
        // The list is shown in a popup window of its own, so the picture is taken of the view's
        // window and not of the field.
        QWidget* popup = combo->view()->window();
        QTRY_VERIFY(popup->isVisible());
        const QImage shot = popup->grab().toImage();
        const int midY = shot.height() / 2;
        const QColor white = Qt::white;
        // The outermost pixel column on either side, at mid height, has to differ from white; a
        // plain white popup fails here.
        QVERIFY2(
            shot.pixelColor(0, midY) != white && shot.pixelColor(shot.width() - 1, midY) != white,
            "no left or right edge");
        QVERIFY2(shot.pixelColor(shot.width() / 2, shot.height() - 1) != white, "no bottom edge");
        // A few pixels inside the corner the ground is white again, so the line is thin and the
        // popup is not simply filled with a darker colour.
        QCOMPARE(shot.pixelColor(shot.width() - 8, shot.height() - 6), white);  // the rows' ground
        combo->hidePopup();
    }

    // ---- the date wheel ---------------------------------------------------------
    void datePicker() {
        Reports r;
        NormalTextField::Params p;
        p.type = Type::datePicker;
        // The current day comes from a function, which lets the test fix it; with the real clock
        // the expected texts would change daily.
        p.today = [] { return QDate(2025, 3, 5); };
        p.firstDate = QDate(2025, 1, 1);
        p.lastDate = QDate(2025, 12, 31);
        r.attach(p);
        Host host;
        auto* field = host.show(p);

        click(field->button("calendar"));
        // Opening the wheel on an empty field picks today at once and reports it, without any
        // movement of the wheel.
        QCOMPARE(r.log, (QStringList{"changed:05/03/2025", "date:05/03/2025"}));
        QCOMPARE(field->text(), "05/03/2025");
        DateWheel* wheel = field->dateWheel();
        QVERIFY(wheel);
        QCOMPARE(wheel->date(), QDate(2025, 3, 5));
        QCOMPARE(host.sheets().size(), 1);
        // Forty percent of 932 is 372.8, so a rounded height of 372 or 373 passes.
        QVERIFY(qAbs(host.top()->panel()->height() - 932 * 0.4) <= 1);

        wheel->moveTo(QDate(2026, 6, 1));  // past lastDate: held at the bound
        QCOMPARE(wheel->date(), QDate(2025, 12, 31));
        QCOMPARE(r.log.last(), "date:31/12/2025");

        // Closing reports nothing; the next opening starts at the last pick and reports nothing.
        r.log.clear();
        host.tapBarrier();
        QCOMPARE(host.sheets().size(), 0);
        click(field->button("calendar"));
        QCOMPARE(r.log, QStringList{});
        QCOMPARE(field->dateWheel()->date(), QDate(2025, 12, 31));
        InputSheets::close(host.top());

        click(field->button("clear"));
        QCOMPARE(r.log, (QStringList{"changed:", "date:none"}));
        QCOMPARE(field->text(), "");
    }

    // The ticket forms' date kind picks a day and then a time; only a confirmed time sets
    // the moment, a dismissed picker (at either step) sets nothing, and Clear empties it.
    void csViewPicksDateThenTime_data() {
        // Names the step at which the user gives up; an empty string means that both steps are
        // confirmed.
        QTest::addColumn<QString>("dismissAt");
        QTest::newRow("confirmed") << "";
        QTest::newRow("day dismissed") << "day";
        QTest::newRow("time dismissed") << "time";
    }
    void csViewPicksDateThenTime() {
        QFETCH(QString, dismissAt);
        Reports r;
        NormalTextField::Params p;
        p.type = Type::datePicker;
        p.value = "01/01/2020";
        p.today = [] { return QDate(2025, 3, 5); };
        QStringList moments;
        p.onDateTimeChanged = [&](std::optional<QDateTime> m) {
            moments << (m ? m->toString("yyyy-MM-dd HH:mm") : QStringLiteral("none"));
        };
        r.attach(p);
        Host host;
        // Made a child of the host's page, so that the pickers find a navigator and open.
        auto* field = new NormalTextFieldCsView(p, nullptr, host.page);
        field->show();
        QCoreApplication::processEvents();
        QCOMPARE(field->text(), "01/01/2020");
        // A value given as text is reported as text alone, with no date report.
        QCOMPARE(r.log, QStringList{"changed:01/01/2020"});
        r.log.clear();

        click(field->button("calendar"));
        DatePickerDialog* day = nullptr;
        // Polled, since the dialog may appear a little after the click. The assignment inside the
        // condition keeps the dialog found by the last poll.
        QTRY_VERIFY((day = shownDialog<DatePickerDialog>()));
        // The calendar starts at today and not at the 01/01/2020 in the field, which was given as
        // text and not as a date.
        QCOMPARE(day->calendar()->selectedDate(), QDate(2025, 3, 5));
        QVERIFY(r.log.isEmpty());  // opening reports nothing
        if (dismissAt == "day") {
            host.tapBarrier();
        } else {
            day->calendar()->setSelectedDate(QDate(2025, 3, 20));
            // Confirming the day opens the time picker. The day is not reported yet, as the last
            // case shows: dismissing the time leaves both logs empty.
            click(day->confirmButton());
            TimePickerDialog* time = nullptr;
            QTRY_VERIFY((time = shownDialog<TimePickerDialog>()));
            if (dismissAt == "time") {
                click(time->cancelButton());
            } else {
                time->timeEdit()->setTime(QTime(14, 30));
                click(time->confirmButton());
            }
        }
        QTRY_VERIFY(host.sheets().isEmpty());
        // Lets a late report arrive before the lists are checked for being empty; otherwise the
        // dismissed cases could pass too early.
        QCoreApplication::processEvents();
        if (!dismissAt.isEmpty()) {
            QVERIFY(r.log.isEmpty());
            QVERIFY(moments.isEmpty());
            QCOMPARE(field->text(), "01/01/2020");
            return;
        }
        // Day and time arrive together as one moment, in one report: 20 March and 14:30.
        QCOMPARE(moments, QStringList{"2025-03-20 14:30"});
        QCOMPARE(field->text(), "20/03/2025 14:30");
        click(field->button("clear"));
        QCOMPARE(moments.last(), "none");
        QCOMPARE(field->text(), "");
    }

    // ---- the search combo box -----------------------------------------------------
    void searchComboSingleChoice() {
        Reports r;
        NormalTextField::Params p;
        p.type = Type::comboboxWithSearch;
        p.items = places();
        r.attach(p);
        Host host;
        // The form beneath the field is itself a sheet: it must stay open.
        auto* form = new QWidget;
        form->setMinimumHeight(300);
        auto* formSheet = InputSheets::showBottomPanel(host.page, form, 0.8);
        // The field sits in the sheet's form, so its selector opens above that sheet and makes two
        // of them.
        auto* field = host.show(p, form);

        click(field->box());
        QCOMPARE(host.sheets().size(), 2);
        auto* selector = host.inTop<SearchSelector>();
        QVERIFY(selector);
        // Row 1 is the second entry, id 2. In a single choice a tap on a new row chooses, reports
        // and closes the selector in one go.
        selector->tapRow(1);
        QCoreApplication::processEvents();
        QCOMPARE(r.log, QStringList{"select:2"});
        QCOMPARE(field->text(), u"Hòa Bình"_qs);
        // Compares the routes themselves and not just their number, so closing the form and
        // leaving the selector open would not pass.
        QCOMPARE(host.sheets(), QList<foundation::ModalRoute*>{formSheet});

        // Done with the item already chosen: reported once more, only the selector closes.
        r.log.clear();
        click(field->button("arrow"));
        selector = host.inTop<SearchSelector>();
        QVERIFY(selector->rowHighlighted(1));
        selector->tapRow(1);  // the chosen row again: nothing
        QCOMPARE(r.log, QStringList{});
        selector->done();
        QCoreApplication::processEvents();
        QCOMPARE(r.log, QStringList{"select:2"});
        QCOMPARE(host.sheets(), QList<foundation::ModalRoute*>{formSheet});
    }

    void searchComboMultipleChoice() {
        Reports r;
        NormalTextField::Params p;
        p.type = Type::comboboxWithSearch;
        p.multi = true;
        p.items = places();
        r.attach(p);
        Host host;
        auto* field = host.show(p);
        click(field->box());
        auto* selector = host.inTop<SearchSelector>();
        // Rows 2, 0 and 2 again mean: tick id 3, tick id 1, untick id 3. Every tap reports the
        // whole choice in the order of ticking, and the selector stays open.
        selector->tapRow(2);
        selector->tapRow(0);
        selector->tapRow(2);
        QCOMPARE(r.log, (QStringList{"multi:3", "multi:3,1", "multi:1"}));
        QCOMPARE(host.sheets().size(), 1);
        QCOMPARE(field->text(), u"Hà Nội"_qs);
        QCOMPARE(selector->countText(), u"Đã chọn 1 / 3"_qs);
        // Closes the selector without a further report; the taps had each been reported already,
        // so the log stays at three.
        selector->cancel();
        QCoreApplication::processEvents();
        QCOMPARE(r.log.size(), 3);
        QCOMPARE(host.sheets().size(), 0);
    }

    // ---- multi-select drop-down inside the field ----------------------------------------
    void multiSelectDropDown() {
        Reports r;
        NormalTextField::Params p;
        p.type = Type::combobox;
        p.multi = true;
        p.hint = "Pick";
        p.items = places();
        r.attach(p);
        Host host;
        auto* field = new NormalTextField(p, host.page);
        field->setGeometry(0, 0, 400, 80);
        field->show();
        auto* drop = field->multiSelect();
        QVERIFY(drop);
        QVERIFY(drop->showsHint());
        QCOMPARE(drop->shownText(), "Pick");
        drop->openMenu();
        QVERIFY(drop->isMenuOpen());
        auto rows = drop->menuRows();
        QCOMPARE(rows.size(), 3);
        // Clicks the check box itself. Where a row is hit matters: the box ticks, while the rest
        // of the row closes the menu.
        QTest::mouseClick(rows[2], Qt::LeftButton, {}, rows[2]->checkRect().center());
        QTest::mouseClick(rows[0], Qt::LeftButton, {}, rows[0]->checkRect().center());
        QVERIFY(drop->isMenuOpen());  // ticking keeps it open
        // Shown in the order of ticking, Huế first, unlike the search combo box, which follows the
        // order of its entries.
        QCOMPARE(drop->shownText(), u"Huế, Hà Nội"_qs);
        QCOMPARE(r.log, (QStringList{"multi:3", "multi:3,1"}));
        // Twenty pixels from the right edge, well away from the check box and so on the text side
        // of the row.
        QTest::mouseClick(rows[1], Qt::LeftButton, {},
                          QPoint(rows[1]->width() - 20, rows[1]->height() / 2));
        QVERIFY(!drop->isMenuOpen());  // the row's text closes it and changes nothing
        QCOMPARE(r.log.size(), 2);
        QCOMPARE(field->selectedItems().size(), 2);
    }

    void dropDownChangesTheCallersList() {
        PickerItems chosen;
        const PickerItem twin = PickerItem::idName(7, "Twin");
        const PickerItems* seen = nullptr;
        DropDownMultiSelect::Params p;
        p.options = {twin, PickerItem::idName(8, "Other"), twin};
        // The drop-down gets a pointer and edits the caller's list in place, so the list has to
        // outlive it; here it is declared before the host that owns the widget.
        p.chosen = &chosen;
        p.hint = "none";
        // Keeps the address of the list passed in, to show that it is the caller's own list and no
        // copy.
        p.onChanged = [&](PickerItems& list) { seen = &list; };
        Host host;
        auto* drop = new DropDownMultiSelect(p, host.page);
        drop->show();
        drop->openMenu();
        auto rows = drop->menuRows();
        QTest::mouseClick(rows[0], Qt::LeftButton, {}, rows[0]->checkRect().center());
        QCOMPARE(seen, &chosen);
        // The list now holds the twin, id 7, and then the other, id 8. The third row equals the
        // first and so is ticked as well, without a click of its own.
        QTest::mouseClick(rows[1], Qt::LeftButton, {}, rows[1]->checkRect().center());
        QCOMPARE(chosen.size(), 2);
        // Both twin rows show ticked; unticking one removes only the first equal option.
        QVERIFY(drop->menuRows()[2]->ticked());
        // Unticking the third row takes out the equal entry that the first row added, which leaves
        // id 8 alone.
        QTest::mouseClick(rows[2], Qt::LeftButton, {}, rows[2]->checkRect().center());
        QCOMPARE(chosen, PickerItems{PickerItem::idName(8, "Other")});
        QTest::mouseClick(rows[1], Qt::LeftButton, {}, rows[1]->checkRect().center());
        QVERIFY(drop->showsHint());
        QCOMPARE(drop->shownText(), "none");
    }

    // ---- dictation ------------------------------------------------------------------------
    void noRecogniserNoMicrophone() {
        NormalTextField::Params p;
        p.type = Type::speakToText;
        p.value = "x";
        NormalTextField field(p);
        QCoreApplication::processEvents();
        // init() has removed the shared recogniser. The field then works as a plain one: no
        // microphone, but the clear button is there because it has text.
        QVERIFY(!field.speechAvailable());
        QVERIFY(!field.button("microphone"));
        QVERIFY(field.button("clear"));
    }

    void dictationAppendsToTheField() {
        // The raw pointer is kept to play results in by hand. The shared slot takes ownership on
        // the next line, so the pointer holds only while this recogniser stays the shared one.
        auto* rec = new ScriptedRecognizer;
        SpeechRecognizer::setShared(std::unique_ptr<SpeechRecognizer>(rec));
        Reports r;
        NormalTextField::Params p;
        p.type = Type::speakToText;
        p.value = "one ";
        r.attach(p);
        Host host;
        auto* field = host.show(p);
        r.log.clear();
        click(field->button("microphone"));
        auto* stt = host.inTop<MySpeechToText>();
        QVERIFY(stt);
        stt->startListening();
        // The locale follows the app's language, which init() set to Vietnamese.
        QCOMPARE(rec->locale, "vi-VN");
        auto* sheet = qobject_cast<foundation::ModalRoute*>(foundation::Navigator::routeOf(stt));
        QVERIFY(sheet && sheet->panel());
        // Gives the sheet time to settle, so that the height measured next is that of the empty
        // sheet and not of one still being laid out.
        QTest::qWait(50);
        const int emptyHeight = sheet->panel()->height();
        rec->handler({"Two", true});
        // The heard "Two" is put in lower case with a space before it. Joined to "one ", which
        // already ends in a space, it gives "one two" with a single space.
        QCOMPARE(stt->shownText(), " two");
        // The sheet grows to show the heard text.
        QTRY_VERIFY(sheet->panel()->height() > emptyHeight);
        stt->done();
        QCoreApplication::processEvents();
        QCOMPARE(field->text(), "one two");
        // The heard text did not reach the field while dictation was running: there is one change
        // in the log, made by done().
        QCOMPARE(r.log, (QStringList{"changed:one two", "date:none"}));
        QCOMPARE(host.sheets().size(), 0);
    }

    void newFieldVariant() {
        QStringList log;
        NormalTextFieldNew::Params p;
        p.label = "Group name";
        p.scale = unit();
        p.value = "Team";
        p.requiredError = false;
        p.onChanged = [&](const QString& t) { log << t; };
        NormalTextFieldNew field(p);
        // As in NormalTextField, the constructor reports nothing; the initial value comes with the
        // first round of events.
        QCOMPARE(log, QStringList{});
        QCoreApplication::processEvents();
        QCOMPARE(log, QStringList{"Team"});
        QVERIFY(field.labelView()->text().contains(" *"));  // always marked
        QCOMPARE(field.box()->borderWidth(), 1.0);
        QVERIFY(field.button("clear"));
        QVERIFY(!field.button("microphone"));
    }

    // ---- the sign-in form's filled input ----------------------------------------------------
    void passwordField() {
        TextFieldWidget::Params p;
        p.hint = "Password";
        p.isPassword = true;
        Host host;
        auto* field = new TextFieldWidget(p, host.page);
        field->show();
        QCoreApplication::processEvents();
        QVERIFY(field->obscured());
        QCOMPARE(field->input()->echoMode(), QLineEdit::Password);
        QVERIFY(field->eyeButton()->isVisible());
        // The icon goes with the state: eye while the password is hidden, eyeOff while it can be
        // read. The second click proves that the button toggles both ways.
        QCOMPARE(field->eyeButton()->fieldIconKind(), FieldIcon::eye);
        click(field->eyeButton());
        QCOMPARE(field->input()->echoMode(), QLineEdit::Normal);
        QCOMPARE(field->eyeButton()->fieldIconKind(), FieldIcon::eyeOff);
        click(field->eyeButton());
        QCOMPARE(field->input()->echoMode(), QLineEdit::Password);
    }

    void validityMarks() {
        TextFieldWidget::Params p;
        p.text = "abc";  // already in the input when the view is built
        p.showValidity = true;
        p.autovalidateMode = TextFieldWidget::AutovalidateMode::onUserInteraction;
        // Returns the message to show, or nothing when the text is valid. Blank text is tested
        // first, as it has no dot either and would otherwise get the wrong message.
        p.validator = [](const QString& t) -> std::optional<QString> {
            if (t.trimmed().isEmpty()) return u"Vui lòng nhập"_qs;
            if (!t.contains('.')) return u"Url không hợp lệ"_qs;
            return std::nullopt;
        };
        Host host;
        auto* field = new TextFieldWidget(p, host.page);
        field->show();
        QCoreApplication::processEvents();
        // Nothing validated yet: the check mark, though the text is invalid.
        QCOMPARE(field->validityMark(), "valid");
        QVERIFY(field->clearButton()->isVisible());
        // A typed key counts as interaction and starts the validation: "abcd" has no dot, so the
        // mark changes to invalid. The keys ".vn" then make it valid again.
        QTest::keyClicks(field->input(), "d");
        QCOMPARE(field->validityMark(), "invalid");
        QCOMPARE(field->errorText(), u"Url không hợp lệ"_qs);
        QTest::keyClicks(field->input(), ".vn");
        QCOMPARE(field->validityMark(), "valid");
        QCOMPARE(field->errorText(), QString());
        // Three spaces are blank to the validator but not empty to the input, which is why the
        // clear button stays while the mark goes.
        field->input()->setText("   ");  // blank: no mark, but the clear button
        QCOMPARE(field->validityMark(), QString());
        QVERIFY(field->clearButton()->isVisible());
        click(field->clearButton());
        QCOMPARE(field->text(), QString());
        QVERIFY(!field->clearButton()->isVisible());
        // An explicit call checks the text at once, returns false for the empty input and puts up
        // the message.
        QVERIFY(!field->validate());
        QCOMPARE(field->errorText(), u"Vui lòng nhập"_qs);
    }

    // ---- the search field -----------------------------------------------------------
    void searchField() {
        QStringList log;
        SearchTextField::Params p;
        p.hint = "Search";
        p.onChanged = [&](const QString& t) { log << "changed:" + t; };
        p.onSubmitted = [&](const QString& t) { log << "submitted:" + t; };
        Host host;
        auto* field = new SearchTextField(p, host.page);
        // A second input that can take the focus away. It sits at y = 200, below the 60 pixels of
        // the search field, so it does not cover any of its buttons.
        auto* other = new QLineEdit(host.page);
        other->move(0, 200);
        field->setGeometry(0, 0, 400, 60);
        field->show();
        other->show();
        host.window.activateWindow();
        // Widgets get keyboard focus only in an active window. Without this wait hasFocus() could
        // be false, and the focus change that submits the text might not happen.
        QVERIFY(QTest::qWaitForWindowActive(&host.window));
        QCOMPARE(field->box()->fill(), QColor::fromRgba(0xFFF2F2F2));

        click(field->searchButton());  // empty: focuses, reports nothing
        QVERIFY(field->input()->hasFocus());
        QCOMPARE(log, QStringList{});

        QTest::keyClicks(field->input(), "abc");
        QCOMPARE(log, (QStringList{"changed:a", "changed:ab", "changed:abc"}));
        QVERIFY(field->clearButton()->isVisible());
        // Leaving the field submits its text, without Enter being pressed. With the three changes
        // before it that makes four entries.
        other->setFocus();
        QCOMPARE(log.last(), "submitted:abc");
        QCOMPARE(log.size(), 4);

        log.clear();
        click(field->clearButton());
        // Clearing submits the empty text first and reports the change after it, the reverse of
        // typing and then leaving the field.
        QCOMPARE(log, (QStringList{"submitted:", "changed:"}));
        QVERIFY(!field->clearButton()->isVisible());
    }
};

QTEST_MAIN(TstInputs)
#include "tst_inputs.moc"
