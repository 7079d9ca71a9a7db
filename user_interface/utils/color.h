#pragma once

#include <QColor>
#include <map>

namespace user_interface {

// The kit's colours (ARGB).
namespace colors {
inline constexpr QRgb brand = 0xFFFF8A4B;       // the brand orange
inline constexpr QRgb red = 0xFFC84425;         // back buttons, icon buttons, decline
inline constexpr QRgb boxRed = 0xFFDD3326;      // filled box buttons
inline constexpr QRgb solidRed = 0xFFCD1313;    // solid buttons, error cross
inline constexpr QRgb slate = 0xFF39444C;       // action circles, alert accent
inline constexpr QRgb green = 0xFF4CAF50;       // answer, success
inline constexpr QRgb line = 0xFFBDBDBD;        // frame lines
inline constexpr QRgb shadow = 0xFFF2F2F2;      // scroll area shadow
inline constexpr QRgb cancel = 0xFFFF6262;      // cancel half of the success dialog
inline constexpr QRgb confirm = 0xFF4CE44B;     // confirm half of the success dialog
inline constexpr QRgb muted = 0xFF898686;       // secondary text
inline constexpr QRgb failRed = 0xFFE53935;     // failure toast cross, unread badges
inline constexpr QRgb deepRed = 0xFFA81E2C;     // titles and field errors of the sign-in card
inline constexpr QRgb brandTint = 0xFFFFF1EA;   // the selected rail entry
inline constexpr QRgb amber = 0xFFFFC64B;       // the selected tab of the customer summary
inline constexpr QRgb divider = 0xFFE0E0E0;     // row dividers of tables
inline constexpr QRgb midGrey = 0xFF808080;     // light detail text
inline constexpr QRgb ink = 0xFF222222;         // key labels of the dial pads
inline constexpr QRgb callScreen = 0xFF2B2F33;  // the in-call screen's background
inline constexpr QRgb white = 0xFFFFFFFF;
inline constexpr QRgb black = 0xFF000000;
// The Zalo sending-quota banner: spent (below 1) and available.
inline constexpr QRgb quotaSpentGround = 0xFFFDDCDC;
inline constexpr QRgb quotaSpentBorder = 0xFFFBCACA;
inline constexpr QRgb quotaSpentText = 0xFF842029;
inline constexpr QRgb quotaLeftGround = 0xFFDCF6E8;
inline constexpr QRgb quotaLeftBorder = 0xFFCBF2DD;
inline constexpr QRgb quotaLeftText = 0xFF317E54;
inline constexpr QRgb shimmerBase = 0xFFF2F2F2;     // placeholder cards of the lists
inline constexpr QRgb shimmerRowBase = 0xFFE0E0E0;  // placeholder rows of the chat lists
inline constexpr QRgb cardShadow = 0x0E000000;      // the soft shadow under the campaign cards
// Task and ticket statuses and task progress.
inline constexpr QRgb statusAmber = 0xFFF0AD4E;      // a new task or ticket
inline constexpr QRgb statusRed = 0xFFD9534F;        // in progress; the task form's missing ticket
inline constexpr QRgb statusDarkGreen = 0xFF284E13;  // a cancelled task
inline constexpr QRgb statusGrey = 0xFF777777;       // a status the screens do not know
inline constexpr QRgb progressOrange = 0xFFFC774B;   // progress from 50 to 79, priority 2
inline constexpr QRgb overdueRed = 0xFFFF4D4D;       // progress of 100 or more, an overdue deadline
inline constexpr QRgb sage = 0xFF84ACA3;      // add-to-cart buttons, the calendar's entry dots
inline constexpr QRgb paleGrey = 0xFFF6F6F6;  // an open to-do row, tab pills
inline constexpr QRgb todoGrey = 0xFF828282;  // the texts of an open to-do row
// Black at the alphas the task calendar draws its lines and texts with (the number is the
// alpha over 255).
inline constexpr QRgb black15 = 0x0F000000;
inline constexpr QRgb black25 = 0x19000000;
inline constexpr QRgb black80 = 0x50000000;
inline constexpr QRgb black130 = 0x82000000;
inline constexpr QRgb black222 = 0xDE000000;
// Ticket statuses (chips, timeline) and priority marks.
inline constexpr QRgb statusNew = statusAmber;         // a new ticket or task
inline constexpr QRgb statusWaiting = statusRed;       // waiting for an answer
inline constexpr QRgb statusClosed = statusDarkGreen;  // a closed ticket
inline constexpr QRgb statusCancelled = 0xFF138D75;    // a cancelled ticket
inline constexpr QRgb statusOther = statusGrey;        // a status the app does not know
inline constexpr QRgb priorityLow = 0xFFEDA863;        // the lowest priority
inline constexpr QRgb priorityMedium =
    progressOrange;                          // the next one; also rings the agent's avatar
inline constexpr QRgb tabPill = 0xFFF6F6F6;  // the selected preset tab of the ticket list
// The edge line of an open drop-down list, its elevation where no shadow can be drawn.
inline constexpr QRgb menuEdge = 0x28000000;
}  // namespace colors

// `c` with its alpha set to ⌊255 × opacity⌋.
QColor withOpacity(QRgb c, double opacity);
// Black at `percent` % (alpha ⌊255 × percent / 100⌋, in whole numbers): the cards' dimmed
// texts, hairlines and grounds.
inline QColor blackPercent(int percent) { return QColor(0, 0, 0, percent * 255 / 100); }

// The contrast ratio of two opaque colours (1 to 21), by their relative luminance.
double contrastRatio(const QColor& a, const QColor& b);
// The colour for words on a filled `ground`: white when it reads there (4.5:1 at least),
// else the kit's ink.
QColor readableTextOn(const QColor& ground);

// The brand swatch: shades 50..900 at opacities 0.1..1.0, alpha truncated.
struct MaterialColor {
    QColor primary;
    std::map<int, QColor> shades;
    QColor shade(int key) const;
};

struct ColorExtension {
    static const MaterialColor& materialColor();
};

}  // namespace user_interface
