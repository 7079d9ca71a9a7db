/*
 * Paints a row with a picture at the left and a label after it, and reports the size that row
 * would like. The size hint and the painting each compute the layout from the same scaled
 * paddings, so a change to one has to be made in the other. Taps and the pressed state come from
 * the Pressable base.
 */
#include "user_interface/presentation/widgets/buttons/icon_label_button.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

namespace user_interface {

IconLabelButton::IconLabelButton(Params params, QWidget* parent)
    : Pressable(parent), _p(std::move(params)) {
    setOnTap(_p.onTap);
    setFeedback(PressFeedback::ink);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize IconLabelButton::sizeHint() const {
    const auto& s = _p.scale;
    const double text = QFontMetricsF(interFont(s.sy(16), 500)).horizontalAdvance(_p.label);
    // Counts the picture as a square of 32 units. A wider one takes its extra width from the
    // label, which is elided when painted.
    return QSize(int(std::ceil(2 * s.sx(20) + s.sy(32) + s.sx(8) + text)),
                 int(std::ceil(2 * s.sy(12) + s.sy(32))));
}

void IconLabelButton::paintEvent(QPaintEvent*) {
    const auto& s = _p.scale;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF inner = QRectF(rect()).adjusted(s.sx(20), s.sy(12), -s.sx(20), -s.sy(12));
    const double g = s.sy(32);
    double glyphWidth = g;
    if (_p.icon.isEmpty()) {
        const QSizeF natural = assetSize(_p.image);
        // The height is fixed and the width follows the proportions: a 64 x 32 picture at g = 32
        // becomes 64 wide. When no natural size is known the square stays, which also avoids
        // dividing by zero.
        if (!natural.isEmpty()) glyphWidth = g * natural.width() / natural.height();
    }
    const QRectF glyph(inner.left(), inner.center().y() - g / 2, glyphWidth, g);
    painter.drawPixmap(glyph.topLeft(), assetPixmap(_p.icon.isEmpty() ? _p.image : _p.icon,
                                                    glyph.size(), Qt::black, devicePixelRatioF()));
    const QFont font = interFont(s.sy(16), 500);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRectF label(glyph.right() + s.sx(8), inner.top(),
                       inner.right() - glyph.right() - s.sx(8), inner.height());
    painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetricsF(font).elidedText(_p.label, Qt::ElideRight, label.width()));
    QPainterPath shape;
    // The ink covers the whole row, paddings included, because all of it takes presses.
    shape.addRect(rect());
    paintInk(painter, shape);
}

}  // namespace user_interface

#include "moc_icon_label_button.cpp"
