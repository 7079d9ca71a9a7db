/*
 * Both openers fill a ModalOptions and hand it with a route name and kind to pushModal, which
 * finds the navigator, wraps the panel in a route and pushes it. They differ in the navigator
 * used, the placement and how the panel may be closed.
 */
#include "user_interface/foundation/extensions/context_extensions.h"

#include "foundation/nav/navigator.h"
#include "user_interface/style/style.h"

namespace user_interface {

QColor defaultBarrierColor() { return QColor::fromRgba(colors::black138); }

foundation::ModalRoute* pushModal(QWidget* context, bool root, QWidget* panel,
                                  const foundation::ModalOptions& options,
                                  foundation::RouteSettings settings) {
    auto* navigator = foundation::Navigator::of(context, root);
    if (!navigator) {
        // Passing a panel gives it up even when nothing is shown, so after nullptr the caller must
        // not touch it.
        delete panel;
        return nullptr;
    }
    auto* route = new foundation::ModalRoute(panel, options, std::move(settings));
    navigator->push(route);
    return route;
}

foundation::ModalRoute* ContextExtensions::showAppDialog(QWidget* context, QWidget* dialog,
                                                         bool canDismiss) {
    foundation::ModalOptions options;
    options.barrierColor = defaultBarrierColor();
    options.barrierDismissible = canDismiss;
    // Set along with the barrier flag, so that one argument governs both ways out.
    options.canLeave = canDismiss;
    options.placement = foundation::PanelPlacement::center;
    return pushModal(context, true, dialog, options,
                     {QStringLiteral("dialog"), foundation::RouteKind::dialog});
}

foundation::ModalRoute* ContextExtensions::showAppBottomSheet(QWidget* context, QWidget* sheet,
                                                              int keyboardHeight) {
    foundation::ModalOptions options;
    options.barrierColor = defaultBarrierColor();
    options.placement = foundation::PanelPlacement::bottom;
    options.draggable = true;
    // In an area 600 high this caps the sheet at 500, before the keyboard height is taken off.
    options.maxHeightFactor = 5.0 / 6.0;
    options.bottomInset = keyboardHeight;
    return pushModal(context, false, sheet, options,
                     {QStringLiteral("bottomSheet"), foundation::RouteKind::sheet});
}

}  // namespace user_interface
