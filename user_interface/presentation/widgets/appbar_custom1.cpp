/*
 * Lays out a back button and a title in one row and paints the white background by hand. The scale
 * is stored because it is needed twice: once in the constructor for the layout and again at each
 * paint for the corner radius. A tap on the button leads to the Navigator found from this widget.
 */
#include "user_interface/presentation/widgets/appbar_custom1.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "foundation/nav/navigator.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

namespace user_interface {

AppbarCustom1::AppbarCustom1(QString title, Scale scale, QWidget* parent)
    : QWidget(parent), _scale(std::move(scale)) {
    setObjectName(QStringLiteral("AppbarCustom1"));
    const auto& s = _scale;
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(int(s.sx(12)), int(s.sy(10)), int(s.sx(12)), int(s.sy(14)));
    h->setSpacing(int(s.sx(10)));
    _back = new MyIconButton({.icon = glyphs::back,
                              .scale = s,
                              .color = QColor(Qt::white),
                              .backgroundColor = QColor::fromRgba(colors::red),
                              .onTap =
                                  [this] {
                                      // The navigator is looked up at tap time, so the bar can be
                                      // built before it is placed under one; with none found the
                                      // tap does nothing.
                                      if (auto* nav = foundation::Navigator::of(this)) nav->pop();
                                  },
                              .size = s.sy(18)},
                             this);
    _back->setObjectName(QStringLiteral("appBarBack"));
    h->addWidget(_back);
    _title = new QLabel(this);
    _title->setObjectName(QStringLiteral("appBarTitle"));
    _title->setTextFormat(Qt::PlainText);
    _title->setText(title);
    _title->setFont(interFont(s.sy(18), 600));
    // Ignoring the label's own width keeps a long title from widening the bar; the stretch of 1
    // below gives it what the button leaves.
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    h->addWidget(_title, 1);
}

void AppbarCustom1::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    const double radius = _scale.sy(20);
    // The shadow has to come first: the white fill at the end covers the part of it that lies
    // inside the bar.
    paintShadow(p, r.adjusted(0, 0, 0, -2), radius, QColor::fromRgba(colors::black30), 4, 1,
                QPointF(0, 2));
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.topRight());
    path.lineTo(r.right(), r.bottom() - radius);
    // The corner itself is the control point. With radius 20 on a 400 by 80 bar the curve leaves
    // the right edge at (400, 60) and meets the bottom at (380, 80).
    path.quadTo(r.bottomRight(), QPointF(r.right() - radius, r.bottom()));
    path.lineTo(r.left() + radius, r.bottom());
    path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - radius));
    path.closeSubpath();
    p.fillPath(path, Qt::white);
}

}  // namespace user_interface

#include "moc_appbar_custom1.cpp"
