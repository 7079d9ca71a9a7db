#pragma once

#include <QRect>

class QWidget;

namespace user_interface {

// The gap a popup keeps from the edges of the window it opens in.
inline constexpr int popupEdgeGap = 8;

// `box` moved the least distance that keeps it `gap` inside `area` on every side. A box
// larger than the area keeps its left or top edge at the area's (the start stays
// readable).
QRect keptInside(const QRect& box, const QRect& area, int gap = popupEdgeGap);

// Moves an overlay `popup` (a child of `window`) so that it lies inside it.
void keepPopupInside(QWidget* popup, const QWidget* window, int gap = popupEdgeGap);

}  // namespace user_interface
