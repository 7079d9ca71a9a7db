/*
 * Provides a rounded network picture that can open the full-screen viewer, and an animated
 * placeholder card. The picture widget repaints whenever its loader signals a change, showing text
 * until the image is loaded; its size is measured after the first show and handed to the viewer on
 * a tap. The card is independent of it: a timer that runs only while the card is shown advances a
 * phase, and painting turns that phase into the position of a light band.
 */
#include "user_interface/presentation/widgets/images/my_network_image.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QtMath>
#include <cmath>

#include "core/utils/string_extension.h"
#include "user_interface/presentation/widgets/images/image_viewer_opener.h"
#include "user_interface/style/style.h"

namespace user_interface {

MyNetworkImage::MyNetworkImage(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)) {
    // An infinite width means "fill the space": it is not fixed here, and the horizontal policy
    // becomes Expanding.
    const bool fixedW = _p.width && std::isfinite(*_p.width);
    if (fixedW) setFixedWidth(qCeil(*_p.width));
    if (_p.height) setFixedHeight(qCeil(*_p.height));
    setSizePolicy(fixedW ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                  _p.height ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    if (_p.canView) setCursor(Qt::PointingHandCursor);
    connect(&_picture, &NetworkPicture::changed, this, qOverload<>(&QWidget::update));
    if (!_p.url.isEmpty()) _picture.load(_p.url);
}

double MyNetworkImage::fontSize() const {
    auto finite = [](const std::optional<double>& v) { return v && std::isfinite(*v) ? *v : 0.0; };
    // An absent (or unbounded) side counts as 0; a box without both sides takes the factor 1.
    const double m = qMin(finite(_p.width), finite(_p.height));
    // The shorter side drives the text: with an identity sy, a 136 x 34 box gives 20 * 34 / 68 =
    // 10.
    return _sy(20) * (m > 0 ? m / _sy(68) : 1.0);
}

QSize MyNetworkImage::sizeHint() const {
    const bool fixedW = _p.width && std::isfinite(*_p.width);
    return QSize(fixedW ? qCeil(*_p.width) : 120, _p.height ? qCeil(*_p.height) : 120);
}

void MyNetworkImage::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (_measuredOnce) return;
    _measuredOnce = true;
    // The zero timer waits for the event loop, so the size is read after the show has been
    // handled. Passing this as context drops the call if the widget is destroyed first. Later
    // shows do not measure again.
    QTimer::singleShot(0, this, [this] {
        _measured = QSizeF(width(), height());
        update();
    });
}

void MyNetworkImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QPainterPath clip;
    const double r = _p.radius.value_or(0);
    clip.addRoundedRect(box, r, r);
    p.setClipPath(clip);
    p.fillRect(box, _p.backgroundColor.value_or(QColor::fromRgba(colors::black20)));
    if (_picture.status() == NetworkPicture::Status::loaded)
        paintCovering(p, box, _picture.image());
    else
        paintFallbackText(p, box, fallbackText(), fontSize(), QColor::fromRgba(colors::black102));
}

void MyNetworkImage::mouseReleaseEvent(QMouseEvent* e) {
    if (_p.canView && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        _show();
    QWidget::mouseReleaseEvent(e);
}

void MyNetworkImage::_show() {
    if (!core::StringExtension::isUrl(_p.url)) return;
    ImageViewArgs args;
    args.url = _p.url;
    args.heroTag = QVariant::fromValue(quintptr(this));  // unique and stable while the view lives
    args.width = _measured.width();
    args.height = _measured.height();
    args.borderRadius = _p.radius;
    ImageViewerOpener::viewImage(this, args);
}

ShimmerImageCard::ShimmerImageCard(std::function<double(double)> sy,
                                   std::optional<QColor> baseColor,
                                   std::optional<QColor> highlightColor, QWidget* parent)
    : QWidget(parent),
      _syFn(std::move(sy)),
      _base(baseColor.value_or(QColor::fromRgba(colors::grey200))),
      _highlight(highlightColor.value_or(Qt::white)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize ShimmerImageCard::sizeHint() const { return QSize(int(_sy(120)), int(_sy(120))); }

void ShimmerImageCard::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A show event can arrive while the timer already runs; the check avoids starting a second one
    // whose id would replace the first, leaving that one impossible to stop.
    if (!_timer) _timer = startTimer(40);
}

void ShimmerImageCard::hideEvent(QHideEvent* e) {
    if (_timer) killTimer(_timer);
    _timer = 0;
    QWidget::hideEvent(e);
}

void ShimmerImageCard::timerEvent(QTimerEvent*) {
    // Each tick adds 0.03 and wraps at 1.6, so one sweep takes about 53 ticks of 40 ms, roughly
    // 2.1 seconds.
    _phase = std::fmod(_phase + 0.03, 1.6);
    update();
}

void ShimmerImageCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = qMin(width(), height());
    const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
    const double r = _sy(8);
    QPainterPath path;
    path.addRoundedRect(box, r, r);
    QLinearGradient sweep(box.topLeft(), box.topRight());
    // The band's centre runs from -0.3 to nearly 1.3 and its edges lie 0.2 to either side, so it
    // is wholly off the card at both ends and the wrap does not show. At phase 0.8 the centre is
    // 0.5 and the stops are 0.3, 0.5 and 0.7.
    const double c = _phase - 0.3;
    sweep.setColorAt(0, _base);
    sweep.setColorAt(qBound(0.0, c - 0.2, 1.0), _base);
    sweep.setColorAt(qBound(0.0, c, 1.0), _highlight);
    // Stops clamped to the same position overwrite each other, so the order matters: at phase 0
    // all three land on 0 and this last one leaves the base colour there.
    sweep.setColorAt(qBound(0.0, c + 0.2, 1.0), _base);
    sweep.setColorAt(1, _base);
    // Laid under the gradient so that translucent base or highlight colours still rest on grey.
    p.fillPath(path, QColor::fromRgba(colors::grey200));
    p.fillPath(path, sweep);
    // The picture icon: a frame with a sun and a hill.
    const double s = _sy(32);
    const QRectF icon(box.center().x() - s / 2, box.center().y() - s / 2, s, s * 0.8);
    const QColor ink = QColor::fromRgba(colors::black51);
    p.setPen(QPen(ink, qMax(1.5, s / 12)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(icon, s / 8, s / 8);
    p.setBrush(ink);
    // Without an outline the filled sun and hill keep their exact size.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(icon.left() + s * 0.3, icon.top() + s * 0.28), s * 0.09, s * 0.09);
    // Two peaks, the left one higher, with a dip between them; the offsets are fractions of s, so
    // the drawing scales with the icon.
    QPainterPath hill;
    hill.moveTo(icon.left() + s * 0.12, icon.bottom() - s * 0.1);
    hill.lineTo(icon.left() + s * 0.42, icon.top() + s * 0.4);
    hill.lineTo(icon.left() + s * 0.6, icon.top() + s * 0.56);
    hill.lineTo(icon.left() + s * 0.72, icon.top() + s * 0.46);
    hill.lineTo(icon.right() - s * 0.12, icon.bottom() - s * 0.1);
    hill.closeSubpath();
    p.drawPath(hill);
}

}  // namespace user_interface

#include "moc_my_network_image.cpp"
