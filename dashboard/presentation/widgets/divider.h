#pragma once

#include "user_interface/utils/relative_builder.h"

class QWidget;

namespace dashboard {

// A full-width line in black at 8 %.
QWidget* divider(const user_interface::Scale& scale, QWidget* parent);

}  // namespace dashboard
