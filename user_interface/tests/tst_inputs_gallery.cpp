// Renders the input views in both languages to PNG files for a person to look at, next
// to the kit gallery's (into $PELM_GALLERY_DIR, else "pelm-gallery" in the temporary folder).
#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include "nav_host.h"
#include "screen_checks.h"
#include "testing/shots.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/bottom_sheet/camera/camera.h"
#include "user_interface/presentation/widgets/bottom_sheet/selectors/search_selector.h"
#include "user_interface/presentation/widgets/bottom_sheet/speech_to_text/my_speech_to_text.h"
#include "user_interface/presentation/widgets/bottom_sheet/speech_to_text/speech_recognizer.h"
#include "user_interface/presentation/widgets/pickers/files_and_images_picker.h"
#include "user_interface/presentation/widgets/text_fields/drop_down_multi_select.h"
#include "user_interface/presentation/widgets/text_fields/normal_text_field.h"
#include "user_interface/presentation/widgets/text_fields/normal_text_field_new.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/presentation/widgets/text_fields/text_field_widget.h"
#include "user_interface/utils/bottom_sheet/input_sheets.h"

using namespace user_interface;
using Type = NormalTextFieldType;

namespace {

// The scale of a 430 x 932 design frame at the default text size.
ScaleFn sxDefault() {
    // Maps a width on the 430-unit frame to pixels: 1.5 * 16 / 32 is 0.75, so the full 430 becomes
    // 720 * 0.75 = 540, and a 16-unit margin becomes about 20.1.
    return [](double v) { return v * 720.0 / 430.0 * 1.5 * 16.0 / 32.0; };
}
ScaleFn syDefault() {
    // The vertical factor differs from the horizontal one: 932 becomes 1024 * 0.75 = 768, so one
    // unit is about 0.82 pixels here against about 1.26 across. Swapping the two functions would
    // distort every sheet.
    return [](double v) { return v * 1024.0 / 932.0 * 1.5 * 16.0 / 32.0; };
}

// Stands in for a speech engine so the speech views can be drawn without a microphone. It reports
// that it is ready, yet drops the handler given to listen(), so no words ever arrive from it; a
// test that wants words on screen has to supply them itself.
class ShowingRecognizer : public SpeechRecognizer {
  public:
    bool initialize() override { return true; }
    void listen(const QString&, ResultHandler) override {}
    void stop() override {}
    void cancel() override {}
    bool isListening() const override { return false; }
};

// The fallback folder counts only when the variable is unset. mkpath() also creates missing
// parents and accepts a folder that already exists, so each caller can ask for the path again just
// before it saves.
QString galleryDir() {
    // The same folder as the kit gallery's.
    const QString dir = qEnvironmentVariable("PELM_GALLERY_DIR",
                                             ::testing::shotPath(QStringLiteral("pelm-gallery")));
    QDir().mkpath(dir);
    return dir;
}

// Builds a new list on each call, so a caller may change or index its own copy. Other steps rely
// on the order and the ids: index 1 is id 2, "Hòa Bình". The last entry has no plain name, only an
// English and a Vietnamese one.
PickerItems places() {
    return {PickerItem::idName(1, u"Hà Nội"_qs), PickerItem::idName(2, u"Hòa Bình"_qs),
            PickerItem::idName(3, u"Huế"_qs), PickerItem::idName(4, u"Đà Nẵng"_qs),
            PickerItem::idName(5, QString(), "All", u"Tất cả"_qs)};
}

// Ends the file names, so the two language rows write separate pictures instead of overwriting
// each other.
QString tag(Language l) { return l == Language::vi ? QStringLiteral("vi") : QStringLiteral("en"); }

}  // namespace

