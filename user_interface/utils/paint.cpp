/*
 * Loads pictures and paints shadows, rounded boxes, text and scroll bar grooves, keeping costly
 * results so that a repaint can reuse them. Pictures and tiles go to the application-wide
 * QPixmapCache under keys starting with "pelm-", while text layouts and elided strings go to two
 * static caches. A hit skips the drawing, so a key has to hold each input that changes the result.
 * The cached painters check first whether their shortcut fits, and otherwise hand the work to
 * plain QPainter drawing. The caches take no lock, so calls belong on the GUI thread.
 */
#include "user_interface/utils/paint.h"

#include <QCache>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QTextLayout>
#include <cmath>
#include <functional>
#include <memory>

#include "user_interface/utils/fonts.h"

namespace user_interface {

// Paths starting with ":" or "/" pass unchanged, so resolving a path twice is harmless:
// "img/a.png" becomes ":/img/a.png" and then stays so. assetPixmap relies on this when it hands a
// resolved path to bundledImage.
QString resourcePath(const QString& path) {
    if (path.startsWith(QLatin1Char(':')) || path.startsWith(QLatin1Char('/'))) return path;
    return QStringLiteral(":/") + path;
}

namespace {
// Reads `file` as the format its suffix names only.
void knownFormat(QImageReader& reader, const QString& file) {
    reader.setFileName(file);
    // Only the part after the last dot counts, in lower case: "photo.big.PNG" is read as "png".
    reader.setFormat(QFileInfo(file).suffix().toLower().toLatin1());
    // Without this the reader would probe the contents and could pick another decoder than the
    // suffix names.
    reader.setAutoDetectImageFormat(false);
}
}  // namespace

// Gives a null image when the file is missing or does not decode as its suffix says. It does not
// call registerAssets() itself, unlike assetSize and assetPixmap.
QImage bundledImage(const QString& path) {
    QImageReader reader;
    knownFormat(reader, resourcePath(path));
    return reader.read();
}

// The natural size: an SVG's default size, or the pixel size the image reader reports without
// decoding the whole picture. A file that cannot be read gives an invalid size, not 0 x 0, so test
// it with isValid().
QSizeF assetSize(const QString& path) {
    registerAssets();
    const QString file = resourcePath(path);
    if (file.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(file);
        return renderer.isValid() ? QSizeF(renderer.defaultSize()) : QSizeF();
    }
    QImageReader reader;
    knownFormat(reader, file);
    return QSizeF(reader.size());
}

// Renders the picture centred in `size` logical pixels with its proportions kept, so the spare
// room stays transparent. A valid `tint` recolours it; an invalid one leaves its own colours.
// Returns a null pixmap when the file cannot be read, and that failure is not cached, so the next
// call tries again.
QPixmap assetPixmap(const QString& path, QSizeF size, const QColor& tint, qreal dpr) {
    registerAssets();
    // Rounded up so nothing is cut off, and at least 1 so the image is never empty: 24.5 logical
    // pixels at ratio 1.5 are 36.75, so 37 device pixels.
    const QSize pixels(std::max(1, int(std::ceil(size.width() * dpr))),
                       std::max(1, int(std::ceil(size.height() * dpr))));
    const QString file = resourcePath(path);
    // Buttons ask for their glyph on every repaint: a rendered picture of the bundle is
    // kept, so a repaint does not parse and render the drawing again. Files on disk may
    // change, so they are rendered each time.
    const bool bundled = file.startsWith(QLatin1Char(':'));
    // The ratio is in the key besides the pixel size because the pixmap carries it: 20 x 20 at
    // ratio 2 and 40 x 40 at ratio 1 have the same pixels but must be drawn at different sizes.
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
        // The painter lives in its own block so that it has finished with `image` before the image
        // is turned into a pixmap.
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
            // SourceIn keeps the coverage of what is drawn already and takes the colour from the
            // fill, so the glyph's shape and soft edges survive while its own colours are lost.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(image.rect(), tint);
        }
    }
    pixmap = QPixmap::fromImage(image);
    // Must come before the insert, so that cached copies also draw at the logical size.
    pixmap.setDevicePixelRatio(dpr);
    if (bundled) QPixmapCache::insert(key, pixmap);
    return pixmap;
}

