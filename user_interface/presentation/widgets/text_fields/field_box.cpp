/*
 * Paints a rounded box from four stored values and reports a left click on it. setLook replaces
 * all four at once and asks for a repaint.
 */
#include "user_interface/presentation/widgets/text_fields/field_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace user_interface {

FieldBox::FieldBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_StyledBackground, false);
}

void FieldBox::setLook(const QColor& fill, const QColor& border, double borderWidth,
                       double radius) {
    _fill = fill;
    _border = border;
    _borderWidth = borderWidth;
    _radius = radius;
    update();
}

void FieldBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the outline, so half of it would fall outside the widget: a border of
    // 2 insets the rectangle by 1.
    const double half = _borderWidth / 2.0;
    const QRectF r = QRectF(rect()).adjusted(half, half, -half, -half);
    p.setBrush(_fill);
    // Qt draws a pen of width 0 as a thin line, so having no border needs NoPen.
    p.setPen(_borderWidth > 0 ? QPen(_border, _borderWidth) : QPen(Qt::NoPen));
    p.drawRoundedRect(r, _radius, _radius);
}

void FieldBox::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Q_EMIT tapped();
    QWidget::mouseReleaseEvent(e);
}

}  // namespace user_interface

#include "moc_field_box.cpp"
