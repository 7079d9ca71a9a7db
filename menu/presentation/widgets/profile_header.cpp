/*
 * Provides the common frame of the menu pages: a user header, a page with a picture behind it and
 * a white card. The header listens to the session and copies the name, user name and avatar from
 * its state whenever it reports one. The page paints its picture itself and stacks a bar and a
 * scroll area on top, so the layers of the scrolling part have to be transparent for the picture
 * to show. Callers build a body of their own and hand it to the page.
 */
#include "menu/presentation/widgets/profile_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/presentation/widgets/images/my_network_avatar.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/relative_builder.h"

namespace menu {

ProfileHeader::ProfileHeader(std::function<void()> onEdit, QWidget* parent, bool darkText)
    : QWidget(parent), _onEdit(std::move(onEdit)) {
    // A bare colour declaration, so it can serve as a label's whole style and also be placed
    // inside the edit button's rule below.
    const QString main =
        darkText ? QStringLiteral("color:%1;")
                       .arg(user_interface::cssColor(user_interface::colors::profileDarkText))
                 : QStringLiteral("color:white;");
    const QString soft = darkText ? QStringLiteral("color:rgba(0,0,0,153);")
                                  : QStringLiteral("color:rgba(255,255,255,153);");
    setObjectName(QStringLiteral("ProfileHeader"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 8);
    column->setSpacing(6);
    // A fixed place in the column: _refresh() can swap the avatar inside it without disturbing the
    // order of the other widgets.
    _avatarHolder = new QWidget(this);
    auto* holder = new QHBoxLayout(_avatarHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_avatarHolder, 0, Qt::AlignHCenter);

    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(6);
    // Together with the stretch after the button, this centres the name and the edit icon as one
    // group.
    nameRow->addStretch(1);
    _name = new QLabel(this);
    _name->setObjectName(QStringLiteral("ProfileName"));
    _name->setFont(user_interface::interFont(user_interface::sy(18), 600));
    _name->setStyleSheet(main);
    nameRow->addWidget(_name);
    // Without a callback no button is made and editButton() returns null, so callers must test it.
    if (_onEdit) {
        auto* edit = new QToolButton(this);
        edit->setObjectName(QStringLiteral("EditProfileButton"));
        edit->setAutoRaise(true);
        edit->setCursor(Qt::PointingHandCursor);
        edit->setText(user_interface::symbols::pencil());
        edit->setStyleSheet(QStringLiteral("QToolButton{%1font-size:18px;border:none;}").arg(main));
        connect(edit, &QToolButton::clicked, this, [this] { _onEdit(); });
        nameRow->addWidget(edit);
        _edit = edit;
    }
    nameRow->addStretch(1);
    column->addLayout(nameRow);
    _username = new QLabel(this);
    _username->setObjectName(QStringLiteral("ProfileUsername"));
    _username->setAlignment(Qt::AlignCenter);
    _username->setFont(user_interface::interFont(user_interface::sy(14)));
    _username->setStyleSheet(soft);
    column->addWidget(_username);

    // Without a session the header does not listen, and the call below fills it from a default
    // Authentication.
    if (auto* session = foundation::Scope::of(this).findOrBuild<auth::AuthenticationBloc>())
        session->listen(this, [this](const auth::AuthenticationState&) { _refresh(); });
    _refresh();
}

// Runs at construction and again for each session state reported.
void ProfileHeader::_refresh() {
    auth::Authentication info;
    if (auto* session = foundation::Scope::of(this).findOrBuild<auth::AuthenticationBloc>())
        info = auth::informationOf(session->state());
    _name->setText(info.fullName);
    _username->setText(info.username);
    // The avatar takes its data at construction, so it is replaced instead of updated. Deleting a
    // widget also takes it out of its parent and layout, so the holder never has two. On the first
    // run the pointer is null and delete does nothing.
    delete _avatar;
    _avatar = new user_interface::MyNetworkAvatar(
        {.sy = [](double v) { return user_interface::sy(v); },
         .url = info.avatar,
         .name = info.fullName,
         .backgroundColor = QColor::fromRgba(user_interface::colors::grey200),
         .size = user_interface::sy(120),
         .canView = true},
        _avatarHolder);
    _avatar->setObjectName(QStringLiteral("ProfileAvatar"));
    _avatarHolder->layout()->addWidget(_avatar);
}

MenuPage::MenuPage(const QString& background, QWidget* parent)
    : QWidget(parent), _background(background) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 8, 0);
    // The kit's back arrow, as every other page frame has.
    auto* back = new user_interface::MyIconButton(
        {.icon = user_interface::glyphs::back,
         .color = QColor(Qt::white),
         .onTap =
             [this] {
                 // Looked up at the tap, so the page need not be under a navigator while it is
                 // being built.
                 if (auto* navigator = foundation::Navigator::of(this)) navigator->maybePop();
             }},
        this);
    back->setObjectName(QStringLiteral("BackButton"));
    _back = back;
    bar->addWidget(back);
    _title = new QLabel(this);
    _title->setObjectName(QStringLiteral("PageTitle"));
    _title->setFont(user_interface::interFont(user_interface::sy(18), 600));
    _title->setStyleSheet(QStringLiteral("color:white;"));
    bar->addWidget(_title, 1, Qt::AlignCenter);
    // An empty space as wide as the back button balances it, so the title is centred on the page
    // and not on the rest of the bar.
    bar->addSpacing(back->sizeHint().width());
    column->addLayout(bar);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("PageScroll"));
    // Lets the body follow the width of the page instead of keeping its own size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page's picture shows through the scrolling body.
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;border:none;}"));
    scroll->viewport()->setAutoFillBackground(false);
    scroll->viewport()->setObjectName(QStringLiteral("PageViewport"));
    scroll->viewport()->setStyleSheet(QStringLiteral("#PageViewport{background:transparent;}"));
    // Kept as a plain QWidget, but setBody() casts it back without a check, so it must remain a
    // QScrollArea.
    _bodyHolder = scroll;
    column->addWidget(scroll, 1);
}

