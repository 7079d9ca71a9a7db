/*
 * Shows users as fixed-size avatars that wrap to the widget's width. _rebuild deletes and
 * recreates all avatars, at construction and on each authentication state, because the border
 * depends on who is signed in. _place positions them by hand, and heightForWidth predicts the
 * resulting height for the parent's layout, so the two must wrap by the same rule.
 */
#include "dashboard/presentation/widgets/items/user_image_item.h"

#include <QMouseEvent>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "core/base/core_controller.h"
#include "dashboard/presentation/widgets/dashboard_style.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "user_interface/presentation/widgets/buttons/pressable.h"
#include "user_interface/presentation/widgets/images/my_network_avatar.h"
#include "user_interface/utils/relative_builder.h"

namespace dashboard {

using user_interface::sy;

UserImageItem::UserImageItem(std::vector<core::User> users, QWidget* parent)
    : QWidget(parent), _users(std::move(users)) {
    setObjectName(QStringLiteral("UserImageItem"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    _rebuild();
    if (auto* scope = foundation::Scope::maybeOf(this))
        if (auto* auth = scope->findOrBuild<auth::AuthenticationBloc>())
            auth->listen(this, [this](const auth::AuthenticationState&) { _rebuild(); });
}

// Adds this object's address to the id, so the same user shown in two live views gets two
// different tags.
QString UserImageItem::heroTag(const core::User& user) const {
    return QString::number(user.id) + QStringLiteral(" - ") + QString::number(quintptr(this));
}

void UserImageItem::_rebuild() {
    // The old avatars are deleted at once, so pointers taken earlier from avatars() are no longer
    // valid after a rebuild.
    qDeleteAll(_avatars);
    _avatars.clear();
    // Stays -1 when no session can be found; an avatar then gets the border only if its user's id
    // is -1.
    qint64 me = -1;
    if (auto* scope = foundation::Scope::maybeOf(this))
        if (auto* auth = scope->findOrBuild<auth::AuthenticationBloc>())
            me = auth::informationOf(auth->state()).id;
    for (int i = 0; i < int(_users.size()); ++i) {
        const core::User& user = _users.at(std::size_t(i));
        std::optional<QColor> border;
        if (user.id == me) border = QColor::fromRgba(style::ownAvatarBorder);
        auto* avatar = new user_interface::MyNetworkAvatar({.sy = [](double v) { return sy(v); },
                                                            .url = user.avatar,
                                                            .heroTag = heroTag(user),
                                                            .name = user.fullName,
                                                            .size = sy(44),
                                                            .borderColor = border},
                                                           this);
        avatar->setCursor(Qt::PointingHandCursor);
        auto* tap = new user_interface::Pressable(avatar);
        tap->setGeometry(0, 0, int(sy(44)), int(sy(44)));
        // The index can be captured because _users is not changed after construction and _avatars
        // is filled in the same order.
        tap->setOnTap([this, i] { openProfile(i); });
        // Qt does not show a child added to an already visible parent by itself, which is the case
        // on a later rebuild.
        avatar->show();
        _avatars.append(avatar);
    }
    _place(width());
}

void UserImageItem::openProfile(int index) {
    if (index < 0 || index >= int(_users.size())) return;
    const core::User& user = _users.at(std::size_t(index));
    if (auto* core = foundation::Locator::instance().tryGet<core::CoreController>())
        core->onViewUserDetail(
            _avatars.value(index, nullptr) ? static_cast<QWidget*>(_avatars.at(index)) : this,
            user.avatar, user.fullName, user.id, user.username, heroTag(user));
}

int UserImageItem::heightForWidth(int width) const {
    if (_users.empty()) return 0;
    const double side = sy(44), gap = sy(8);
    // One gap is added to the width because the last avatar in a row needs none after it. If sy
    // returned its argument, a width of 260 would give 268 / 52, so 5 per row; 12 users would then
    // need 3 rows and 3 * 44 + 2 * 8 = 148.
    const int perRow = std::max(1, int((width + gap) / (side + gap)));
    const int rows = (int(_users.size()) + perRow - 1) / perRow;
    return int(rows * side + (rows - 1) * gap);
}

QSize UserImageItem::sizeHint() const { return {int(sy(260)), heightForWidth(int(sy(260)))}; }

void UserImageItem::_place(int width) {
    const double side = sy(44), gap = sy(8);
    double x = 0, y = 0;
    for (auto* avatar : _avatars) {
        // The x > 0 test keeps an avatar that starts a row in place even if it is wider than the
        // widget, matching the minimum of one per row in heightForWidth.
        if (x > 0 && x + side > width) {
            x = 0;
            y += side + gap;
        }
        avatar->setGeometry(int(x), int(y), int(side), int(side));
        x += side + gap;
    }
}

void UserImageItem::resizeEvent(QResizeEvent*) { _place(width()); }

}  // namespace dashboard
