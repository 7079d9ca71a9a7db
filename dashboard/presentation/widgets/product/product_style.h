#pragma once

#include "user_interface/style/style.h"

// The colours of the catalogue, the picker and the saved carts (ARGB).
namespace dashboard::product_style {

inline constexpr QRgb addButton =
    user_interface::colors::productGreen;  // the card's add button, the picture ground
inline constexpr QRgb cartButton = user_interface::colors::brand;      // the floating cart button
inline constexpr QRgb cartBadge = user_interface::colors::amberLight;  // its count badge
inline constexpr QRgb promotionTag = user_interface::colors::brand;    // "Promotion" on the picture
inline constexpr QRgb soldOutVeil =
    user_interface::colors::black102;  // black at 40 % over a sold-out card
inline constexpr QRgb soldOutText = user_interface::colors::white153;  // white at 60 %
inline constexpr QRgb stockText = user_interface::colors::black153;    // black at 60 %
inline constexpr QRgb card = user_interface::colors::white;
inline constexpr QRgb cardShadow = user_interface::colors::black31;
inline constexpr QRgb shimmer = user_interface::colors::productShimmer;
inline constexpr QRgb shimmerLight = user_interface::colors::grey100;
inline constexpr QRgb initial =
    user_interface::colors::black110;  // the name's initial on a picture
inline constexpr QRgb fieldGround = user_interface::colors::shimmerBase;
inline constexpr QRgb removeGround =
    user_interface::colors::removeGround;  // under a line being swiped away
inline constexpr QRgb removeIcon = user_interface::colors::failRed;
inline constexpr QRgb amount = user_interface::colors::counterOrange;

}  // namespace dashboard::product_style
