#pragma once

#include <QFont>

namespace user_interface {

// Makes the bundled pictures reachable and registers the bundled Inter typeface with the
// font database; safe to call more than once. The application calls it at start.
void registerFonts();

// The kit's typeface at a pixel size (a real, from a scale function) and weight.
QFont interFont(double pixelSize, int weight = 400, bool italic = false);

}  // namespace user_interface
