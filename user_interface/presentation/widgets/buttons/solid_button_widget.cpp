/*
 * Paints a rounded solid button whose content is a spinner, a foreign child widget or plain text,
 * in that order of preference. The constructor settles which one applies, and sizeHint,
 * resizeEvent and paintEvent then test for it in the same order.
 */
#include "user_interface/presentation/widgets/buttons/solid_button_widget.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "user_interface/presentation/widgets/buttons/three_bounce.h"
#include "user_interface/utils/fonts.h"

namespace user_interface {

SolidButtonWidget::SolidButtonWidget(Params params, QWidget* parent)
    : Pressable(parent), _p(std::move(params)) {
    setOnTap(_p.onPressed);
    setFeedback(PressFeedback::ink);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (_p.loading) {
        _spinner = new ThreeBounce(Qt::white, 20, this);
        // The button owns the child from the call on, so a child that the spinner displaces has to
        // be deleted here.
        delete _p.child;
    } else if (_p.child) {
        _child = _p.child;
        _child->setParent(this);
        // Lets presses on the child reach the button beneath it.
        _child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    _p.child = nullptr;
}

QSize SolidButtonWidget::sizeHint() const {
    QSizeF content;
    if (_spinner)
        content = _spinner->sizeHint();
    else if (_child)
        content = _child->sizeHint();
    else {
        QFontMetricsF fm(interFont(16, 500));
        content = QSizeF(fm.horizontalAdvance(_p.text), fm.height());
    }
    // A given height replaces content and padding together. The 60 x 20 spinner with the default
    // padding gives 156 x 44.
    const int h = _p.height.value_or(int(std::ceil(content.height())) + _p.padding.top() +
                                     _p.padding.bottom());
    return QSize(int(std::ceil(content.width())) + _p.padding.left() + _p.padding.right(), h);
}

void SolidButtonWidget::resizeEvent(QResizeEvent* event) {
    Pressable::resizeEvent(event);
    QWidget* inner = _spinner ? static_cast<QWidget*>(_spinner) : _child.data();
    if (inner) {
        // The bound is never below the size hint, so the inner widget gets exactly its hint.
        inner->resize(inner->sizeHint().boundedTo(
            rect().marginsRemoved(_p.padding).size().expandedTo(inner->sizeHint())));
        inner->move(rect().center() - QPoint(inner->width() / 2, inner->height() / 2));
    }
}

void SolidButtonWidget::beforeTap() {
    // The focused widget handles its loss of focus before the tap action runs.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

void SolidButtonWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), _p.borderRadius, _p.borderRadius);
    painter.fillPath(shape, _p.color);
    if (!_spinner && !_child) {
        painter.setFont(interFont(16, 500));
        painter.setPen(Qt::white);
        painter.drawText(rect().marginsRemoved(_p.padding), Qt::AlignCenter, _p.text);
    }
    paintInk(painter, shape);
}

}  // namespace user_interface

#include "moc_solid_button_widget.cpp"
