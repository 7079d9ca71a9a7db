#include "user_interface/foundation/extensions/context_extensions.h"

#include "foundation/nav/navigator.h"

namespace user_interface {

QColor defaultBarrierColor() { return QColor(0, 0, 0, 138); }

foundation::ModalRoute* ContextExtensions::showAppDialog(QWidget* context, QWidget* dialog, bool canDismiss)
{
    auto* navigator = foundation::Navigator::of(context, true);
    if (!navigator) {
        delete dialog;
        return nullptr;
    }
    foundation::ModalOptions options;
    options.barrierColor = defaultBarrierColor();
    options.barrierDismissible = canDismiss;
    options.canLeave = canDismiss;
    options.placement = foundation::PanelPlacement::center;
    auto* route = new foundation::ModalRoute(dialog, options, {QStringLiteral("dialog"), foundation::RouteKind::dialog});
    navigator->push(route);
    return route;
}

foundation::ModalRoute* ContextExtensions::showAppBottomSheet(QWidget* context, QWidget* sheet, int keyboardHeight)
{
    auto* navigator = foundation::Navigator::of(context);
    if (!navigator) {
        delete sheet;
        return nullptr;
    }
    foundation::ModalOptions options;
    options.barrierColor = defaultBarrierColor();
    options.placement = foundation::PanelPlacement::bottom;
    options.draggable = true;
    options.maxHeightFactor = 5.0 / 6.0;
    options.bottomInset = keyboardHeight;
    auto* route = new foundation::ModalRoute(sheet, options, {QStringLiteral("bottomSheet"), foundation::RouteKind::sheet});
    navigator->push(route);
    return route;
}

} // namespace user_interface
