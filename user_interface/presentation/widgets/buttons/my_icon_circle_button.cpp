/*
 * Paints two kinds of round button, one with a tinted glyph and one with a picture in its own
 * colours. Both hand their tap handler to Pressable, ask for a fixed size and pass their circle to
 * paintInk so the pressed ink stays round. The first derives its measures and colours through
 * small getters that the size hint and painting share; the second works straight from its
 * parameters.
 */
#include "user_interface/presentation/widgets/buttons/my_icon_circle_button.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "user_interface/style/style.h"
#include "user_interface/utils/paint.h"

namespace user_interface {

MyIconCircleButton::MyIconCircleButton(Params params, QWidget* parent)
    : Pressable(parent), _p(std::move(params)) {
    setOnTap(_p.onTap);
    setFeedback(PressFeedback::ink);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

double MyIconCircleButton::diameter() const { return _p.size.value_or(_p.scale.sy(72)); }
// A given size is halved, so 100 holds a glyph of 50. The default pair isn't in that ratio: 32 in
// a circle of 72.
double MyIconCircleButton::glyphSize() const { return _p.size ? *_p.size / 2 : _p.scale.sy(32); }
double MyIconCircleButton::rippleRadius() const { return _p.size.value_or(_p.scale.sy(80)); }
QColor MyIconCircleButton::fillColor() const {
    return _p.backgroundColor.value_or(QColor::fromRgba(colors::black51));
}
QColor MyIconCircleButton::borderColor() const {
    return _p.hasBorder ? QColor(Qt::white) : QColor(Qt::transparent);
}

QSize MyIconCircleButton::sizeHint() const {
    // Rounded up so that a fractional diameter fits: 71.4 asks for 72 pixels, while the circle is
    // still drawn at 71.4.
    const int d = int(std::ceil(diameter()));
    return QSize(d + _p.margin.left() + _p.margin.right(),
                 d + _p.margin.top() + _p.margin.bottom());
}

void MyIconCircleButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).marginsRemoved(QMarginsF(_p.margin));
    const double d = diameter();
    // Centred at its own diameter, so a layout that gives the widget more room doesn't stretch the
    // circle.
    const QRectF circle(area.center().x() - d / 2, area.center().y() - d / 2, d, d);
    QPainterPath shape;
    // Half a pixel inwards, so the one-pixel outline stays within the diameter.
    shape.addEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.fillPath(shape, fillColor());
    // Without a border the pen is transparent, so this outline leaves no mark.
    painter.setPen(QPen(borderColor(), 1));
    painter.drawPath(shape);
    const double g = glyphSize();
    const QRectF glyph(circle.center().x() - g / 2, circle.center().y() - g / 2, g, g);
    painter.drawPixmap(
        glyph.topLeft(),
        assetPixmap(_p.icon, glyph.size(), _p.iconColor.value_or(Qt::white), devicePixelRatioF()));
    paintInk(painter, shape);
}

MyIconImageCircleButton::MyIconImageCircleButton(Params params, QWidget* parent)
    : Pressable(parent), _p(std::move(params)) {
    setOnTap(_p.onTap);
    setFeedback(PressFeedback::ink);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize MyIconImageCircleButton::sizeHint() const {
    const int d = int(std::ceil(_p.scale.sy(72)));
    return {d, d};
}

void MyIconImageCircleButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double d = _p.scale.sy(72);
    const QRectF circle(width() / 2.0 - d / 2, height() / 2.0 - d / 2, d, d);
    QPainterPath shape;
    shape.addEllipse(circle);
    // There is no default fill: without a background colour, what lies behind the button shows
    // around the picture.
    if (_p.backgroundColor) painter.fillPath(shape, *_p.backgroundColor);
    const double g = _p.scale.sy(32);
    painter.drawPixmap(QPointF(circle.center().x() - g / 2, circle.center().y() - g / 2),
                       assetPixmap(_p.image, QSizeF(g, g), QColor(), devicePixelRatioF()));
    paintInk(painter, shape);
}

}  // namespace user_interface

#include "moc_my_icon_circle_button.cpp"
