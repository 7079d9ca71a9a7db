#pragma once

#include <QColor>
#include <QIcon>

namespace user_interface {

// The icons of the home window's rail, by tab position, in one colour: two
// bubbles (the two chat tabs), a phone with waves, a house, a bell, three lines.
QIcon railIcon(int index, const QColor& color);

}  // namespace user_interface
