/*
 * Wraps a cart line's card so that it can be dragged sideways, and paints what shows behind it.
 * The swipable holds the drag offset; the row repaints as that offset changes and reads it back in
 * `paintEvent` to choose the side for the bin. A finished swipe goes to the caller's removal
 * action, while a release without movement toggles the card.
 */
#include "dashboard/presentation/widgets/cart/cart_swipe_row.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

#include "dashboard/presentation/widgets/cart/my_cart_info_card.h"
#include "dashboard/presentation/widgets/product/product_style.h"
#include "user_interface/presentation/widgets/container/swipable.h"

namespace dashboard {

CartSwipeRow::CartSwipeRow(MyCartInfoCard* card, std::function<void()> onRemoved,
                           const user_interface::Scale& s, QMargins margins, QWidget* parent)
    : QWidget(parent), _scale(s), _card(card) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(margins);
    // What `onRemoved` does may delete the card, so the end handler holds a guarded pointer and
    // skips the toggle once the card is gone. `onRemoved` is called without a check and must be
    // set.
    QPointer<MyCartInfoCard> tapped(card);
    _swipe = new user_interface::Swipable({.child = card,
                                           .maxOffset = s.sx(160),
                                           .onSwipeRight = [onRemoved](QPointF) { onRemoved(); },
                                           .onSwipeRightChanged = [this](double) { update(); },
                                           .onSwipeLeft = [onRemoved](QPointF) { onRemoved(); },
                                           .onSwipeLeftChanged = [this](double) { update(); },
                                           .onSwipeEnd =
                                               [this, tapped](QPointF at) {
                                                   update();
                                                   if (tapped && std::abs(at.x()) < 2)
                                                       tapped->toggle();
                                               },
                                           .bothWays = true},
                                          this);
    column->addWidget(_swipe);
}

void CartSwipeRow::paintEvent(QPaintEvent*) {
    // Within half a pixel the card counts as at rest, and neither ground nor bin is drawn.
    if (std::abs(_swipe->offset()) <= 0.5) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(_swipe->geometry());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(product_style::removeGround));
    p.drawRoundedRect(r, _scale.sy(20), _scale.sy(20));
    // The bin on the side the card leaves bare.
    const double icon = _scale.sy(24);
    // A positive offset bares the left edge. With a ground from 0 to 400 and unscaled sizes, the
    // bin starts at 24 there and at 400 - 24 - 24 = 352 on the other side.
    const double left =
        _swipe->offset() > 0 ? r.left() + _scale.sx(24) : r.right() - _scale.sx(24) - icon;
    QRectF box(left, r.center().y() - icon / 2, icon, icon);
    p.setBrush(QColor::fromRgba(product_style::removeIcon));
    // A bin: lid and body.
    p.drawRoundedRect(QRectF(box.left(), box.top(), box.width(), box.height() * 0.16), 2, 2);
    p.drawRoundedRect(QRectF(box.left() + box.width() * 0.12, box.top() + box.height() * 0.24,
                             box.width() * 0.76, box.height() * 0.76),
                      3, 3);
}

}  // namespace dashboard
