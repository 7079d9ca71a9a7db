#pragma once

class QScrollArea;
class QWidget;

namespace user_interface {

// The height the on-screen keyboard (an input method's panel) covers at the bottom of
// `window`, in its pixels; 0 on a desktop without one.
int keyboardInset(const QWidget* window);

// Keeps the field that takes the focus inside `scroll` in view, clear of the window's
// bottom and of an on-screen keyboard: the form scrolls it up when it would stand under
// either, on focus and whenever the keyboard's panel changes. Lives as long as `scroll`.
void keepFocusedVisible(QScrollArea* scroll);

}  // namespace user_interface
