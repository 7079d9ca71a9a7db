#pragma once

#include <QWidget>

#include "foundation/nav/modal_route.h"

namespace user_interface {

// Opening the kit's dialogs and sheets from any widget. The openers hand back the route
// they pushed only so that callers (and tests) can watch it; results travel through the
// actions the caller gives the dialog, and the caller closes what it opened by popping.
struct ContextExtensions {
    // A modal dialog on the window's root navigator. With `canDismiss` false neither a
    // barrier tap nor Esc closes it; only a pop by the opener does.
    static foundation::ModalRoute* showAppDialog(QWidget* context, QWidget* dialog,
                                                 bool canDismiss = true);
    // A modal bottom sheet on the nearest navigator, at most 5/6 of the area high less the
    // height an on-screen keyboard takes, lifted by that height.
    static foundation::ModalRoute* showAppBottomSheet(QWidget* context, QWidget* sheet,
                                                      int keyboardHeight = 0);
};

// Pushes `panel` as a modal route on the navigator nearest to `context` (the outermost one
// with `root`). Without a navigator the panel is dropped and nullptr returned.
foundation::ModalRoute* pushModal(QWidget* context, bool root, QWidget* panel,
                                  const foundation::ModalOptions& options,
                                  foundation::RouteSettings settings);

// The barrier the toolkit gives dialogs and sheets by default (black at 54 %).
QColor defaultBarrierColor();

}  // namespace user_interface
