/*
 * Fills the widget with one colour, rounding the upper corners and leaving the lower ones square.
 */
#include "user_interface/presentation/widgets/bottom_sheet/rounded_panel.h"

#include <QPainter>
#include <QPainterPath>

namespace user_interface {

RoundedPanel::RoundedPanel(double topRadius, QColor color, QWidget* parent)
    : QWidget(parent), _radius(topRadius), _color(std::move(color)) {}

void RoundedPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    // Limits the radius to half the shorter side, so the arcs can't overlap: a panel 100 by 30
    // with radius 20 uses 15.
    const double rad = qMin(_radius, qMin(r.width(), r.height()) / 2.0);
    QPainterPath path;
    path.moveTo(r.left(), r.bottom() + 1);
    path.lineTo(r.left(), r.top() + rad);
    path.arcTo(QRectF(r.left(), r.top(), 2 * rad, 2 * rad), 180, -90);
    path.lineTo(r.right() + 1 - rad, r.top());
    path.arcTo(QRectF(r.right() + 1 - 2 * rad, r.top(), 2 * rad, 2 * rad), 90, -90);
    path.lineTo(r.right() + 1, r.bottom() + 1);
    path.closeSubpath();
    p.fillPath(path, _color);
}

}  // namespace user_interface

#include "moc_rounded_panel.cpp"
