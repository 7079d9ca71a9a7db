/*
 * Paints a tab button whose colour carries the selection. A change of selection starts a fade,
 * each step of the fade stores the colour in between and asks for a repaint, and the paint only
 * reads what is stored. The first and last flags, together with the corner mode, decide which
 * corners are round.
 */
#include "dashboard/presentation/widgets/tabs/custom_tab.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace dashboard {

CustomTab::CustomTab(const QString& text, bool isSelected, bool isFirst, bool isLast,
                     std::function<void()> onTap, user_interface::Scale scale, QWidget* parent)
    : QAbstractButton(parent),
      _selected(isSelected),
      _first(isFirst),
      _last(isLast),
      _scale(std::move(scale)),
      _colour(QColor::fromRgba(isSelected ? selectedColour : normalColour)),
      _fade(new QVariantAnimation(this)) {
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(qRound(_scale.sy(60)));
    QFont f = font();
    f.setPixelSize(qMax(1, qRound(_scale.sy(15))));
    f.setWeight(QFont::Bold);
    setFont(f);
    _fade->setDuration(fadeMs);
    connect(_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _colour = value.value<QColor>();
        update();
    });
    // Calling an empty std::function throws, so a tab without a callback gets no connection.
    if (onTap)
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
}

void CustomTab::setSelected(bool selected) {
    if (selected == _selected) return;
    _selected = selected;
    // Stopping first and starting from the colour shown now lets a change in the middle of a fade
    // turn back without a jump.
    _fade->stop();
    _fade->setStartValue(_colour);
    _fade->setEndValue(QColor::fromRgba(selected ? selectedColour : normalColour));
    _fade->start();
}

void CustomTab::setCorners(Corners corners) {
    _corners = corners;
    update();
}

QSize CustomTab::sizeHint() const {
    return {fontMetrics().horizontalAdvance(text()) + qRound(_scale.sx(24)), qRound(_scale.sy(60))};
}

void CustomTab::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    // The radius is capped at half the shorter side: a scaled 20 in a box 200 wide and 30 high
    // becomes 15.
    const double r = qMin(_scale.sy(20), qMin(box.width(), box.height()) / 2);
    // Each corner: top-left, top-right, bottom-right, bottom-left.
    double tl = 0, tr = 0, br = 0, bl = 0;
    // A sole tab is both first and last; it takes this branch, so only its left side is rounded.
    if (_first) {
        tl = r;
        if (_corners == Corners::Side) bl = r;
    } else if (_last) {
        tr = r;
        if (_corners == Corners::Side) br = r;
    }
    QPainterPath path;
    path.moveTo(box.left() + tl, box.top());
    path.lineTo(box.right() - tr, box.top());
    // With a radius of 0 the curve starts and ends on the corner point itself, so the same path
    // also draws square corners.
    path.quadTo(box.topRight(), {box.right(), box.top() + tr});
    path.lineTo(box.right(), box.bottom() - br);
    path.quadTo(box.bottomRight(), {box.right() - br, box.bottom()});
    path.lineTo(box.left() + bl, box.bottom());
    path.quadTo(box.bottomLeft(), {box.left(), box.bottom() - bl});
    path.lineTo(box.left(), box.top() + tl);
    path.quadTo(box.topLeft(), {box.left() + tl, box.top()});
    p.fillPath(path, _colour);
    p.setPen(Qt::white);
    p.setFont(font());
    p.drawText(box, Qt::AlignCenter, text());
}

}  // namespace dashboard

#include "moc_custom_tab.cpp"