// The outline of a box with only its upper corners rounded, running clockwise from the bottom
// left. As no lower corner needs room, the radius may reach the full height but only half the
// width: 12 on a 20 x 6 box becomes min(12, 10, 6) = 6.
QPainterPath topRoundedPath(const QRectF& r, qreal radius) {
    radius = std::min({radius, r.width() / 2, r.height()});
    QPainterPath path;
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + radius);
    // Qt measures angles anticlockwise from three o'clock, so starting at 180 and sweeping -90
    // goes from the left edge up to the top edge.
    path.arcTo(QRectF(r.left(), r.top(), 2 * radius, 2 * radius), 180, -90);
    path.lineTo(r.right() - radius, r.top());
    path.arcTo(QRectF(r.right() - 2 * radius, r.top(), 2 * radius, 2 * radius), 90, -90);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    return path;
}

// Imitates a blur by stacking translucent rounded boxes, each smaller than the last. The outer rim
// gets one layer and the box itself gets all of them, so the shadow thickens inwards. The cost
// grows with `blur` and the area; paintCachedShadow avoids repeating it.
void paintShadow(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color,
                 qreal blur, qreal spread, QPointF offset) {
    if (color.alpha() == 0) return;
    painter.save();
    painter.setPen(Qt::NoPen);
    // One layer for every two pixels of blur: a blur of 12 gives 6 layers, grown by 6, 5, 4, 3, 2
    // and 1 pixels.
    const int steps = std::max(1, int(std::ceil(blur / 2)));
    const QRectF base = rect.adjusted(-spread, -spread, spread, spread).translated(offset);
    for (int i = steps; i >= 1; --i) {
        const qreal grow = blur * i / steps / 2.0;
        QColor layer = color;
        // With alpha 0.25 and 6 layers, each has 0.25 / 6 * 1.2 = 0.05, and all six together cover
        // 1 - 0.95^6, about 0.26.
        layer.setAlphaF(color.alphaF() / steps * 1.2);
        painter.setBrush(layer);
        painter.drawRoundedRect(base.adjusted(-grow, -grow, grow, grow), radius + grow,
                                radius + grow);
    }
    painter.restore();
}

