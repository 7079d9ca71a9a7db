#pragma once

#include "foundation/di/scope.h"

class QWidget;

namespace dashboard {

// The dashboard's screens open each other through small opener interfaces declared in
// this folder, below the screens and widgets that call them. The module's wiring fills
// each one and provides it with the module's holders; a screen's test provides a
// stand-in instead.

// The opener of kind T that the scope at or above `context` provides (none: nullptr).
template <class T>
T* openerOf(const QWidget* context) {
    auto* scope = context ? foundation::Scope::maybeOf(context) : nullptr;
    return scope ? scope->findOrBuild<T>() : nullptr;
}

// The toast of a screen that is not in this version yet.
void screenNotAvailable(QWidget* context);

}  // namespace dashboard
