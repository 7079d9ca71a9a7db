// Search selectors, the dictation sheet and the camera sheet.
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QtTest>

#include "nav_host.h"
#include "scripted_recognizer.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/bottom_sheet/camera/camera.h"
#include "user_interface/presentation/widgets/bottom_sheet/selectors/search_selector.h"
#include "user_interface/presentation/widgets/bottom_sheet/speech_to_text/circle_button.h"
#include "user_interface/presentation/widgets/bottom_sheet/speech_to_text/my_speech_to_text.h"
#include "user_interface/presentation/widgets/bottom_sheet/speech_to_text/speech_recognizer.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/utils/bottom_sheet/input_sheets.h"

using namespace user_interface;

namespace {

using testing::ScriptedRecognizer;

// Ids 12, 112 and 1200 share the digits 12, and two names hold Bình, so one query can match
// several rows. Item 6 has an empty name and only its language names, which tells a match on the
// name from a match on the id. The ids are not in ascending order, so a result that keeps list
// order differs from one sorted by id.
PickerItems provinces() {
    return {PickerItem::idName(1, u"Hà Nội"_qs),
            PickerItem::idName(12, u"Hòa Bình"_qs),
            PickerItem::idName(112, u"Cà Mau"_qs),
            PickerItem::idName(1200, u"Đà Nẵng"_qs),
            PickerItem::idName(5, u"Huế"_qs),
            PickerItem::idName(6, QString(), "All", u"Tất cả"_qs),
            PickerItem::idName(7, u"Bình Dương"_qs)};
}

// Keeps the order of the items, so comparing the result checks the order of rows as well as which
// rows are there.
QList<int> ids(const PickerItems& items) {
    QList<int> out;
    for (const auto& i : items) out << i.intId();
    return out;
}

// Builds a selector whose choice and reports a test can read from outside. The callback holds the
// address of this object, so a Picker must stay where it was built: after a move the callback
// would still write to the old one.
struct Picker {
    std::shared_ptr<PickerItems> selected = std::make_shared<PickerItems>();
    QList<QList<int>> calls;
    // Declared last and so destroyed first, while the list and the record that its callback writes
    // to still exist.
    std::unique_ptr<SearchSelector> view;
    Picker(PickerItems items, bool multiple) {
        SearchSelector::Params p;
        p.items = std::move(items);
        p.selected = selected;
        p.multiple = multiple;
        // Stores a copy of the ids at the time of the call, as the list comes by reference and
        // later taps change it.
        p.onChanged = [this](PickerItems& list) { calls << ids(list); };
        view = std::make_unique<SearchSelector>(p);
    }
};

}  // namespace

