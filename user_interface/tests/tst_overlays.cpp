/*
 * Opens dialogs, sheets and error views in a small real window and checks where they go and how
 * they leave. Tests that need a navigator build a fresh Window, open an overlay from a widget on
 * the inner tab page, then compare navigator depth, focus, geometry and callback counts before and
 * after a click, key or drag. Language and the remembered large sheet height are process-wide
 * state, so they are reset before each test. Animations are switched off for the run, which lets
 * most results be read straight after the action; those that arrive through the event loop are
 * polled with the QTRY macros.
 */
#include <QLabel>
#include <QLineEdit>
#include <QVariantAnimation>
#include <QtTest>

#include "core/constants/navigation_keys.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "user_interface/foundation/extensions/context_extensions.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/bottom_sheet/confirmation.h"
#include "user_interface/presentation/widgets/bottom_sheet/my_draggable_scrollable_sheet.h"
#include "user_interface/presentation/widgets/bottom_sheet/notify_widget.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/dialog/dialogs.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/utils/bottom_sheet.h"
#include "user_interface/utils/dialog.h"

using namespace user_interface;
using foundation::ModalRoute;
using foundation::Navigator;

namespace {

// A window whose root navigator holds a home page with a tab navigator inside it, as on
// the desktop layout.
struct Window {
    QWidget window;
    Navigator* root;
    Navigator* tab;
    QWidget* tabPage;
    QLineEdit* field;
    // Both navigators get the size explicitly, as no layout passes it down to them. Each ends at
    // depth 1: home on the root, list on the tab.
    Window(QSize size = {500, 700}) {
        window.resize(size);
        root = new Navigator(&window);
        root->resize(size);
        auto* home = new QWidget;
        tab = new Navigator(home);
        tab->resize(size);
        root->push(new foundation::PageRoute(home, {"home"}));
        tabPage = new QWidget;
        field = new QLineEdit(tabPage);
        tab->push(new foundation::PageRoute(tabPage, {"list"}));
        window.show();
        // A widget reports focus only inside the active window, so the focus checks depend on
        // this.
        QApplication::setActiveWindow(&window);
        // Lets openers that take no widget, such as viewImage, reach this window's root navigator.
        core::NavigationKeys::mainNavState().attach(root);
    }
};

// A panel that would like to be taller than any window.
struct Tall : QWidget {
    // The windows here are at most 1000 high, so a height cap decides the panel's size, not this
    // hint.
    QSize sizeHint() const override { return {100, 2000}; }
};

// The point lies in the frame's top left corner, away from a centred dialog or a sheet at the
// bottom, so the click meets the barrier and not the panel.
void clickBarrier(ModalRoute* route) {
    QTest::mouseClick(route->frame(), Qt::LeftButton, {}, QPoint(3, 3));
}
// The key is sent straight to the given widget, whether or not it holds the focus.
void pressEscape(QWidget* anywhere) { QTest::keyClick(anywhere, Qt::Key_Escape); }

// Searches the panel's descendants, not the panel itself, and gives null when there is no match.
template <class T>
T* findIn(ModalRoute* route) {
    return route->panel()->findChild<T*>();
}

}  // namespace

