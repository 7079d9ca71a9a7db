// The menu tab against the demo backend, driven as a user would: the user and the
// server, language and text size across the app, the password change (rules,
// success, failure), the profile update, and sign-out online and offline.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

#include "auth/domain/repositories/auth_repository.h"
#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "auth/presentation/blocs/saved_accounts/saved_accounts_bloc.h"
#include "auth/presentation/screens/login/login_page.h"
#include "core/presentation/blocs/app_bloc.h"
#include "core/services/push/push_messages.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/json/codec.h"
#include "foundation/nav/navigator.h"
#include "foundation/store/persisted_state_store.h"
#include "menu/presentation/screens/menu_main.h"
#include "menu/presentation/screens/update_avatar.h"
#include "menu/presentation/screens/update_user_information.h"
#include "menu/presentation/widgets/input_button_custom.h"
#include "notifications/presentation/blocs/notification_category_bloc.h"
#include "notifications/presentation/screens/notifications.h"
#include "pelm/presentation/screens/home/home.h"
#include "pelm/presentation/window/main_window.h"
#include "shell_world.h"
#include "testing/demo_world.h"
#include "testing/form_parts.h"
#include "testing/shots.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/bottom_sheet/confirmation.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/buttons/pressable.h"
#include "user_interface/presentation/widgets/buttons/solid_button_widget.h"
#include "user_interface/presentation/widgets/image_editor/image_editor.h"
#include "user_interface/presentation/widgets/text_fields/text_field_widget.h"
#include "user_interface/tests/screen_checks.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"

using menu::MenuMain;

namespace {

// One running app for a single test. home and menu point at widgets of the window that world
// shows, so they are good until world.close(); after a reopen the test must look both up again, as
// userServerAndLanguage() does. Nothing else here works before open() has returned true.
struct Tab {
    ShellWorld world;
    pelm::Home* home = nullptr;
    MenuMain* menu = nullptr;

    // Returns a bool instead of using QVERIFY, since that macro would end just this helper and not
    // the test; callers wrap the call in QVERIFY themselves. The password tests pass true because
    // they later read the saved account's secret.
    bool open(bool saveAccount = false) {
        if (!world.signInDemo(saveAccount)) return false;
        home = world.top<pelm::Home>();
        QTest::mouseClick(home->railButton(5), Qt::LeftButton);
        menu = home->findChild<MenuMain*>();
        return menu && menu->isVisible();
    }
    // No card on screen reads as an empty text, so a test can compare the message or assert that
    // there is none without a null check.
    QString toast() const {
        auto* card = user_interface::MyToast::current();
        return card ? card->message() : QString();
    }
    // Searches the whole tree below home and gives null while the page is absent. Tests therefore
    // use it both ways: they wait for a page to open by assigning the result inside QTRY_VERIFY,
    // and for it to close by waiting for null.
    template <class T>
    T* page() const {
        return home ? home->findChild<T*>() : nullptr;
    }
    // The simulated click lands in the middle of the widget, which may be scrolled out of view.
    // The walk goes from the nearest parent outwards, so with nested scroll areas the inner one
    // moves first. The widget must not be null.
    void click(QWidget* w) const {
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(p)) scroll->ensureWidgetVisible(w);
        QTest::mouseClick(w, Qt::LeftButton);
    }
    // Focuses the field (as a tap does) and types the text (Vietnamese letters
    // included, which the key simulator cannot press).
    void type(menu::InputButtonCustom* field, const QString& text) const {
        // Order matters: the click gives the focus, then the old text is selected and removed by a
        // key press, then the new text goes in at the cursor. With an empty text the Backspace
        // alone does the work, which is how profileUpdate() empties the name.
        click(field->field());
        field->field()->selectAll();
        QTest::keyClick(field->field(), Qt::Key_Backspace);
        field->field()->insert(text);
    }
    // Keeps the event loop running while it polls, for up to 6 seconds, and reports a timeout as
    // false. The sign-out counts as done once the login page is on top.
    bool signedOut() const {
        return QTest::qWaitFor([this] { return world.top<auth::LoginPage>() != nullptr; }, 6000);
    }
};

}  // namespace

