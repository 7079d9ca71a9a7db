/*
 * Shifts a rectangle back inside an area, and does so for a popup after expressing the window's
 * area in its parent's coordinates.
 */
#include "user_interface/utils/popup_placement.h"

#include <QWidget>

namespace user_interface {

QRect keptInside(const QRect& box, const QRect& area, int gap) {
    const QRect inner = area.adjusted(gap, gap, -gap, -gap);
    QRect out = box;
    if (out.right() > inner.right()) out.moveRight(inner.right());
    if (out.bottom() > inner.bottom()) out.moveBottom(inner.bottom());
    // Left and top go last so they win: with inner edges 8 and 91, a 120-wide box first lands at
    // -28, then at 8.
    if (out.left() < inner.left()) out.moveLeft(inner.left());
    if (out.top() < inner.top()) out.moveTop(inner.top());
    return out;
}

void keepPopupInside(QWidget* popup, const QWidget* window, int gap) {
    if (!popup || !window) return;
    const QRect area =
        popup->parentWidget() == window
            ? window->rect()
            : QRect(popup->parentWidget()->mapFrom(window, QPoint(0, 0)), window->size());
    popup->setGeometry(keptInside(popup->geometry(), area, gap));
}

}  // namespace user_interface