// Each slot builds its views, runs screenFaults() on them and saves a picture only when no fault
// text comes back. The language and the shared recognizer are global state, so a slot sets what it
// needs before it creates a widget.
class TstInputsGallery : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Qt Test runs this once before the other slots, so the fonts are registered before anything
    // is drawn. entryList() gives bare file names, hence the folder is put in front again. If the
    // folder is missing the list is empty and nothing is loaded.
    void initTestCase() {
        for (const QString& f :
             QDir(QStringLiteral("/usr/share/fonts/opentype/inter")).entryList({"*.otf"}))
            QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/opentype/inter/") +
                                              f);
    }

    // Each row runs the matching test once with that language.
    void fields_data() {
        QTest::addColumn<Language>("language");
        QTest::newRow("vi") << Language::vi;
        QTest::newRow("en") << Language::en;
    }
    // Puts one example of each field kind and state in a single column, fills the picker, then
    // checks and saves the whole page, for example as inputs_fields_vi.png.
    void fields() {
        QFETCH(Language, language);
        CurrentLanguage::set(language);
        // Installed before the fields are built, because one of them is a speakToText field. The
        // shared slot takes ownership of the object.
        SpeechRecognizer::setShared(std::make_unique<ShowingRecognizer>());
        const bool vi = language == Language::vi;
        QWidget page;
        page.setAutoFillBackground(true);
        page.setPalette(QPalette(Qt::white));
        page.resize(430, 1500);
        auto* column = new QVBoxLayout(&page);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(12);
        // The page is as wide as the design frame, 430, so design units are used as pixels one to
        // one.
        const ScaleFn sx = [](double v) { return v; };
        const ScaleFn sy = [](double v) { return v; };
        // Returns the parameters by value, so each field below can change its own copy without
        // touching the others.
        auto base = [&](Type type, const QString& label) {
            NormalTextField::Params p;
            p.type = type;
            p.label = label;
            p.hint = vi ? u"Nhập nội dung"_qs : u"Enter a value"_qs;
            p.scale = Scale{sx, sy};
            return p;
        };
        auto p1 = base(Type::text, vi ? u"Tên khách hàng"_qs : u"Customer name"_qs);
        p1.value = u"Nguyễn Văn A"_qs;
        p1.requiredError = false;
        column->addWidget(new NormalTextField(p1));
        auto p2 = base(Type::text, vi ? u"Số điện thoại"_qs : u"Phone"_qs);
        p2.requiredError = true;
        column->addWidget(new NormalTextField(p2));
        auto p3 =
            base(Type::textWIcon, vi ? u"Ghi chú (không sửa được)"_qs : u"Note (read-only)"_qs);
        p3.enabled = false;
        p3.value = u"Khách hàng VIP"_qs;
        column->addWidget(new NormalTextField(p3));
        auto p4 = base(Type::datePicker, vi ? u"Ngày hẹn"_qs : u"Appointment"_qs);
        // A fixed date keeps the picture the same whichever day the test runs.
        p4.date = QDate(2025, 3, 5);
        column->addWidget(new NormalTextField(p4));
        auto p5 = base(Type::combobox, vi ? u"Kỳ"_qs : u"Period"_qs);
        p5.items = {PickerItem::idName("TODAY", "today", "Today", u"Hôm nay"_qs),
                    PickerItem::idName("WEEK", "week", "This week", u"Tuần này"_qs)};
        p5.selectedId = "TODAY";
        column->addWidget(new NormalTextField(p5));
        auto p6 = base(Type::combobox, vi ? u"Khu vực (nhiều)"_qs : u"Areas (several)"_qs);
        p6.multi = true;
        p6.items = places();
        p6.hint = vi ? u"Chọn khu vực"_qs : u"Choose areas"_qs;
        column->addWidget(new NormalTextField(p6));
        auto p7 = base(Type::comboboxWithSearch, vi ? u"Tỉnh"_qs : u"Province"_qs);
        p7.items = places();
        // Matches the id of "Hòa Bình" in places(), not a position in the list.
        p7.selectedId = 2;
        column->addWidget(new NormalTextField(p7));
        auto p8 = base(Type::speakToText, vi ? u"Nội dung"_qs : u"Content"_qs);
        p8.multi = true;
        p8.value =
            vi ? u"Khách hỏi về đơn hàng tuần trước."_qs : u"Asked about last week's order."_qs;
        column->addWidget(new NormalTextField(p8));
        auto p9 = base(Type::datePicker, vi ? u"Hạn xử lý (phiếu)"_qs : u"Due date (ticket)"_qs);
        p9.requiredError = false;
        column->addWidget(new NormalTextFieldCsView(p9));
        auto p10 = base(Type::text, vi ? u"Số máy (ẩn)"_qs : u"Phone (masked)"_qs);
        // This label is handed to the field as a ready-made widget; p10 itself carries no value.
        auto* masked = new QLabel(QStringLiteral("090****123"));
        masked->setFont(interFont(16));
        column->addWidget(new NormalTextFieldCsView(p10, masked));

        auto* dark = new QWidget;
        // A child widget does not paint its palette's background by default, so without this the
        // white page would show through behind the field.
        dark->setAutoFillBackground(true);
        dark->setPalette(QPalette(QColor(0xA8, 0x1E, 0x2C)));
        auto* darkColumn = new QVBoxLayout(dark);
        NormalTextFieldNew::Params np;
        np.label = vi ? u"Tên nhóm"_qs : u"Group name"_qs;
        np.value = u"Sales Hà Nội"_qs;
        np.hint = "…";
        np.scale = Scale{sx, sy};
        darkColumn->addWidget(new NormalTextFieldNew(np));
        column->addWidget(dark);

        SearchTextField::Params sp;
        sp.hint = vi ? u"Tìm kiếm"_qs : u"Search"_qs;
        sp.scale = Scale{sx, sy};
        column->addWidget(new SearchTextField(sp));
        auto* filled = new SearchTextField(sp);
        // The same parameters are used twice, so the picture shows the search field both empty and
        // with text. The text is typed into the inner line edit.
        filled->findChild<QLineEdit*>()->setText(u"Hòa"_qs);
        column->addWidget(filled);

        TextFieldWidget::Params tp;
        tp.label = vi ? u"Tên miền"_qs : u"Domain"_qs;
        tp.hint = "crm.example.vn";
        tp.text = "crm.pelm.vn";
        tp.showValidity = true;
        column->addWidget(new TextFieldWidget(tp));
        TextFieldWidget::Params pw;
        pw.label = vi ? u"Mật khẩu"_qs : u"Password"_qs;
        pw.hint = vi ? u"Nhập mật khẩu"_qs : u"Enter the password"_qs;
        pw.text = "secret";
        pw.isPassword = true;
        column->addWidget(new TextFieldWidget(pw));

        FilesAndImagesPicker::Params pp;
        pp.scale = Scale{sx, sy};
        QTemporaryDir tmp;
        QStringList pictures;
        // Draws three small gradients that are easy to tell apart: the start hues are 10, 50 and
        // 90, the end hues 60, 100 and 140.
        for (int i = 0; i < 3; ++i) {
            QImage img(320, 240, QImage::Format_RGB32);
            QPainter painter(&img);
            QLinearGradient g(0, 0, 320, 240);
            g.setColorAt(0, QColor::fromHsv(40 * i + 10, 180, 240));
            g.setColorAt(1, QColor::fromHsv(40 * i + 60, 200, 160));
            painter.fillRect(img.rect(), g);
            // Finishes painting before the image is written to disk.
            painter.end();
            pictures << tmp.filePath(QStringLiteral("photo%1.png").arg(i));
            img.save(pictures.last());
        }
        // Only the names matter here; unlike the pictures, these two files are never written.
        QStringList files{tmp.filePath("bao_gia_thang_3.pdf"),
                          tmp.filePath("danh_sach_khach_hang.xlsx")};
        // Replaces the dialogs with functions that answer at once, since a real dialog would wait
        // for a person.
        pp.pickImagesDialog = [pictures](QWidget*) { return pictures; };
        pp.pickFilesDialog = [files](QWidget*) { return files; };
        auto* picker = new FilesAndImagesPicker(pp);
        column->addWidget(picker);
        column->addStretch();
        page.show();
        QCoreApplication::processEvents();
        // Called once the page is showing, so the picker takes in the three pictures and two files
        // as if they had been chosen.
        picker->_pickImages();
        picker->_pickFiles();
        page.adjustSize();
        // The picker's new content changes the height the page needs. adjustSize() may also change
        // the width, so the width is put back to 430 and only the height follows the size hint.
        page.resize(430, page.sizeHint().height());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();

        const QString faults = screen_checks::screenFaults(&page, language);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        const QImage shot = page.grab().toImage();
        QVERIFY(shot.save(galleryDir() + "/inputs_fields_" + tag(language) + ".png"));
        // Clears the global recognizer so the fake does not stay in place for later slots.
        SpeechRecognizer::setShared(nullptr);
    }

    void sheets_data() { fields_data(); }
    // Opens each bottom sheet over a page of its own and saves one picture per sheet and language,
    // such as inputs_selector_multi_en.png.
    void sheets() {
        QFETCH(Language, language);
        CurrentLanguage::set(language);
        SpeechRecognizer::setShared(std::make_unique<ShowingRecognizer>());
        const ScaleFn sx = sxDefault(), sy = syDefault();
        // Takes a name and a function that opens a sheet on the given page and returns its route.
        // The host is new on each call, so no sheet shows up in the next picture. Events are
        // processed before the check so the sheet can be laid out, and the whole window is
        // grabbed, not the page alone.
        auto shoot = [&](const QString& name, auto open) {
            user_interface::testing::NavHost host(QSize(500, 800));
            host.page->setAutoFillBackground(true);
            host.page->setPalette(QPalette(QColor(0xFA, 0xFA, 0xFA)));
            foundation::ModalRoute* sheet = open(host.page);
            QVERIFY(sheet);
            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
            const QString faults = screen_checks::screenFaults(&host.window, language);
            QVERIFY2(faults.isEmpty(), qPrintable(name + ": " + faults));
            QVERIFY(host.window.grab().toImage().save(galleryDir() + "/inputs_" + name + "_" +
                                                      tag(language) + ".png"));
            InputSheets::close(sheet);
        };
        // Preselects "Hòa Bình" and "Đà Nẵng", so the multiple-choice sheet shows chosen and
        // unchosen rows together.
        auto chosen = std::make_shared<PickerItems>(PickerItems{places()[1], places()[3]});
        shoot("selector_multi", [&](QWidget* w) {
            return InputSheets::showSearchSelector(
                w, places(), [](PickerItems&) {}, chosen, Scale{sx, sy}, true);
        });
        shoot("selector_search", [&](QWidget* w) {
            auto* s = InputSheets::showSearchSelector(
                w, places(), [](PickerItems&) {}, {}, Scale{sx, sy}, false);
            // Lets pending events run before the panel is searched for its selector.
            QCoreApplication::processEvents();
            auto* selector = s->panel()->findChild<SearchSelector*>();
            // The text is set for the picture, and search() is then called directly so the result
            // does not depend on what the edit triggers. The query has no accents while the list
            // holds "Hòa Bình", so the picture shows how the search treats them.
            selector->findChild<QLineEdit*>()->setText("hoa");
            selector->search("hoa");
            return s;
        });
        shoot("selector_none_found", [&](QWidget* w) {
            auto* s = InputSheets::showSearchSelector(
                w, places(), [](PickerItems&) {}, {}, Scale{sx, sy}, false);
            QCoreApplication::processEvents();
            // No entry of places() contains "zzz", which brings up the empty result.
            s->panel()->findChild<SearchSelector*>()->search("zzz");
            return s;
        });
        shoot("speech", [&](QWidget* w) {
            auto* s = InputSheets::showSpeechToText(
                w, "", [](const QString&) {}, Scale{sx, sy});
            auto* stt = s->panel()->findChild<MySpeechToText*>();
            // The fake recognizer never reports anything, so the recognized words are handed to
            // the view here.
            stt->onResult(
                {language == Language::vi ? u"Xin chào quý khách"_qs : u"Hello dear customer"_qs,
                 true});
            return s;
        });
        shoot("camera", [&](QWidget* w) { return InputSheets::camera(w, Scale{sx, sy}); });
        SpeechRecognizer::setShared(nullptr);
    }

    // Draws the multiple-choice field with its menu open, in Vietnamese only, and joins the two
    // into one picture.
    void openMenus() {
        CurrentLanguage::set(Language::vi);
        QWidget window;
        window.setAutoFillBackground(true);
        window.setPalette(QPalette(Qt::white));
        window.resize(430, 420);
        // "Hà Nội" and "Huế" start out chosen. The field gets a pointer to this list through the
        // parameters.
        PickerItems chosen{places()[0], places()[2]};
        DropDownMultiSelect::Params p;
        p.options = places();
        p.chosen = &chosen;
        p.hint = "Chọn";
        p.hintStyle = {interFont(16), QColor(0, 0, 0, 102)};
        p.chosenStyle = {interFont(16), Qt::black};
        auto* drop = new DropDownMultiSelect(p, &window);
        drop->setGeometry(16, 16, 398, 44);
        window.show();
        drop->openMenu();
        QCoreApplication::processEvents();
        // Found by its object name, so renaming the menu in the widget makes the next check fail.
        QWidget* menu = drop->findChild<QWidget*>("multiSelectMenu");
        QVERIFY(menu);
        const QString faults = screen_checks::screenFaults(menu, Language::vi);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        QImage shot(430, 420, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it is filled before anything is drawn on it.
        shot.fill(Qt::white);
        QPainter painter(&shot);
        painter.drawPixmap(0, 0, window.grab());
        // The menu is grabbed separately and pasted right under the field: the field starts at y
        // 16 and is 44 high, which gives 60, with the same left edge of 16. Moving the field means
        // changing these numbers too.
        painter.drawPixmap(16, 60, menu->grab());
        painter.end();
        QVERIFY(shot.save(galleryDir() + "/inputs_multi_menu_vi.png"));
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TstInputsGallery)
#include "tst_inputs_gallery.moc"
