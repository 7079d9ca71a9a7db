#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;
class QPainterPath;

namespace user_interface {

// A picture of the bundle (an asset path such as "assets/icons/call.png", or a
// resource path) at `size` device-independent pixels, tinted with `tint` when it is valid.
// SVG drawings are rendered at the needed size, bitmaps scaled smoothly. An unknown path
// gives an empty pixmap.
QPixmap assetPixmap(const QString& path, QSizeF size, const QColor& tint = QColor(),
                    qreal dpr = 1.0);
// The natural size of a picture (its aspect ratio matters for a picture of a given height).
QSizeF assetSize(const QString& path);
// A bitmap of the bundle decoded as the format its name says (".png", ".jpg"), never
// guessed from its bytes: guessing maps every image-format plugin of the system,
// which a picture of our own never needs. Null when it does not read.
QImage bundledImage(const QString& path);
// ":/assets/..." for an asset path "assets/..."; resource paths stay as they are.
QString resourcePath(const QString& path);

// A rectangle with rounded top corners and square bottom ones.
QPainterPath topRoundedPath(const QRectF& rect, qreal radius);

// A soft box shadow under `rect` (corner radius `radius`): `blur` wide, grown by `spread`,
// moved by `offset`.
void paintShadow(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color,
                 qreal blur, qreal spread = 0, QPointF offset = {});
// The same shadow from a cached nine-part picture (for lists that paint many): the
// centre, hidden by the opaque box painted over it, is left out when `coveredCentre`.
void paintCachedShadow(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color,
                       qreal blur, qreal spread = 0, QPointF offset = {},
                       bool coveredCentre = false);

}  // namespace user_interface
