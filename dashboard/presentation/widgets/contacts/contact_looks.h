#pragma once

#include <QtGui/qrgb.h>

// The colours of the campaign contact list, its rows and the contact pages (ARGB).
namespace dashboard::style::contacts {

inline constexpr QRgb panel = 0xFFFFC64B;        // the yellow panel, the ticked box
inline constexpr QRgb accent = 0xFFFF8A4B;       // search and clear icons, spinners
inline constexpr QRgb headerTitle = 0xFFA81E2C;  // the header's column titles
inline constexpr QRgb highlighted = 0xFFF44336;  // a highlighted contact
inline constexpr QRgb plainText = 0xFF000000;
inline constexpr QRgb historyText = 0xFF9E9E9E;
inline constexpr QRgb detailBack = 0xFFF6F6F6;  // the open row's details
inline constexpr QRgb label = 0xFF828282;
inline constexpr QRgb divider = 0xFFE0E0E0;
inline constexpr QRgb notice = 0xFF4CAF50;  // the notice of a plain contact
inline constexpr QRgb white = 0xFFFFFFFF;
inline constexpr QRgb noDataBack = 0xFFF3F3F3;
inline constexpr QRgb save = 0xFF2E7D32;  // the result form's save button
inline constexpr QRgb historyLabel = 0xFF677079;
inline constexpr QRgb removeBadge = 0xFFCD1313;

}  // namespace dashboard::style::contacts
