#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

class QFont;
class QPainter;
class QPainterPath;
class QScrollBar;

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

// A rounded box filled with `color`, as QPainter::drawRoundedRect(rect, radius, radius) with
// antialiasing draws it, from a kept picture of its corners and plain fills between them (a
// list paints one per row: rasterising the curve each time, and a translucent fill of the whole
// box, cost more than the rest of the card). The middle is left out when `coveredCentre` (an
// opaque card is painted over it: a shadow). A painter that scales or a box too small for its
// corners is drawn directly.
void paintRoundedBox(QPainter& painter, const QRect& rect, qreal radius, const QColor& color,
                     bool coveredCentre = false);

// QPainter::drawPixmap(at, pixmap), in bands of 64 lines when the picture is see-through and
// tall: the raster engine hands a blend of more lines to its thread pool, which costs more
// than the blend and waits for a free core on a busy machine (a list's kept cards).
void drawPixmapInBands(QPainter& painter, const QPoint& at, const QPixmap& pixmap);

// Text as QPainter::drawText(rect, flags, text) draws it, in the painter's font and pen, with
// its layout kept: a long list paints the same rows again at every scroll step, and laying
// text out (shaping, finding the fallback face of a mark) is most of what a card costs. The
// layouts are known by the text itself, the font, the wrapping width and the flags, so a
// changed record or another language lays its text out anew. The UI thread's only.
void drawCachedText(QPainter& painter, const QRect& rect, int flags, const QString& text);
// QFontMetrics(font).boundingRect(rect, flags, text), from the same kept layouts.
QRect cachedTextBounds(const QFont& font, const QRect& rect, int flags, const QString& text);
// QFontMetrics(font).elidedText(text, Qt::ElideRight, width), kept the same way.
QString cachedElidedText(const QFont& font, const QString& text, int width);

// Draws the groove of `bar` (the gradient and edges under its handle and arrows, the same at
// every scroll position) from a kept picture, as its style draws it: a list repaints its bar at
// every scroll step, and the tall gradient fill is most of what that costs. The handle and the
// arrows are drawn by the style as always. The bar keeps the style it has now underneath.
void keepScrollBarGroove(QScrollBar* bar);

}  // namespace user_interface
