#include "chatting/presentation/widgets/shimmer/chat_shimmer.h"

#include <QLinearGradient>
#include <QPainter>

#include "chatting/presentation/widgets/cards/conversation_rows.h"
#include "user_interface/utils/relative_builder.h"

namespace chatting {

ChatShimmer::ChatShimmer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChatShimmer"));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QSize ChatShimmer::sizeHint() const { return QSize(300, int(2 * user_interface::sy(76))); }

void ChatShimmer::showEvent(QShowEvent*) {
    if (!_timer) _timer = startTimer(60);
}

void ChatShimmer::hideEvent(QHideEvent*) {
    if (_timer) killTimer(_timer);
    _timer = 0;
}

void ChatShimmer::timerEvent(QTimerEvent*) {
    _phase += 0.04;
    if (_phase > 1.4) _phase = -0.4;
    update();
}

void ChatShimmer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double rowH = user_interface::sy(76);
    const double pad = user_interface::sx(12);
    const double avatar = user_interface::sy(48);
    QLinearGradient shine(width() * (_phase - 0.3), 0, width() * (_phase + 0.3), 0);
    shine.setColorAt(0, QColor(0xE0, 0xE0, 0xE0));
    shine.setColorAt(0.5, Qt::white);
    shine.setColorAt(1, QColor(0xE0, 0xE0, 0xE0));
    for (int row = 0; row < 2; ++row) {
        const double top = row * rowH;
        const QRect circle(int(pad), int(top + (rowH - avatar) / 2), int(avatar), int(avatar));
        paintRowAvatar(&p, circle, QImage(), row == 0 ? QStringLiteral("a") : QStringLiteral("b"));
        const double left = circle.right() + pad;
        const double rest = width() - left - pad;
        const double barH = user_interface::sy(12);
        p.setPen(Qt::NoPen);
        p.setBrush(shine);
        p.drawRoundedRect(QRectF(left, top + rowH / 2 - barH - 4, rest * 0.6, barH), 4, 4);
        p.drawRoundedRect(QRectF(left, top + rowH / 2 + 4, rest * 0.4, barH), 4, 4);
    }
}

}  // namespace chatting

#include "moc_chat_shimmer.cpp"
