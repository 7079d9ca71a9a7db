#include "user_interface/presentation/widgets/buttons/three_bounce.h"

#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

namespace user_interface {

ThreeBounce::ThreeBounce(QColor color, double size, QWidget* parent)
    : QWidget(parent), _color(color), _size(size), _animation(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _animation->setStartValue(0.0);
    _animation->setEndValue(1.0);
    _animation->setDuration(cycleMs);
    _animation->setLoopCount(-1);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _phase = v.toDouble();
        update();
    });
}

// The dots move only while they can be seen: a hidden spinner (a page of a
// stack not shown, a closed dialog, a minimised window) costs no frame.
void ThreeBounce::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_animation->state() == QAbstractAnimation::Running) return;
    _animation->start();
    // Start a little into the cycle so that the dots are in sight from the first frame.
    _animation->setCurrentTime(cycleMs * 3 / 10);
}

void ThreeBounce::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    _animation->stop();
}

bool ThreeBounce::isAnimating() const { return _animation->state() == QAbstractAnimation::Running; }

QSize ThreeBounce::sizeHint() const {
    return QSize(int(std::ceil(_size * 3)), int(std::ceil(_size)));
}

double ThreeBounce::dotScale(int index, double t) {
    // Each dot is 0.16 of a cycle behind the one on its right; it grows to full size
    // at 40 % of its own cycle and is gone again at 80 %.
    double local = std::fmod(t + 1.0 - (2 - index) * 0.16, 1.0);
    if (local < 0.4) return local / 0.4;
    if (local < 0.8) return 1.0 - (local - 0.4) / 0.4;
    return 0.0;
}

void ThreeBounce::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_color);
    const double cell = width() / 3.0;
    const double cy = height() / 2.0;
    for (int i = 0; i < 3; ++i) {
        const double r = _size / 2.0 * dotScale(i, _phase);
        painter.drawEllipse(QPointF(cell * i + cell / 2.0, cy), r, r);
    }
}

}  // namespace user_interface

#include "moc_three_bounce.cpp"
