/*
 * Draws a round network picture with an optional ring and corner badge, and opens the full-screen
 * viewer on a tap. Separate loaders for the picture and the badge signal their changes, which
 * schedules a repaint; painting then reads each loader's status to choose between image and
 * fallback text. A tap goes through _show(), which packs the address and size for the viewer.
 */
#include "user_interface/presentation/widgets/images/my_network_avatar.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "core/utils/string_extension.h"
#include "user_interface/presentation/widgets/images/image_viewer_opener.h"
#include "user_interface/style/style.h"

namespace user_interface {

MyNetworkAvatar::MyNetworkAvatar(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)) {
    const int d = qCeil(diameter());
    setFixedSize(d, d);
    if (_p.canView) setCursor(Qt::PointingHandCursor);
    // Connected before load() below, so a change signalled during that call still reaches the
    // widget.
    connect(&_picture, &NetworkPicture::changed, this, qOverload<>(&QWidget::update));
    connect(&_badge, &NetworkPicture::changed, this, [this] {
        if (_badge.status() == NetworkPicture::Status::failed)
            _badgeFailed = true;  // gone for good
        update();
    });
    if (!_p.url.isEmpty()) _picture.load(_p.url);
    if (!_p.badgeUrl.isEmpty()) _badge.load(_p.badgeUrl);
}

double MyNetworkAvatar::diameter() const { return _p.size ? *_p.size : _sy(60); }

// With a linear sy the scale cancels out once a size is given: size 34 yields 4 * 34 / 68 = 2.
// Without a size the factor is 1.
double MyNetworkAvatar::ringWidth() const { return _sy(4) * (_p.size ? *_p.size / _sy(68) : 1.0); }

double MyNetworkAvatar::fontSize() const { return _sy(20) * (_p.size ? *_p.size / _sy(68) : 1.0); }

QSize MyNetworkAvatar::sizeHint() const { return QSize(qCeil(diameter()), qCeil(diameter())); }

void MyNetworkAvatar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double d = diameter();
    const QRectF circle(0, 0, d, d);
    QPainterPath clip;
    clip.addEllipse(circle);
    p.save();
    p.setClipPath(clip);
    // The fill stays visible behind the fallback text and through transparent parts of the
    // picture.
    p.fillRect(circle, _p.backgroundColor.value_or(QColor::fromRgba(colors::black20)));
    if (_picture.status() == NetworkPicture::Status::loaded) {
        paintCovering(p, circle, _picture.image());
    } else {
        paintFallbackText(p, circle, fallbackText(), fontSize(),
                          _p.textColor.value_or(QColor::fromRgba(colors::black102)));
    }
    // Lifts the circular clip, which would otherwise cut the badge: it sits in the corner of the
    // square and reaches past the circle.
    p.restore();
    if (_p.borderColor) {
        const double w = ringWidth();
        p.setPen(QPen(*_p.borderColor, w));
        p.setBrush(Qt::NoBrush);
        // The pen straddles its path, so insetting by half its width keeps the ring inside the
        // circle: width 4 insets by 2.
        p.drawEllipse(circle.adjusted(w / 2, w / 2, -w / 2, -w / 2));
    }
    if (badgeShown()) {
        const double b = _sy(20);
        const QRectF badge(d - b, d - b, b, b);
        QPainterPath badgeClip;
        badgeClip.addEllipse(badge);
        p.save();
        p.setClipPath(badgeClip);
        p.fillRect(badge, QColor::fromRgba(colors::shadow));
        if (_badge.status() == NetworkPicture::Status::loaded)
            paintCovering(p, badge, _badge.image());
        else
            paintFallbackText(p, badge, NetworkPicture::placeholderText(_p.badgeUrl, {}), _sy(8),
                              QColor::fromRgba(colors::black102));
        p.restore();
    }
}

void MyNetworkAvatar::mouseReleaseEvent(QMouseEvent* e) {
    if (_p.canView && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        _show();
    QWidget::mouseReleaseEvent(e);
}

void MyNetworkAvatar::_show() {
    // An address that is not a URL opens nothing, although the hand cursor is still shown.
    if (!core::StringExtension::isUrl(_p.url)) return;
    ImageViewArgs args;
    args.url = _p.url;
    args.heroTag =
        _p.heroTag.isValid()
            ? _p.heroTag
            : QVariant(QStringLiteral("hero_%1").arg(QDateTime::currentMSecsSinceEpoch()));
    args.width = _p.size ? *_p.size : _sy(68);
    args.height = args.width;
    args.borderRadius = window() ? window()->width() : 0;  // starts as a circle
    ImageViewerOpener::viewImage(this, args);
}

}  // namespace user_interface

#include "moc_my_network_avatar.cpp"