namespace {
// The square picture under `key` in the pixmap cache, `side` logical pixels wide, drawn by
// `paint` (antialiased, on transparent) when it is not there.
QPixmap keptTile(const QString& key, int side, qreal dpr,
                 const std::function<void(QPainter&)>& paint) {
    QPixmap tile;
    // A hit returns without calling `paint`, so the caller's key must name everything `paint` and
    // `side` depend on.
    if (QPixmapCache::find(key, &tile)) return tile;
    QImage img(QSize(side, side) * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    QPainter tp(&img);
    tp.setRenderHint(QPainter::Antialiasing);
    paint(tp);
    tp.end();
    tile = QPixmap::fromImage(img);
    // The tile is returned even if the cache does not keep it; it is then simply drawn again next
    // time.
    QPixmapCache::insert(key, tile);
    return tile;
}
}  // namespace

// Gives the look of paintShadow from one small tile: its four corners are copied as they are, and
// one-pixel strips between them are stretched to the box's size. Boxes of any size with the same
// radius, colour, blur, spread, offset and ratio share that tile. Pass `coveredCentre` only if
// something opaque is painted over the middle afterwards, since it is then left empty.
void paintCachedShadow(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color,
                       qreal blur, qreal spread, QPointF offset, bool coveredCentre) {
    if (color.alpha() == 0) return;
    // every part of the shadow outside the straight middle of the box lies within m of
    // its corners
    const int m = int(std::ceil(std::max<qreal>(0, radius) + blur / 2 + std::abs(spread) +
                                std::max(std::abs(offset.x()), std::abs(offset.y())) + 2));
    // Below this size the corner parts, each 2m wide, would overlap: the stretched middle is the
    // box's width minus 2m and has to be at least 1.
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
    // Two corner parts of 2m and one pixel to stretch. Radius 8, blur 12, spread 0 and offset (0,
    // 4) give m = 8 + 6 + 0 + 4 + 2 = 20, so an 81 pixel tile holding a 41 pixel box with a margin
    // of 20. For a 200 wide box the shadow area is 240 wide, with 160 between the corners.
    const int side = 4 * m + 1;
    const QPixmap tile = keptTile(key, side, dpr, [&](QPainter& tp) {
        paintShadow(tp, QRectF(m, m, side - 2 * m, side - 2 * m), radius, color, blur, spread,
                    offset);
    });
    // the stretched parts are uniform along their length: no smoothing needed
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRectF t = rect.adjusted(-m, -m, m, m);
    const qreal c = 2 * m;  // corner part, in logical pixels
    const qreal midW = t.width() - 2 * c, midH = t.height() - 2 * c;
    // The target is in logical pixels, but drawPixmap takes the source rectangle in the pixmap's
    // device pixels, hence the factor `dpr` on the source alone.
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
    // The edges: the source is the single row or column at position c, the tile's middle,
    // stretched along the side.
    part(l + c, tp, midW, c, c, 0, 1, c);
    part(l + c, b, midW, c, c, side - c, 1, c);
    part(l, tp + c, c, midH, 0, c, c, 1);
    part(r, tp + c, c, midH, side - c, c, c, 1);
    if (!coveredCentre) part(l + c, tp + c, midW, midH, c, c, 1, 1);
    painter.restore();
}

namespace {
// `rect` filled with `color`. The raster engine hands a translucent fill of more than about
// a hundred lines to its thread pool, which costs far more than the fill (and waits for a
// free core on a busy machine): such fills go in bands of 64 lines.
void fillInBands(QPainter& painter, const QRect& rect, const QColor& color) {
    constexpr int kBand = 64;
    if (color.alpha() == 255 || rect.height() <= kBand) {
        painter.fillRect(rect, color);
        return;
    }
    // QRect::bottom() is the last line inside the rectangle, hence <= and + 1. A height of 150
    // goes in bands of 64, 64 and 22; the bands must not overlap, or a translucent colour would
    // show darker lines.
    for (int y = rect.top(); y <= rect.bottom(); y += kBand)
        painter.fillRect(
            QRect(rect.left(), y, rect.width(), std::min(kBand, rect.bottom() + 1 - y)), color);
}
}  // namespace

// Splits a tall translucent pixmap the way fillInBands splits a fill. `at` is in logical pixels.
void drawPixmapInBands(QPainter& painter, const QPoint& at, const QPixmap& pixmap) {
    constexpr int kBand = 64;
    const qreal dpr = pixmap.devicePixelRatio();
    const int d = int(dpr);
    // Bands need a whole-number ratio so that each edge falls on a device pixel; with 1.5, d is 1
    // and differs, so the pixmap is drawn in one go. This also keeps d from being 0 in the
    // divisions below.
    if (!pixmap.hasAlphaChannel() || pixmap.height() <= kBand || d != dpr) {
        painter.drawPixmap(at, pixmap);
        return;
    }
    // whole lines of the window in each band
    const int height = pixmap.height() / d, width = pixmap.width() / d;
    // At ratio 2 a band is 32 logical lines, which is 64 in the pixmap: a height of 200 gives six
    // full bands and one of 8.
    for (int y = 0; y < height; y += kBand / d) {
        const int h = std::min(kBand / d, height - y);
        painter.drawPixmap(QRect(at.x(), at.y() + y, width, h), pixmap,
                           QRect(0, y * d, width * d, h * d));
    }
}

// Draws the corners from a cached tile and the rest as plain rectangles, which need no
// antialiasing. With `coveredCentre` the area inside the corner size is left unpainted, for
// callers that paint over it.
void paintRoundedBox(QPainter& painter, const QRect& rect, qreal radius, const QColor& color,
                     bool coveredCentre) {
    if (color.alpha() == 0 || rect.isEmpty()) return;
    const int c = int(std::ceil(std::max<qreal>(0, radius)));
    const QTransform& t = painter.transform();
    // The shortcut needs room for two corners and a pixel between them, and a painter that is at
    // most shifted by whole pixels. Scaling, rotation or a half-pixel shift would blur the tile or
    // open seams between the parts, so such boxes are drawn directly.
    if (c == 0 || rect.width() < 2 * c + 1 || rect.height() < 2 * c + 1 ||
        t.type() > QTransform::TxTranslate || t.dx() != std::round(t.dx()) ||
        t.dy() != std::round(t.dy())) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRoundedRect(rect, radius, radius);
        painter.restore();
        return;
    }
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Two corners and one pixel between them, so the right and lower corners start at c + 1 in the
    // tile: radius 8 gives a side of 17 and a second corner at 9.
    const int side = 2 * c + 1;
    const QString key = QStringLiteral("pelm-box:%1:%2:%3")
                            .arg(radius)
                            .arg(QString::number(color.rgba64(), 16))
                            .arg(dpr);
    const QPixmap tile = keptTile(key, side, dpr, [&](QPainter& tp) {
        tp.setPen(Qt::NoPen);
        tp.setBrush(color);
        tp.drawRoundedRect(QRectF(0, 0, side, side), radius, radius);
    });
    const auto part = [&](int x, int y, int sx, int sy) {
        painter.drawPixmap(QRectF(x, y, c, c), tile, QRectF(sx * dpr, sy * dpr, c * dpr, c * dpr));
    };
    // Worked out from width and height because QRect::right() and bottom() are one less than left
    // + width and top + height.
    const int l = rect.left(), top = rect.top(), r = rect.left() + rect.width() - c,
              b = rect.top() + rect.height() - c;
    part(l, top, 0, 0);
    part(r, top, c + 1, 0);
    part(l, b, 0, c + 1);
    part(r, b, c + 1, c + 1);
    // Between the corners the box is full: plain fills.
    const int midW = rect.width() - 2 * c, midH = rect.height() - 2 * c;
    fillInBands(painter, QRect(l + c, top, midW, c), color);
    fillInBands(painter, QRect(l + c, b, midW, c), color);
    // A 100 x 40 box with radius 8 has a middle of 84 x 24: here two 8 x 24 strips are filled
    // beside it, in the other case a full 100 x 24.
    if (coveredCentre) {
        fillInBands(painter, QRect(l, top + c, c, midH), color);
        fillInBands(painter, QRect(r, top + c, c, midH), color);
    } else {
        fillInBands(painter, QRect(l, top + c, rect.width(), midH), color);
    }
}

