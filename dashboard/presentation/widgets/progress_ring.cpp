/*
 * Draws three quarters of a circle and keeps it turning while the widget is shown. The looping
 * animation supplies the angle, and each change of it asks for a repaint.
 */
#include "dashboard/presentation/widgets/progress_ring.h"

#include <QPainter>
#include <QVariantAnimation>

namespace dashboard {

ProgressRing::ProgressRing(QColor colour, double stroke, QWidget* parent)
    : QWidget(parent), _colour(colour), _stroke(stroke), _turn(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("ProgressRing"));
    setFixedSize(sizeHint());
    _turn->setStartValue(0.0);
    _turn->setEndValue(360.0);
    _turn->setDuration(1200);
    _turn->setLoopCount(-1);
    connect(_turn, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void ProgressRing::showEvent(QShowEvent*) { _turn->start(); }
void ProgressRing::hideEvent(QHideEvent*) { _turn->stop(); }

void ProgressRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(_colour, _stroke, Qt::SolidLine, Qt::RoundCap));
    const QRectF box =
        QRectF(rect()).adjusted(_stroke + 4, _stroke + 4, -_stroke - 4, -_stroke - 4);
    // drawArc counts sixteenths of a degree, counter-clockwise when positive. The minus sign makes
    // the arc turn clockwise: 90 degrees gives -1440.
    const int start = int(-_turn->currentValue().toDouble() * 16);
    p.drawArc(box, start, 270 * 16);
}

}  // namespace dashboard
