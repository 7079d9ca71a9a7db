/*
 * Loads a picture from bytes, a file or the network and shows it at a scale and offset the user
 * can change. `setSource` goes to loading; the worker's decode or the network picture then ends in
 * `_setImage` or `_setFailed`, which set the status, stop the spinner and emit `statusChanged`.
 * Wheel, pinch and double click meet in `zoomBy`, which works on `_scale` (widget pixels per
 * picture pixel) and `_offset`. `_fitted` remembers whether a resize fits the picture again or
 * keeps the user's scale.
 */
#include "user_interface/presentation/widgets/images/zoomable_picture.h"

#include <QFile>
#include <QGestureEvent>
#include <QImageReader>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <QtConcurrent/QtConcurrentRun>
#include <QtMath>

#include "user_interface/presentation/widgets/images/network_picture.h"
#include "user_interface/style/style.h"

namespace user_interface {

ZoomablePicture::ZoomablePicture(std::function<double(double)> sy, Bounds bounds, QWidget* parent)
    : QWidget(parent), _syFn(std::move(sy)), _bounds(bounds) {
    setAttribute(Qt::WA_AcceptTouchEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ZoomablePicture::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    _shown = true;
    _updateSpin();
}

void ZoomablePicture::hideEvent(QHideEvent* event) {
    _shown = false;
    _updateSpin();
    QWidget::hideEvent(event);
}

// Has to run after a change of `_shown` or `_status`. A nonzero `_spinTimer` marks a running
// timer, so repeated calls start no second one.
void ZoomablePicture::_updateSpin() {
    const bool turning = _shown && _status == Status::loading;
    if (turning && !_spinTimer) _spinTimer = startTimer(30);
    if (!turning && _spinTimer) {
        killTimer(_spinTimer);
        _spinTimer = 0;
    }
}

// `decode` runs on a pool thread, so it must hold copies of what it needs and leave the widget
// alone; the watcher brings the result back to the widget's thread.
void ZoomablePicture::_decodeOffThread(std::function<QImage()> decode) {
    auto* watcher = new QFutureWatcher<QImage>(this);
    _decoding = watcher;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        if (_decoding != watcher) return;
        // Let go before `_setImage`: a `statusChanged` slot that sets another source would
        // otherwise delete the watcher that is still emitting.
        _decoding = nullptr;
        _setImage(watcher->result());
    });
    // Set after the connection, so that a decode that ends quickly is still noticed.
    watcher->setFuture(QtConcurrent::run(std::move(decode)));
}

void ZoomablePicture::setSource(ImageViewType type, const QString& url, const QByteArray& data) {
    _status = Status::loading;
    _image = QImage();
    delete _decoding.data();  // a decode still running for an earlier source lands nowhere
    switch (type) {
        case ImageViewType::data:
            _decodeOffThread([data] { return QImage::fromData(data); });
            break;
        case ImageViewType::file:
            _decodeOffThread([url] {
                QImageReader reader(url);
                // Applies the orientation stored in the file, which the reader ignores by default.
                reader.setAutoTransform(true);
                return reader.read();
            });
            break;
        case ImageViewType::network:
            delete _network;
            _network = new NetworkPicture(this);
            connect(_network, &NetworkPicture::changed, this, [this] {
                if (_network->status() == NetworkPicture::Status::loaded)
                    _setImage(_network->image());
                else if (_network->status() == NetworkPicture::Status::failed)
                    _setFailed();
            });
            _network->load(url);
            // An empty address leaves the network picture at `empty`, which the slot above passes
            // over, so the failure is set here.
            if (url.isEmpty()) _setFailed();
            break;
    }
    // A cached or refused address has already settled the status inside `load`, and then no timer
    // starts.
    _updateSpin();
    update();
}

void ZoomablePicture::_setImage(const QImage& image) {
    if (image.isNull()) {
        _setFailed();
        return;
    }
    _image = image;
    _status = Status::loaded;
    _updateSpin();
    resetZoom();
    Q_EMIT statusChanged();
}

void ZoomablePicture::_setFailed() {
    _status = Status::failed;
    _updateSpin();
    update();
    Q_EMIT statusChanged();
}

// The smaller ratio shows the whole picture: 1000x500 in a 500x500 widget gives min(0.5, 1) = 0.5.
// Without a picture or an area the answer is 1, which keeps a zero scale out of the division in
// `zoomBy`.
double ZoomablePicture::fitScale() const {
    if (_image.isNull() || width() <= 0 || height() <= 0) return 1;
    return qMin(double(width()) / _image.width(), double(height()) / _image.height());
}

bool ZoomablePicture::isAtFit() const {
    return qAbs(_scale - fitScale()) < 1e-6 * qMax(1.0, fitScale());
}

void ZoomablePicture::resetZoom() {
    _scale = fitScale();
    _offset = {};
    _fitted = true;
    update();
}