namespace {

// The flags the kept layouts reproduce; text with any other (mnemonics, tabs, justification)
// or with line breaks of its own is drawn by the painter as it always was.
constexpr int kKeptFlags = (int(Qt::AlignHorizontal_Mask) & ~int(Qt::AlignJustify)) |
                           int(Qt::AlignVertical_Mask) | int(Qt::TextSingleLine) |
                           int(Qt::TextDontClip) | int(Qt::TextWordWrap);

// Decides whether the cached layout may stand in for QPainter::drawText. Drawing and measuring
// both ask it, so the two take the same route for the same text. Empty text passes.
bool keepable(int flags, const QString& text) {
    if (flags & ~kKeptFlags) return false;
    for (const QChar c : text)
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return false;
    return true;
}

// What a cached text depends on. Alignment is not part of it, as it is applied when drawing, so a
// left-aligned and a centred label share one layout. cachedElidedText uses the same type for its
// own cache, with the eliding width in `width`.
struct TextKey {
    QString text;
    QString font;
    int width = 0;  // the wrapping width (0 for one line)
    int flags = 0;  // the flags that change the layout
    bool rightToLeft = false;
    bool operator==(const TextKey&) const = default;
};
// Has to cover the same fields as operator==, or equal keys could hash differently and cached
// entries would not be found.
size_t qHash(const TextKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.text, k.font, k.width, k.flags, k.rightToLeft);
}

// One text laid out as the painter lays it out for drawText: every line, on whole pixels.
struct LaidOutText {
    std::unique_ptr<QTextLayout> layout;
    qreal width = 0;   // the widest line
    qreal height = 0;  // every line
};