class TstSelectors : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Runs before each test function and each data row. Both settings are shared by the whole
    // process: labelsAndEmptyPicker leaves the language at English, and
    // dictationWithoutRecogniserCloses needs the recogniser left by an earlier test to be gone.
    void init() {
        CurrentLanguage::set(Language::vi);
        SpeechRecognizer::setShared(nullptr);
    }

    void search_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("accents ignored") << "hoa" << QList<int>{12};
        // Case and accents are both folded, so Hòa Bình (12) and Bình Dương (7) match, in list
        // order.
        QTest::newRow("accented query") << u"BÌNH"_qs << QList<int>{12, 7};
        // Unlike the accented vowels, Đ has no Unicode decomposition, so removing combining marks
        // alone would not turn it into a D.
        QTest::newRow("d with stroke") << "da nang" << QList<int>{1200};
        // An id matches on part of its digits: 112 holds 12 from its second digit, 1200 from its
        // first.
        QTest::newRow("ids and names in list order") << "12" << QList<int>{12, 112, 1200};
        QTest::newRow("spaces show all") << "   " << QList<int>{1, 12, 112, 1200, 5, 6, 7};
        // Item 6 is labelled Tất cả on screen, but its name is empty and the label is not
        // searched.
        QTest::newRow("empty name: id only") << u"tất"_qs << QList<int>{};
        QTest::newRow("found by id though named by its language names") << "6" << QList<int>{6};
        QTest::newRow("nothing") << "xyz" << QList<int>{};
    }
    void search() {
        QFETCH(QString, query);
        QFETCH(QList<int>, shown);
        Picker picker(provinces(), false);
        // Typed through the input method, as Vietnamese text is.
        QInputMethodEvent typed;
        // A commit string delivers finished text without key events. sendEvent returns after the
        // field has handled it, and the rows are read straight away, so filtering must happen at
        // once and not after a typing delay.
        typed.setCommitString(query);
        QCoreApplication::sendEvent(picker.view->searchField()->input(), &typed);
        QCOMPARE(ids(picker.view->shown()), shown);
        // The message is an empty string as long as there are rows, so both cases are checked. The
        // expected text is Vietnamese because init() sets that language.
        if (shown.isEmpty())
            QCOMPARE(picker.view->emptyMessage(), u"Không có sự lựa chọn nào được tìm thấy"_qs);
        else
            QCOMPARE(picker.view->emptyMessage(), QString());
    }

    void matchNearTheStartOnly() {
        // The match starts at index 20 in the first name and at index 21 in the second. The first
        // is kept and the second dropped, so 20 is the last start that counts.
        const QString far20 = QString(20, '-') + "abc";
        const QString far21 = QString(21, '-') + "abc";
        Picker picker({PickerItem::idName(1, far20), PickerItem::idName(2, far21)}, false);
        picker.view->search("abc");
        QCOMPARE(ids(picker.view->shown()), QList<int>{1});
    }

    void labelsAndEmptyPicker() {
        Picker picker(provinces(), false);
        // A named row reads id, hyphen, name. Row 5 has no name and shows its text in the current
        // language, without the 6 in front.
        QCOMPARE(picker.view->rowLabel(0), u"1-Hà Nội"_qs);
        QCOMPARE(picker.view->rowLabel(5), u"Tất cả"_qs);
        QVERIFY(picker.view->hasSearchField());
        CurrentLanguage::set(Language::en);
        // A second picker is built after the switch, so its labels and messages are made in
        // English from the start.
        Picker english(provinces(), false);
        QCOMPARE(english.view->rowLabel(5), "All");
        english.view->search("zzz");
        QCOMPARE(english.view->emptyMessage(), "No selector found");
        // A picker without items has its own message, different from that of a search without
        // matches, and no search field.
        Picker none({}, false);
        QCOMPARE(none.view->emptyMessage(), "No selector");
        QVERIFY(!none.view->hasSearchField());
    }

    // A tap on another row replaces the choice, while a tap on the chosen row neither clears it
    // nor reports again. The reports therefore go from one, to still one, to two.
    void singleChoice() {
        Picker picker(provinces(), false);
        picker.view->tapRow(1);
        QCOMPARE(picker.calls, QList<QList<int>>{{12}});
        QVERIFY(picker.view->rowHighlighted(1));
        picker.view->tapRow(1);  // already chosen: nothing
        QCOMPARE(picker.calls.size(), 1);
        picker.view->tapRow(4);
        QCOMPARE(picker.calls.last(), QList<int>{5});
        // The selector edits the shared list it was given, so the caller sees the new choice there
        // as well as in the callback.
        QCOMPARE(ids(*picker.selected), QList<int>{5});
        QVERIFY(!picker.view->rowHighlighted(1));
        QCOMPARE(picker.view->countText(), QString());  // no count in single mode
    }

    // Here a second tap on a row takes it out again, and each tap reports the whole list: first
    // 12, then nothing, then 1.
    void multipleChoiceAndCancel() {
        testing::NavHost host;
        auto selected = std::make_shared<PickerItems>();
        QList<QList<int>> calls;
        // A QPointer turns null if the route is deleted, so it can still be passed to isOpen()
        // after the sheet has closed.
        QPointer<foundation::ModalRoute> sheet = InputSheets::showSearchSelector(
            host.page, provinces(), [&](PickerItems& l) { calls << ids(l); }, selected, Scale{},
            true);
        auto* picker = host.inTop<SearchSelector>();
        QVERIFY(picker);
        // Tap the second row as a user would.
        QListView* list = picker->listView();
        // visualRect() is in viewport coordinates, and the viewport is the widget that receives
        // the clicks of a list view.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(1, 0)).center());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(1, 0)).center());
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(calls, (QList<QList<int>>{{12}, {}}));
        picker->tapRow(0);
        QCOMPARE(picker->countText(), u"Đã chọn 1 / 7"_qs);
        // A tap outside does not dismiss a sheet opened for several choices, unlike the camera
        // sheet below.
        QVERIFY(!sheet->options().barrierDismissible);
        picker->cancel();
        // Still the three reports of the three taps: cancelling closes the sheet without a report
        // of its own.
        QCOMPARE(calls.size(), 3);
        QVERIFY(!InputSheets::isOpen(sheet));
    }

    void selector2SelectedFirst() {
        PickerItems items;
        for (int i = 1; i <= 10; ++i)
            items << PickerItem::chatUser(i, QStringLiteral("User %1").arg(i), "u");
        // These are ids 10, 3 and 6, out of order on purpose of the next check: the chosen users
        // come first, but sorted as in the item list (3, 6, 10), followed by the rest from 1.
        auto selected = std::make_shared<PickerItems>(PickerItems{items[9], items[2], items[5]});
        int calls = 0;
        SearchSelector2::Params p;
        p.items = items;
        p.selected = selected;
        p.onChanged = [&](PickerItems&) { ++calls; };
        SearchSelector2 picker(p);
        QCOMPARE(ids(picker.shown()).mid(0, 4), (QList<int>{3, 6, 10, 1}));
        QCOMPARE(picker.countText(), u"Đã chọn 3 / 10"_qs);
        QCOMPARE(picker.rowLabel(0), "User 3");
        picker.search("1");  // ids 1 and 10, and the names that hold them
        // User 10 stands before user 1 because the chosen ones stay in front in a filtered list
        // too.
        QCOMPARE(ids(picker.shown()), (QList<int>{10, 1}));
        picker.search("");
        QCOMPARE(ids(picker.shown()).mid(0, 3), (QList<int>{3, 6, 10}));
        // A user is the same user by id, whatever else the record holds.
        picker.tapRow(0);
        // The tap on user 3 removes it from the shared list, and the remaining entries keep the
        // order they were given in, 10 before 6.
        QCOMPARE(ids(*selected), (QList<int>{10, 6}));
        QCOMPARE(ids(picker.shown()).first(), 3);  // not re-sorted after a tap
        QVERIFY(!picker.rowSelected(0));
        // The three searches and the initial sorting report nothing; the single tap does.
        QCOMPARE(calls, 1);
    }

    // ---- dictation ----------------------------------------------------------------------
    void dictationResults_data() {
        // The expected text holds what was dictated and not the start text. After a non-empty
        // start it begins with the space that joins the two.
        QTest::addColumn<QString>("startText");
        QTest::addColumn<QStringList>("results");  // "F:" final, "P:" partial
        QTest::addColumn<QString>("shown");
        QTest::newRow("after a full stop")
            << "Hello." << QStringList{"F:Good Morning"} << " Good Morning";
        // The start text ends in the middle of a sentence, so both words lose their capitals, not
        // just the first.
        QTest::newRow("after a letter")
            << "Hello" << QStringList{"F:Good Morning"} << " good morning";
        QTest::newRow("after a hyphen") << "Hello -" << QStringList{"P:Good"} << " Good";
        // The same rule joins one final result to the next: See You follows a letter and becomes
        // lower case after a space.
        QTest::newRow("empty start")
            << "" << QStringList{"F:Good Morning", "F:See You"} << "Good Morning see you";
        QTest::newRow("committed ends a sentence")
            << "" << QStringList{"F:Hi!", "F:Bye"} << "Hi! Bye";
        // The final One is kept, and the second partial takes the place of the first. Appending it
        // would give One two two three.
        QTest::newRow("partials replace each other")
            << "" << QStringList{"F:One", "P:two", "P:two three"} << "One two three";
    }
    void dictationResults() {
        QFETCH(QString, startText);
        QFETCH(QStringList, results);
        QFETCH(QString, shown);
        // A recogniser has to be in place before the sheet is made, since a sheet without one
        // closes itself.
        SpeechRecognizer::setShared(std::make_unique<ScriptedRecognizer>());
        MySpeechToText sheet(Scale{}, startText, {});
        // The first two characters are the marker: F: makes the result final, and mid(2) leaves
        // the spoken text.
        for (const QString& r : results) sheet.onResult({r.mid(2), r.startsWith("F:")});
        QCOMPARE(sheet.shownText(), shown);
    }

    void dictationSheetButtons() {
        // setShared() takes ownership, so this pointer is borrowed. It is kept to play results and
        // to count cancels, and must not be deleted here.
        auto* rec = new ScriptedRecognizer;
        SpeechRecognizer::setShared(std::unique_ptr<SpeechRecognizer>(rec));
        testing::NavHost host;
        QStringList got;
        QPointer<foundation::ModalRoute> sheet = InputSheets::showSpeechToText(
            host.page, "", [&](const QString& t) { got << t; }, Scale{});
        auto* stt = host.inTop<MySpeechToText>();
        QVERIFY(stt);
        QVERIFY(InputSheets::isOpen(sheet));
        QVERIFY(stt->clearButton()->isHidden());
        QVERIFY(stt->doneButton()->isHidden());
        QCOMPARE(stt->caption(), u"Nhấn để nói"_qs);
        QTest::mouseClick(stt->micButton(), Qt::LeftButton);
        QVERIFY(stt->listening());
        QCOMPARE(stt->caption(), u"Đang ghi lại..."_qs);
        QCOMPARE(stt->micButton()->fieldIconKind(), FieldIcon::stop);
        // Plays a final result into the sheet as the recogniser would. With text at hand the done
        // button appears, and clearing hides it again.
        rec->handler({"Xin chào", true});
        QVERIFY(!stt->doneButton()->isHidden());
        QTest::mouseClick(stt->clearButton(), Qt::LeftButton);
        QVERIFY(stt->doneButton()->isHidden());
        rec->handler({"Lần nữa", false});
        // Closing the sheet while listening cancels the recognition.
        InputSheets::close(sheet);
        // The cancel may come after close() has returned, hence the wait. Exactly one is expected.
        QTRY_COMPARE_WITH_TIMEOUT(rec->cancels, 1, 2000);
        // A partial result had arrived before the close, yet nothing is handed over, because done
        // was not pressed.
        QCOMPARE(got, QStringList{});
    }

    void dictationWithoutRecogniserCloses() {
        testing::NavHost host;
        QPointer<foundation::ModalRoute> sheet =
            InputSheets::showSpeechToText(host.page, "x", {}, Scale{});
        // The sheet does open first, and then closes by itself once the event loop runs.
        QVERIFY(sheet);
        QTRY_VERIFY_WITH_TIMEOUT(!InputSheets::isOpen(sheet), 2000);
    }

    void cameraWithoutCameras() {
        testing::NavHost host;
        CurrentLanguage::set(Language::en);
        QPointer<foundation::ModalRoute> sheet = InputSheets::camera(host.page, Scale{});
        auto* camera = host.inTop<Camera>();
        QVERIFY(camera);
        // The outcome of the camera lookup arrives later, so the error view is looked for after
        // this wait.
        QTRY_VERIFY_WITH_TIMEOUT(camera->noCamera(), 2000);
        auto* error = camera->findChild<ErrorView*>();
        QVERIFY(error);
        QCOMPARE(error->titleLabel()->text(), "No camera found");
        QVERIFY(error->messageLabel()->text().startsWith("This error occurs"));
        QVERIFY(camera->findChild<QWidget*>("settings"));
        host.tapBarrier();  // a tap outside closes it
        QVERIFY(!InputSheets::isOpen(sheet));
    }
};

// The test class is declared in a .cpp file, so its moc file has to be included below for the
// class to link.
QTEST_MAIN(TstSelectors)
#include "tst_selectors.moc"
