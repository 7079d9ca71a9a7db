#include "user_interface/utils/cover_picture.h"

#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>

#include "user_interface/utils/paint.h"

namespace user_interface {

namespace {

void drawScaled(QPainter& painter, const QRectF& target, const QImage& source) {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, source);
    painter.restore();
}

}  // namespace

CoverPicture::CoverPicture(const QString& path, QObject* parent) : QObject(parent) {
    _natural = assetSize(path);  // the header only; it registers the bundle too
    const QString file = resourcePath(path);
    _source = QtConcurrent::run([file] { return bundledImage(file); });
    connect(&_making, &QFutureWatcher<QImage>::finished, this, [this] {
        if (!_makingFor) return;
        _made = _making.result();
        _madeFor = *_makingFor;
        _makingFor.reset();
        Q_EMIT prepared();
    });
}

CoverPicture::Placement CoverPicture::_placement(const QRectF& target, qreal dpr) {
    Placement p;
    p.device = QRectF(target.topLeft() * dpr, target.size() * dpr);
    p.origin = QPoint(int(std::floor(p.device.left())), int(std::floor(p.device.top())));
    p.pixels = QSize(std::max(1, int(std::ceil(p.device.right())) - p.origin.x()),
                     std::max(1, int(std::ceil(p.device.bottom())) - p.origin.y()));
    return p;
}

bool CoverPicture::isPrepared(const QRectF& target, qreal dpr) const {
    return !_made.isNull() && _madeFor == _placement(target, dpr);
}

void CoverPicture::paint(QPainter& painter, const QRectF& target, qreal dpr) {
    const Placement place = _placement(target, dpr);
    if (!_made.isNull() && _madeFor == place) {
        painter.drawImage(QPointF(place.origin) / dpr, _made);
        return;
    }
    const QImage source = _source.result();  // decoded by now, or decoded here
    if (source.isNull()) return;
    drawScaled(painter, target, source);
    if (_makingFor == place) return;
    // The picture of this size, drawn as the paint above draws it, at the same fraction
    // of a pixel, so that the paints after it show the same pixels.
    _makingFor = place;  // a picture still made for another size is dropped
    _making.setFuture(QtConcurrent::run([source, place, dpr] {
        QImage out(place.pixels, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        {
            QPainter p(&out);
            drawScaled(p, place.device.translated(-QPointF(place.origin)), source);
        }
        out.setDevicePixelRatio(dpr);
        return out;
    }));
}

}  // namespace user_interface

#include "moc_cover_picture.cpp"