void MenuPage::setTitle(const QString& title) {
    _title->setText(title);
    _back->setVisible(true);
}

// The scroll area takes ownership of the body and deletes the one it held before. The object name
// and style sheet the caller gave the body are overwritten, because the transparent style finds it
// by this name.
void MenuPage::setBody(QWidget* body) {
    body->setAutoFillBackground(false);
    body->setObjectName(QStringLiteral("MenuPageBody"));
    body->setStyleSheet(QStringLiteral("#MenuPageBody{background:transparent;}"));
    static_cast<QScrollArea*>(_bodyHolder)->setWidget(body);
}

void MenuPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The phone-shaped picture covers the page (kept in proportion, cropped at the
    // centre), so a wide window shows it whole instead of stretched.
    const QSizeF natural = user_interface::assetSize(_background);
    // A picture without a size cannot be scaled, so the page is filled with plain red.
    if (natural.isEmpty()) {
        p.fillRect(rect(), QColor::fromRgba(user_interface::colors::red));
        return;
    }
    // Scales by the larger of the two ratios. A 400 by 800 picture on a 1000 by 800 page grows by
    // 2.5 to 1000 by 2000; the top then lies at (800 - 2000) / 2 = -600, so 600 is cut off above
    // and below.
    const QSizeF cover = natural.scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
    p.drawPixmap(QPointF((width() - cover.width()) / 2, (height() - cover.height()) / 2),
                 user_interface::assetPixmap(_background, cover, QColor(), devicePixelRatioF()));
}

// The card comes with its column layout in place; callers add their rows through layout(). The
// name selector keeps the white background from spreading to those rows.
QWidget* menuCard(QWidget* parent) {
    auto* card = new QWidget(parent);
    card->setObjectName(QStringLiteral("MenuCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#MenuCard{background:white;border-radius:16px;}"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);
    return card;
}

}  // namespace menu

#include "moc_profile_header.cpp"
