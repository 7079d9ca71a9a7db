/*
 * Builds the app's modal sheets and pushes them as named routes. Most methods clear the keyboard
 * focus, build a content widget, wrap it in a SheetCard and pass it with its ModalOptions to
 * open(), whose route they return. An empty content builder gives a blank widget instead of a
 * crash. The sheets differ mainly in margins, barrier and in how they may be dismissed.
 */
#include "user_interface/utils/bottom_sheet.h"

#include <QApplication>

#include "foundation/nav/navigator.h"
#include "user_interface/foundation/extensions/context_extensions.h"
#include "user_interface/presentation/widgets/bottom_sheet/confirmation.h"
#include "user_interface/presentation/widgets/bottom_sheet/my_draggable_scrollable_sheet.h"
#include "user_interface/presentation/widgets/bottom_sheet/notify_widget.h"
#include "user_interface/presentation/widgets/bottom_sheet/sheet_card.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/main_navigator.h"

namespace user_interface {

namespace {

using foundation::ModalOptions;
using foundation::ModalRoute;
using foundation::PanelPlacement;

// The usual sheet: at the bottom, draggable and closed by a tap on the barrier. Callers get their
// own copy, so changing a field affects one sheet only.
ModalOptions common() {
    ModalOptions o;
    o.barrierColor = QColor::fromRgba(colors::black51);
    o.barrierDismissible = true;
    o.draggable = true;
    o.placement = PanelPlacement::bottom;
    return o;
}

// The one place where routes are pushed, so each sheet is marked as a sheet and carries a name.
ModalRoute* open(QWidget* context, QWidget* panel, ModalOptions options, const QString& name) {
    return pushModal(context, false, panel, options, {name, foundation::RouteKind::sheet});
}

// Only the side margins are scaled here. The radius, top and bottom must arrive already scaled,
// and int() cuts off fractions, so 23.4 becomes 23.
QWidget* card(QWidget* content, double radius, const Scale& s, double top, double bottom) {
    return new SheetCard(content, radius,
                         QMargins(int(s.sx(20)), int(top), int(s.sx(20)), int(bottom)));
}

}  // namespace

// Acts only on a focused widget inside the context's own window. Focus in another window, or a
// missing context, changes nothing.
void MyBottomSheet::dismissKeyboard(QWidget* context) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !context) return;
    // The focus scope itself holding the focus is left alone.
    if (focused != context->window() && context->window()->isAncestorOf(focused))
        focused->clearFocus();
}

ModalRoute* MyBottomSheet::showConfirmation(QWidget* context, const QString& message,
                                            std::function<void()> onAccept,
                                            std::function<void()> onReject, const Scale& s,
                                            const QString& title, std::optional<QString> acceptText,
                                            std::optional<QString> rejectText) {
    // Done before the sheet exists, so it can only take focus from the page below and not from the
    // new content.
    dismissKeyboard(context);
    auto* body = new Confirmation({.scale = s,
                                   .title = title,
                                   .message = message,
                                   .onAccept = std::move(onAccept),
                                   .onReject = std::move(onReject),
                                   .acceptText = std::move(acceptText),
                                   .rejectText = std::move(rejectText)},
                                  context);
    // The 75 is added after scaling and stays the same at every scale: if s.sy(8) is 12, the
    // bottom margin is 87.
    return open(context, card(body, s.sy(10), s, s.sy(8), s.sy(8) + 75), common(),
                QStringLiteral("confirmation"));
}

ModalRoute* MyBottomSheet::showConfirmationV2(QWidget* context, const QString& message,
                                              std::function<void()> onAccept,
                                              std::function<void()> onReject,
                                              const QString& title) {
    dismissKeyboard(context);
    auto* body =
        new ConfirmationV2(title, message, std::move(onAccept), std::move(onReject), context);
    ModalOptions o = common();
    // Overrides two of the common options, so this sheet cannot be dragged and is marked as one
    // that may not be left. Its margins and radius are fixed numbers because it takes no Scale.
    o.canLeave = false;
    o.draggable = false;
    return open(context, new SheetCard(body, 24, QMargins(24, 24, 24, 16)), o,
                QStringLiteral("confirmationV2"));
}

