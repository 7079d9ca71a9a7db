#include "user_interface/utils/keyboard_inset.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "user_interface/utils/relative_builder.h"

namespace user_interface {

namespace {

// The field's frame, not its inner editor: the label and the box come into view together.
QWidget* fieldOf(QWidget* focused, QWidget* content) {
    QWidget* w = focused;
    while (w && w->parentWidget() != content) {
        if (w->inherits("user_interface::NormalTextField")) return w;
        w = w->parentWidget();
    }
    return focused;
}

void bringIntoView(QScrollArea* scroll, QWidget* focused) {
    QWidget* content = scroll->widget();
    if (!content || !focused || !content->isAncestorOf(focused)) return;
    QWidget* field = fieldOf(focused, content);
    const int below = keyboardInset(scroll->window());
    // The part of the viewport the keyboard leaves free.
    const QRect viewport = scroll->viewport()->rect();
    const int viewportBottom =
        scroll->viewport()->mapTo(scroll->window(), viewport.bottomLeft()).y();
    const int covered = std::max(0, below - (scroll->window()->height() - viewportBottom));
    const int margin = int(sy(16));
    const int top = field->mapTo(content, QPoint(0, 0)).y();
    const int bottom = top + field->height();
    QScrollBar* bar = scroll->verticalScrollBar();
    const int visibleTop = bar->value();
    const int visibleBottom = bar->value() + viewport.height() - covered;
    if (bottom + margin > visibleBottom)
        bar->setValue(std::min(top - margin, bottom + margin - (viewport.height() - covered)));
    else if (top - margin < visibleTop)
        bar->setValue(top - margin);
}

}  // namespace

int keyboardInset(const QWidget* window) {
    auto* im = QGuiApplication::inputMethod();
    if (!im || !window || !im->isVisible()) return 0;
    const QRectF panel = im->keyboardRectangle();
    if (panel.isEmpty()) return 0;
    const QPoint windowTop = window->mapToGlobal(QPoint(0, 0));
    const int windowBottom = windowTop.y() + window->height();
    return std::clamp(windowBottom - int(panel.top()), 0, window->height());
}

void keepFocusedVisible(QScrollArea* scroll) {
    if (!scroll) return;
    // Held as a plain object: the focus moves while the area is being destroyed, and only
    // a live scroll area is looked at, after the focus settles and the field has its
    // final geometry.
    const QPointer<QObject> area = scroll;
    const auto later = [area](QWidget* now) {
        const QPointer<QWidget> focused = now;
        QTimer::singleShot(0, qApp, [area, focused] {
            if (auto* scroll = qobject_cast<QScrollArea*>(area.data()); scroll && focused)
                bringIntoView(scroll, focused);
        });
    };
    QObject::connect(qApp, &QApplication::focusChanged, scroll,
                     [later](QWidget*, QWidget* now) { later(now); });
    if (auto* im = QGuiApplication::inputMethod())
        QObject::connect(im, &QInputMethod::keyboardRectangleChanged, scroll,
                         [later] { later(QApplication::focusWidget()); });
}

}  // namespace user_interface
