/*
 * Shows one saved account as a tappable card: an avatar, one line of name and a delete cross on a
 * painted rounded ground. The widget is 196 px wide but the card fills just its left 180, so cards
 * set side by side are spaced without help from their parent. A tap on the card and a tap on the
 * cross reach separate callbacks, because the cross is a Pressable of its own laid over the card.
 */
#include "auth/presentation/widgets/cards/account_card_v2.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "user_interface/gen/assets.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/fonts.h"

namespace auth {

// An empty display name counts as none, so the card is not left blank.
QString AccountCardV2::shownName(const SavedAccount& account) {
    return account.displayName && !account.displayName->isEmpty() ? *account.displayName
                                                                  : account.username;
}

AccountCardV2::AccountCardV2(SavedAccount account, std::function<void()> onTap,
                             std::function<void()> onDelete, QWidget* parent)
    : user_interface::Pressable(parent), _account(std::move(account)) {
    setObjectName(QStringLiteral("AccountCardV2"));
    setFixedWidth(180 + 16);  // the card and its space to the right
    setOnTap(std::move(onTap));
    auto* layout = new QVBoxLayout(this);
    // The extra 16 on the right keeps the content centred on the 180 px card instead of the 196 px
    // widget.
    layout->setContentsMargins(10, 10, 10 + 16, 10);
    layout->setSpacing(0);
    layout->addSpacing(10);
    QWidget* avatar = user_interface::Assets::svgs.avatarCommon.svg(56, 56, QColor(), this);
    layout->addWidget(avatar, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    _name = new QLabel(this);
    _name->setFont(user_interface::interFont(16, 500));
    QPalette p = _name->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgba(user_interface::colors::solidRed));
    _name->setPalette(p);
    _name->setAlignment(Qt::AlignCenter);
    const QString name = shownName(_account);
    // 160 px is the card less its two 10 px margins; a longer name ends in an ellipsis and the
    // tooltip keeps it whole.
    _name->setText(QFontMetrics(_name->font()).elidedText(name, Qt::ElideRight, 180 - 20));
    _name->setToolTip(name);
    layout->addWidget(_name);

    // The delete cross over the top-right corner; it takes its own taps.
    auto* cross = new user_interface::Pressable(this);
    cross->setObjectName(QStringLiteral("deleteAccount"));
    cross->setFixedSize(28, 28);
    auto* crossLayout = new QVBoxLayout(cross);
    crossLayout->setContentsMargins(4, 4, 4, 4);
    crossLayout->addWidget(user_interface::Assets::svgs.close.svg(
        20, 20, QColor::fromRgba(user_interface::colors::accountRemoveCross), cross));
    cross->setOnTap(std::move(onDelete));
    // Placed by hand, outside the layout: x = 152 plus its width of 28 ends at the card's edge,
    // 180.
    cross->move(180 - 28, 0);
    cross->raise();
    _delete = cross;
}

void AccountCardV2::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(user_interface::colors::accountRemoveGround));
    p.drawRoundedRect(QRectF(0, 0, 180, height()), 16, 16);
}

}  // namespace auth

#include "moc_account_card_v2.cpp"
