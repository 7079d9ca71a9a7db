#pragma once

#include "user_interface/style/palette.h"
#include "user_interface/utils/color.h"

// The colours of the campaign contact list, its rows and the contact pages (ARGB).
namespace dashboard::style::contacts {

inline constexpr QRgb panel = user_interface::colors::amber;   // the yellow panel, the ticked box
inline constexpr QRgb accent = user_interface::colors::brand;  // search and clear icons, spinners
inline constexpr QRgb headerTitle = user_interface::colors::deepRed;   // the header's column titles
inline constexpr QRgb highlighted = user_interface::colors::errorRed;  // a highlighted contact
inline constexpr QRgb plainText = user_interface::colors::black;
inline constexpr QRgb historyText = user_interface::colors::grey500;
inline constexpr QRgb detailBack =
    user_interface::colors::contactDetailGround;  // the open row's details
inline constexpr QRgb label = user_interface::colors::contactLabel;
inline constexpr QRgb divider = user_interface::colors::divider;
inline constexpr QRgb notice = user_interface::colors::green;  // the notice of a plain contact
inline constexpr QRgb white = user_interface::colors::white;
inline constexpr QRgb noDataBack = user_interface::colors::noDataGround;
inline constexpr QRgb save = user_interface::colors::saveGreen;  // the result form's save button
inline constexpr QRgb historyLabel = user_interface::colors::historyLabel;
inline constexpr QRgb removeBadge = user_interface::colors::solidRed;

}  // namespace dashboard::style::contacts
