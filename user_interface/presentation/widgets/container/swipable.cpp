/*
 * Lets a child be dragged sideways along a track, reports progress and swipes through callbacks,
 * and settles it back to its resting place. Mouse events feed dragStart, dragUpdate and dragEnd in
 * that order. _offset is the logical position and takes a new target at once, while _shown is what
 * is on screen and trails it during a settle. The widget's height follows the child's size hint.
 */
#include "user_interface/presentation/widgets/container/swipable.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "foundation/nav/route.h"

namespace user_interface {

Swipable::Swipable(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)), _settle(new QVariantAnimation(this)) {
    _child = _p.child ? _p.child : new QWidget;
    _p.child = nullptr;
    _child->setParent(this);
    _child->installEventFilter(this);
    connect(_settle, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { _place(v.toDouble()); });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // With a centred child the track runs from 0 to maxOffset and rest is at half: 100 for a
    // maximum of 200.
    if (_p.alignCenterHorizontal && _p.maxOffset) {
        _offset = *_p.maxOffset / 2;
        _shown = _offset;
    }
    setFixedHeight(0);  // the child shows once its height is known
    QPointer<Swipable> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->_child) self->setFixedHeight(self->_child->sizeHint().height());
    });
}

QSize Swipable::sizeHint() const {
    return QSize(_child ? _child->sizeHint().width() : 0, height());
}

bool Swipable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _child && event->type() == QEvent::LayoutRequest) {
        QPointer<Swipable> self(this);
        // Deferred to the next turn of the event loop, so the child has handled the request before
        // its hint is read.
        QTimer::singleShot(0, this, [self] {
            if (self && self->_child) self->setFixedHeight(self->_child->sizeHint().height());
        });
    }
    // The filter only listens; the child still gets the event.
    return false;
}

double Swipable::_centre() const {
    return _p.alignCenterHorizontal && _p.maxOffset ? *_p.maxOffset / 2 : 0.0;
}

// The offset counts from the left for start and otherwise from the right: width 300, child 60 and
// offset 20 give x = 220.
void Swipable::_place(double offset) {
    _shown = offset;
    if (!_child) return;
    const QSize size = _child->sizeHint()
                           .boundedTo(QSize(width(), QWIDGETSIZE_MAX))
                           .expandedTo(QSize(0, height()));
    _child->resize(size.width(), height());
    const int x = _p.horizontalDirection == SwipableDirection::start
                      ? int(offset)
                      : width() - int(offset) - _child->width();
    _child->move(x, 0);
}

void Swipable::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The child's width and its right-based position depend on the new width.
    _place(_shown);
}

void Swipable::_setOffset(double offset, int settleMillis) {
    _offset = offset;
    _settleMillis = settleMillis;
    _settle->stop();
    if (settleMillis > 0 && foundation::animationsEnabled()) {
        _settle->setDuration(settleMillis);
        _settle->setStartValue(_shown);
        _settle->setEndValue(offset);
        _settle->start();
    } else {
        _place(offset);
    }
}

void Swipable::dragStart() {
    if (!_p.enable) return;
    _settleMillis = 0;
    _settle->stop();
    // Grabbing the child during a settle puts it at the settle's target, so later steps add to a
    // position that is also the shown one.
    _place(_offset);
}

void Swipable::dragUpdate(double dx) {
    if (!_p.enable) return;
    const double candidate =
        _p.horizontalDirection == SwipableDirection::start ? _offset + dx : _offset - dx;
    // A pointer step past an end stops the child at that end (not where it was), so a
    // quick drag still reaches the end of the track.
    if (_p.maxOffset && *_p.maxOffset > 0) {
        // Keeps the offset just below the maximum. With a maximum of 100, an offset of 90 and a
        // step of 30, 120 is cut to just under 100.
        const double end = std::nextafter(*_p.maxOffset, 0.0);
        _setOffset(std::clamp(candidate, _p.bothWays ? -end : 0.0, end), 0);
    }
    // Without a maximum there is no track: the child has not moved and there is no progress to
    // report.
    if (!_p.maxOffset) return;
    if (_p.bothWays) {
        if (_offset > 0 && _p.onSwipeRightChanged) _p.onSwipeRightChanged(_offset / *_p.maxOffset);
        if (_offset < 0 && _p.onSwipeLeftChanged) _p.onSwipeLeftChanged(-_offset / *_p.maxOffset);
        return;
    }
    const double half = *_p.maxOffset / 2;
    const double centre = _centre();
    if (_offset < centre) {
        // For a centred track of 200, offset 50 reports (100 - 50) / 100 = 0.5 to the left, and
        // offset 150 reports 150 / 200 = 0.75 to the right.
        if (_p.onSwipeLeftChanged) _p.onSwipeLeftChanged((half - _offset) / half);
    } else if (_offset > centre) {
        if (_p.onSwipeRightChanged) _p.onSwipeRightChanged(_offset / *_p.maxOffset);
    }
}

void Swipable::dragEnd() {
    if (!_p.enable) return;
    // A callback may destroy this widget, so the guard is tested before members are used again.
    QPointer<Swipable> self(this);
    const QPointF rest(_p.alignCenterHorizontal && _p.maxOffset ? *_p.maxOffset / 2 : 0.0, 0);
    const double centre = _centre();
    // Kept apart, since a callback may start another drag and change _offset before onSwipeEnd
    // reports it.
    const double released = _offset;
    if (_p.bothWays && _p.maxOffset) {
        if (released > *_p.maxOffset - edgeThreshold) {
            if (_p.onSwipeRight) _p.onSwipeRight(rest);
        } else if (released < edgeThreshold - *_p.maxOffset) {
            if (_p.onSwipeLeft) _p.onSwipeLeft(rest);
        }
    } else if (_p.maxOffset && released > centre && released > *_p.maxOffset - edgeThreshold) {
        if (_p.onSwipeRight) _p.onSwipeRight(rest);
    } else if (released < centre && _p.onSwipeLeft && released < edgeThreshold) {
        _p.onSwipeLeft(rest);
    }
    if (!self) return;
    if (_p.maxOffset) {
        if (_p.onSwipeLeftChanged) _p.onSwipeLeftChanged(0);
        if (self && _p.onSwipeRightChanged) _p.onSwipeRightChanged(0);
    }
    if (self && _p.onSwipeEnd) _p.onSwipeEnd(QPointF(released, 0));
    if (self) _setOffset(rest.x(), settleMs);
}

void Swipable::mousePressEvent(QMouseEvent* event) {
    if (!_p.enable) return event->ignore();
    _dragging = true;
    // Global coordinates keep the steps independent of the widget's own position.
    _lastX = event->globalPosition().x();
    dragStart();
}

void Swipable::mouseMoveEvent(QMouseEvent* event) {
    if (!_dragging) return event->ignore();
    const double x = event->globalPosition().x();
    dragUpdate(x - _lastX);
    _lastX = x;
}

void Swipable::mouseReleaseEvent(QMouseEvent* event) {
    if (!_dragging) return event->ignore();
    // Cleared first, because the callbacks in dragEnd may destroy the widget.
    _dragging = false;
    dragEnd();
}

}  // namespace user_interface

#include "moc_swipable.cpp"
