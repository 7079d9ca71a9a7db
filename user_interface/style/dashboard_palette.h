#pragma once

// The dashboard's colours (ARGB), named by what they paint. Values the kit already names
// are its tokens; the rest are named here.

#include "user_interface/style/palette.h"
#include "user_interface/utils/color.h"

namespace user_interface::colors {

// The channels a customer may talk to the company on.
inline constexpr QRgb zaloBlue = 0xFF0068FF;
inline constexpr QRgb facebookBlue = 0xFF3F66A9;
inline constexpr QRgb telegramBlue = 0xFF26A5E4;
inline constexpr QRgb viberPurple = 0xFF7D3DAF;
inline constexpr QRgb whatsappGreen = 0xFF29A71A;

namespace dashboard_looks {
inline constexpr QRgb campaignCard = 0xFFFFF8EC;  // the cream card of a campaign page
inline constexpr QRgb titleBox = amber;           // the yellow title box
inline constexpr QRgb dateLabel = deepRed;        // "Start date" / "End date"
inline constexpr QRgb dateValue = brand;          // the dates themselves
inline constexpr QRgb lockOn = errorRed;          // a locked campaign, the blink
inline constexpr QRgb lockOff = green;            // an open campaign
inline constexpr QRgb approve = green;            // the approval button
inline constexpr QRgb exceptionButton = amber;    // the exception-requests square
inline constexpr QRgb listIconRed = 0xFFFF522A;   // the home's list icon
inline constexpr QRgb timeline = 0xFF088DD5;      // the statistics card's line and dots
inline constexpr QRgb personalPill = green;
inline constexpr QRgb detailPill = 0xFFCCCCCC;
inline constexpr QRgb detailText = 0xFF4B4B4B;
inline constexpr QRgb badgeSuccess = green;
inline constexpr QRgb badgeFailed = divider;
inline constexpr QRgb badgeBlue = timeline;
inline constexpr QRgb badgeLightBlue = 0xFF5CC0DE;
inline constexpr QRgb bellBadge = errorRed;
inline constexpr QRgb headerOrange = brand;  // the legacy home's header
inline constexpr QRgb pageGrey = shadow;     // behind the legacy home's cards
inline constexpr QRgb ticketAccent = 0xFF84ACA3;
inline constexpr QRgb taskAccent = 0xFFFC774B;
inline constexpr QRgb ownAvatarBorder = taskAccent;
inline constexpr QRgb filterOn = brand;
// Task statuses on the ring chart.
inline constexpr QRgb statusNew = 0xFFF0AD4E;    // 1
inline constexpr QRgb statusSeven = validGreen;  // 7
inline constexpr QRgb statusThree = 0xFFD9534F;  // 3
inline constexpr QRgb statusNine = 0xFF284E13;   // 9
inline constexpr QRgb statusDone = green;        // 5
inline constexpr QRgb statusOther = 0xFF777777;
inline constexpr QRgb chartPlaceholder = ticketAccent;
inline constexpr QRgb chartBorder = shadow;
}  // namespace dashboard_looks

}  // namespace user_interface::colors
