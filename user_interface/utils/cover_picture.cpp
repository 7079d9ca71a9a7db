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
        _makeWanted();
        Q_EMIT prepared();
    });
}

CoverPicture::Placement CoverPicture::_placement(const QRectF& target, qreal dpr) {
    Placement p;
    p.dpr = dpr;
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
    if (_makingFor != place) _wanted = place;
    _makeWanted();
}

void CoverPicture::_makeWanted() {
    // One picture made at a time: sizes passed while it is made (a window dragged wider)
    // are skipped, the last one is made after it.
    if (_makingFor || !_wanted) return;
    const Placement place = *_wanted;
    _wanted.reset();
    if (!_made.isNull() && _madeFor == place) return;
    const QImage source = _source.result();
    // Drawn as the paint on the fly draws it, at the same fraction of a pixel, so that
    // the paints after it show the same pixels.
    _makingFor = place;
    _making.setFuture(QtConcurrent::run([source, place] {
        QImage out(place.pixels, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        {
            QPainter p(&out);
            drawScaled(p, place.device.translated(-QPointF(place.origin)), source);
        }
        out.setDevicePixelRatio(place.dpr);
        return out;
    }));
}

}  // namespace user_interface

#include "moc_cover_picture.cpp"
