/*
 * Draws a loading placeholder of two list rows, each with an avatar and two bars, using the scaled
 * sizes from sy() and sx(). The base class supplies the brush for the bars.
 */
#include "chatting/presentation/widgets/shimmer/chat_shimmer.h"

#include <QPainter>

#include "chatting/presentation/widgets/cards/conversation_rows.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/relative_builder.h"

namespace chatting {

ChatShimmer::ChatShimmer(QWidget* parent)
    : Shimmer(QColor(user_interface::colors::shimmerRowBase), QColor(Qt::white), parent) {
    setObjectName(QStringLiteral("ChatShimmer"));
}

// The height is that of the two rows in paintShimmer(); both use sy(76) and must change together.
QSize ChatShimmer::sizeHint() const { return QSize(300, int(2 * user_interface::sy(76))); }

void ChatShimmer::paintShimmer(QPainter& p, const QBrush& shine) {
    const double rowH = user_interface::sy(76);
    const double pad = user_interface::sx(12);
    const double avatar = user_interface::sy(48);
    for (int row = 0; row < 2; ++row) {
        const double top = row * rowH;
        const QRect circle(int(pad), int(top + (rowH - avatar) / 2), int(avatar), int(avatar));
        paintRowAvatar(&p, circle, QImage(), row == 0 ? QStringLiteral("a") : QStringLiteral("b"));
        const double left = circle.right() + pad;
        // At scale 1 and width 300 the avatar spans 12 to 59, so left = 71 and rest = 217. The
        // bars are about 130 and 87 wide and start at 22 and 42, 8 px apart around the row's
        // middle.
        const double rest = width() - left - pad;
        const double barH = user_interface::sy(12);
        user_interface::paintShimmerPiece(
            p, QRectF(left, top + rowH / 2 - barH - 4, rest * 0.6, barH), 4, shine);
        user_interface::paintShimmerPiece(p, QRectF(left, top + rowH / 2 + 4, rest * 0.4, barH), 4,
                                          shine);
    }
}

}  // namespace chatting

#include "moc_chat_shimmer.cpp"
