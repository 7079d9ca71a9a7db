/*
 * Turns an icon kind, a colour and a size into a pixmap or a QIcon by drawing vector shapes.
 * fieldPixmap prepares a transparent canvas and scales the painter, so that paint can work in
 * fixed 24 x 24 coordinates whatever the final size. fieldIcon wraps two such pixmaps for normal
 * and high-density screens.
 */
#include "user_interface/presentation/widgets/text_fields/field_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace user_interface {
namespace {

// Paints on a 24 x 24 design grid.
void paint(QPainter& p, FieldIcon icon, const QColor& c) {
    // The default is an outline with round ends and no fill; the cases that need a solid shape or
    // another line width replace the pen or brush themselves.
    QPen pen(c, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (icon) {
        case FieldIcon::clear:
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawEllipse(QPointF(12, 12), 10, 10);
            // The cross is white whatever colour is asked for, since it lies on a disc filled with
            // that colour.
            p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(8.5, 8.5), QPointF(15.5, 15.5));
            p.drawLine(QPointF(15.5, 8.5), QPointF(8.5, 15.5));
            break;
        case FieldIcon::close:
            p.drawLine(QPointF(6, 6), QPointF(18, 18));
            p.drawLine(QPointF(18, 6), QPointF(6, 18));
            break;
        case FieldIcon::pencil: {
            QPainterPath path;
            path.moveTo(4, 20);
            path.lineTo(5, 15.5);
            path.lineTo(15.5, 5);
            path.lineTo(19, 8.5);
            path.lineTo(8.5, 19);
            path.closeSubpath();
            p.drawPath(path);
            p.drawLine(QPointF(13.5, 7), QPointF(17, 10.5));
            break;
        }
        case FieldIcon::microphone:
            p.drawRoundedRect(QRectF(9, 3, 6, 11), 3, 3);
            // drawArc counts in sixteenths of a degree. Starting at the left and turning 180
            // degrees counter-clockwise draws the lower half, whose lowest point (12, 17.5) is
            // where the stem below begins.
            p.drawArc(QRectF(5.5, 6.5, 13, 11), 180 * 16, 180 * 16);
            p.drawLine(QPointF(12, 17.5), QPointF(12, 21));
            p.drawLine(QPointF(9, 21), QPointF(15, 21));
            break;
        case FieldIcon::stop:
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawRoundedRect(QRectF(6, 6, 12, 12), 1.5, 1.5);
            break;
        case FieldIcon::check:
            p.setPen(QPen(c, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(5, 12.5), QPointF(10, 17.5), QPointF(19, 7)}));
            break;
        case FieldIcon::calendar:
            p.drawRoundedRect(QRectF(4, 5.5, 16, 15), 2, 2);
            p.drawLine(QPointF(4, 10), QPointF(20, 10));
            p.drawLine(QPointF(8.5, 3.5), QPointF(8.5, 7));
            p.drawLine(QPointF(15.5, 3.5), QPointF(15.5, 7));
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawRect(QRectF(7.5, 13, 3, 3));
            break;
        case FieldIcon::arrowDown: {
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawPolygon(QPolygonF({QPointF(7, 10), QPointF(17, 10), QPointF(12, 15)}));
            break;
        }
        case FieldIcon::search:
            p.drawEllipse(QPointF(10.5, 10.5), 6, 6);
            p.setPen(QPen(c, 2.4, Qt::SolidLine, Qt::RoundCap));
            // The handle starts just outside the ring: (15, 15) is about 6.4 from the centre
            // (10.5, 10.5), and the radius is 6.
            p.drawLine(QPointF(15, 15), QPointF(20, 20));
            break;
        case FieldIcon::camera:
            p.drawRoundedRect(QRectF(3, 7, 18, 13), 2.5, 2.5);
            p.drawLine(QPointF(8.5, 7), QPointF(10, 4.5));
            p.drawLine(QPointF(10, 4.5), QPointF(14, 4.5));
            p.drawLine(QPointF(14, 4.5), QPointF(15.5, 7));
            p.drawEllipse(QPointF(12, 13.5), 3.5, 3.5);
            break;
        case FieldIcon::attachment: {
            QPainterPath path;
            path.moveTo(16.5, 7);
            path.lineTo(16.5, 17);
            // arcTo counts in whole degrees, and a negative sweep runs clockwise. This one goes
            // from (16.5, 17) through the bottom to (7.5, 17); the next turns over the top and the
            // last through the bottom again, which makes the nested loops.
            path.arcTo(QRectF(7.5, 12.5, 9, 9), 0, -180);
            path.lineTo(7.5, 6);
            path.arcTo(QRectF(7.5, 2.5, 6, 6), 180, -180);
            path.lineTo(13.5, 16);
            path.arcTo(QRectF(10.5, 14.5, 3, 3), 0, -180);
            path.lineTo(10.5, 7);
            p.drawPath(path);
            break;
        }
        case FieldIcon::image:
            p.drawRoundedRect(QRectF(3.5, 4.5, 17, 15), 2, 2);
            p.drawPolyline(QPolygonF({QPointF(5, 17.5), QPointF(10, 12), QPointF(13, 15),
                                      QPointF(15.5, 12.5), QPointF(19, 16.5)}));
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawEllipse(QPointF(15.5, 8.5), 1.6, 1.6);
            break;
        case FieldIcon::eye:
        case FieldIcon::eyeOff: {
            QPainterPath lid;
            lid.moveTo(2.5, 12);
            // A quadratic curve gets only halfway to its control point: the upper lid peaks at y =
            // 7.25 and the lower at 16.75, which leaves room for the circle of radius 3.2.
            lid.quadTo(12, 2.5, 21.5, 12);
            lid.quadTo(12, 21.5, 2.5, 12);
            p.drawPath(lid);
            p.drawEllipse(QPointF(12, 12), 3.2, 3.2);
            // The two eye kinds share all the drawing but this stroke.
            if (icon == FieldIcon::eyeOff) p.drawLine(QPointF(4, 20), QPointF(20, 4));
            break;
        }
        case FieldIcon::remove:
            p.setPen(QPen(c, 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(6, 12), QPointF(18, 12));
            break;
    }
}

}  // namespace

QPixmap fieldPixmap(FieldIcon icon, const QColor& color, int size, qreal dpr) {
    // A size of zero or less still gives a pixmap of one logical pixel.
    const int px = qMax(1, size);
    // The pixmap is made in device pixels: size 24 at a ratio of 2 gives 48 x 48. The ratio must
    // be set before the painter opens, so that drawing stays in logical pixels.
    QPixmap pm(QSize(px, px) * dpr);
    pm.setDevicePixelRatio(dpr);
    // A new pixmap has undefined content, so it has to be cleared before drawing.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Line widths scale as well: at size 18 the factor is 0.75, and a pen of 2 is drawn 1.5 wide.
    p.scale(px / 24.0, px / 24.0);
    paint(p, icon, color);
    return pm;
}

QIcon fieldIcon(FieldIcon icon, const QColor& color, int size) {
    QIcon out;
    out.addPixmap(fieldPixmap(icon, color, size, 1.0));
    // The second pixmap has twice the pixels for the same logical size, so QIcon can choose the
    // one that suits the screen.
    out.addPixmap(fieldPixmap(icon, color, size, 2.0));
    return out;
}

}  // namespace user_interface