// Finds or makes the layout. The cache owns the result and may delete it on a later insert, so
// callers use the pointer at once and do not store it. Each entry has the default cost of 1, so up
// to 6000 are kept.
LaidOutText* laidOut(const QFont& font, const QString& text, int flags, int rectWidth,
                     Qt::LayoutDirection direction) {
    static QCache<TextKey, LaidOutText> kept(6000);
    const bool wrap = flags & Qt::TextWordWrap;
    // The width matters only when wrapping; as 0 otherwise, one line of text is laid out once for
    // rectangles of any width.
    TextKey key{text, font.key(), wrap ? std::max(0, rectWidth) : 0, flags & Qt::TextWordWrap,
                direction == Qt::RightToLeft};
    if (LaidOutText* found = kept.object(key)) return found;
    auto* made = new LaidOutText;
    made->layout = std::make_unique<QTextLayout>(text, font);
    QTextLayout& layout = *made->layout;
    layout.setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    option.setTextDirection(direction);
    // Alignment is left out here on purpose: drawCachedText shifts each line itself, which lets
    // the layout be shared.
    option.setAlignment(Qt::AlignLeft);
    if (!wrap) option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    const QFontMetricsF metrics(font);
    // No lines are made for empty text, but it still gets the height of one line, so measuring it
    // gives a usable height.
    if (text.isEmpty()) {
        made->height = metrics.height();
    } else {
        // Without wrapping, the line is made so wide that the text stays on one line.
        const qreal lineWidth = wrap ? qreal(std::max(0, rectWidth)) : qreal(0x01000000);
        const qreal leading = metrics.leading();
        // Starts at minus the leading so that the first line lies at 0 and leading counts only
        // between lines. With leading 1.5 and line height 16.2, the second line lies at ceil(16.2
        // + 1.5) = 18 and the total is 34.2.
        qreal height = -leading;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            height = std::ceil(height + leading);  // lines lie on whole pixels
            line.setPosition(QPointF(0, height));
            height += line.height();
            made->width = std::max(made->width, line.naturalTextWidth());
        }
        layout.endLayout();
        made->height = height;
    }
    kept.insert(key, made);
    return kept.object(key);
}

// Where a text block of this size starts within `rect`, relative to its corner. Text larger than
// the rectangle gives negative values: 30 high, centred in 20, starts at -5 and sticks out equally
// on both sides.
QPointF alignedOffset(const QRect& rect, int flags, qreal width, qreal height) {
    qreal x = 0, y = 0;
    if (flags & Qt::AlignBottom)
        y = rect.height() - height;
    else if (flags & Qt::AlignVCenter)
        y = (rect.height() - height) / 2;
    if (flags & Qt::AlignRight)
        x = rect.width() - width;
    else if (flags & Qt::AlignHCenter)
        x = (rect.width() - width) / 2;
    return {x, y};
}

}  // namespace

// Stands in for QPainter::drawText(rect, flags, text) using the painter's font, pen and layout
// direction. The pen is not in the layout's key, so a change of colour needs no new layout.
void drawCachedText(QPainter& painter, const QRect& rect, int flags, const QString& text) {
    if (!keepable(flags, text)) {
        painter.drawText(rect, flags, text);
        return;
    }
    // Right and left as the painter reads them for this direction.
    flags = int(QStyle::visualAlignment(painter.layoutDirection(), Qt::Alignment(flags))) |
            (flags & ~int(Qt::AlignHorizontal_Mask));
    LaidOutText* laid =
        laidOut(painter.font(), text, flags, rect.width(), painter.layoutDirection());
    if (!laid || text.isEmpty()) return;
    const QPointF offset = alignedOffset(rect, flags, laid->width, laid->height);
    const QRectF bounds(rect.x() + offset.x(), rect.y() + offset.y(), laid->width, laid->height);
    // Clipping costs a save and a restore, so it is set only when the text really leaves the
    // rectangle.
    const bool clip = !(flags & Qt::TextDontClip) && !QRectF(rect).contains(bounds);
    if (clip) {
        painter.save();
        // IntersectClip narrows the clip already set on the painter instead of replacing it.
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    QTextLayout& layout = *laid->layout;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        qreal x = 0;
        // Each line is aligned by its own advance, so lines of different lengths are centred one
        // by one; only the vertical offset is common to the block.
        if (flags & Qt::AlignRight)
            x = rect.width() - line.horizontalAdvance();
        else if (flags & Qt::AlignHCenter)
            x = (rect.width() - line.horizontalAdvance()) / 2;
        // QTextLine::draw adds the line's own position, set in laidOut, so the same y serves each
        // line.
        line.draw(&painter, QPointF(rect.x() + x, rect.y() + offset.y()));
    }
    if (clip) painter.restore();
}

// The rectangle drawCachedText would fill, widened to whole pixels. It has no painter to ask, so
// it measures left to right and takes the alignment flags literally.
QRect cachedTextBounds(const QFont& font, const QRect& rect, int flags, const QString& text) {
    if (!keepable(flags, text)) return QFontMetrics(font).boundingRect(rect, flags, text);
    const LaidOutText* laid = laidOut(font, text, flags, rect.width(), Qt::LeftToRight);
    const QPointF offset = alignedOffset(rect, flags, laid->width, laid->height);
    return QRectF(rect.x() + offset.x(), rect.y() + offset.y(), laid->width, laid->height)
        .toAlignedRect();
}

