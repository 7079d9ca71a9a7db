#pragma once

#include <QColor>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/data/models/user.h"
#include "dashboard/presentation/widgets/divider.h"
#include "user_interface/utils/relative_builder.h"

namespace dashboard {

using OpenUser = std::function<void(const core::User&)>;

// A status name in white on its status colour, fully rounded.
QLabel* statusChip(const QString& name, qint64 idStatus, const user_interface::Scale& scale,
                   double radius, QWidget* parent);
// A semi-bold label.
QLabel* boldLabel(const QString& text, const user_interface::Scale& scale, QWidget* parent,
                  int weight = 600);
// A time row's icon (the kit's clock or timer glyph), in black at the label's size.
QLabel* timeIcon(const QString& glyph, const user_interface::Scale& scale, QWidget* parent);
// The people of a ticket as avatars with their names, in order; a tap on one opens it.
QWidget* peopleRow(const std::vector<core::User>& users, qint64 myId, const OpenUser& open,
                   const user_interface::Scale& scale, QWidget* parent);

}  // namespace dashboard
