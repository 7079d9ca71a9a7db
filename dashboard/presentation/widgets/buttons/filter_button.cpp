/*
 * Keeps a filter map and draws a mark whose look depends on whether that map is empty. A tap hands
 * the map to the filter sheet, and the sheet's answer comes back through apply(), which tells the
 * owner, stores the map and asks for a repaint.
 */
#include "dashboard/presentation/widgets/buttons/filter_button.h"

#include <QPainter>

#include "dashboard/presentation/widgets/bottom_sheet/my_dashboard_bottom_sheet.h"
#include "dashboard/presentation/widgets/dashboard_style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/relative_builder.h"

namespace dashboard {

using user_interface::sy;

FilterButton::FilterButton(FilterButtonType type, std::function<void(const QVariantMap&)> onApplied,
                           QWidget* parent)
    : Pressable(parent), _type(type), _onApplied(std::move(onApplied)) {
    setObjectName(QStringLiteral("FilterButton"));
    setCursor(Qt::PointingHandCursor);
    // The sheet opens and returns at once, so its callback can run after this button is gone; the
    // QPointer turns that late call into nothing.
    setOnTap([this] {
        QPointer<FilterButton> self(this);
        MyDashboardBottomSheet::showDashboardFilter(this, _filter, [self](const QVariantMap& m) {
            if (self) self->apply(m);
        });
    });
}

void FilterButton::apply(const QVariantMap& filter) {
    // During the callback filter() still returns the previous map, because the new one is stored
    // only afterwards.
    if (_onApplied) _onApplied(filter);
    _filter = filter;
    update();
}

// The icon takes 28 by 28; the extra 10 and 6 leave room for the badge to stick out.
QSize FilterButton::sizeHint() const { return {int(sy(28) + sy(10)), int(sy(28) + sy(6))}; }

void FilterButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tint = active() ? QColor::fromRgba(style::filterOn)
                                 : QColor::fromRgba(user_interface::colors::midGrey);
    const double side = sy(28);
    p.drawPixmap(QPointF(0, 0),
                 user_interface::assetPixmap(QStringLiteral("assets/icons/filter.png"),
                                             QSizeF(side, side), tint, devicePixelRatioF()));
    if (!active()) return;
    const double d = sy(16);
    // At scale 1 the widget is 38 by 34, so the badge covers x 22 to 38 and y 14 to 30, over the
    // icon's lower right corner.
    const QRectF badge(width() - d, height() - d - sy(4), d, d);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor::fromRgba(style::filterOn), sy(1.8)));
    p.drawEllipse(badge);
    p.setPen(QColor::fromRgba(style::filterOn));
    p.setFont(user_interface::interFont(sy(9), 700));
    // The number is the count of keys in the map, so a key holding a list counts once.
    p.drawText(badge, Qt::AlignCenter, QString::number(_filter.size()));
}

}  // namespace dashboard
