/*
 * Fetches one picture through the shared image cache and paints it, or a text in its place. `load`
 * first wipes the state of the previous address, then settles at once for an empty, unfetchable or
 * cached one, and otherwise waits for the request's `ready` or `failed`. The new status and
 * picture are stored before `changed` goes out, so a slot can read both straight away.
 */
#include "user_interface/presentation/widgets/images/network_picture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QUrl>

#include "foundation/image_cache/image_cache.h"
#include "user_interface/utils/fonts.h"

namespace user_interface {

NetworkPicture::NetworkPicture(QObject* parent) : QObject(parent) {}

QString NetworkPicture::placeholderText(const QString& url, const QString& name) {
    if (!name.isEmpty()) return name.left(1).toUpper();
    // Without a dot `lastIndexOf` gives -1, so `mid(0)` returns the whole address: "a/b.png" gives
    // "PNG", but "picture" gives "PICTURE".
    const QString ext = url.mid(url.lastIndexOf(u'.') + 1).toUpper();
    return ext.isEmpty() ? QStringLiteral("NONE") : ext;
}

void NetworkPicture::load(const QString& url) {
    // A new address supersedes the load in flight: its answer never lands here.
    delete _request.data();
    _url = url;
    _image = QImage();
    if (url.isEmpty()) {
        _status = Status::empty;
        Q_EMIT changed();
        return;
    }
    foundation::ImageCache* cache = foundation::ImageCache::instance();
    if (!cache || !foundation::ImageCache::isFetchable(QUrl(url, QUrl::StrictMode))) {
        _status = Status::failed;
        Q_EMIT changed();
        return;
    }
    // A cached picture is announced before `load` returns, so an owner has to connect to `changed`
    // before calling it.
    if (auto img = cache->cachedImage(url)) {
        _image = *img;
        _status = Status::loaded;
        Q_EMIT changed();
        return;
    }
    _status = Status::loading;
    _request = cache->load(url, this);
    // The handle is let go before `changed`: an owner that loads another address
    // from its slot never deletes the handle that is still emitting.
    connect(_request, &foundation::ImageRequest::ready, this, [this](const QImage& img) {
        _request->deleteLater();
        _request = nullptr;
        _image = img;
        _status = Status::loaded;
        Q_EMIT changed();
    });
    connect(_request, &foundation::ImageRequest::failed, this, [this] {
        _request->deleteLater();
        _request = nullptr;
        _status = Status::failed;
        Q_EMIT changed();
    });
    Q_EMIT changed();
}

void paintCovering(QPainter& p, const QRectF& box, const QImage& image) {
    if (image.isNull() || box.isEmpty()) return;
    // The larger of the two ratios wins: a 400x200 picture in a 100x100 box becomes 200x100, and
    // the clip below cuts 50 off the left and the right.
    const QSizeF scaled = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(box.center().x() - scaled.width() / 2,
                        box.center().y() - scaled.height() / 2, scaled.width(), scaled.height());
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setClipRect(box, Qt::IntersectClip);
    p.drawImage(target, image);
    p.restore();
}

void paintFallbackText(QPainter& p, const QRectF& box, const QString& text, double fontSize,
                       const QColor& colour) {
    QFont font = yaldeviFont(fontSize);
    // Scaled down to fit its box, never up.
    const QFontMetricsF m(font);
    const double width = m.horizontalAdvance(text);
    // A text 180 wide at size 40 in a box 100 wide drops to 40 * 90 / 180 = 20. The floor of 1 is
    // there because a pixel size must be above zero.
    if (width > box.width() * 0.9 && width > 0)
        font.setPixelSize(qMax(1, int(fontSize * box.width() * 0.9 / width)));
    p.save();
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}

}  // namespace user_interface

#include "moc_network_picture.cpp"
