/*
 * Paints the home's header and keeps its two live parts current: the bell's count, taken from the
 * shared unread counter, and the banner, chosen from the preloads data. Both are read once when
 * built and then followed through notifications. Taps on the bell leave as a ChangeIndex event to
 * the app bloc found through the scope, so the header needs no link to the tabs.
 */
#include "dashboard/presentation/widgets/appbar/appbar_main1.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "core/presentation/blocs/app_bloc.h"
#include "core/presentation/blocs/preloads_bloc.h"
#include "core/services/notifications/unread_notifications.h"
#include "dashboard/presentation/widgets/dashboard_style.h"
#include "dashboard/presentation/widgets/sip/sip_status_banners.h"
#include "foundation/di/scope.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/rail_glyphs.h"

namespace dashboard {

namespace {
// Two unrelated indexes that happen to be equal: the first names the tab sent in ChangeIndex, the
// second the glyph asked of railIcon. Either can change without the other.
constexpr int notificationsTab = 4;
constexpr int notificationsGlyph = 4;
}  // namespace

TopRightBadge::TopRightBadge(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NotificationBell"));
    setCursor(Qt::PointingHandCursor);
    // paintEvent draws the bell at fixed coordinates made for this 36 by 36 size, so the two have
    // to change together.
    setFixedSize(sizeHint());
    auto& unread = core::UnreadNotifications::instance();
    // The signal reports only later changes, so the current total is read first.
    setCount(unread.total());
    connect(&unread, &core::UnreadNotifications::changed, this,
            [this](qint64 total) { setCount(total); });
}

void TopRightBadge::setCount(qint64 count) {
    _count = count;
    update();
}

QString TopRightBadge::badgeText() const { return rules::badgeText(_count); }

void TopRightBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QIcon bell = user_interface::railIcon(
        notificationsGlyph, user_interface::withOpacity(user_interface::colors::black, 0.4));
    bell.paint(&p, QRect(2, 4, 30, 30));
    const QString text = badgeText();
    if (text.isEmpty()) return;
    // At a width of 36 the circle starts at x = 18 and fills the top right corner, overlapping the
    // bell.
    const QRectF dot(width() - 18, 0, 18, 18);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(style::bellBadge));
    p.drawEllipse(dot);
    // Three characters, as in "99+", need the smaller font to fit into the 18 pixel circle; one or
    // two get size 8.
    QFont font = user_interface::interFont(text.size() > 2 ? 6.5 : 8, 600);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(dot, Qt::AlignCenter, text);
}

void TopRightBadge::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Without an app bloc in scope the tap has no effect.
    if (auto* app = foundation::Scope::of(this).findOrBuild<core::AppBloc>())
        app->add(core::ChangeIndex{notificationsTab});
}

AppbarMain1::AppbarMain1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AppbarMain1"));
    setAttribute(Qt::WA_TranslucentBackground);
    _row = new QHBoxLayout(this);
    _row->setContentsMargins(16, 6, 16, 10);
    _row->setSpacing(10);
    // The stretch is item 0 and pushes the rest to the right. _refreshBanner inserts at index 1,
    // between it and the bell, and so depends on this order.
    _row->addStretch(1);
    _bell = new TopRightBadge(this);
    _row->addWidget(_bell, 0, Qt::AlignVCenter);
    _refreshBanner();
    if (auto* preloads = foundation::Scope::of(this).findOrBuild<core::PreloadsBloc>())
        preloads->listen(this, [this](const core::PreloadsState&) { _refreshBanner(); });
}

void AppbarMain1::_refreshBanner() {
    auto* preloads = foundation::Scope::of(this).findOrBuild<core::PreloadsBloc>();
    const rules::BannerKind kind =
        preloads ? rules::bannerKind(preloads->data().sip) : rules::BannerKind::none;
    // Preloads can change for other reasons than the account, so a banner of the right kind is
    // kept instead of being built again.
    if (_banner && _banner->kind() == kind) return;
    // _banner is a QPointer and becomes null with this delete, so the early return below leaves
    // banner() returning nullptr.
    delete _banner;
    if (kind == rules::BannerKind::none) return;
    if (kind == rules::BannerKind::wss)
        _banner = new SipStatusWss(this);
    else
        _banner = new SipStatusTLS(this);
    _row->insertWidget(1, _banner, 0, Qt::AlignVCenter);
}

void AppbarMain1::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    const QRectF r = rect();
    const double radius = 20;
    panel.moveTo(r.topLeft());
    panel.lineTo(r.topRight());
    panel.lineTo(r.right(), r.bottom() - radius);
    // The corner point itself is the control point of the curve, which rounds the last 20 pixels
    // on both sides of it.
    panel.quadTo(r.bottomRight(), QPointF(r.right() - radius, r.bottom()));
    panel.lineTo(r.left() + radius, r.bottom());
    panel.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - radius));
    panel.closeSubpath();
    p.fillPath(panel, Qt::white);
}

}  // namespace dashboard
