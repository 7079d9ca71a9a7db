/*
 * Draws an icon button from a picture kind, a colour and a size, at the face opacity the Pressable
 * base reports. It takes no keyboard focus, so a press leaves the cursor in the input beside it.
 */
#include "user_interface/presentation/widgets/text_fields/press_button.h"

#include <QPainter>
#include <QStyle>

namespace user_interface {

PressButton::PressButton(FieldIcon icon, const QColor& color, int iconSize, QWidget* parent)
    : Pressable(parent), _icon(icon), _color(color), _iconSize(iconSize) {
    setFeedback(PressFeedback::fade);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PressButton::setIconLook(FieldIcon icon, const QColor& color, int iconSize) {
    _icon = icon;
    _color = color;
    _iconSize = iconSize;
    updateGeometry();
    update();
}

// A box size, once set, replaces the bare icon square; paintEvent then places the picture inside
// it by _align.
QSize PressButton::sizeHint() const { return _box.isValid() ? _box : QSize(_iconSize, _iconSize); }

void PressButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setOpacity(faceOpacity());
    const QRect target =
        QStyle::alignedRect(layoutDirection(), _align, QSize(_iconSize, _iconSize), rect());
    p.drawPixmap(target, fieldPixmap(_icon, _color, _iconSize, devicePixelRatioF()));
}

}  // namespace user_interface

#include "moc_press_button.cpp"
