/*
 * Strokes a line drawing chosen by index onto a transparent 48 by 48 pixmap and returns it as an
 * icon; one round-ended pen in the caller's colour serves every shape.
 */
#include "user_interface/utils/rail_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace user_interface {

// Drawn on a 48-unit grid.
QIcon railIcon(int index, const QColor& color) {
    QPixmap pm(48, 48);
    // A new pixmap holds undefined pixels, so it is cleared before painting.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (index) {
        case 0:
        case 1:
            p.drawRoundedRect(QRectF(6, 8, 26, 18), 6, 6);
            p.drawRoundedRect(QRectF(16, 22, 26, 18), 6, 6);
            break;
        case 2: {
            QPainterPath phone;
            phone.moveTo(12, 10);
            phone.cubicTo(8, 22, 20, 38, 34, 38);
            phone.lineTo(38, 32);
            phone.lineTo(31, 26);
            phone.lineTo(27, 30);
            phone.cubicTo(22, 28, 18, 24, 17, 19);
            phone.lineTo(21, 15);
            phone.lineTo(16, 8);
            phone.closeSubpath();
            p.drawPath(phone);
            // Angles count in sixteenths of a degree, anticlockwise from three o'clock, so this is
            // the upper right quarter. Both waves share the centre (33, 13).
            p.drawArc(QRectF(26, 6, 14, 14), 0, 90 * 16);
            p.drawArc(QRectF(22, 2, 22, 22), 0, 90 * 16);
            break;
        }
        case 3:
            p.drawPolyline(QPolygonF({QPointF(6, 24), QPointF(24, 8), QPointF(42, 24)}));
            p.drawRect(QRectF(12, 22, 24, 18));
            break;
        case 4:
            // The upper half of an ellipse, ending at (12, 21) and (36, 21), where the two side
            // lines begin.
            p.drawArc(QRectF(12, 8, 24, 26), 0, 180 * 16);
            p.drawLine(QPointF(12, 21), QPointF(10, 34));
            p.drawLine(QPointF(36, 21), QPointF(38, 34));
            p.drawLine(QPointF(8, 34), QPointF(40, 34));
            p.drawArc(QRectF(19, 34, 10, 8), 180 * 16, 180 * 16);
            break;
        // Any index outside 0 to 4, a negative one included, ends here.
        default:
            for (int y : {12, 24, 36}) p.drawLine(QPointF(8, y), QPointF(40, y));
    }
    return QIcon(pm);
}

}  // namespace user_interface