// Each test builds its own Tab, with a new window and demo backend. The language and font size are
// shared by the whole process, so the tests that change them end by setting Vietnamese and 16
// again for those that follow.
class TstMenuTab : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Moves the standard paths to Qt's test locations, so what the app stores stays apart from the
    // user's own files. It has to run before the first Tab is built.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Qt Test runs this before each test function and each data row, so a toast left by one test
    // cannot satisfy or spoil a toast check in the next.
    void init() { user_interface::MyToast::reset(); }

    // One long walk whose stages build on each other: a change the server accepts, a restart that
    // must keep it, then a change the server refuses. The refusing route has to come last, since
    // the earlier stages need the demo server's normal answer.
    void userServerAndLanguage() {
        Tab tab;
        QVERIFY(tab.open());
        QCOMPARE(tab.menu->header()->nameLabel()->text(), QStringLiteral("Nguyễn Thị Lan"));
        QCOMPARE(tab.menu->serverValue()->text(), tab.world.backend.domain());
        QVERIFY(tab.menu->callSettingsRow());  // the calling module offers its sheet
        QVERIFY(tab.menu->legacyHomeRow());    // and the dashboard its older home
        QCOMPARE(tab.menu->logoutButton()->params().label, QStringLiteral("Đăng xuất"));
        QVERIFY(tab.world.window()->grab().save(::testing::shotPath("pelm-menu-vi.png")));

        // Emitting the signal runs the connected slots as a pick would, but does not by itself
        // move the combo box's current index. Index 1 is English and 0 Vietnamese.
        Q_EMIT tab.menu->languageChoice()->activated(1);
        QTRY_COMPARE(tab.menu->logoutButton()->params().label, QStringLiteral("Logout"));
        QTRY_COMPARE(tab.toast(), QStringLiteral("Successful language change"));
        // last() needs at least one recorded request, so the body is read after the success toast
        // has been awaited.
        const QByteArray form =
            tab.world.backend.requestsTo(QStringLiteral("/apiv2/user/update")).last().body;
        QVERIFY(testing::formParts(form).contains(QStringLiteral("locale=en-US")));
        QVERIFY(testing::formParts(form).contains(QStringLiteral("password=")));
        // The other tab follows, and the choice stays for the next run.
        auto* notificationsTab = tab.home->findChild<notifications::NotificationsMain*>();
        // This tab was built with the home and is not on screen now, so the check shows that
        // hidden tabs change language too. startsWith leaves room for more text behind the label.
        QTRY_VERIFY(notificationsTab->tabBar()->tabText(0).startsWith(QStringLiteral("All")));
        QVERIFY(tab.world.window()->grab().save(::testing::shotPath("pelm-menu-en.png")));

        // The held profile takes the saved locale: at the next start, the home (which sets
        // the language from the profile when it opens) keeps English.
        auto* session = foundation::Scope::of(tab.menu).findOrBuild<auth::AuthenticationBloc>();
        QVERIFY(session);
        QTRY_COMPARE(auth::informationOf(session->state()).locale, QStringLiteral("en-US"));
        // The demo server keeps it for a new sign-in too, as a real one does.
        testing::RecordedRequest signIn;
        // Basic authentication takes the base64 form of "name:password". The text becomes UTF-8
        // first, since the password may hold Vietnamese letters, and the word "Basic " stays
        // outside the encoding.
        signIn.headers.append({QByteArray("Authorization"),
                               "Basic " + (testing::DemoWorld::defaultUsername() +
                                           QLatin1Char(':') + testing::DemoWorld::currentPassword())
                                              .toUtf8()
                                              .toBase64()});
        // The route's handler is called directly, with no network between, so the answer is there
        // at once and needs no waiting, and the session of the running app is left alone.
        const auto signInAnswer =
            tab.world.backend.handler("GET", QStringLiteral("/apiv2/auth/pelm"))(signIn);
        QCOMPARE(QJsonDocument::fromJson(signInAnswer.body)["locale"].toString(),
                 QStringLiteral("en-US"));
        // Closing and opening the world over the same backend stands for a restart. The session is
        // still stored, so the home comes up without a login, and the old home and menu pointers
        // must be replaced before use.
        tab.world.close();
        tab.world.open();
        tab.home = tab.world.waitForHome();
        QVERIFY(tab.home);
        QTest::mouseClick(tab.home->railButton(3), Qt::LeftButton);
        // Lets the event loop run after the switch of tabs, so a language change that arrives late
        // would show in the label checked below.
        QTest::qWait(200);
        QTest::mouseClick(tab.home->railButton(5), Qt::LeftButton);
        tab.menu = tab.home->findChild<MenuMain*>();
        QVERIFY(tab.menu);
        QTRY_COMPARE(tab.menu->logoutButton()->params().label, QStringLiteral("Logout"));
        QCOMPARE(user_interface::CurrentLanguage::get(), user_interface::Language::en);

        // The server refuses the locale: the interface still switches, no toast.
        user_interface::MyToast::reset();
        // Stays in place for the rest of the test. It covers the four choices made below:
        // Vietnamese here, Vietnamese and English in the loop, and Vietnamese at the end. The
        // single toast check at the very end thus speaks for all four.
        tab.world.backend.routeJson("POST", QStringLiteral("/apiv2/user/update"),
                                    R"({"success":false})", 500);
        Q_EMIT tab.menu->languageChoice()->activated(0);
        QTRY_COMPARE(tab.menu->logoutButton()->params().label, QStringLiteral("Đăng xuất"));
        // The drop-down shows its whole text in either language.
        QComboBox* choice = tab.menu->languageChoice();
        // Compares what is painted with the full text of the item. A label cut short with an
        // ellipsis would pass a check of currentText() but fails here.
        QTRY_VERIFY2(screen_checks::paintedTexts(choice).contains(choice->currentText()),
                     qPrintable(screen_checks::paintedTexts(choice).join(QLatin1Char('|'))));
        // and so does its open list, in both languages
        for (const auto language : {user_interface::Language::vi, user_interface::Language::en}) {
            Q_EMIT choice->activated(language == user_interface::Language::vi ? 0 : 1);
            QTRY_COMPARE(user_interface::CurrentLanguage::get(), language);
            choice->showPopup();
            QTRY_VERIFY(choice->view()->isVisible());
            // The rows of an item view are drawn on its viewport, so that is the widget to read,
            // and it must be visible first.
            const QStringList listed = screen_checks::paintedTexts(choice->view()->viewport());
            for (int i = 0; i < choice->count(); ++i)
                QVERIFY2(listed.contains(choice->itemText(i)),
                         qPrintable(listed.join(QLatin1Char('|'))));
            choice->hidePopup();
        }
        Q_EMIT choice->activated(0);
        QTRY_COMPARE(user_interface::CurrentLanguage::get(), user_interface::Language::vi);
        // The absence of a toast cannot be waited for, so the test gives a late one 300 ms to
        // appear before it checks that there is none.
        QTest::qWait(300);
        QVERIFY(tab.toast().isEmpty());
    }

    // The older home opened from the menu, and a function of it: a click on the Menu tab
    // shows the menu itself again.
    void menuTabReturnsToTheMenu() {
        Tab tab;
        QVERIFY(tab.open());
        foundation::Navigator* nav = foundation::Navigator::of(tab.menu);
        tab.click(tab.menu->legacyHomeRow());
        QWidget* legacy = nullptr;
        QTRY_VERIFY((legacy = tab.home->findChild<QWidget*>(QStringLiteral("HomeMain"))) &&
                    legacy->isVisible());
        // The function grid is built again as the permissions and counters arrive.
        bool clicked = false;
        // Polled by QTRY_VERIFY until it returns true. The tile is looked up afresh on each poll
        // because a rebuild may replace it; while it is missing or hidden the result is false.
        // Once the key is pressed, clicked stays true, so a further poll would not press again.
        const auto clickOnce = [legacy, &clicked] {
            auto* customers = legacy->findChild<QWidget*>(QStringLiteral("function_customer"));
            if (clicked || !customers || !customers->isVisible()) return clicked;
            QTest::keyClick(customers, Qt::Key_Space);
            return clicked = true;
        };
        QTRY_VERIFY(clickOnce());
        QTRY_COMPARE(nav->currentRoute()->settings().name, QStringLiteral("CustomerList"));
        // The three routes are the menu, the older home and the customer list. The click on the
        // rail must take away the upper two in one go, which leaves 1.
        QCOMPARE(nav->routes().size(), 3);
        QTest::mouseClick(tab.home->railButton(5), Qt::LeftButton);
        QTRY_COMPARE(nav->routes().size(), 1);
        QTRY_VERIFY(tab.menu->isVisible());
    }

    void fontSize() {
        Tab tab;
        QVERIFY(tab.open());
        QCOMPARE(tab.menu->fontSizeValue()->text(), QStringLiteral("16.0"));
        // Taken before any change, as the base for the comparison at size 20.
        const int choiceAt16 = tab.menu->languageChoice()->fontInfo().pixelSize();
        tab.click(tab.menu->minusButton());
        QTRY_COMPARE(tab.menu->fontSizeValue()->text(), QStringLiteral("15.0"));
        // One step down from 16 reaches the lower end, 15, where the button must switch itself
        // off.
        QVERIFY(!tab.menu->minusButton()->isEnabled());
        QCOMPARE(user_interface::FontSizeValue::get(), 15.0);
        // Starts from 15, so the five presses give 16.0 (i = 0) up to 20.0 (i = 4). Waiting for
        // the value after each press keeps the presses from running ahead of the display.
        for (int i = 0; i < 5; ++i) {
            tab.click(tab.menu->plusButton());
            QTRY_COMPARE(tab.menu->fontSizeValue()->text(),
                         QString::number(16 + i) + QStringLiteral(".0"));
        }
        QVERIFY(!tab.menu->plusButton()->isEnabled());
        QCOMPARE(tab.menu->plusButton()->toolTip(), QStringLiteral("Đã đạt kích thước lớn nhất"));
        QCOMPARE(user_interface::FontSizeValue::get(), 20.0);
        // The language drop-down grows with the rest.
        QVERIFY2(tab.menu->languageChoice()->fontInfo().pixelSize() > choiceAt16,
                 qPrintable(QString::number(tab.menu->languageChoice()->fontInfo().pixelSize())));
        // The rail keeps its fixed labels whole.
        for (int i = 0; i < 6; ++i)
            QVERIFY2(screen_checks::paintedTexts(tab.home->railButton(i))
                         .contains(tab.home->railButton(i)->text()),
                     qPrintable(tab.home->railButton(i)->text()));
        QVERIFY(tab.world.window()->grab().save(::testing::shotPath("pelm-menu-font20.png")));
        // The next run starts at the stored size.
        tab.world.close();
        // Puts 16 into the running process while the app is closed. The 20 seen after the reopen
        // can then come from nowhere but the stored setting; without this line the value left in
        // memory would pass the check by itself.
        user_interface::FontSizeValue::set(16);
        tab.world.open();
        QTRY_COMPARE(user_interface::FontSizeValue::get(), 20.0);
        // The size is shared by the process, so the tests that follow need the usual 16 again.
        user_interface::FontSizeValue::set(16);
    }

    void passwordChange() {
        Tab tab;
        QVERIFY(tab.open(true));
        QWidget* row = tab.menu->findChild<QWidget*>(QStringLiteral("ChangeUserInformationRow"));
        QVERIFY(row);
        tab.click(row);
        menu::UpdateUserInformation* page = nullptr;
        QTRY_VERIFY((page = tab.page<menu::UpdateUserInformation>()));
        QCOMPARE(page->emailField()->text(), QStringLiteral("lan.nguyen@hoasen-spa.vn"));

        // The rules hold the change back.
        const QString fresh = QStringLiteral("Mật khẩu mới 2026");
        // The two texts differ just in their Vietnamese marks, so they count as unequal, and the
        // old password is left empty. One press must show both errors and send nothing.
        tab.type(page->passwordField(), fresh);
        tab.type(page->confirmField(), QStringLiteral("Mat khau moi 2026"));
        tab.click(page->updateButton());
        QTRY_COMPARE(page->confirmField()->errorText(), QStringLiteral("Mật khẩu không khớp"));
        QCOMPARE(page->oldPasswordField()->errorText(),
                 QStringLiteral("Vui lòng nhập mật khẩu cũ"));
        QVERIFY(
            tab.world.backend.requestsTo(QStringLiteral("/apiv2/user/change-password")).isEmpty());
        // A tap into a field shows the server's check.
        QTRY_VERIFY(!page->passwordField()->errorText().isEmpty() ||
                    page->passwordField()->checkIconShown());
        QVERIFY(tab.world.window()->grab().save(::testing::shotPath("pelm-password-rules.png")));

        // A wrong old password: the server's reason.
        tab.type(page->confirmField(), fresh);
        tab.type(page->oldPasswordField(), QStringLiteral("sai mật khẩu"));
        tab.click(page->updateButton());
        tab.click(page->updateButton());  // a second press while sending does nothing
        QTRY_VERIFY(page->resultSheet());
        // Counts all requests of the test so far: the press held back by the rules added none, and
        // the two presses in a row added one.
        QCOMPARE(tab.world.backend.requestsTo(QStringLiteral("/apiv2/user/change-password")).size(),
                 1);
        auto* text = page->resultSheet()->panel()->findChild<QLabel*>(QStringLiteral("ResultText"));
        QCOMPARE(text->text(), QStringLiteral("Mật khẩu cũ không đúng"));  // no list brackets
        tab.click(page->resultSheet()->panel()->findChild<QWidget*>(QStringLiteral("ResultClose")));
        // The sheet must be gone before the next attempt, so that the one found afterwards belongs
        // to the second answer.
        QTRY_VERIFY(!page->resultSheet());

        // The right one: the saved account keeps in step and the session ends.
        tab.type(page->oldPasswordField(), testing::DemoWorld::defaultPassword());
        tab.click(page->updateButton());
        QTRY_VERIFY(page->resultSheet() && page->resultSheet()->panel()->objectName() ==
                                               QStringLiteral("PasswordSuccessSheet"));
        QCOMPARE(testing::DemoWorld::currentPassword(), fresh);
        // The secret's key is made of the server's domain and the user name, so the same name on
        // two servers has two entries.
        const QString key = auth::SavedAccountsBloc::secretKey(tab.world.backend.domain(),
                                                               QStringLiteral("lan.nguyen"));
        QTRY_COMPARE(tab.world.secure->read(key).value_or(QString()), fresh);
        tab.click(page->resultSheet()->panel()->findChild<QWidget*>(QStringLiteral("ResultClose")));
        QVERIFY(tab.signedOut());
        auto* auth = foundation::Locator::instance().tryGet<auth::AuthRepository>();
        // Either form, no token or an empty one, counts as signed out.
        QTRY_VERIFY(!auth->cacheAccessToken() || auth->cacheAccessToken()->isEmpty());
        // The new password signs in.
        auth::LoginView* login = tab.world.waitForLogin();
        QVERIFY(login);
        // The login page uses another kind of field than the menu's pages, so Tab::type() does not
        // fit and the text goes straight into its input.
        const auto set = [](user_interface::TextFieldWidget* field, const QString& text) {
            field->input()->clear();
            field->input()->insert(text);  // Vietnamese letters: no key presses
        };
        set(login->urlField(), tab.world.backend.domain());
        set(login->usernameField(), QStringLiteral("lan.nguyen"));
        set(login->passwordField(), fresh);
        QTest::mouseClick(login->loginButton(), Qt::LeftButton);
        // The saved account already holds the new password: no question, straight home.
        QVERIFY(tab.world.waitForHome());
    }

    // An answer without "success" (an error page with status 200, a proxy's "{}")
    // is no password change: the failure sheet, the saved account's password kept,
    // the agent still signed in.
    void passwordChangeWithoutSuccessIsAFailure() {
        Tab tab;
        QVERIFY(tab.open(true));
        tab.world.backend.routeJson("POST", QStringLiteral("/apiv2/user/change-password"),
                                    R"({"errors":[],"data":{"id_user":1024}})");
        tab.click(tab.menu->findChild<QWidget*>(QStringLiteral("ChangeUserInformationRow")));
        menu::UpdateUserInformation* page = nullptr;
        QTRY_VERIFY((page = tab.page<menu::UpdateUserInformation>()));
        const QString fresh = QStringLiteral("Mật khẩu mới 2027");
        tab.type(page->passwordField(), fresh);
        tab.type(page->confirmField(), fresh);
        tab.type(page->oldPasswordField(), testing::DemoWorld::defaultPassword());
        tab.click(page->updateButton());
        QTRY_VERIFY(page->resultSheet());
        QCOMPARE(page->resultSheet()->panel()->objectName() == "PasswordSuccessSheet", false);
        // The answer's errors list is empty, so there is no reason of the server to show, and the
        // sheet falls back to its general text, unlike after a wrong old password.
        QCOMPARE(
            page->resultSheet()->panel()->findChild<QLabel*>(QStringLiteral("ResultText"))->text(),
            QStringLiteral("Không thể thực hiện!"));
        const QString key = auth::SavedAccountsBloc::secretKey(tab.world.backend.domain(),
                                                               QStringLiteral("lan.nguyen"));
        // Nothing is awaited here: the entry was written at sign-in and must simply be unchanged
        // after the failure.
        QCOMPARE(tab.world.secure->read(key).value_or(QString()),
                 testing::DemoWorld::defaultPassword());
        auto* auth = foundation::Locator::instance().tryGet<auth::AuthRepository>();
        QVERIFY(auth->cacheAccessToken() && !auth->cacheAccessToken()->isEmpty());
    }

    void profileUpdate() {
        Tab tab;
        QVERIFY(tab.open());
        QTemporaryDir dir;
        // Blue on its left third, orange on the rest.
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(QColor(0xFF, 0x8A, 0x4B));
        {
            QPainter paint(&picture);
            paint.fillRect(QRect(0, 0, 100, 200), QColor(0x20, 0x40, 0xC0));
        }
        const QString path = dir.filePath(QStringLiteral("chan-dung.png"));
        QVERIFY(picture.save(path));
        // Takes the place of the file dialog, which a test could not operate. The setter is static
        // and outlasts this page, so the test later installs a picker that returns no path.
        menu::UpdateAvatar::setImagePicker([path](QWidget*) { return path; });
        tab.click(tab.menu->header()->editButton());
        menu::UpdateAvatar* page = nullptr;
        QTRY_VERIFY((page = tab.page<menu::UpdateAvatar>()));
        // The cropping screen: a square frame, here dragged to the picture's right.
        const auto cropper = [&]() -> user_interface::ImageEditorPage* {
            // A cropper that is closing may still be found in the tree, so a hidden one counts as
            // none.
            auto* e = tab.world.window()->findChild<user_interface::ImageEditorPage*>();
            return e && e->isVisible() ? e : nullptr;
        };
        page->pickImage();
        user_interface::ImageEditorPage* editor = nullptr;
        QTRY_VERIFY((editor = cropper()));
        QVERIFY(editor->cropping());
        // The largest square in a 300 x 200 picture has sides of 200 and starts centred, at (300 -
        // 200) / 2 = 50.
        QCOMPARE(editor->cropFrame(), QRectF(50, 0, 200, 200));
        QVERIFY(tab.world.window()->grab().save(::testing::shotPath("pelm-avatar-crop.png")));
        QTest::mousePress(editor, Qt::LeftButton, {}, editor->rect().center());
        QTest::mouseMove(editor, editor->rect().center() + QPoint(300, 0));
        QTest::mouseRelease(editor, Qt::LeftButton, {}, editor->rect().center() + QPoint(300, 0));
        // The drag of 300 screen pixels goes further than the frame can, so it stops at the
        // picture's edge: 300 - 200 = 100. The blue third covers columns 0 to 99 and is therefore
        // fully outside.
        QCOMPARE(editor->cropFrame(), QRectF(100, 0, 200, 200));
        tab.click(editor->findChild<QPushButton*>(QStringLiteral("save")));
        QTRY_VERIFY(!page->avatarPath().isEmpty());
        QVERIFY(page->preview()->isVisible() || !page->preview()->pixmap().isNull());
        const QString temp = page->avatarPath();
        QVERIFY(QFileInfo(temp).fileName().startsWith(QStringLiteral("cropped_avatar_")));
        const QImage framed(temp);
        QCOMPARE(framed.size(), QSize(200, 200));                       // the square framed
        // Column 5 of the result is column 105 of the source, which is orange. With the frame
        // still at 50 it would be column 55, which is blue.
        QCOMPARE(framed.pixelColor(5, 100), QColor(0xFF, 0x8A, 0x4B));  // no blue left in it
        // Leaving the cropper keeps the picture chosen before.
        QPointer<user_interface::ImageEditorPage> saved(editor);
        // The guarded pointer turns null once the first cropper is deleted. Without this wait the
        // next lookup could return the old page.
        QTRY_VERIFY(!saved);
        page->pickImage();
        QTRY_VERIFY((editor = cropper()));
        tab.click(editor->findChild<QPushButton*>(QStringLiteral("cancel")));
        QTRY_COMPARE(tab.toast(), QStringLiteral("Hủy"));
        QCOMPARE(page->avatarPath(), temp);
        // The cropped copy is a file on disk: its owner can read it, other users of the computer
        // cannot.
        QVERIFY(QFile::permissions(temp) & QFile::ReadOwner);
        QVERIFY(!(QFile::permissions(temp) & QFile::ReadOther));
        tab.type(page->fullNameField(), QStringLiteral("Nguyễn Thị Lan Anh"));
        QVERIFY(tab.world.window()->grab().save(::testing::shotPath("pelm-update-avatar.png")));
        page->updateUserInformation();
        // Called again with no event loop turn between, so the first request is still under way;
        // the count of 1 below proves that the second call sent nothing.
        page->updateUserInformation();  // once
        QTRY_COMPARE(tab.menu->header()->nameLabel()->text(), QStringLiteral("Nguyễn Thị Lan Anh"));
        const auto sent = tab.world.backend.requestsTo(QStringLiteral("/apiv2/user/update"));
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.last().body.contains("name=\"avatar\"; filename=\"cropped_avatar_"));
        QVERIFY(testing::formParts(sent.last().body).contains(QStringLiteral("password=")));
        QTRY_VERIFY(!tab.page<menu::UpdateAvatar>());
        // The session's user read again carries the picture sent, as the server keeps it.
        auto* session = foundation::Scope::of(tab.menu).findOrBuild<auth::AuthenticationBloc>();
        QVERIFY(session);
        QTRY_VERIFY(auth::informationOf(session->state())
                        .avatar.startsWith(tab.world.backend.url("/media/profile/avatar.png")));
        menu::UpdateAvatar::setImagePicker([](QWidget*) { return QString(); });

        // An empty name the server refuses: its reason, and the page stays.
        tab.click(tab.menu->header()->editButton());
        QTRY_VERIFY((page = tab.page<menu::UpdateAvatar>()));
        tab.type(page->fullNameField(), QString());
        page->updateUserInformation();
        QTRY_COMPARE(tab.toast(), QStringLiteral("Lỗi: Họ và tên không được để trống"));
        QVERIFY(tab.page<menu::UpdateAvatar>());

        // In a wide window the page keeps its picture in proportion; its back arrow
        // (the kit's, no text to translate) closes it.
        tab.world.window()->resize(1600, 1000);
        // Lets the new size reach the layouts before the picture is taken.
        QCoreApplication::processEvents();
        QVERIFY(tab.world.window()->grab().save(::testing::shotPath("pelm-update-wide.png")));
        QWidget* back = page->backButton();
        QVERIFY(back && back->isVisible());
        QVERIFY(qobject_cast<user_interface::Pressable*>(back));
        tab.click(back);
        QTRY_VERIFY(!tab.page<menu::UpdateAvatar>());
    }

    // Each row pairs the data of a push message with the app states it must cause, in order. An
    // empty list means that the message opens nothing.
    void pushMessages_data() {
        QTest::addColumn<QVariantMap>("data");
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("internal chat")
            << QVariantMap{{"internal_chat_id", "310"}}
            << QStringList{"AppState.internalChatOpened", "AppState.indexChanged"};
        QTest::newRow("both keys: internal only")
            << QVariantMap{{"internal_chat_id", "310"}, {"conversation_id", "5501"}}
            << QStringList{"AppState.internalChatOpened", "AppState.indexChanged"};
        QTest::newRow("id not decimal") << QVariantMap{{"internal_chat_id", "3a"}} << QStringList{};
        // The same digits as in the first row, but held as a number and not as text, which must
        // not open the chat.
        QTest::newRow("id not text") << QVariantMap{{"internal_chat_id", 310}} << QStringList{};
        QTest::newRow("conversation") << QVariantMap{{"conversation_id", "5501"}}
                                      << QStringList{"AppState.chatOpened", "AppState.indexChanged",
                                                     "AppState.socialChatOpened"};
        // The key alone is enough for the first state; with an empty id the two that would follow
        // for a good one must stay away.
        QTest::newRow("conversation id broken")
            << QVariantMap{{"conversation_id", ""}} << QStringList{"AppState.chatOpened"};
        QTest::newRow("neither") << QVariantMap{{"other", "1"}} << QStringList{};
    }
    void pushMessages() {
        QFETCH(QVariantMap, data);
        QFETCH(QStringList, answers);
        Tab tab;
        QVERIFY(tab.open());
        QTest::qWait(300);  // the tab's own pulse passes first
        QStringList seen;
        // Declared after the list it guards, so it is destroyed first, and the listener bound to
        // it does not outlive the list it writes to.
        QObject context;
        foundation::Scope::of(tab.menu).get<core::AppBloc>().listen(
            &context, [&seen](const core::AppState& s) {
                // AppInitial is left out, so the list holds just the states that stand for an
                // action.
                if (!std::holds_alternative<core::AppInitial>(s)) seen << core::appStateName(s);
            });
        Q_EMIT core::PushMessages::instance().messageOpened(data);
        if (answers.isEmpty()) {
            // Nothing to wait for: a message that opens nothing stays quiet a while.
            QTest::qWait(200);
            QCOMPARE(seen, answers);
        } else {
            // The states come a turn of the event loop after each other.
            QTRY_COMPARE_WITH_TIMEOUT(seen.size(), answers.size(), 5000);
            // The wait above looks at the number of states; this compares their names and order.
            QCOMPARE(seen, answers);
        }
    }

    void signOut_data() {
        QTest::addColumn<bool>("serverAnswers");
        QTest::newRow("online") << true;
        QTest::newRow("server unreachable") << false;
    }
    void signOut() {
        QFETCH(bool, serverAnswers);
        Tab tab;
        QVERIFY(tab.open());
        auto* notificationsTab = tab.home->findChild<notifications::NotificationsMain*>();
        QTRY_VERIFY(notificationsTab && !notificationsTab->tabKeys().isEmpty());
        // Gives the stored state of one bloc as JSON text. A missing entry gives an empty text, so
        // "does not contain" holds both for an emptied entry and for one that is gone.
        const auto entry = [](const char* type) {
            const auto e = foundation::PersistedStateStore::instance().read(type);
            return e ? QString::fromStdString(foundation::json::serialize(*e)) : QString();
        };
        // The agent's chat lists are on disk before the sign-out.
        const QString staffChat = QStringLiteral("Phòng Chăm sóc khách hàng");
        const QString customer = QStringLiteral("Hồ Hoàng Hoa");
        // Waits until the names are really stored. Without this the checks after the sign-out,
        // that they are no longer there, would pass even if nothing had ever been written.
        QTRY_VERIFY_WITH_TIMEOUT(entry("InternalChatBloc").contains(staffChat), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(entry("SocialChatBloc").contains(customer), 10000);
        if (!serverAnswers)
            tab.world.backend.routeJson("POST", QStringLiteral("/apiv2/account/logout"), "{}", 503);
        tab.click(tab.menu->logoutButton());
        user_interface::Confirmation* question = nullptr;
        QTRY_VERIFY((question = tab.world.window()->findChild<user_interface::Confirmation*>()));
        QVERIFY(tab.world.window()->grab().save(::testing::shotPath("pelm-logout-question.png")));
        tab.click(question->acceptButton());
        // Expected in both rows: a server that fails to answer must not keep the agent signed in
        // on this computer.
        QVERIFY(tab.signedOut());
        if (!serverAnswers)
            QTRY_COMPARE(
                tab.toast(),
                QStringLiteral("Đã đăng xuất trên máy này; máy chủ chưa xác nhận việc đăng xuất."));
        auto* auth = foundation::Locator::instance().tryGet<auth::AuthRepository>();
        QTRY_VERIFY(!auth->cacheAccessToken() || auth->cacheAccessToken()->isEmpty());
        QVERIFY(!auth->cacheUrl());
        const auto stored = [] {
            const auto entry =
                foundation::PersistedStateStore::instance().read("AllNotificationsBloc");
            return entry ? QByteArray::fromStdString(foundation::json::serialize(*entry))
                         : QByteArray();
        };
        // Compares the serialized text, so the order of the members counts as well as their
        // values.
        QTRY_COMPARE(stored(),
                     QByteArray(R"({"notifications":[],"page":0,"hasReachedMax":false})"));
        // The sign-out itself empties them: the next agent on this computer sees none.
        QTRY_VERIFY(!entry("InternalChatBloc").contains(staffChat));
        QTRY_VERIFY(!entry("SocialChatBloc").contains(customer));
        // Neither the unread counters nor the dashboard's panels wait for the next
        // agent on disk.
        auto& store = foundation::PersistedStateStore::instance();
        QTRY_VERIFY(!store.read("PersonalDashboardBloc"));
        // This entry stays on disk but must hold a default model. The comparison is between JSON
        // values, where the order of members does not matter, and a missing entry would not be
        // equal. The dashboard's entry, in contrast, has to be gone.
        const boost::json::value noCounters = boost::json::object{
            {"customer_detail",
             foundation::json::encode(notifications::NotificationCategoryModel{})}};
        QTRY_VERIFY(store.read("NotificationCategoryBloc") == std::optional(noCounters));
    }
};

// Supplies main() with the application object that the widgets need. The generated moc code is
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TstMenuTab)
#include "tst_menu_tab.moc"
