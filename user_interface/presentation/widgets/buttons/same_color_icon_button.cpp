/*
 * Draws two round picture buttons on top of Pressable, which supplies the press handling, the tap
 * action and the ink wash. The constructors hand the callback to the base and keep the parameters,
 * from which sizes and colours are worked out again whenever they are needed. sizeHint and
 * paintEvent compute the circle separately, so a change to the glyph size, ring or caption gap in
 * one has to be made in the other, or the face no longer fits the widget.
 */
#include "user_interface/presentation/widgets/buttons/same_color_icon_button.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

namespace user_interface {

SameColorIconButton::SameColorIconButton(Params params, QWidget* parent)
    : Pressable(parent), _p(std::move(params)) {
    setOnTap(_p.onTap);
    setFeedback(PressFeedback::ink);
    setInteractive(!_p.disabled);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// An explicit size is used as it is; the scale and scaleFactor shape only the fallback.
double SameColorIconButton::_iconSize() const {
    return _p.iconSize.value_or(_p.scale.sy(32) * _p.scaleFactor);
}
double SameColorIconButton::_labelSize() const {
    return _p.labelSize.value_or(_p.scale.sy(10) * _p.scaleFactor);
}

QColor SameColorIconButton::circleFill() const {
    QColor c = _p.color;
    // setAlphaF replaces whatever alpha the given colour had, so a half-transparent colour also
    // ends at 0.2.
    c.setAlphaF(_p.disabled ? 0.08 : 0.2);
    return c;
}

QColor SameColorIconButton::glyphColor() const {
    QColor c = _p.color;
    c.setAlphaF(_p.disabled ? 0.6 : 1.0);
    return c;
}

QColor SameColorIconButton::captionColor() const {
    QColor c = _p.labelColor;
    c.setAlphaF(_p.disabled ? 0.6 : 1.0);
    return c;
}

// With sy(n) equal to n and scaleFactor 1, the circle is 32 + 2 * 8 = 48. A caption 60 wide widens
// the button to 60, a shorter one leaves it at 48.
QSize SameColorIconButton::sizeHint() const {
    const double circle = _iconSize() + 2 * _p.scale.sy(8) * _p.scaleFactor;
    double width = circle;
    double height = circle;
    if (!_p.label.isEmpty()) {
        QFontMetricsF fm(interFont(_labelSize(), 500));
        width = std::max(width, fm.horizontalAdvance(_p.label));
        height += fm.height() + _p.scale.sy(4);
    }
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void SameColorIconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double g = _iconSize();
    const double d = g + 2 * _p.scale.sy(8) * _p.scaleFactor;
    // The circle keeps to the top and is centred across: 48 in a width of 60 starts at x = 6.
    const QRectF circle(width() / 2.0 - d / 2, 0, d, d);
    QPainterPath shape;
    shape.addEllipse(circle);
    painter.fillPath(shape, circleFill());
    const QRectF glyph(circle.center().x() - g / 2, circle.center().y() - g / 2, g, g);
    painter.drawPixmap(glyph.topLeft(),
                       assetPixmap(_p.icon.isEmpty() ? _p.image : _p.icon, glyph.size(),
                                   glyphColor(), devicePixelRatioF()));
    if (!_p.label.isEmpty()) {
        painter.setFont(interFont(_labelSize(), 500));
        painter.setPen(captionColor());
        painter.drawText(QRectF(0, d + _p.scale.sy(4), width(), height() - d - _p.scale.sy(4)),
                         Qt::AlignHCenter | Qt::AlignTop, _p.label);
    }
    // Last, so that the wash also covers the glyph; the caption lies outside the shape.
    paintInk(painter, shape);
}

SameColorIconButtonSecond::SameColorIconButtonSecond(Params params, QWidget* parent)
    : Pressable(parent), _p(std::move(params)) {
    setOnTap(_p.onTap);
    setFeedback(PressFeedback::ink);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SameColorIconButtonSecond::sizeHint() const {
    const int d = int(std::ceil((_p.scale.sy(32) + 2 * _p.scale.sy(8)) * _p.scaleFactor));
    return {d, d};
}

void SameColorIconButtonSecond::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double g = _p.scale.sy(32) * _p.scaleFactor;
    const double d = g + 2 * _p.scale.sy(8) * _p.scaleFactor;
    // Held to the bottom edge, so spare height is left above the circle.
    const QRectF circle(width() / 2.0 - d / 2, height() - d, d, d);
    QPainterPath shape;
    shape.addEllipse(circle);
    painter.fillPath(shape, Qt::white);
    const QSizeF natural = assetSize(_p.image);
    // The picture keeps its proportions at height g: 30 x 40 with g = 32 becomes 24 wide. An empty
    // size falls back to a square and avoids a division by zero.
    const double w = natural.isEmpty() ? g : g * natural.width() / natural.height();
    painter.drawPixmap(
        QPointF(circle.center().x() - w / 2, circle.center().y() - g / 2),
        assetPixmap(_p.image, QSizeF(w, g), QColor::fromRgba(colors::slate), devicePixelRatioF()));
    paintInk(painter, shape);
}

}  // namespace user_interface

#include "moc_same_color_icon_button.cpp"