ModalRoute* MyBottomSheet::showAlert(QWidget* context, const QString& message, const QString& image,
                                     const Scale& s, const QString& title) {
    dismissKeyboard(context);
    auto* body = new NotifyWidget(s, title, message, image);
    return open(context, card(body, s.sy(10), s, s.sy(8), s.sy(20) + 75), common(),
                QStringLiteral("alert"));
}

ModalRoute* MyBottomSheet::showSearchSelector(QWidget* context, SheetContent selector,
                                              const Scale& s) {
    dismissKeyboard(context);
    const double radius = s.sy(10);
    // The builder captures selector and radius by value, as the sheet may call it after this
    // method has returned.
    auto* sheet = new MyDraggableScrollableSheet(
        [selector, radius](QWidget* parent, bool, std::function<void()>) -> QWidget* {
            QWidget* body = selector ? selector(parent) : new QWidget;
            return new SheetCard(body, radius, QMargins(), parent);
        },
        MyDraggableScrollableSheetSize::large, false);
    ModalOptions o;
    o.barrierColor = defaultBarrierColor();
    o.barrierDismissible = false;
    // Neither Escape nor a tap on the barrier closes this sheet.
    o.escapeDismissible = false;
    o.draggable = false;  // the draggable sheet inside does its own dragging
    // The panel fills the whole area because the draggable sheet handles its height inside it.
    o.placement = PanelPlacement::fill;
    return open(context, sheet, o, QStringLiteral("searchSelector"));
}

ModalRoute* MyBottomSheet::showContent(QWidget* context, SheetContent body, const Scale& s,
                                       const QString& name, double maxHeightFactor) {
    dismissKeyboard(context);
    // The content is built without a parent, and the card that wraps it is handed on to the route.
    QWidget* content = body ? body(nullptr) : new QWidget;
    ModalOptions o = common();
    o.maxHeightFactor = maxHeightFactor;
    return open(context, card(content, s.sy(10), s, s.sy(16), s.sy(20)), o, name);
}

ModalRoute* MyBottomSheet::showSpeechToText(QWidget* context, SheetContent body, const Scale& s) {
    dismissKeyboard(context);
    QWidget* content = body ? body(nullptr) : new QWidget;
    return open(context, card(content, s.sy(10), s, s.sy(20), s.sy(20) + 75), common(),
                QStringLiteral("speechToText"));
}

// Unlike most sheets, it leaves the keyboard focus alone and gives its content no margins.
ModalRoute* MyBottomSheet::camera(QWidget* context, SheetContent body, const Scale& s) {
    QWidget* content = body ? body(nullptr) : new QWidget;
    ModalOptions o = common();
    o.barrierColor = defaultBarrierColor();
    return open(context, new SheetCard(content, s.sy(10), QMargins()), o, QStringLiteral("camera"));
}

ModalRoute* MyBottomSheet::viewImage(SheetContent imageView) {
    QWidget* main = static_cast<QWidget*>(mainNavigator());
    // Without a main navigator there is nowhere to push. Returning before imageView runs means no
    // content is built and left unowned, but callers must expect null.
    if (!main) return nullptr;
    QWidget* content = imageView ? imageView(nullptr) : new QWidget;
    ModalOptions o;
    o.barrierColor = Qt::black;
    // The image fills the area without a card or dragging, over an opaque black barrier.
    o.draggable = false;
    o.placement = PanelPlacement::fill;
    return open(main, content, o, QStringLiteral("viewImage"));
}

ModalRoute* MyBottomSheet::showMemberReact(QWidget* context, SheetContent list, const Scale& s) {
    dismissKeyboard(context);
    QWidget* content = list ? list(nullptr) : new QWidget;
    ModalOptions o = common();
    // Fixed for this list, whereas showContent() leaves the factor to its caller.
    o.maxHeightFactor = 0.4;
    return open(context, card(content, s.sy(10), s, s.sy(8), s.sy(20) + 75), o,
                QStringLiteral("memberReact"));
}

}  // namespace user_interface
