/*
 * Draws the cart button and the marker that flies to it, two hand-painted widgets each moved by a
 * QVariantAnimation. The button's count decides its look: setCount() stores it, _sizeFor() turns
 * it into a size and the animation resizes the widget, while paintEvent() and target() place the
 * badge from the current width. The marker takes its end place and colour as callbacks, asked only
 * when the flight starts. Its geometry is in its parent's coordinates, so a caller that aims at
 * target() has to map that rectangle first. A serial number ties each timer to its own flight.
 */
#include "dashboard/presentation/widgets/product/product_cart_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>

#include "dashboard/presentation/widgets/product/product_style.h"
#include "foundation/nav/route.h"
#include "user_interface/gen/assets.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

namespace dashboard {

namespace {
QColor rgba(QRgb c) { return QColor::fromRgba(c); }
}  // namespace

ProductCartButton::ProductCartButton(user_interface::Scale scale, std::function<void()> onTap,
                                     QWidget* parent)
    : QWidget(parent), _scale(std::move(scale)), _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("ProductCartButton"));
    setCursor(Qt::PointingHandCursor);
    _grow = new QVariantAnimation(this);
    _grow->setDuration(200);
    connect(_grow, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { resize(v.toSize()); });
    // The first size is set directly, so the button does not grow on creation.
    resize(_sizeFor(0));
}

// An empty cart gives a circle. Otherwise the width is padding, icon, gap, badge and padding: with
// a scale factor of 1 and a digit 10 wide, the badge is max(28, 10 + 16) = 28 and the pill 14 + 28
// + 10 + 28 + 14 = 94 by 56.
QSize ProductCartButton::_sizeFor(int count) const {
    const int h = int(_scale.sy(56));
    if (count <= 0) return {h, h};
    const QFontMetrics m(user_interface::interFont(_scale.sy(15), 700));
    const int badge = std::max(int(_scale.sy(28)),
                               m.horizontalAdvance(QString::number(count)) + int(_scale.sx(16)));
    int w =
        int(_scale.sx(14)) + int(_scale.sy(28)) + int(_scale.sx(10)) + badge + int(_scale.sx(14));
    // At most half the parent's width, yet never narrower than the circle, which wins in a very
    // narrow parent.
    if (parentWidget()) w = std::min(w, parentWidget()->width() / 2);
    return {std::max(w, h), h};
}

QSize ProductCartButton::sizeHint() const { return _sizeFor(_count); }

void ProductCartButton::setCount(int lines) {
    // The size is compared too: the same count can ask for another width after the parent was
    // resized, or while the button is still growing.
    if (lines == _count && size() == _sizeFor(lines)) return;
    _count = lines;
    const QSize next = _sizeFor(lines);
    // Stopped before the new ends are set, so a change in mid-growth goes on from the size now on
    // screen.
    _grow->stop();
    if (foundation::animationsEnabled()) {
        _grow->setStartValue(size());
        _grow->setEndValue(next);
        _grow->start();
    } else {
        resize(next);
    }
    update();
}

// Measured from the right edge, so the badge travels with that edge while the width animates. The
// badge width repeats the formula in _sizeFor(); change both together, or the badge no longer fits
// the pill.
QRectF ProductCartButton::target() const {
    if (_count <= 0) return QRectF(rect());
    const double h = height();
    const double badgeH = _scale.sy(28);
    const QFontMetrics m(user_interface::interFont(_scale.sy(15), 700));
    const double badgeW =
        std::max(badgeH, double(m.horizontalAdvance(QString::number(_count))) + _scale.sx(16));
    return QRectF(width() - _scale.sx(14) - badgeW, (h - badgeH) / 2, badgeW, badgeH);
}

QColor ProductCartButton::targetColor() const {
    return rgba(_count > 0 ? product_style::cartBadge : product_style::cartButton);
}

void ProductCartButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(_pressed ? 0.6 : 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(product_style::cartButton));
    const QRectF r(rect());
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    const double icon = _scale.sy(28);
    const double left = _count > 0 ? _scale.sx(14) : (r.width() - icon) / 2;
    p.drawPixmap(QPointF(left, (r.height() - icon) / 2),
                 user_interface::assetPixmap(user_interface::glyphs::cart, QSizeF(icon, icon),
                                             Qt::white, devicePixelRatioF()));
    if (_count > 0) {
        const QRectF badge = target();
        p.setBrush(rgba(product_style::cartBadge));
        p.drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
        p.setPen(Qt::white);
        p.setFont(user_interface::interFont(_scale.sy(15), 700));
        p.drawText(badge, Qt::AlignCenter, QString::number(_count));
    }
}

void ProductCartButton::mousePressEvent(QMouseEvent* event) {
    // A press of another button clears the flag, so its release does not count as a tap.
    _pressed = event->button() == Qt::LeftButton;
    update();
}

void ProductCartButton::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the button cancels the tap.
    const bool tap = _pressed && rect().contains(event->position().toPoint());
    _pressed = false;
    update();
    if (tap && _onTap) _onTap();
}

FlyMarker::FlyMarker(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FlyMarker"));
    // The marker passes over other widgets; clicks go through it to whatever lies below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    _move = new QVariantAnimation(this);
    _move->setStartValue(0.0);
    _move->setEndValue(1.0);
}

void FlyMarker::fly(QRectF from, QColor fromColor, std::function<QRectF()> to,
                    std::function<QColor()> toColor, int delayMs, int ms) {
    // A new flight replaces the one under way: the higher serial makes the older timers do
    // nothing, and the disconnect drops the older path, which would otherwise keep moving the
    // marker too.
    const int serial = ++_serial;
    _move->stop();
    disconnect(_move, &QVariantAnimation::valueChanged, this, nullptr);
    _color = fromColor;
    setGeometry(from.toAlignedRect());
    show();
    raise();
    update();
    QPointer<FlyMarker> self(this);
    QTimer::singleShot(delayMs, this, [self, serial, from, fromColor, to, toColor, ms] {
        if (!self || serial != self->_serial) return;
        // Asked after the delay, so the end reflects the target's place at take-off. It stays
        // fixed for the rest of the flight.
        const QRectF end = to();
        const QColor endColor = toColor();
        self->_move->setDuration(std::max(1, ms));
        connect(self->_move, &QVariantAnimation::valueChanged, self,
                [m = self.data(), from, end, fromColor, endColor](const QVariant& v) {
                    // t runs from 0 to 1 and each edge and colour channel is blended on its own:
                    // from x 100 to x 300, t = 0.25 gives 150. Alpha is not blended, so the colour
                    // in flight is opaque.
                    const double t = v.toDouble();
                    const QRectF r(from.x() + (end.x() - from.x()) * t,
                                   from.y() + (end.y() - from.y()) * t,
                                   from.width() + (end.width() - from.width()) * t,
                                   from.height() + (end.height() - from.height()) * t);
                    m->_color = QColor::fromRgbF(
                        fromColor.redF() + (endColor.redF() - fromColor.redF()) * t,
                        fromColor.greenF() + (endColor.greenF() - fromColor.greenF()) * t,
                        fromColor.blueF() + (endColor.blueF() - fromColor.blueF()) * t);
                    m->setGeometry(r.toAlignedRect());
                    m->update();
                });
        self->_move->start();
        // Hides the marker when the flight time is over, unless a newer flight has taken it
        // meanwhile.
        QTimer::singleShot(ms, self, [self, serial] {
            if (self && serial == self->_serial) self->hide();
        });
    });
}

void FlyMarker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(_color);
    const QRectF r(rect());
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
}

}  // namespace dashboard

#include "moc_product_cart_button.cpp"
