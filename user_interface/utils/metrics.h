#pragma once

// Design lengths of the screens, in logical pixels, named once so that screens
// read them from the kit. The first window is 500 x 700, the sign-in card's
// design width.
namespace user_interface::metrics {

// Shared
inline constexpr int gapXs = 4;
inline constexpr int gapS = 8;
inline constexpr int gapM = 12;
inline constexpr int gapL = 16;
inline constexpr int gapXl = 24;
inline constexpr int hairline = 1;
inline constexpr int buttonHeight = 50;

// The sign-in page
inline constexpr int signInCardWidth = 500;
inline constexpr int signInCardCorner = 100;
inline constexpr int signInCardShadowUp = 4;
inline constexpr int signInTopGap = 40;
inline constexpr int signInTitleFont = 24;
inline constexpr int signInLabelFont = 15;
inline constexpr int signInLinkFont = 14;
inline constexpr int ribbonInset = 16;
inline constexpr int ribbonWidth = 120;
inline constexpr int ribbonOverlap = 40;  // below the card's top edge
inline constexpr int ribbonRadius = 14;
inline constexpr int ribbonShadow = 8;
inline constexpr int ribbonShadowRoom = 12;
inline constexpr int logoSize = 120;
inline constexpr int logoTileInset = 8;  // the white tile the wordmark sits on
inline constexpr int logoTileRadius = 12;
inline constexpr int flagSize = 48;
inline constexpr int flagPillRadius = 22;
inline constexpr int flagPillHeight = 44;
inline constexpr int provisionPillRadius = 25;
inline constexpr int provisionIconBox = 32;
inline constexpr int provisionIcon = 28;
inline constexpr int provisionDivider = 26;
inline constexpr int savedCardsHeight = 140;

// The home window
inline constexpr int railWidth = 80;
inline constexpr int railButtonWidth = 72;
inline constexpr int railButtonHeight = 60;
inline constexpr int railIcon = 28;
inline constexpr int railFont = 12;
inline constexpr int badgeLeft = 44;
inline constexpr int badgeTop = 2;
inline constexpr int railPadding = 4;
inline constexpr int railRadius = 12;
inline constexpr int badgeSize = 20;
inline constexpr int bubbleBox = 144;
inline constexpr int bubbleCircle = 108;
inline constexpr int bubbleOverhang = 76;  // past the right edge
inline constexpr int bubbleLift = 60;      // above the bottom area
inline constexpr int bottomAreaHeight = 75;
inline constexpr int bubbleFont = 18;

// The calling screens (lengths before the layout scale)
inline constexpr int dialKey = 72;    // the calling tab's dial pad
inline constexpr int inCallKey = 70;  // the in-call keypad and the transfer pad
inline constexpr int dialKeyFont = 18;
inline constexpr int dialNumberFont = 24;
inline constexpr int dialKeyGap = 10;
inline constexpr int dialIcon = 26;
inline constexpr int callButton = 64;  // the in-call screen's round buttons
inline constexpr int callButtonIcon = 26;
inline constexpr int callButtonGap = 18;
inline constexpr int callEndsGap = 48;    // between answer and hang up
inline constexpr int callPadWidth = 320;  // the keypads on the in-call screen
inline constexpr int callPageTitleFont = 18;

}  // namespace user_interface::metrics
