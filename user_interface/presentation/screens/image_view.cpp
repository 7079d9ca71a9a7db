/*
 * Fills the widget with one zoomable picture and lays a close button over it at the top right.
 * Resizing, moving and showing all lead to `_updatePosition()`, which decides whether the button
 * is visible. The button and Escape merely emit `closeRequested`; the closing itself is up to the
 * receiver.
 */
#include "user_interface/presentation/screens/image_view.h"

#include <QKeyEvent>
#include <QTimer>
#include <QToolButton>

#include "user_interface/presentation/widgets/images/zoomable_picture.h"

namespace user_interface {

QToolButton* viewerButton(MediaGlyph glyph, const QString& name, double side, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(mediaGlyph(glyph, Qt::white, int(side * 0.6)));
    b->setIconSize(QSize(int(side * 0.6), int(side * 0.6)));
    b->setCursor(Qt::PointingHandCursor);
    // The button is at least 24 pixels wide, but the icon follows the raw `side`. For 36 the icon
    // is 21, the button 36 and the corner radius 18, half the width, which makes it round.
    const int s = qMax(24, int(side));
    b->setFixedSize(s, s);
    b->setStyleSheet(
        QStringLiteral("QToolButton { color: white; background: rgba(0,0,0,0.4); border: none;"
                       " border-radius: %1px; font-size: %2px; }"
                       " QToolButton:pressed { background: rgba(0,0,0,0.25); }")
            .arg(s / 2)
            .arg(s / 2));
    return b;
}

ImageView::ImageView(ImageViewArgs args, std::function<double(double)> sy, QWidget* parent)
    : QWidget(parent), _args(std::move(args)), _syFn(std::move(sy)) {
    auto syv = [this](double v) { return _syFn ? _syFn(v) : v; };
    setFocusPolicy(Qt::StrongFocus);
    _picture = new ZoomablePicture(_syFn, {}, this);
    _picture->setSource(_args.type, _args.url, _args.data);
    _close = viewerButton(MediaGlyph::close, QStringLiteral("closeButton"), syv(36), this);
    _close->hide();
    connect(_close, &QToolButton::clicked, this, &ImageView::closeRequested);
}

void ImageView::_place() {
    auto syv = [this](double v) { return _syFn ? _syFn(v) : v; };
    _picture->setGeometry(rect());
    _close->move(width() - _close->width() - int(syv(16)), int(syv(16)));
    _close->raise();
}

void ImageView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    _place();
    _updatePosition();
}

void ImageView::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    _updatePosition();
}

void ImageView::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The position may still change while the show is being handled, so the check waits for the
    // event loop. With `this` as context the call is dropped if the view is destroyed first.
    QTimer::singleShot(0, this, [this] { _updatePosition(); });  // after the first frame
}

// The close button shows only while the view's top edge is at the top of its
// window (the sheet has settled) and hides while it moves.
void ImageView::_updatePosition() {
    if (!isVisible()) return;
    // A top edge at y = 1 already counts as not settled. Qt sends `moveEvent` only for moves
    // within the parent, so a moving ancestor needs a call to `_updatePosition()` from outside.
    const bool settled = mapTo(window(), QPoint(0, 0)).y() == 0;
    if (settled != _closeShown) {
        _closeShown = settled;
        _close->setVisible(settled);
        update();
    }
}

void ImageView::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        Q_EMIT closeRequested();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace user_interface

#include "moc_image_view.cpp"