void ZoomablePicture::zoomBy(double factor, QPointF around) {
    if (_image.isNull()) return;
    const double fit = fitScale();
    double smallest = _bounds.fitIsSmallest ? fit : fit * 0.25;
    // With free bounds and a fit of 0.5, the scale runs from 0.125 to max(10, 8) = 10.
    double largest = _bounds.maxPixelScale ? *_bounds.maxPixelScale : qMax(fit * 20, 8.0);
    // When the fit is the smallest scale, a tiny picture may fit at 8 while the limit is 4;
    // raising the limit keeps the range valid for `qBound`.
    largest = qMax(largest, smallest);
    const double next = qBound(smallest, _scale * factor, largest);
    // Keep the point under the cursor where it is.
    const QPointF centre = QPointF(width(), height()) / 2 + _offset;
    // In a 400x400 widget at scale 1 with no offset, a cursor at x 300 is 100 picture pixels from
    // the centre. At scale 2 the offset becomes 300 - 200 - 200 = -100, which puts that point at
    // 300 again.
    const QPointF rel = (around - centre) / _scale;
    _scale = next;
    _offset = around - rel * _scale - QPointF(width(), height()) / 2;
    _fitted = isAtFit();
    _clampOffset();
    update();
}

void ZoomablePicture::_clampOffset() {
    const double w = _image.width() * _scale, h = _image.height() * _scale;
    // Half the overhang is the furthest the picture may move: 1000 wide in a widget of 400 gives
    // 300 either way. A side that fits gets 0 and stays centred.
    const double mx = qMax(0.0, (w - width()) / 2), my = qMax(0.0, (h - height()) / 2);
    _offset.setX(qBound(-mx, _offset.x(), mx));
    _offset.setY(qBound(-my, _offset.y(), my));
}

void ZoomablePicture::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (_fitted)
        resetZoom();
    else
        _clampOffset();
}

void ZoomablePicture::wheelEvent(QWheelEvent* e) {
    // A usual wheel notch of 120 gives 1.0015^120, about 1.2. A notch back gives the inverse, so
    // the two cancel out within the limits.
    zoomBy(qPow(1.0015, e->angleDelta().y()), e->position());
    e->accept();
}

bool ZoomablePicture::event(QEvent* e) {
    if (e->type() == QEvent::NativeGesture) {
        auto* g = static_cast<QNativeGestureEvent*>(e);
        if (g->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture's value is the change since the last event: 0.05 makes the picture 5 %
            // larger.
            zoomBy(1 + g->value(), g->position());
            return true;
        }
    }
    return QWidget::event(e);
}

void ZoomablePicture::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && !isAtFit()) {
        _dragging = true;
        _dragFrom = e->position();
        e->accept();
        return;
    }
    e->ignore();  // at fit, a drag belongs to the pager
}

void ZoomablePicture::mouseMoveEvent(QMouseEvent* e) {
    if (!_dragging) {
        e->ignore();
        return;
    }
    // Moves by the step since the last event. What the clamp cuts off at an edge is not
    // remembered, so turning back moves the picture at once.
    _offset += e->position() - _dragFrom;
    _dragFrom = e->position();
    _clampOffset();
    update();
}

void ZoomablePicture::mouseReleaseEvent(QMouseEvent* e) {
    if (!_dragging) {
        e->ignore();
        return;
    }
    _dragging = false;
}

void ZoomablePicture::mouseDoubleClickEvent(QMouseEvent* e) {
    if (isAtFit())
        zoomBy(2.5, e->position());
    else
        resetZoom();
}

void ZoomablePicture::timerEvent(QTimerEvent*) {
    // 12 degrees every 30 ms make a full turn in 0.9 s.
    _spin = (_spin + 12) % 360;
    update();
}

void ZoomablePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(width() / 2.0, height() / 2.0);
    if (_status == Status::loaded) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSizeF s(_image.width() * _scale, _image.height() * _scale);
        p.drawImage(QRectF(c + _offset - QPointF(s.width() / 2, s.height() / 2), s), _image);
        return;
    }
    if (_status == Status::loading) {
        // A circular refresh indicator: #FF8A4B on a white disc.
        const double r = 20;
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(c, r, r);
        p.setPen(QPen(QColor::fromRgba(colors::brand), 2.5, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise, so the minus sign turns
        // the three-quarter ring clockwise.
        p.drawArc(QRectF(c.x() - 10, c.y() - 10, 20, 20), -_spin * 16, 270 * 16);
        return;
    }
    // The unsupported-image icon (outlined) in white at 60 %.
    const double s = _sy(32);
    const QRectF icon(c.x() - s / 2, c.y() - s * 0.4, s, s * 0.8);
    p.setPen(QPen(QColor::fromRgba(colors::white153), qMax(1.5, s / 14)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(icon, s / 8, s / 8);
    p.drawLine(QPointF(icon.left() - s * 0.08, icon.top() - s * 0.08),
               QPointF(icon.right() + s * 0.08, icon.bottom() + s * 0.08));
    p.drawEllipse(QPointF(icon.left() + s * 0.3, icon.top() + s * 0.28), s * 0.08, s * 0.08);
}

}  // namespace user_interface

#include "moc_zoomable_picture.cpp"
