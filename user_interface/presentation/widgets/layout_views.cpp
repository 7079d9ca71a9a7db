/*
 * Holds four small container widgets that fade, wrap, frame or measure a child. The switcher keeps
 * the current view in `_child`, while the outgoing one lives on as a plain child widget until its
 * fade ends. The focus wrapper and the white card put their child in a layout and add a press
 * handler or a painted background. The measuring wrapper watches its child through an event filter
 * and hands sizes to a callback from a zero timer, outside the child's own event.
 */
#include "user_interface/presentation/widgets/layout_views.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/nav/route.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/paint.h"

namespace user_interface {

MyAnimatedSwitcher::MyAnimatedSwitcher(QWidget* child, QWidget* parent) : QWidget(parent) {
    if (child) setChild(child);
}

QSize MyAnimatedSwitcher::sizeHint() const { return _child ? _child->sizeHint() : QSize(0, 0); }

void MyAnimatedSwitcher::setChild(QWidget* child) {
    QPointer<QWidget> old = _child;
    _child = child;
    if (child) {
        child->setParent(this);
        child->setGeometry(rect());
        child->show();
    }
    // `sizeHint` follows the current child, so the parent's layout has to ask for it again.
    updateGeometry();
    if (!foundation::animationsEnabled()) {
        delete old.data();
        return;
    }
    // The effect and the animation are children of `w`, so they go with it if it is destroyed in
    // mid-fade.
    auto fade = [](QWidget* w, double from, double to, bool remove) {
        auto* effect = new QGraphicsOpacityEffect(w);
        w->setGraphicsEffect(effect);
        auto* animation = new QPropertyAnimation(effect, "opacity", w);
        animation->setDuration(200);
        animation->setStartValue(from);
        animation->setEndValue(to);
        QPointer<QWidget> guard(w);
        // The outgoing view is deleted here; the incoming one drops its effect, so that it paints
        // directly again.
        QObject::connect(animation, &QPropertyAnimation::finished, w, [guard, remove] {
            if (!guard) return;
            if (remove)
                guard->deleteLater();
            else
                guard->setGraphicsEffect(nullptr);
        });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    };
    if (child) fade(child, 0, 1, false);
    if (old) fade(old, 1, 0, true);
}

void MyAnimatedSwitcher::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // This covers the view that is fading out as well, so both stay aligned during the fade.
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o)) w->setGeometry(rect());
}

KeyboardDismiss::KeyboardDismiss(QWidget* child, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child) layout->addWidget(child);
}

void KeyboardDismiss::mousePressEvent(QMouseEvent* event) {
    QWidget* focused = QApplication::focusWidget();
    // A press gets here when no child has accepted it. Focus outside this wrapper is left alone,
    // and the event is ignored so that the parents still get it.
    if (focused && focused != this && isAncestorOf(focused)) focused->clearFocus();
    event->ignore();
}

ShadowContainer::ShadowContainer(QWidget* child, std::optional<int> width, QMargins padding,
                                 Radii radii, QPoint shadowOffset, QWidget* parent)
    : QWidget(parent), _radii(radii), _shadowOffset(shadowOffset) {
    if (width) setFixedWidth(*width);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding);
    if (child) layout->addWidget(child);
}

void ShadowContainer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    QPainterPath path;
    path.moveTo(r.left() + _radii.topLeft, r.top());
    path.lineTo(r.right() - _radii.topRight, r.top());
    // Angles run anticlockwise from three o'clock, so 90 with a sweep of -90 leads from the top of
    // the corner to its right side, and the outline goes on clockwise.
    path.arcTo(
        QRectF(r.right() - 2 * _radii.topRight, r.top(), 2 * _radii.topRight, 2 * _radii.topRight),
        90, -90);
    path.lineTo(r.right(), r.bottom() - _radii.bottomRight);
    path.arcTo(QRectF(r.right() - 2 * _radii.bottomRight, r.bottom() - 2 * _radii.bottomRight,
                      2 * _radii.bottomRight, 2 * _radii.bottomRight),
               0, -90);
    path.lineTo(r.left() + _radii.bottomLeft, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * _radii.bottomLeft, 2 * _radii.bottomLeft,
                      2 * _radii.bottomLeft),
               270, -90);
    path.lineTo(r.left(), r.top() + _radii.topLeft);
    path.arcTo(QRectF(r.left(), r.top(), 2 * _radii.topLeft, 2 * _radii.topLeft), 180, -90);
    path.closeSubpath();
    // The shadow: black at 25 %, blur 12, at the offset (it shows where the card has room).
    p.save();
    p.translate(_shadowOffset);
    // A pen of width 2i reaches i pixels past the outline, so the strokes from 12 down to 2 pile
    // up: six cover the edge, and a single one is left near 6 pixels out. The white fill
    // afterwards covers what falls inside the card.
    for (int i = 6; i >= 1; --i) {
        p.setPen(QPen(QColor::fromRgba(colors::black10), i * 2));
        p.drawPath(path);
    }
    p.restore();
    p.fillPath(path, Qt::white);
}

MeasureSizeWidget::MeasureSizeWidget(std::function<void(QSize)> onChange, QWidget* child,
                                     QWidget* parent)
    : QWidget(parent), _onChange(std::move(onChange)), _child(child) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child) {
        layout->addWidget(child);
        child->installEventFilter(this);
    }
    // Schedules the first report without waiting for an event from the child.
    _check();
}

bool MeasureSizeWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _child && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        _check();
    return false;
}

void MeasureSizeWidget::_check() {
    // Several changes in one turn share one timer: 100 to 120 and back to 100 ends in no report if
    // 100 was the last size sent.
    if (_scheduled) return;
    _scheduled = true;
    QPointer<MeasureSizeWidget> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        // Cleared before the callback, so that a resize made by the callback schedules a new
        // check.
        self->_scheduled = false;
        if (!self->_child) return;
        const QSize size = self->_child->size();
        if (self->_last && *self->_last == size) return;
        self->_last = size;
        if (self->_onChange) self->_onChange(size);
    });
}

}  // namespace user_interface

#include "moc_layout_views.cpp"