namespace {

// Every pixel of `image` (premultiplied) is opaque.
bool opaque(const QImage& image) {
    // Reads each pixel as 32 bits with alpha, so the image must be in such a format. Stops at the
    // first pixel that is not fully opaque.
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255) return false;
    }
    return true;
}

// The style of a bar whose groove is drawn from a kept picture (see keepScrollBarGroove).
class GrooveKeepingStyle : public QProxyStyle {
  public:
    // QProxyStyle takes ownership of `base`, so it must not be a style that something else owns.
    explicit GrooveKeepingStyle(QStyle* base) : QProxyStyle(base) {}

    // Draws a scroll bar in two steps: the groove from a cached picture, then the remaining parts
    // live on top. Anything else, transient bars included, goes to the base style unchanged.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        const QTransform& t = painter->transform();
        if (control != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarGroove) ||
            bar->rect.isEmpty() || styleHint(SH_ScrollBar_Transient, option, widget) ||
            t.type() > QTransform::TxTranslate || t.dx() != std::round(t.dx()) ||
            t.dy() != std::round(t.dy())) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        // State and palette are included because a hovered, disabled or recoloured bar may have
        // another groove. The base style's address keeps different styles apart.
        const QString key = QStringLiteral("pelm-groove:%1:%2x%3:%4:%5:%6:%7:%8")
                                .arg(quintptr(baseStyle()))
                                .arg(bar->rect.width())
                                .arg(bar->rect.height())
                                .arg(int(bar->orientation))
                                .arg(int(bar->direction))
                                .arg(int(bar->state))
                                .arg(bar->palette.cacheKey())
                                .arg(dpr);
        QPixmap groove;
        if (!QPixmapCache::find(key, &groove)) {
            QImage image(bar->rect.size() * dpr, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(dpr);
            image.fill(Qt::transparent);
            // A copy of the option moved to the origin, because the picture starts at (0, 0)
            // wherever the bar lies in its widget.
            QStyleOptionSlider only = *bar;
            only.rect.moveTopLeft(QPoint(0, 0));
            only.subControls = SC_ScrollBarGroove;
            QPainter gp(&image);
            QProxyStyle::drawComplexControl(control, &only, &gp, widget);
            gp.end();
            // An opaque groove (the usual) is copied onto the bar, not blended.
            groove = QPixmap::fromImage(opaque(image) ? image.convertToFormat(QImage::Format_RGB32)
                                                      : image);
            QPixmapCache::insert(key, groove);
        }
        painter->drawPixmap(bar->rect.topLeft(), groove);
        // With the groove flag removed, the base style draws the slider and buttons without
        // painting over the picture.
        QStyleOptionSlider rest = *bar;
        rest.subControls &= ~SC_ScrollBarGroove;
        QProxyStyle::drawComplexControl(control, &rest, painter, widget);
    }
};

}  // namespace

// Call once per bar; a second call sees the wrapping style and returns, so wrappers do not pile
// up.
void keepScrollBarGroove(QScrollBar* bar) {
    if (!bar || dynamic_cast<GrooveKeepingStyle*>(bar->style())) return;
    // A proxy takes its base as its own: the bar's style is wrapped in a copy of the same
    // kind, so the application's style stays with the application.
    QStyle* base = QStyleFactory::create(bar->style()->name());
    // The factory gives null for a style name it does not know; the bar then keeps its current
    // style.
    if (!base) return;
    auto* style = new GrooveKeepingStyle(base);
    // QWidget::setStyle does not take ownership, so the bar is made the parent and the style is
    // deleted with it.
    style->setParent(bar);
    bar->setStyle(style);
}

// Cuts the text at the right with an ellipsis to fit `width`, keeping results by text, font and
// width, so lists that repaint often do not measure again.
QString cachedElidedText(const QFont& font, const QString& text, int width) {
    static QCache<TextKey, QString> kept(6000);
    TextKey key{text, font.key(), width, 0, false};
    if (const QString* found = kept.object(key)) return *found;
    auto* made = new QString(QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
    // Copied before the insert, because from then on the cache owns `made` and may delete it.
    const QString result = *made;
    kept.insert(key, made);
    return result;
}

}  // namespace user_interface
