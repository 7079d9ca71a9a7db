#pragma once

#include <QtGui/qrgb.h>

// The dashboard's own colours, named by what they paint (ARGB).
namespace dashboard::style {

inline constexpr QRgb campaignCard = 0xFFFFF8EC;     // the cream card of a campaign page
inline constexpr QRgb titleBox = 0xFFFFC64B;         // the yellow title box
inline constexpr QRgb dateLabel = 0xFFA81E2C;        // "Start date" / "End date"
inline constexpr QRgb dateValue = 0xFFFF8A4B;        // the dates themselves
inline constexpr QRgb lockOn = 0xFFF44336;           // a locked campaign, the blink
inline constexpr QRgb lockOff = 0xFF4CAF50;          // an open campaign
inline constexpr QRgb approve = 0xFF4CAF50;          // the approval button
inline constexpr QRgb exceptionButton = 0xFFFFC64B;  // the exception-requests square
inline constexpr QRgb listIconRed = 0xFFFF522A;      // the home's list icon
inline constexpr QRgb timeline = 0xFF088DD5;         // the statistics card's line and dots
inline constexpr QRgb personalPill = 0xFF4CAF50;
inline constexpr QRgb detailPill = 0xFFCCCCCC;
inline constexpr QRgb detailText = 0xFF4B4B4B;
inline constexpr QRgb badgeSuccess = 0xFF4CAF50;
inline constexpr QRgb badgeFailed = 0xFFE0E0E0;
inline constexpr QRgb badgeBlue = 0xFF088DD5;
inline constexpr QRgb badgeLightBlue = 0xFF5CC0DE;
inline constexpr QRgb bellBadge = 0xFFF44336;
inline constexpr QRgb headerOrange = 0xFFFF8A4B;  // the legacy home's header
inline constexpr QRgb pageGrey = 0xFFF2F2F2;      // behind the legacy home's cards
inline constexpr QRgb ticketAccent = 0xFF84ACA3;
inline constexpr QRgb taskAccent = 0xFFFC774B;
inline constexpr QRgb ownAvatarBorder = 0xFFFC774B;
inline constexpr QRgb filterOn = 0xFFFF8A4B;
// Task statuses on the ring chart.
inline constexpr QRgb statusNew = 0xFFF0AD4E;    // 1
inline constexpr QRgb statusSeven = 0xFF138D75;  // 7
inline constexpr QRgb statusThree = 0xFFD9534F;  // 3
inline constexpr QRgb statusNine = 0xFF284E13;   // 9
inline constexpr QRgb statusDone = 0xFF4CAF50;   // 5
inline constexpr QRgb statusOther = 0xFF777777;
inline constexpr QRgb chartPlaceholder = 0xFF84ACA3;
inline constexpr QRgb chartBorder = 0xFFF2F2F2;

}  // namespace dashboard::style
