// Renders every view of the kit to PNG files, in Vietnamese and English, so that their
// look can be checked by eye. The files go to $PELM_GALLERY_DIR, or to "pelm-gallery"
// in the temporary folder.
#include <QDir>
#include <QDirIterator>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "core/constants/navigation_keys.h"
#include "foundation/nav/navigator.h"
#include "screen_checks.h"
#include "testing/shots.h"
#include "user_interface/foundation/extensions/context_extensions.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/presentation/widgets/bottom_sheet/my_draggable_scrollable_sheet.h"
#include "user_interface/presentation/widgets/bottom_sheet/notify_widget.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/buttons/icon_label_button.h"
#include "user_interface/presentation/widgets/buttons/incoming_button.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/presentation/widgets/buttons/my_icon_circle_button.h"
#include "user_interface/presentation/widgets/buttons/same_color_icon_button.h"
#include "user_interface/presentation/widgets/buttons/solid_button_widget.h"
#include "user_interface/presentation/widgets/buttons/utils_button.h"
#include "user_interface/presentation/widgets/container/swipable.h"
#include "user_interface/presentation/widgets/dialog/dialogs.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/presentation/widgets/layout_views.h"
#include "user_interface/presentation/widgets/my_scaffold.h"
#include "user_interface/utils/bottom_sheet.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/dialog.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/page_transition.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/toast.h"

using namespace user_interface;

namespace {

// The environment variable wins over the temporary folder. mkpath creates missing parents and
// accepts an existing folder, so calling this again for every picture does no harm.
QString outDir() {
    const QString dir = qEnvironmentVariable("PELM_GALLERY_DIR",
                                             ::testing::shotPath(QStringLiteral("pelm-gallery")));
    QDir().mkpath(dir);
    return dir;
}

// Sample texts of the gallery's own (the screens bring their real ones).
QString sample(const char* vi, const char* en) {
    // The choice is made when the call runs, so a widget keeps the language that was current while
    // it was built. fromUtf8 is needed for the Vietnamese accents.
    return CurrentLanguage::get() == Language::vi ? QString::fromUtf8(vi) : QString::fromUtf8(en);
}

// Suffix that keeps the two languages' pictures apart, as in buttons_vi.png and buttons_en.png.
QString lang() {
    return CurrentLanguage::get() == Language::vi ? QStringLiteral("vi") : QStringLiteral("en");
}

// Checks a widget for faults in the current language, then writes its picture. QVERIFY2 returns
// from this function only: a fault is recorded and the picture skipped, while the caller goes on
// to its next view.
void save(QWidget* w, const QString& name) {
    // Handles pending layout and show events first, so that the check and the picture see the
    // final geometry.
    QApplication::processEvents();
    const QString file = QDir(outDir()).filePath(name + "_" + lang() + ".png");
    const QString faults = screen_checks::screenFaults(w, CurrentLanguage::get());
    QVERIFY2(faults.isEmpty(), qPrintable(name + ": " + faults));
    // grab renders the widget itself, with its children, and not the screen. Saving returns false
    // when, for instance, the folder cannot be written.
    QVERIFY2(w->grab().save(file), qPrintable(file));
}

// Small text in a fixed colour. The palette is copied, changed and set back, as a widget's palette
// cannot be edited in place.
QLabel* caption(const QString& text, QWidget* parent = nullptr) {
    auto* l = new QLabel(text, parent);
    l->setFont(interFont(11, 500));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0x39444C));
    l->setPalette(p);
    return l;
}

