#pragma once

#include <QPalette>

namespace user_interface {

// The application's light theme from the brand colour: white surfaces, black
// text, the brand orange for selection, focus and links, so standard controls
// (lists, drop-downs, scroll areas, menus) match the kit's own views.
QPalette brandPalette();

// Makes brandPalette() the palette of every widget of the application.
void applyBrandPalette();

}  // namespace user_interface
