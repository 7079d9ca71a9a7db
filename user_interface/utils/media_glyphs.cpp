#include "user_interface/utils/media_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace user_interface {

namespace {

// A circular arrow from the top, opening clockwise (or counter-clockwise).
void circleArrow(QPainter& p, const QRectF& r, bool clockwise, double stroke) {
    const QRectF c =
        r.adjusted(r.width() * 0.16, r.height() * 0.2, -r.width() * 0.16, -r.height() * 0.12);
    QPainterPath arc;
    const double start = clockwise ? 110 : 70;
    const double span = clockwise ? 300 : -300;
    arc.arcMoveTo(c, start);
    arc.arcTo(c, start, span);
    p.drawPath(arc);
    // The arrow head at the start of the arc.
    QPainterPath head;
    const QPointF tip = QPointF(c.center().x() + (clockwise ? -1 : 1) * c.width() * 0.06, c.top());
    const double h = stroke * 2.2;
    const double dir = clockwise ? 1 : -1;
    head.moveTo(tip + QPointF(-dir * h, -h));
    head.lineTo(tip + QPointF(dir * h * 0.6, 0));
    head.lineTo(tip + QPointF(-dir * h, h));
    p.drawPath(head);
}

}  // namespace

QIcon mediaGlyph(MediaGlyph glyph, const QColor& colour, int size) {
    const qreal dpr = 2.0;
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    const double stroke = qMax(1.5, s / 11);
    QPen pen(colour, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QRectF r(0, 0, s, s);
    switch (glyph) {
        case MediaGlyph::close:
            p.drawLine(QPointF(s * 0.26, s * 0.26), QPointF(s * 0.74, s * 0.74));
            p.drawLine(QPointF(s * 0.74, s * 0.26), QPointF(s * 0.26, s * 0.74));
            break;
        case MediaGlyph::download:
            p.drawLine(QPointF(s * 0.5, s * 0.18), QPointF(s * 0.5, s * 0.62));
            p.drawPolyline(QPolygonF{QPointF(s * 0.32, s * 0.45), QPointF(s * 0.5, s * 0.63),
                                     QPointF(s * 0.68, s * 0.45)});
            p.drawPolyline(QPolygonF{QPointF(s * 0.2, s * 0.66), QPointF(s * 0.2, s * 0.8),
                                     QPointF(s * 0.8, s * 0.8), QPointF(s * 0.8, s * 0.66)});
            break;
        case MediaGlyph::play: {
            QPainterPath tri;
            tri.moveTo(s * 0.33, s * 0.22);
            tri.lineTo(s * 0.78, s * 0.5);
            tri.lineTo(s * 0.33, s * 0.78);
            tri.closeSubpath();
            p.setBrush(colour);
            p.drawPath(tri);
            break;
        }
        case MediaGlyph::pause:
            p.setBrush(colour);
            p.drawRoundedRect(QRectF(s * 0.28, s * 0.22, s * 0.14, s * 0.56), stroke / 2,
                              stroke / 2);
            p.drawRoundedRect(QRectF(s * 0.58, s * 0.22, s * 0.14, s * 0.56), stroke / 2,
                              stroke / 2);
            break;
        case MediaGlyph::replay: {
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawEllipse(r.adjusted(s * 0.06, s * 0.06, -s * 0.06, -s * 0.06));
            QPen inner(Qt::white, stroke * 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            p.setPen(inner);
            p.setBrush(Qt::NoBrush);
            circleArrow(p, r.adjusted(s * 0.2, s * 0.18, -s * 0.2, -s * 0.2), false, stroke * 0.8);
            break;
        }
        case MediaGlyph::busy:
            p.drawArc(r.adjusted(s * 0.2, s * 0.2, -s * 0.2, -s * 0.2), 90 * 16, -270 * 16);
            break;
        case MediaGlyph::back5:
        case MediaGlyph::forward5: {
            circleArrow(p, r, glyph == MediaGlyph::forward5, stroke);
            QFont f;
            f.setPixelSize(qMax(6, int(s * 0.34)));
            f.setBold(true);
            p.setFont(f);
            p.drawText(r.adjusted(0, s * 0.12, 0, 0), Qt::AlignCenter, QStringLiteral("5"));
            break;
        }
    }
    p.end();
    return QIcon(pm);
}

}  // namespace user_interface