// A 500 x 700 window with a root navigator and a list page, like the app's.
struct Window {
    QWidget window;
    foundation::Navigator* nav;
    QWidget* page;
    explicit Window(QColor background = QColor(0xF4, 0xF5, 0xF7)) {
        window.resize(500, 700);
        nav = new foundation::Navigator(&window);
        // No layout links the navigator to the window, so both sizes are set by hand and have to
        // stay equal.
        nav->resize(500, 700);
        page = new QWidget;
        // Without this a child widget paints no background and the palette colour set below would
        // not show.
        page->setAutoFillBackground(true);
        QPalette p = page->palette();
        p.setColor(QPalette::Window, background);
        page->setPalette(p);
        auto* layout = new QVBoxLayout(page);
        for (int i = 0; i < 8; ++i)
            layout->addWidget(
                caption(sample("Dòng danh sách ", "List row ") + QString::number(i + 1)));
        nav->push(new foundation::PageRoute(page, {"list"}));
        // Registers this navigator as the app's main one, so code that goes through the navigation
        // keys reaches this window. Each new Window attaches its own.
        core::NavigationKeys::mainNavState().attach(nav);
        window.show();
    }
};

}  // namespace

// The public steps are slots run by QtTest in the order declared. The helpers below them are
// ordinary private methods, so they run only when languages() calls them, once for each language.
class TstGallery : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Fonts have to be registered before the first widget asks for them. Motions stay off so that
    // a picture shows the settled state.
    void initTestCase() {
        registerFonts();
        foundation::setAnimationsEnabled(false);
        qInfo("gallery: %s", qPrintable(outDir()));
    }

    void languages_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("vi") << int(Language::vi);
        QTest::newRow("en") << int(Language::en);
    }

    void languages() {
        QFETCH(int, language);
        // Has to come before the views are built, since they take their texts while being
        // constructed.
        CurrentLanguage::set(Language(language));
        // These run in sequence inside one test row, so a failure in any of them is reported under
        // "vi" or "en"; the message holds the picture's name.
        buttons();
        groupAndSlider();
        scaffolds();
        toasts();
        dialogs();
        sheets();
        errorViews();
    }

    // Mid-motion frames of the page transitions (the motions run for real here).
    void transitions() {
        CurrentLanguage::set(Language::en);
        // Motions must be on, or each push would settle at once and no halfway frame would exist.
        foundation::setAnimationsEnabled(true);
        const QList<std::pair<QString, PageTransitionType>> kinds{
            {"slide_to_left", PageTransitionType::slideToLeft},
            {"fade", PageTransitionType::fade},
            {"position", PageTransitionType::position},
            {"rotate", PageTransitionType::rotate},
            {"size", PageTransitionType::size}};
        for (const auto& [name, type] : kinds) {
            // A fresh window for each kind, so that no earlier route shows through behind the
            // moving page.
            Window w;
            auto* page = new MyScaffold(
                {.title = sample("Chi tiết", "Details"),
                 .showBack = true,
                 .bodyBuilder = [](QWidget*, double, double, const Scale&) -> QWidget* {
                     return new QLabel(QStringLiteral("  Video"));
                 },
                 .backgroundColor = QColor::fromRgba(colors::brand)});
            // The content is built before the push, so that the first frames already show it.
            page->buildNow();
            page->resize(500, 700);
            // The margins describe the starting rectangle that the position kind grows from: 500 -
            // 40 - 260 = 200 wide and 700 - 300 - 300 = 100 high, at (40, 300).
            w.nav->push(new PageTransition(page, type, {"details"}, QMarginsF(40, 300, 260, 300),
                                           QMarginsF()));
            // Waits for half the duration. The moment is approximate, so the picture differs a
            // little from run to run and is meant for the eye, not for a pixel comparison.
            QTest::qWait(PageTransition::durationMs / 2);
            save(&w.window, "transition_" + name);
        }
        // initTestCase does not run again, so the switch has to be put back here for the slots
        // that follow.
        foundation::setAnimationsEnabled(false);
    }

    // Draws the bundled icons on one sheet and the larger pictures on another. It runs once, in
    // Vietnamese, because the assets do not depend on the language.
    void assetSheet() {
        CurrentLanguage::set(Language::vi);
        QWidget sheet;
        sheet.setAutoFillBackground(true);
        QPalette pal = sheet.palette();
        pal.setColor(QPalette::Window, Qt::white);
        sheet.setPalette(pal);
        auto* grid = new QGridLayout(&sheet);
        int i = 0;
        QStringList files;
        // Walks the resources compiled into the program, not a folder on disk, so a new icon
        // appears on the sheet without any change here.
        QDirIterator it(QStringLiteral(":/assets"), QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            // Keeps bitmap and vector icons; anything under an images folder is too large for a 40
            // x 40 cell and goes to the second sheet.
            if ((f.endsWith(".png") || f.endsWith(".svg")) && !f.contains("/images/")) files << f;
        }
        // Sorted by path, so that an icon keeps its place between runs whatever order the iterator
        // gives.
        files.sort();
        for (const QString& f : files) {
            auto* cell = new QWidget;
            auto* v = new QVBoxLayout(cell);
            v->setContentsMargins(2, 2, 2, 2);
            auto* pic = new QLabel;
            pic->setPixmap(assetPixmap(f, QSizeF(40, 40)));
            pic->setAlignment(Qt::AlignCenter);
            v->addWidget(pic);
            auto* name = caption(QFileInfo(f).completeBaseName());
            name->setObjectName(QStringLiteral("FileName"));  // a file's name, in no language
            name->setFont(interFont(8));
            name->setAlignment(Qt::AlignCenter);
            v->addWidget(name);
            // Fills rows of twelve: the icon with i = 13 goes to row 1, column 1.
            grid->addWidget(cell, i / 12, i % 12);
            ++i;
        }
        // i is now the number of icons. Thirty icons give 30 / 12 + 1 = 3 rows, or 1080 x 210; an
        // exact multiple of twelve leaves one row's height to spare.
        sheet.resize(12 * 90, (i / 12 + 1) * 70);
        sheet.show();
        save(&sheet, "assets_icons");
        QWidget pictures;
        auto* row = new QHBoxLayout(&pictures);
        // Draws every picture in the generated list, so additions there show up by themselves,
        // unlike the paths named one by one below.
        for (const auto& image : Assets::images.values()) {
            auto* view = image.image(Qt::KeepAspectRatio);
            view->setFixedSize(160, 280);
            row->addWidget(view);
        }
        for (const char* p :
             {"assets/images/background_chat.png", "assets/images/background_red2.png",
              "assets/images/vi_flag.png", "assets/images/en_flag.png"}) {
            // Wraps a bare path in the same image type, with its other fields left at their
            // defaults, so these pictures are drawn the same way as the ones above.
            auto* view = AssetGenImage{QString::fromLatin1(p), {}, {}}.image(Qt::KeepAspectRatio);
            view->setFixedSize(160, 280);
            row->addWidget(view);
        }
        // Given no size of its own, this sheet takes it from the fixed 160 x 280 views in the row.
        pictures.show();
        save(&pictures, "assets_pictures");
    }

  private:
    // Opens something over the sample list window and saves the window.
    template <class Open>
    static void shot(const QString& name, Open open) {
        // The window exists before open runs and is destroyed after the picture is saved, so
        // whatever open hangs in it must not be used later. The callable runs at once, which is
        // why the callers may capture their locals by reference.
        Window w;
        open(w);
        // Runs the event loop for a moment so that a dialog or sheet opened just now can be laid
        // out and painted.
        QTest::qWait(100);
        save(&w.window, name);
    }

    // Lays out one line for each kind of button with its variants side by side: icon or image,
    // plain, loading, disabled and so on. A new button or option should get an entry here to be
    // seen.
    void buttons() {
        const Scale s = Scale::current();
        // Looked up without a context object and after the language was set, so the shared labels
        // are in the same language as the samples.
        const auto& t = ModuleLocalization::of(nullptr);
        QWidget sheet;
        sheet.setAutoFillBackground(true);
        QPalette pal = sheet.palette();
        pal.setColor(QPalette::Window, QColor(0xF4, 0xF5, 0xF7));
        sheet.setPalette(pal);
        auto* grid = new QGridLayout(&sheet);
        grid->setSpacing(12);
        int row = 0;
        // Adds a caption in column 0 and the views in column 1 of the same grid row. row is
        // captured by reference and raised only in the second call, so both land side by side.
        auto add = [&](const QString& name, QList<QWidget*> views) {
            grid->addWidget(caption(name), row, 0);
            auto* line = new QHBoxLayout;
            line->setSpacing(12);
            for (auto* v : views) line->addWidget(v, 0, Qt::AlignVCenter);
            // Takes up the rest of the line, so the buttons keep to the left at their own size.
            line->addStretch(1);
            grid->addLayout(line, row++, 1);
        };
        add("MyIconButton",
            {new MyIconButton({.icon = glyphs::back, .scale = s}),
             new MyIconButton({.icon = glyphs::search, .scale = s, .noBackground = true}),
             new MyIconButton(
                 {.image = "assets/icons/attach.png", .scale = s, .color = QColor(Qt::white)}),
             new MyIconButton({.image = "assets/icons/zalo.png", .scale = s, .noBackground = true}),
             new MyIconButton({.icon = glyphs::plus,
                               .scale = s,
                               .type = MyIconButtonType::inkWell,
                               .hasShadow = true}),
             new MyIconButton({.icon = glyphs::plus, .scale = s, .loading = true})});
        add("BoxButton",
            {new BoxButton({.scale = s, .label = sample("Tải lại", "Reload")}),
             new BoxButton({.scale = s, .label = t.cancel, .borderColor = QColor(Qt::black)}),
             new BoxButton({.scale = s, .label = t.done, .enabled = false}),
             new BoxButton({.scale = s, .label = t.done, .loading = true}),
             new BoxButton({.scale = s, .icon = glyphs::refresh})});
        add("MyIconCircleButton",
            {new MyIconCircleButton({.scale = s,
                                     .icon = glyphs::callEnd,
                                     .backgroundColor = QColor::fromRgba(colors::red)}),
             new MyIconCircleButton({.scale = s, .icon = glyphs::mic, .hasBorder = true}),
             new MyIconCircleButton({.scale = s,
                                     .icon = glyphs::call,
                                     .backgroundColor = QColor::fromRgba(colors::green),
                                     .size = 60}),
             new MyIconImageCircleButton({.scale = s,
                                          .image = "assets/icons/keypad.png",
                                          .backgroundColor = QColor(0, 0, 0, 51)})});
        // Built apart from the list because it needs a minimum width; the others go in as
        // constructed.
        auto* labelButton =
            new IconLabelButton({.icon = glyphs::settings, .label = t.callForwarding, .scale = s});
        labelButton->setMinimumWidth(300);
        add("IconLabelButton", {labelButton});
        add("SameColorIconButton",
            {new SameColorIconButton(
                 {.icon = glyphs::call, .scale = s, .label = sample("Gọi", "Call")}),
             new SameColorIconButton({.image = "assets/icons/solar_broken_line_icons/chat.png",
                                      .scale = s,
                                      .label = "Chat",
                                      .color = QColor::fromRgba(colors::slate)}),
             new SameColorIconButton({.icon = glyphs::call,
                                      .scale = s,
                                      .label = sample("Gọi", "Call"),
                                      .disabled = true}),
             new SameColorIconButtonSecond(
                 {.image = "assets/icons/icon_transfer.png", .scale = s})});
        add("SolidButtonWidget", {new SolidButtonWidget({.text = sample("Đăng nhập", "Login")}),
                                  new SolidButtonWidget({.text = "x", .loading = true})});
        sheet.resize(820, 560);
        sheet.show();
        QTest::qWait(200);  // the spinners' dots grow
        save(&sheet, "buttons");
    }

    // Shows the group button closed and open, then three incoming-call sliders in different
    // positions.
    void groupAndSlider() {
        const Scale s = Scale::current();
        const auto& t = ModuleLocalization::of(nullptr);
        // Each state gets a window of its own, so the open picture does not depend on what the
        // closed one left behind.
        for (const bool open : {false, true}) {
            Window w;
            auto* utils = new UtilsButton(
                {.items =
                     QList<UtilButtonData>{
                         {.onTap = [] {},
                          .icon = glyphs::call,
                          .label = sample("Gọi điện", "Make a call")},
                         {.onTap = [] {},
                          .image = "assets/icons/solar_broken_line_icons/add_ticket.png",
                          .label = sample("Tạo phiếu", "New ticket")},
                         {.onTap = [] {}, .icon = glyphs::settings, .label = t.setting}},
                 .icon = glyphs::plus,
                 .scale = s,
                 .margin = QMargins(0, 0, 16, 16)},
                w.page);
            // The button is a child of the page but not part of its layout, so it has to be
            // stretched over the page by hand. The margin then keeps it 16 units from the right
            // and bottom edges.
            utils->setGeometry(w.page->rect());
            utils->show();
            if (open) {
                // Opens the group by a real click on its main button, the way a user would.
                QTest::mouseClick(utils->mainButton(), Qt::LeftButton, {},
                                  utils->mainButton()->rect().center());
                QTRY_VERIFY(utils->expanded());
                // The expanded flag can be set before the items have reached full height, so the
                // height is awaited as well.
                QTRY_COMPARE(utils->heightFactor(), 1.0);
                QTest::qWait(150);
            }
            save(&w.window, open ? "utils_button_open" : "utils_button_closed");
        }
        // The background is the same colour as the captions, so the sample rows vanish and only
        // the sliders are seen.
        Window dark(QColor(0x39444C));
        QList<IncomingButton*> sliders;
        // The first slider stays at rest, the second is pulled to the right and the third to the
        // left.
        for (int i = 0; i < 3; ++i) {
            auto* slider = new IncomingButton(
                s, [] {}, [] {}, dark.page);
            sliders << slider;
            // The cast holds because Window gives its page a QVBoxLayout; another layout there
            // would break it.
            static_cast<QVBoxLayout*>(dark.page->layout())->addWidget(slider, 0, Qt::AlignHCenter);
        }
        // The sliders have to be laid out before they are dragged, since they were only just added
        // to the page.
        QApplication::processEvents();
        QTest::qWait(20);
        // The travel is a width minus a height, each scaled along its own axis. If the scale left
        // lengths unchanged, it would be 320 - 80 = 240, and the pulls below 96 to the right and
        // 84 to the left.
        const double max = s.sx(320) - s.sy(80);
        sliders[1]->swipable()->dragStart();
        sliders[1]->swipable()->dragUpdate(max * 0.4);
        sliders[2]->swipable()->dragStart();
        // No drag end follows, so the sliders stay where they were pulled and neither action is
        // triggered by a release.
        sliders[2]->swipable()->dragUpdate(-max * 0.35);
        save(&dark.window, "incoming_button");
    }

    // One picture of an ordinary page inside a navigator and one of a picture page standing alone.
    // Each block has its own window, gone before the next begins.
    void scaffolds() {
        const auto& t = ModuleLocalization::of(nullptr);
        {
            QWidget window;
            window.resize(500, 700);
            auto* nav = new foundation::Navigator(&window);
            nav->resize(500, 700);
            auto* page = new MyScaffold(
                {.title = sample("Khách hàng", "Customers"),
                 .showBack = true,
                 .appBarTrailingBuilder = [](QWidget*, double, double, const Scale& s) -> QWidget* {
                     return new MyIconButton({.icon = glyphs::search, .scale = s});
                 },
                 .bodyBuilder = [](QWidget*, double, double, const Scale& s) -> QWidget* {
                     auto* list = new QWidget;
                     auto* v = new QVBoxLayout(list);
                     v->setContentsMargins(int(s.sx(16)), int(s.sy(16)), int(s.sx(16)),
                                           int(s.sy(16)));
                     // Fourteen rows, meant to be more than the page can show, so the scroll area
                     // has something to do.
                     for (int i = 0; i < 14; ++i)
                         v->addWidget(new IconLabelButton(
                             {.image = "assets/icons/solar_broken_line_icons/customer.png",
                              .label = sample("Khách hàng ", "Customer ") + QString::number(i + 1),
                              .scale = s}));
                     return list;
                 },
                 .scrollable = true,
                 .overlayBuilder = [](QWidget*, double, double, const Scale& s) -> QWidget* {
                     return new UtilsButton(
                         {.items = QList<UtilButtonData>{{.onTap = [] {}, .icon = glyphs::plus}},
                          .scale = s,
                          .margin = QMargins(0, 0, 16, 16)});
                 },
                 .backgroundColor = QColor::fromRgba(colors::brand)});
            // A page underneath, so that the one with the back button is not the first route.
            nav->push(new foundation::PageRoute(new QWidget, {"home"}));
            nav->push(new foundation::PageRoute(page, {"customers"}));
            window.show();
            // Builds the content now, because save takes its picture right away.
            page->buildNow();
            save(&window, "scaffold_normal");
        }
        {
            QWidget window;
            window.resize(500, 700);
            // This page has the window as its parent and no navigator around it, so its size has
            // to be set by hand further down.
            auto* page = new MyScaffold(
                {.type = MyScaffoldType::backgroundImage,
                 .showBack = true,
                 .bodyBuilder = [](QWidget*, double, double, const Scale& s) -> QWidget* {
                     auto* body = new QWidget;
                     auto* v = new QVBoxLayout(body);
                     // The stretches of 1 above and 2 below the name divide the free height, so a
                     // third of it lies above the name.
                     v->addStretch(1);
                     auto* name = new QLabel("0912 345 678");
                     name->setFont(interFont(s.sy(28), 600));
                     name->setAlignment(Qt::AlignCenter);
                     v->addWidget(name);
                     v->addStretch(2);
                     v->addWidget(new IncomingButton(
                                      s, [] {}, [] {}),
                                  0, Qt::AlignHCenter);
                     v->addSpacing(40);
                     return body;
                 }},
                &window);
            page->resize(500, 700);
            window.show();
            page->buildNow();
            save(&window, "scaffold_background_image");
            (void)t;
        }
    }

    void toasts() {
        const auto& t = ModuleLocalization::of(nullptr);
        // The toast state is static and outlives a window, so it is cleared before, between and
        // after the shots.
        MyToast::reset();
        // A minute on screen is far longer than the shot takes, so the toast cannot vanish before
        // it is grabbed; a fade of 1 ms makes it fully visible within the short wait.
        MyToast::setTimings({.shortMs = 60000, .longMs = 60000, .fadeMs = 1});
        {
            Window w;
            // Ties the toasts to this window's navigator; show takes no window, so create has to
            // come first.
            MyToast::create(w.nav);
            MyToast::show(t.imageSavedSuccessfully);
            QTest::qWait(30);
            save(&w.window, "toast_success");
        }
        MyToast::reset();
        {
            Window w;
            MyToast::create(w.nav);
            // Two messages are joined to make a text long enough to test wrapping, with the
            // failure look and the long duration.
            MyToast::show(t.cannotConnectToSwitchboard + ". " + t.cameraErrorExplanation,
                          MyToastType::fail, MyToastDurationType::Long);
            QTest::qWait(30);
            save(&w.window, "toast_fail_long");
        }
        MyToast::reset();
        // Goes back to the default timings, so the minute-long ones do not reach later tests.
        MyToast::setTimings({});
    }

    // Each dialog opens over its own sample window, with the list page passed as the place to open
    // from.
    void dialogs() {
        const auto& t = ModuleLocalization::of(nullptr);
        shot("dialog_body", [&](Window& w) {
            ContextExtensions::showAppDialog(
                w.page, new DialogBody(QString::fromUtf8("Không thành công"),
                                       {caption(sample("Mã QR không hợp lệ hoặc không tìm thấy.",
                                                       "Invalid QR data or not found."))}));
        });
        shot("dialog_error", [&](Window& w) {
            ContextExtensions::showAppDialog(
                w.page,
                new ErrorDialog(sample("Đăng nhập thất bại, vui lòng kiểm tra lại thông tin",
                                       "Login failed, please check your login information")));
        });
        shot("dialog_loading", [&](Window& w) {
            ContextExtensions::showAppDialog(
                w.page,
                new LoadingDialog(sample("Đang tải thông tin hồ sơ", "Loading user information")),
                false);
        });
        shot("dialog_success", [&](Window& w) {
            // Restyled after caption() has set its small font, so these calls must follow it.
            auto* text =
                caption(sample("Kích hoạt tài khoản thành công", "Activate account successfully"));
            text->setFont(interFont(16, 500));
            text->setAlignment(Qt::AlignCenter);
            ContextExtensions::showAppDialog(
                w.page, new SuccessDialog({text}, sample("Huỷ bỏ", "Cancel"),
                                          sample("Đăng nhập", "Login"), [] {}));
        });
        // This one is opened through the helper in MyDialog, where the others build a dialog and
        // hand it to showAppDialog.
        shot("dialog_loader", [&](Window& w) { MyDialog::showLoaderDialog(w.page); });
        (void)t;
    }

    // Covers the ready-made sheets for confirming, alerting and selecting, and a plain body around
    // a text field. The empty callbacks are there because nothing is pressed in these pictures.
    void sheets() {
        const auto& t = ModuleLocalization::of(nullptr);
        const Scale s = Scale::current();
        shot("sheet_confirmation", [&](Window& w) {
            MyBottomSheet::showConfirmation(
                w.page,
                sample("Bạn có chắc muốn đóng hội thoại này?",
                       "Do you want to close this conversation?"),
                [] {}, [] {}, s, sample("Xác nhận", "Confirm"));
        });
        shot("sheet_confirmation_v2", [&](Window& w) {
            MyBottomSheet::showConfirmationV2(
                w.page, sample("Cuộc gọi hiện tại sẽ kết thúc.", "The current call will end."),
                [] {}, [] {}, sample("Gọi số khác?", "Call another number?"));
        });
        shot("sheet_alert", [&](Window& w) {
            MyBottomSheet::showAlert(w.page, t.permissionHasNotBeenGranted,
                                     "assets/icons/microphone.png", s, t.failure);
        });
        shot("sheet_body", [&](Window& w) {
            // Made without a parent; the sheet body receives it as part of its content.
            auto* field = new QLineEdit;
            field->setPlaceholderText(sample("Nhập mã", "Enter the code"));
            ContextExtensions::showAppBottomSheet(
                w.page, new BottomSheetBody(sample("Mã kích hoạt", "Provision code"), {field}));
        });
        shot("sheet_search_selector", [&](Window& w) {
            // The size limit is held outside the sheet, so it is reset first to keep this picture
            // independent of earlier sheets.
            resetMaxSizeLargeBottomSheet();
            MyBottomSheet::showSearchSelector(
                w.page,
                [&](QWidget* p) {
                    // The builder is handed its parent and puts the list into it at once.
                    auto* list = new QWidget(p);
                    auto* v = new QVBoxLayout(list);
                    v->addWidget(caption(t.inputSearchKeywords));
                    for (int i = 0; i < 6; ++i)
                        v->addWidget(
                            caption(sample("Lựa chọn ", "Option ") + QString::number(i + 1)));
                    // Keeps the options together at the top when the sheet is taller than they
                    // are.
                    v->addStretch(1);
                    return list;
                },
                s);
        });
    }

    // Puts the smallest error view, a message alone, next to one with icon, title, message and
    // button, to show how the layout copes with missing parts.
    void errorViews() {
        const auto& t = ModuleLocalization::of(nullptr);
        QWidget sheet;
        sheet.setAutoFillBackground(true);
        QPalette pal = sheet.palette();
        pal.setColor(QPalette::Window, Qt::white);
        sheet.setPalette(pal);
        auto* row = new QHBoxLayout(&sheet);
        row->addWidget(new ErrorView({.message = t.noSelectorFound}));
        row->addWidget(
            new ErrorView({.icon = glyphs::error,
                           .title = t.failure,
                           .message = t.cannotConnectToSwitchboard,
                           .button = new BoxButton({.label = sample("Tải lại", "Reload")})}));
        sheet.resize(700, 360);
        sheet.show();
        save(&sheet, "error_view");
    }
};

// A full QApplication is needed here, since fonts, pixmaps and widgets are used throughout.
QTEST_MAIN(TstGallery)
#include "tst_gallery.moc"
