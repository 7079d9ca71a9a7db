/*
 * Draws a rounded button whose content is a spinner, a label or an icon, chosen in that order, and
 * sizes it to match. The parameters are kept in one struct that the colour getters, the size hint
 * and painting all read, so a setter only has to change it and ask for a new layout and repaint.
 * The spinner is a child widget that exists only while loading; presses and their ink come from
 * the Pressable base.
 */
#include "user_interface/presentation/widgets/buttons/box_button.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "user_interface/presentation/widgets/buttons/three_bounce.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

namespace user_interface {

BoxButton::BoxButton(Params params, QWidget* parent) : Pressable(parent), _p(std::move(params)) {
    setOnTap(_p.onTap);
    setFeedback(PressFeedback::ink);
    setSizePolicy(_p.width ? QSizePolicy::Fixed : QSizePolicy::Preferred, QSizePolicy::Fixed);
    // setLoading returns early when the value doesn't change, so the stored flag is flipped first.
    // That forces one full pass, which also makes a button built with `enabled` false refuse
    // presses.
    const bool loading = _p.loading;
    _p.loading = !loading;
    setLoading(loading);
}

void BoxButton::setLoading(bool loading) {
    if (_p.loading == loading) return;
    _p.loading = loading;
    // Both conditions count: a disabled button stays dead after its loading ends.
    setInteractive(_p.enabled && !_p.loading);
    delete _spinner;
    _spinner = nullptr;
    if (_p.loading) {
        _spinner =
            new ThreeBounce(_p.borderColor.value_or(QColor(Qt::white)), _p.scale.sy(20), this);
        _spinner->resize(_spinner->sizeHint());
        // Centred in the area inside the margins. The widget may not have its final size yet, so
        // resizeEvent places the spinner again.
        _spinner->move(rect().marginsRemoved(_p.margin).center() -
                       QPoint(_spinner->width() / 2, _spinner->height() / 2));
        _spinner->show();
    }
    updateGeometry();
    update();
}

QColor BoxButton::fill() const {
    return outlined() ? QColor(Qt::transparent) : QColor::fromRgba(colors::boxRed);
}

QColor BoxButton::borderPaint() const {
    if (!outlined()) return {};
    QColor c = *_p.borderColor;
    c.setAlphaF(_p.enabled ? 0.4 : 0.2);
    return c;
}

QColor BoxButton::contentColor() const {
    QColor base = _p.borderColor.value_or(QColor(Qt::white));
    // Tested before `enabled`, so a disabled button that is loading reports the undimmed colour
    // its spinner was given.
    if (_p.loading) return base;
    if (_p.label.isEmpty() && !outlined())
        return QColor(Qt::white);  // a filled button's icon stays fully white
    if (!_p.enabled) base.setAlphaF(0.6);
    return base;
}

void BoxButton::setLabel(const QString& label) {
    if (_p.label == label) return;
    _p.label = label;
    updateGeometry();
    update();
}

QSize BoxButton::sizeHint() const {
    const auto& s = _p.scale;
    double content;
    if (_p.loading)
        content = s.sy(20) * 3;
    else if (!_p.label.isEmpty())
        content = QFontMetricsF(interFont(s.sy(16), 600)).horizontalAdvance(_p.label);
    else
        content = s.sy(24);
    // A given width replaces the content and its padding, but margins are still added. With a
    // scale of 1, no margins and no width, a loading button is 20 * 3 + 2 * 16 = 92 wide and 40
    // high.
    const double width = _p.width.value_or(content + 2 * s.sx(16));
    return QSize(int(std::ceil(width)) + _p.margin.left() + _p.margin.right(),
                 int(std::ceil(s.sy(40))) + _p.margin.top() + _p.margin.bottom());
}

void BoxButton::resizeEvent(QResizeEvent* event) {
    Pressable::resizeEvent(event);
    if (_spinner) {
        _spinner->resize(_spinner->sizeHint());
        _spinner->move(rect().marginsRemoved(_p.margin).center() -
                       QPoint(_spinner->width() / 2, _spinner->height() / 2));
    }
}

void BoxButton::paintEvent(QPaintEvent*) {
    const auto& s = _p.scale;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).marginsRemoved(QMarginsF(_p.margin));
    QPainterPath shape;
    // The half-pixel inset keeps a one-pixel outline, which is drawn centred on the path, inside
    // the box.
    shape.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), s.sy(20), s.sy(20));
    painter.fillPath(shape, fill());
    if (outlined()) {
        painter.setPen(QPen(borderPaint(), s.sy(1)));
        painter.drawPath(shape);
    }
    if (!_p.loading) {
        if (!_p.label.isEmpty()) {
            painter.setFont(interFont(s.sy(16), 600));
            painter.setPen(contentColor());
            painter.drawText(box, Qt::AlignCenter, _p.label);
        } else if (!_p.icon.isEmpty()) {
            const double size = s.sy(24);
            const QRectF r(box.center().x() - size / 2, box.center().y() - size / 2, size, size);
            painter.drawPixmap(r.topLeft(),
                               assetPixmap(_p.icon, r.size(), contentColor(), devicePixelRatioF()));
        }
    }
    paintInk(painter, shape);
}

}  // namespace user_interface

#include "moc_box_button.cpp"
