#pragma once

// Whether a page lies over a background picture.

#include <QImage>
#include <QSet>
#include <QWidget>

namespace dashboard_tests {

// `page`'s own paint, its children left out, lays a picture: the image holds many colours
// (a page that paints nothing of its own leaves it one).
inline bool paintsAPicture(QWidget* page) {
    if (!page || page->width() <= 0 || page->height() <= 0) return false;
    QImage image(page->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    page->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += std::max(1, image.height() / 24))
        for (int x = 0; x < image.width(); x += std::max(1, image.width() / 24))
            colours.insert(image.pixel(x, y));
    return colours.size() > 8;
}

}  // namespace dashboard_tests
