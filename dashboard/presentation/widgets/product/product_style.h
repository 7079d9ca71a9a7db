#pragma once

#include <QtGui/qrgb.h>

// The colours of the catalogue, the picker and the saved carts (ARGB).
namespace dashboard::product_style {

inline constexpr QRgb addButton = 0xFF84ACA3;     // the card's add button, the picture ground
inline constexpr QRgb cartButton = 0xFFFF8A4B;    // the floating cart button
inline constexpr QRgb cartBadge = 0xFFEDA863;     // its count badge
inline constexpr QRgb promotionTag = 0xFFFF8A4B;  // "Promotion" on the picture
inline constexpr QRgb soldOutVeil = 0x66000000;   // black at 40 % over a sold-out card
inline constexpr QRgb soldOutText = 0x99FFFFFF;   // white at 60 %
inline constexpr QRgb stockText = 0x99000000;     // black at 60 %
inline constexpr QRgb card = 0xFFFFFFFF;
inline constexpr QRgb cardShadow = 0x1F000000;
inline constexpr QRgb shimmer = 0xFFE6E6E6;
inline constexpr QRgb shimmerLight = 0xFFF5F5F5;
inline constexpr QRgb initial = 0x6E000000;  // the name's initial on a picture
inline constexpr QRgb fieldGround = 0xFFF2F2F2;
inline constexpr QRgb removeGround = 0xFFFDECEC;  // under a line being swiped away
inline constexpr QRgb removeIcon = 0xFFE53935;
inline constexpr QRgb amount = 0xFFFC774B;

}  // namespace dashboard::product_style
