#pragma once

// Whether a page lies over a background picture; what a painted row draws where.

#include <QAbstractItemDelegate>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QStyleOptionViewItem>
#include <QWidget>

namespace dashboard_tests {

// `page`'s own paint, its children left out, lays a picture over it: the pale picture
// covers the page (a page that paints nothing of its own leaves it clear) and holds more
// than one colour (a plain fill does not).
inline bool paintsAPicture(QWidget* page) {
    if (!page || page->width() <= 0 || page->height() <= 0) return false;
    QImage image(page->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    page->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    QSet<QRgb> colours;
    int covered = 0;
    int seen = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb pixel = image.pixel(x, y);
            ++seen;
            covered += qAlpha(pixel) == 255;
            colours.insert(pixel);
        }
    return covered > seen * 9 / 10 && colours.size() > 1;
}

// The row at `index` as `delegate` paints it in `row` (from the origin), on white.
inline QImage paintedRow(const QAbstractItemDelegate& delegate, const QModelIndex& index,
                         const QRect& row) {
    QImage image(row.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = row;
    delegate.paint(&painter, option, index);
    return image;
}

// Something is drawn in `rect` of `image`: more dark pixels than the rectangle is wide.
inline bool inked(const QImage& image, const QRect& rect) {
    int dark = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    return dark > rect.width();
}

}  // namespace dashboard_tests
