/*
 * Draws a glyph or a picture, either bare or on a filled face, and measures itself to fit. Sizes
 * build up in steps: the content, then the face with its padding, then the hint with shadow room
 * and margins; painting walks back through the same steps to place everything. Glyphs get a round
 * face and pictures a rounded rectangle. A loading button paints nothing itself and leaves its
 * area to a spinner child.
 */
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "user_interface/presentation/widgets/buttons/three_bounce.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/paint.h"

namespace user_interface {

MyIconButton::MyIconButton(Params params, QWidget* parent)
    : Pressable(parent), _p(std::move(params)) {
    setOnTap(_p.onTap);
    // The two types differ in feedback: `opacity` fades the face while pressed, `inkWell` lays ink
    // over it.
    setFeedback(_p.type == MyIconButtonType::opacity ? PressFeedback::fade : PressFeedback::ink);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Loading is settled here for the button's lifetime. The spinner gets its size and place in
    // resizeEvent.
    if (_p.loading) {
        setInteractive(false);
        _spinner = new ThreeBounce(_p.color.value_or(QColor::fromRgba(colors::red)),
                                   _p.scale.sy(20), this);
    }
}

QSizeF MyIconButton::_contentSize() const {
    const auto& s = _p.scale;
    if (!_p.icon.isEmpty()) {
        const double size = _p.size.value_or(s.sy(28));
        return {size, size};
    }
    const double height = _p.size.value_or(s.sy(40));
    const QSizeF natural = assetSize(_p.image);
    // Here `size` is the height, and the width follows the picture's proportions: a 60 x 30
    // picture at height 40 is 80 wide. An unknown natural size gives a square.
    const double width = natural.isEmpty() ? height : height * natural.width() / natural.height();
    return {width, height};
}

QSizeF MyIconButton::_faceSize() const {
    const auto& s = _p.scale;
    if (_p.loading) {
        const double size = s.sy(20);
        return {size * 3, size};
    }
    QSizeF content = _contentSize();
    if (!_filled()) return content;
    const double pad = _p.padding.value_or(_p.icon.isEmpty() ? s.sy(8) : s.sy(4));
    QSizeF face(content.width() + 2 * pad, content.height() + 2 * pad);
    if (!_p.icon.isEmpty()) {
        // A glyph's face is made square so that rounding it by half its height gives a true
        // circle.
        const double d = std::max(face.width(), face.height());
        face = {d, d};
    }
    // At a scale of 1 a default glyph gives 28 + 2 * 4 = 36, so the result is 36 x 40. The extra 4
    // belong to the layout only; paintEvent takes them off before drawing the face.
    return {face.width(), face.height() + s.sy(4)};  // bottom margin
}

QSize MyIconButton::sizeHint() const {
    const QSizeF face = _faceSize();
    // Room for the shadow around a filled face.
    const int room =
        _p.hasShadow && _filled() ? int(std::ceil(_p.scale.sy(8) / 2 + _p.scale.sy(2))) : 0;
    // The shadow's room is added on both sides of each axis: at a scale of 1 it is 8 / 2 + 2 = 6,
    // which makes the hint 12 wider and 12 higher.
    return QSize(int(std::ceil(face.width())) + 2 * room + _p.margin.left() + _p.margin.right(),
                 int(std::ceil(face.height())) + 2 * room + _p.margin.top() + _p.margin.bottom());
}

QColor MyIconButton::faceFill() const {
    if (!_filled() || _p.loading) return {};
    const QColor red = QColor::fromRgba(colors::red);
    if (_p.type == MyIconButtonType::opacity) return _p.backgroundColor.value_or(red);
    // Without a shadow an `inkWell` glyph has no face fill; its background colour is painted by
    // surfaceFill() across the whole area instead.
    if (!_p.icon.isEmpty()) return _p.hasShadow ? _p.backgroundColor.value_or(red) : QColor();
    return red;
}

QColor MyIconButton::surfaceFill() const {
    if (_p.type != MyIconButtonType::inkWell || _p.loading) return {};
    return _p.backgroundColor.value_or(QColor());
}

QColor MyIconButton::foreground() const {
    if (_p.loading) return _p.color.value_or(QColor::fromRgba(colors::red));
    if (!_p.icon.isEmpty())
        return _p.color.value_or(_filled() ? QColor(Qt::white) : QColor(Qt::black));
    return _p.color.value_or(QColor());  // untinted picture
}

void MyIconButton::resizeEvent(QResizeEvent* event) {
    Pressable::resizeEvent(event);
    if (_spinner) {
        const QRect area = rect().marginsRemoved(_p.margin);
        _spinner->resize(_spinner->sizeHint());
        // centred without the rounding of QRect::center (which would put a spinner as wide
        // as the button one pixel out of it)
        _spinner->move(area.left() + (area.width() - _spinner->width()) / 2,
                       area.top() + (area.height() - _spinner->height()) / 2);
    }
}

void MyIconButton::paintEvent(QPaintEvent*) {
    if (_p.loading) return;
    const auto& s = _p.scale;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).marginsRemoved(QMarginsF(_p.margin));
    const QSizeF faceSize = _faceSize();
    QRectF face(area.center().x() - faceSize.width() / 2, area.center().y() - faceSize.height() / 2,
                faceSize.width(), faceSize.height());
    QPainterPath surface;
    surface.addRect(area);
    // Painted before the opacity is set, so pressing fades the face and content but not this
    // surface.
    if (surfaceFill().isValid()) painter.fillPath(surface, surfaceFill());
    painter.setOpacity(faceOpacity());
    const QSizeF content = _contentSize();
    QRectF contentRect;
    QPainterPath shape;
    if (_filled()) {
        // Removes the bottom gap that _faceSize() added, so content is centred on the visible
        // face.
        QRectF box = face.adjusted(0, 0, 0, -s.sy(4));
        const bool circle = !_p.icon.isEmpty();
        const double radius = circle ? box.height() / 2 : s.sy(12);
        shape.addRoundedRect(box, radius, radius);
        // The shadow goes first so that the face's fill covers its inner part.
        if (_p.hasShadow)
            paintShadow(painter, box, radius, QColor::fromRgba(colors::black31), s.sy(8), s.sy(2));
        if (faceFill().isValid()) painter.fillPath(shape, faceFill());
        contentRect =
            QRectF(box.center().x() - content.width() / 2, box.center().y() - content.height() / 2,
                   content.width(), content.height());
    } else {
        shape.addRect(face);
        contentRect = face;
    }
    const QString path = _p.icon.isEmpty() ? _p.image : _p.icon;
    painter.drawPixmap(contentRect.topLeft(),
                       assetPixmap(path, contentRect.size(), foreground(), devicePixelRatioF()));
    painter.setOpacity(1.0);
    // A bare button has no visible face to bound the ink, so it spreads over the whole area inside
    // the margins.
    paintInk(painter, _filled() ? shape : surface);
}

}  // namespace user_interface

#include "moc_my_icon_button.cpp"