class TstOverlays : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { foundation::setAnimationsEnabled(false); }
    // Runs before each test function and again before each data row. Tests below switch to English
    // and fix the large sheet height; without the reset the outcome would depend on their order.
    void init() {
        CurrentLanguage::set(Language::vi);
        resetMaxSizeLargeBottomSheet();
    }

    // Which navigator each opener uses, and how its barrier, Esc and drags behave.
    void openerRules_data() {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<bool>("onRoot");
        QTest::addColumn<bool>("barrierCloses");
        QTest::addColumn<bool>("escapeCloses");
        QTest::addColumn<bool>("dropsFocus");
        QTest::newRow("app dialog") << "dialog" << true << true << true << false;
        QTest::newRow("app dialog, not dismissible")
            << "dialogFixed" << true << false << false << false;
        // Unlike the app dialogs, the loader opens on the tab navigator, and neither the barrier
        // nor Esc takes it away.
        QTest::newRow("loader") << "loader" << false << false << false << false;
        QTest::newRow("app bottom sheet") << "sheet" << false << true << true << false;
        QTest::newRow("confirmation") << "confirmation" << false << true << true << true;
        // V2 must be answered or closed by code, while the plain confirmation also yields to the
        // barrier and Esc.
        QTest::newRow("confirmation v2") << "confirmationV2" << false << false << false << true;
        QTest::newRow("alert") << "alert" << false << true << true << true;
        QTest::newRow("search selector") << "searchSelector" << false << false << false << true;
        QTest::newRow("camera") << "camera" << false << true << true << false;
        QTest::newRow("member reactions") << "memberReact" << false << true << true << true;
    }

    void openerRules() {
        QFETCH(QString, opener);
        QFETCH(bool, onRoot);
        QFETCH(bool, barrierCloses);
        QFETCH(bool, escapeCloses);
        QFETCH(bool, dropsFocus);
        // The barrier and Esc are tried on separate windows, since the first way out may already
        // have closed the route.
        for (const bool byEscape : {false, true}) {
            Window w;
            w.field->setFocus();
            // A precondition: without focus here, the later check for dropped focus would prove
            // nothing.
            QVERIFY(w.field->hasFocus());
            int actions = 0;
            // Passed as both the accept and the reject action, so either one running shows up in
            // the count.
            auto count = [&actions] { ++actions; };
            const Scale s = Scale::current();
            ModalRoute* route = nullptr;
            // This page sits inside both navigators. The tab is the nearer one, so an opener with
            // onRoot set has to go past it.
            QWidget* ctx = w.tabPage;
            if (opener == "dialog")
                route = ContextExtensions::showAppDialog(ctx, new ErrorDialog("Lỗi"));
            else if (opener == "dialogFixed")
                route = ContextExtensions::showAppDialog(ctx, new LoadingDialog(""), false);
            else if (opener == "loader")
                route = MyDialog::showLoaderDialog(ctx);
            else if (opener == "sheet")
                route = ContextExtensions::showAppBottomSheet(
                    ctx, new BottomSheetBody("Mã", {new QLabel("x")}));
            else if (opener == "confirmation")
                route =
                    MyBottomSheet::showConfirmation(ctx, "Chắc chưa?", count, count, s, "Xác nhận");
            else if (opener == "confirmationV2")
                route =
                    MyBottomSheet::showConfirmationV2(ctx, "Chắc chưa?", count, count, "Xác nhận");
            else if (opener == "alert")
                route = MyBottomSheet::showAlert(ctx, "Đã gửi", "assets/icons/icon_noti.png", s,
                                                 "Thông báo");
            else if (opener == "searchSelector")
                route = MyBottomSheet::showSearchSelector(
                    ctx, [](QWidget* p) { return new QLabel("list", p); }, s);
            else if (opener == "camera")
                route = MyBottomSheet::camera(
                    ctx, [](QWidget* p) { return new QLabel("camera", p); }, s);
            else if (opener == "memberReact")
                route = MyBottomSheet::showMemberReact(
                    ctx, [](QWidget* p) { return new QLabel("who", p); }, s);
            QVERIFY(route);
            QCOMPARE(route->navigator(), onRoot ? w.root : w.tab);
            QCOMPARE(w.field->hasFocus(), !dropsFocus);
            Navigator* nav = route->navigator();
            // Taken with the overlay open, so it is 2: the base page and the overlay. A way out
            // that works brings it to 1, and one that is refused leaves 2.
            const int depth = nav->depth();
            if (byEscape) {
                // The field belongs to the page under the overlay, so Esc has to work from there
                // too, even for openers that took the focus away.
                pressEscape(w.field);
                QCOMPARE(nav->depth(), escapeCloses ? depth - 1 : depth);
            } else {
                clickBarrier(route);
                QCOMPARE(nav->depth(), barrierCloses ? depth - 1 : depth);
            }
            QCOMPARE(actions, 0);  // leaving never runs an action
            if (nav->depth() == depth)
                QVERIFY(nav->pop());  // the opener can always close what it opened
        }
    }

    void viewImageCoversTheMainNavigator() {
        Window w;
        // No widget is passed to search from; the expected navigator is the one Window attached to
        // mainNavState.
        auto* route = MyBottomSheet::viewImage([](QWidget* p) { return new QLabel("picture", p); });
        QVERIFY(route);
        QCOMPARE(route->navigator(), w.root);
        QCOMPARE(route->panel()->geometry(), w.root->rect());
        QCOMPARE(route->options().barrierColor, QColor(Qt::black));
        QVERIFY(!route->options().draggable);
    }

    void bottomSheetHeightLeavesRoomForTheKeyboard() {
        Window w({500, 600});
        auto* panel = new Tall;
        // With a keyboard of 120 in a height of 600, the cap is 600 * 5 / 6 = 500, less 120 gives
        // 380. Lifted by 120, the panel spans 100 to 480.
        auto* route = ContextExtensions::showAppBottomSheet(w.tabPage, panel, 120);
        // At most 5h/6 - k high, lifted by k.
        QCOMPARE(panel->height(), 500 - 120);
        // QRect::bottom() is top + height - 1, hence the + 1 to get the real edge.
        QCOMPARE(panel->geometry().bottom() + 1, 600 - 120);
        w.tab->removeRoute(route);
        auto* reactions = MyBottomSheet::showMemberReact(
            w.tabPage, [](QWidget*) { return new Tall; }, Scale::current());
        QCOMPARE(reactions->panel()->height(), 240);  // 40 % of 600
    }

    void confirmationTextsFollowTheLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("accept");
        QTest::addColumn<QString>("reject");
        QTest::newRow("vi") << int(Language::vi) << QString::fromUtf8("Đồng ý")
                            << QString::fromUtf8("Từ chối");
        QTest::newRow("en") << int(Language::en) << "Accept"
                            << "Reject";
    }

    void confirmationTextsFollowTheLanguage() {
        QFETCH(int, language);
        QFETCH(QString, accept);
        QFETCH(QString, reject);
        // Set before the sheet opens, because a language change closes open confirmations.
        CurrentLanguage::set(Language(language));
        Window w;
        auto* route =
            MyBottomSheet::showConfirmation(w.tabPage, "m", {}, {}, Scale::current(), "t");
        auto* body = findIn<Confirmation>(route);
        QCOMPARE(body->acceptButton()->params().label, accept);
        QCOMPARE(body->rejectButton()->params().label, reject);
        // Labels given by the caller win over the language's own, in the English row as well. This
        // sheet opens on top of the first.
        auto* custom = MyBottomSheet::showConfirmation(w.tabPage, "m", {}, {}, Scale::current(),
                                                       "t", "Gọi", "Thôi");
        QCOMPARE(findIn<Confirmation>(custom)->acceptButton()->params().label,
                 QStringLiteral("Gọi"));
    }

    void confirmationButtonsRunActionsAndLanguageChangeCloses() {
        Window w;
        int accepted = 0, rejected = 0;
        auto* route = MyBottomSheet::showConfirmation(
            w.tabPage, "m", [&] { ++accepted; }, [&] { ++rejected; }, Scale::current(), "t");
        auto* body = findIn<Confirmation>(route);
        QTest::mouseClick(body->acceptButton(), Qt::LeftButton);
        QCOMPARE(accepted, 1);
        // The list page and the sheet make 2. Closing is left to the accept and reject callbacks,
        // which here only count.
        QCOMPARE(w.tab->depth(), 2);  // the buttons do not close the sheet themselves
        MyBottomSheet::showConfirmationV2(
            w.tabPage, "m", [&] { ++accepted; }, [&] { ++rejected; }, "t");
        QCOMPARE(w.tab->depth(), 3);
        // init() set Vietnamese, so this is a real change. Both stacked sheets go, from depth 3 to
        // 1, and neither runs an action on the way out.
        CurrentLanguage::set(Language::en);
        QCOMPARE(w.tab->depth(), 1);
        QCOMPARE(accepted, 1);
        QCOMPARE(rejected, 0);
    }

    void successDialogConfirmsAfterClosing() {
        Window w;
        int confirmed = 0;
        // No navigator has this depth, so it cannot be mistaken for a recorded one.
        int depthAtConfirm = -1;
        auto* dialog =
            new SuccessDialog({new QLabel("Kích hoạt thành công")}, "Huỷ bỏ", "Đăng nhập", [&] {
                ++confirmed;
                depthAtConfirm = w.root->depth();
            });
        // Opened from the tab page but placed on the root navigator, so depth is read there: 2
        // with the dialog, 1 with home alone.
        ContextExtensions::showAppDialog(w.tabPage, dialog);
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QCOMPARE(w.root->depth(), 1);
        QCOMPARE(confirmed, 0);
        auto* again = new SuccessDialog({new QLabel("ok")}, "Cancel", "Login", [&] {
            ++confirmed;
            depthAtConfirm = w.root->depth();
        });
        ContextExtensions::showAppDialog(w.tabPage, again);
        QTest::mouseClick(again->confirmButton(), Qt::LeftButton);
        QCOMPARE(confirmed, 1);
        // Had the action run first, it would have seen 2. The order matters to an action that
        // navigates, as it must find the dialog already gone.
        QCOMPARE(depthAtConfirm, 1);  // popped before the action ran
    }

    // The loading dialog's ring turns only while it shows: made and not yet shown,
    // hidden, or in a minimised window, it asks no frames.
    void loadingRingTurnsOnlyWhileShown() {
        LoadingDialog dialog("Đang tiến hành đăng nhập");
        auto* ring = dialog.findChild<QWidget*>("loadingRing");
        QVERIFY(ring);
        auto* turn = ring->findChild<QVariantAnimation*>();
        QVERIFY(turn);
        QCOMPARE(turn->state(), QAbstractAnimation::Stopped);
        dialog.show();
        // The ring runs although initTestCase() turned animations off, so that switch does not
        // govern it.
        QCOMPARE(turn->state(), QAbstractAnimation::Running);
        dialog.showMinimized();
        // Minimising and restoring are reported by the window system later, so these states are
        // polled; show() and hide() take effect at once.
        QTRY_COMPARE(turn->state(), QAbstractAnimation::Stopped);
        dialog.showNormal();
        QTRY_COMPARE(turn->state(), QAbstractAnimation::Running);
        dialog.hide();
        QCOMPARE(turn->state(), QAbstractAnimation::Stopped);
    }

    void dialogAndErrorViewParts() {
        LoadingDialog plain("");
        // An empty message makes no label at all, so callers must expect null here.
        QVERIFY(!plain.messageLabel());
        LoadingDialog worded("Đang tải thông tin hồ sơ");
        QVERIFY(worded.messageLabel());

        ErrorView onlyMessage({.message = "Không có dữ liệu"});
        QVERIFY(!onlyMessage.iconView());
        QVERIFY(!onlyMessage.titleLabel());
        QVERIFY(onlyMessage.messageLabel()->font().italic());
        // A title that is given but empty counts as no title, the same as one left out.
        ErrorView emptyTitle({.title = QString(), .message = "m"});
        QVERIFY(!emptyTitle.titleLabel());
        int reloads = 0;
        ErrorView full(
            {.icon = "assets/svgs/glyphs/error.svg",
             .title = "Lỗi",
             .message = "m",
             .button = new BoxButton({.onTap = [&] { ++reloads; }, .label = "Tải lại"})});
        QVERIFY(full.iconView());
        QCOMPARE(full.titleLabel()->text(), QStringLiteral("Lỗi"));
        // The button is found as a descendant of the view, so a tap reaches the caller's onTap
        // through the view that was handed it.
        QTest::mouseClick(full.findChild<BoxButton*>(), Qt::LeftButton);
        QCOMPARE(reloads, 1);
    }

    void draggableSheetSizeAndClosing() {
        Window w({500, 1000});
        // The first reading after the reset fixes the value: four fifths of 1000.
        QCOMPARE(maxSizeLargeBottomSheet(), 800.0);
        w.window.resize(500, 600);
        // Computed afresh for a height of 600 it would be 480.
        QCOMPARE(maxSizeLargeBottomSheet(), 800.0);  // kept for the rest of the run
        w.window.resize(500, 1000);
        // The navigators are put back to full height as well, since the sheet's tap area is
        // measured against them.
        w.root->resize(500, 1000);
        w.tab->resize(500, 1000);

        auto* route = MyBottomSheet::showSearchSelector(
            w.tabPage, [&](QWidget* p) { return new QLabel("list", p); }, Scale::current());
        auto* sheet = qobject_cast<MyDraggableScrollableSheet*>(route->panel());
        QVERIFY(sheet);
        // The height stays empty until the content has been measured, so it is awaited before
        // being read.
        QTRY_VERIFY(sheet->recordedHeight().has_value());
        QCOMPARE(*sheet->recordedHeight(), 800.0);
        QCOMPARE(sheet->tapArea()->height(), 1000 - 800);
        QCOMPARE(sheet->content()->height(), 800);
        // A drag that leaves over half springs back; one down to a tenth closes, once.
        sheet->dragTo(300);
        // The drag value is the distance pulled down: 300 leaves 500 of 800, more than half, so
        // letting go restores the full extent.
        sheet->release();
        QCOMPARE(sheet->extent(), 1.0);
        QCOMPARE(w.tab->depth(), 2);
        // The pop may delete the sheet at once or later, so from here it is reached only through a
        // pointer that turns null on deletion.
        QPointer<MyDraggableScrollableSheet> guard(sheet);
        // This leaves 70 of 800, under the tenth of 80, and closes during the drag, without a
        // release.
        sheet->dragTo(730);
        QCOMPARE(w.tab->depth(), 1);
        QVERIFY(!guard || guard->isClosing());
        if (guard) guard->dragTo(790);  // more drag after closing pops nothing more
        QCOMPARE(w.tab->depth(), 1);

        // A tap above the content closes it once.
        route = MyBottomSheet::showSearchSelector(w.tabPage, {}, Scale::current());
        sheet = qobject_cast<MyDraggableScrollableSheet*>(route->panel());
        QTRY_VERIFY(sheet->recordedHeight().has_value());
        // A page pushed over the sheet and popped again must leave it working: depth goes 2, 3, 2,
        // and the one tap then takes it to 1.
        w.tab->push(new foundation::PageRoute(new QLabel("under"), {"other"}));
        w.tab->pop();
        QTest::mouseClick(sheet->tapArea(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(w.tab->depth(), 1);
    }

    void builderWithoutCallbackStillEndsScrollControlled() {
        Window w({500, 1000});
        QList<bool> builds;
        // The builder ignores its callback, yet a second build must still follow with true. The
        // whole list is compared, so the order counts, and it is polled because the second build
        // comes later.
        MyDraggableScrollableSheet sheet(
            [&](QWidget*, bool scrollControlled, std::function<void()>) {
                builds << scrollControlled;
                return new QLabel("content");
            });
        QTRY_COMPARE(builds, (QList<bool>{false, true}));
    }
};

// The Q_OBJECT class is defined in this .cpp, so its generated moc code has to be included after
// it for the test to link.
QTEST_MAIN(TstOverlays)
#include "tst_overlays.moc"
