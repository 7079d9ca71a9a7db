#pragma once

#include <QFont>

namespace user_interface {

// The colour emoji face (Debian's fonts-noto-color-emoji) every kit face falls back to.
inline constexpr const char* kEmojiFamily = "Noto Color Emoji";

// Makes the bundled files (pictures, typefaces) reachable; safe to call more than once.
void registerAssets();

// Makes the bundled files reachable and registers the bundled typefaces with the font
// database (the first call reads the system's fonts too); safe to call more than once.
void registerFonts();

// The kit's typeface at a pixel size (a real, from a scale function) and weight.
QFont interFont(double pixelSize, int weight = 400, bool italic = false);

// The bundled Yaldevi typeface (the initials of avatars and pictures) at a pixel size.
QFont yaldeviFont(double pixelSize);

}  // namespace user_interface
