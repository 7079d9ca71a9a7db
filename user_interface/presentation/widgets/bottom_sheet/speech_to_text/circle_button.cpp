/*
 * Paints a fixed-size round button in layers: shadow, disc, then centred icon. Clicks and the
 * pressed state come from QAbstractButton, and changing the icon only schedules a repaint.
 */
#include "user_interface/presentation/widgets/bottom_sheet/speech_to_text/circle_button.h"

#include <QPainter>

#include "user_interface/style/style.h"

namespace user_interface {

CircleButton::CircleButton(FieldIcon icon, QColor iconColor, QColor background, int diameter,
                           int iconSize, QWidget* parent)
    : QAbstractButton(parent),
      _icon(icon),
      _iconColor(std::move(iconColor)),
      _background(std::move(background)),
      _diameter(diameter),
      _iconSize(iconSize) {
    setCursor(Qt::PointingHandCursor);
    setFixedSize(diameter, diameter);
}

void CircleButton::setIconLook(FieldIcon icon, QColor iconColor) {
    _icon = icon;
    _iconColor = std::move(iconColor);
    update();
}

void CircleButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Set before any drawing, so shadow, disc and icon all fade together while pressed.
    p.setOpacity(isDown() ? 0.6 : 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(colors::black20));
    // Same size as the disc below but one pixel lower, so a thin rim shows under it.
    p.drawEllipse(QRectF(rect()).adjusted(1, 2, -1, 0));
    p.setBrush(_background);
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    // Centres the icon: a 72 wide button with a 32 icon leaves (72 - 32) / 2 = 20 on each side.
    const QRect target((width() - _iconSize) / 2, (height() - _iconSize) / 2, _iconSize, _iconSize);
    p.drawPixmap(target, fieldPixmap(_icon, _iconColor, _iconSize, devicePixelRatioF()));
}

}  // namespace user_interface

#include "moc_circle_button.cpp"
