/*
 * Builds the small widgets a ticket's page is put together from: status chip, bold label, time
 * icon and list of people. Each function sizes its widget by the given scale and gives it to
 * `parent`, which owns it; the caller places it in a layout.
 */
#include "dashboard/presentation/screens/ticket/ticket_detail/ticket_detail_parts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dashboard/presentation/widgets/cards/ticket/ticket_looks.h"
#include "user_interface/presentation/widgets/images/my_network_avatar.h"
#include "user_interface/presentation/widgets/text_fields/input_kit.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

namespace dashboard {

QLabel* statusChip(const QString& name, qint64 idStatus, const user_interface::Scale& scale,
                   double radius, QWidget* parent) {
    auto* chip = new QLabel(name, parent);
    chip->setObjectName(QStringLiteral("statusChip"));
    chip->setFont(user_interface::interFont(user_interface::px(scale.sy, 14), 600));
    // The radius asked for is capped at a scaled 14: a call with 40 gets 14, one with 8 keeps 8.
    chip->setStyleSheet(
        QStringLiteral("#statusChip { color: white; background: %1;"
                       " border-radius: %2px; padding: %3px %4px; }")
            .arg(ticketStatusColor(idStatus).name())
            .arg(qMin(user_interface::px(scale.sy, radius), user_interface::px(scale.sy, 14)))
            .arg(user_interface::px(scale.sy, 6))
            .arg(user_interface::px(scale.sx, 14)));
    // Maximum keeps a row from stretching the chip beyond its text and padding.
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

QLabel* boldLabel(const QString& text, const user_interface::Scale& scale, QWidget* parent,
                  int weight) {
    auto* label = new QLabel(text, parent);
    label->setFont(user_interface::interFont(user_interface::px(scale.sy, 15), weight));
    label->setWordWrap(true);
    return label;
}

QLabel* timeIcon(const QString& glyph, const user_interface::Scale& scale, QWidget* parent) {
    auto* icon = new QLabel(parent);
    icon->setObjectName(QStringLiteral("timeIcon"));
    const int side = user_interface::px(scale.sy, 16);
    // Rendered for the parent's pixel ratio, so that the glyph stays sharp on dense screens;
    // without a parent the ratio is 1.0.
    icon->setPixmap(user_interface::assetPixmap(glyph, QSizeF(side, side), Qt::black,
                                                parent ? parent->devicePixelRatioF() : 1.0));
    icon->setFixedSize(side, side);
    return icon;
}

// Gives one line per user, in the order of the list. An empty list gives an empty widget, not
// null.
QWidget* peopleRow(const std::vector<core::User>& users, qint64 myId, const OpenUser& open,
                   const user_interface::Scale& scale, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(user_interface::px(scale.sy, 8));
    for (const auto& user : users) {
        auto* person = new QWidget(row);
        auto* line = new QHBoxLayout(person);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(user_interface::px(scale.sx, 8));
        // The page's default for myId is -1, meaning no known user; the second test keeps it from
        // matching a user whose id is also -1.
        const bool me = user.id == myId && myId >= 0;
        line->addWidget(new user_interface::MyNetworkAvatar(
            {.sy = scale.sy,
             .url = user.avatar,
             .name = user.fullName,
             .size = 44,
             .borderColor =
                 me ? std::optional(QColor::fromRgba(user_interface::colors::priorityMedium))
                    : std::nullopt},
            person));
        auto* name = new QLabel(user.fullName, person);
        name->setFont(user_interface::interFont(user_interface::px(scale.sy, 15)));
        line->addWidget(name, 1);
        // `open` and `user` are captured by value, since `users` may be a temporary list that is
        // gone after the call. Without a callback no handler is set.
        if (open)
            user_interface::onEvent(person, QEvent::MouseButtonRelease,
                                    [open, user] { open(user); });
        person->setCursor(Qt::PointingHandCursor);
        column->addWidget(person);
    }
    return row;
}

}  // namespace dashboard
