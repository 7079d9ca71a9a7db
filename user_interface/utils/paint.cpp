#include "user_interface/utils/paint.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <cmath>

#include "user_interface/utils/fonts.h"

namespace user_interface {

QString resourcePath(const QString& path) {
    if (path.startsWith(QLatin1Char(':')) || path.startsWith(QLatin1Char('/'))) return path;
    return QStringLiteral(":/") + path;
}

namespace {
// Reads `file` as the format its suffix names only.
void knownFormat(QImageReader& reader, const QString& file) {
    reader.setFileName(file);
    reader.setFormat(QFileInfo(file).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
}
}  // namespace

QImage bundledImage(const QString& path) {
    QImageReader reader;
    knownFormat(reader, resourcePath(path));
    return reader.read();
}

QSizeF assetSize(const QString& path) {
    registerFonts();
    const QString file = resourcePath(path);
    if (file.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(file);
        return renderer.isValid() ? QSizeF(renderer.defaultSize()) : QSizeF();
    }
    QImageReader reader;
    knownFormat(reader, file);
    return QSizeF(reader.size());
}

QPixmap assetPixmap(const QString& path, QSizeF size, const QColor& tint, qreal dpr) {
    registerFonts();
    const QSize pixels(std::max(1, int(std::ceil(size.width() * dpr))),
                       std::max(1, int(std::ceil(size.height() * dpr))));
    const QString file = resourcePath(path);
    // Buttons ask for their glyph on every repaint: a rendered picture of the bundle is
    // kept, so a repaint does not parse and render the drawing again. Files on disk may
    // change, so they are rendered each time.
    const bool bundled = file.startsWith(QLatin1Char(':'));
    const QString key = QStringLiteral("pelm-asset|") + file + u'|' +
                        QString::number(pixels.width()) + u'x' + QString::number(pixels.height()) +
                        u'|' +
                        (tint.isValid() ? QString::number(tint.rgba(), 16) : QStringLiteral("-")) +
                        u'|' + QString::number(dpr);
    QPixmap pixmap;
    if (bundled && QPixmapCache::find(key, &pixmap)) return pixmap;
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (file.endsWith(QLatin1String(".svg"))) {
            QSvgRenderer renderer(file);
            if (!renderer.isValid()) return {};
            renderer.setAspectRatioMode(Qt::KeepAspectRatio);
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
        } else {
            const QImage source = bundledImage(file);
            if (source.isNull()) return {};
            const QImage scaled =
                source.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            painter.drawImage(QPointF((pixels.width() - scaled.width()) / 2.0,
                                      (pixels.height() - scaled.height()) / 2.0),
                              scaled);
        }
        if (tint.isValid()) {
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(image.rect(), tint);
        }
    }
    pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(dpr);
    if (bundled) QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QPainterPath topRoundedPath(const QRectF& r, qreal radius) {
    radius = std::min({radius, r.width() / 2, r.height()});
    QPainterPath path;
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + radius);
    path.arcTo(QRectF(r.left(), r.top(), 2 * radius, 2 * radius), 180, -90);
    path.lineTo(r.right() - radius, r.top());
    path.arcTo(QRectF(r.right() - 2 * radius, r.top(), 2 * radius, 2 * radius), 90, -90);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    return path;
}

void paintShadow(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color,
                 qreal blur, qreal spread, QPointF offset) {
    if (color.alpha() == 0) return;
    painter.save();
    painter.setPen(Qt::NoPen);
    const int steps = std::max(1, int(std::ceil(blur / 2)));
    const QRectF base = rect.adjusted(-spread, -spread, spread, spread).translated(offset);
    for (int i = steps; i >= 1; --i) {
        const qreal grow = blur * i / steps / 2.0;
        QColor layer = color;
        layer.setAlphaF(color.alphaF() / steps * 1.2);
        painter.setBrush(layer);
        painter.drawRoundedRect(base.adjusted(-grow, -grow, grow, grow), radius + grow,
                                radius + grow);
    }
    painter.restore();
}

void paintCachedShadow(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color,
                       qreal blur, qreal spread, QPointF offset, bool coveredCentre) {
    if (color.alpha() == 0) return;
    // every part of the shadow outside the straight middle of the box lies within m of
    // its corners
    const int m = int(std::ceil(std::max<qreal>(0, radius) + blur / 2 + std::abs(spread) +
                                std::max(std::abs(offset.x()), std::abs(offset.y())) + 2));
    if (rect.width() < 2 * m + 1 || rect.height() < 2 * m + 1) {
        paintShadow(painter, rect, radius, color, blur, spread, offset);
        return;
    }
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QString key = QStringLiteral("pelm-shadow:%1:%2:%3:%4:%5:%6:%7")
                            .arg(radius)
                            .arg(color.rgba())
                            .arg(blur)
                            .arg(spread)
                            .arg(offset.x())
                            .arg(offset.y())
                            .arg(dpr);
    const int side = 4 * m + 1;
    QPixmap tile;
    if (!QPixmapCache::find(key, &tile)) {
        QImage img(QSize(side, side) * dpr, QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(dpr);
        img.fill(Qt::transparent);
        QPainter tp(&img);
        tp.setRenderHint(QPainter::Antialiasing);
        paintShadow(tp, QRectF(m, m, side - 2 * m, side - 2 * m), radius, color, blur, spread,
                    offset);
        tp.end();
        tile = QPixmap::fromImage(img);
        QPixmapCache::insert(key, tile);
    }
    // the stretched parts are uniform along their length: no smoothing needed
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRectF t = rect.adjusted(-m, -m, m, m);
    const qreal c = 2 * m;  // corner part, in logical pixels
    const qreal midW = t.width() - 2 * c, midH = t.height() - 2 * c;
    auto part = [&](qreal x, qreal y, qreal w, qreal h, qreal sx, qreal sy, qreal sw, qreal sh) {
        if (w <= 0 || h <= 0) return;
        painter.drawPixmap(QRectF(x, y, w, h), tile,
                           QRectF(sx * dpr, sy * dpr, sw * dpr, sh * dpr));
    };
    const qreal l = t.left(), tp = t.top(), r = t.right() - c, b = t.bottom() - c;
    part(l, tp, c, c, 0, 0, c, c);
    part(r, tp, c, c, side - c, 0, c, c);
    part(l, b, c, c, 0, side - c, c, c);
    part(r, b, c, c, side - c, side - c, c, c);
    part(l + c, tp, midW, c, c, 0, 1, c);
    part(l + c, b, midW, c, c, side - c, 1, c);
    part(l, tp + c, c, midH, 0, c, c, 1);
    part(r, tp + c, c, midH, side - c, c, c, 1);
    if (!coveredCentre) part(l + c, tp + c, midW, midH, c, c, 1, 1);
    painter.restore();
}

}  // namespace user_interface
