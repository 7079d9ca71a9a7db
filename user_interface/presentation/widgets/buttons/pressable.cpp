/*
 * Turns mouse and keyboard input into taps for the button classes built on it. A left press arms
 * the button, leaving its bounds disarms it, and a release inside runs the tap; Space, Return and
 * Enter run it directly. Subclasses show the pressed state with faceOpacity() or paintInk(), of
 * which only the one matching the chosen feedback has an effect.
 */
#include "user_interface/presentation/widgets/buttons/pressable.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "user_interface/style/style.h"

namespace user_interface {

Pressable::Pressable(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void Pressable::setInteractive(bool interactive) {
    _interactive = interactive;
    // Drops a press in progress, so its release can't trigger a tap after the change.
    _pressed = false;
    setCursor(interactive ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

double Pressable::faceOpacity() const {
    return _pressed && _feedback == PressFeedback::fade ? 0.2 : 1.0;
}

void Pressable::mousePressEvent(QMouseEvent* event) {
    if (!_interactive || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    _pressed = true;
    update();
}

void Pressable::mouseMoveEvent(QMouseEvent* event) {
    if (!_pressed) return event->ignore();
    const bool inside = rect().contains(event->position().toPoint());
    if (!inside) {
        // Coming back inside doesn't arm it again; a new press is needed.
        _pressed = false;
        update();
    }
}

void Pressable::mouseReleaseEvent(QMouseEvent* event) {
    if (!_pressed) {
        event->ignore();
        return;
    }
    // State is settled before _tap(), because the handler may destroy this button.
    _pressed = false;
    update();
    if (rect().contains(event->position().toPoint())) _tap();
}

void Pressable::leaveEvent(QEvent* event) { QWidget::leaveEvent(event); }

void Pressable::keyPressEvent(QKeyEvent* event) {
    if (_interactive && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                         event->key() == Qt::Key_Enter)) {
        _tap();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Pressable::_tap() {
    // beforeTap() or the handler may delete the button, so the guarded pointer is checked before
    // members are touched again.
    QPointer<Pressable> self(this);
    beforeTap();
    if (!self) return;
    // The local copy keeps the handler alive while it runs, even if it replaces _onTap or deletes
    // the button.
    auto onTap = _onTap;
    if (onTap) onTap();
    if (self) Q_EMIT tapped();
}

void Pressable::paintInk(QPainter& painter, const QPainterPath& shape) const {
    if (!_pressed || _feedback != PressFeedback::ink) return;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(colors::black30));
    painter.drawPath(shape);
    painter.restore();
}

}  // namespace user_interface

#include "moc_pressable.cpp"
