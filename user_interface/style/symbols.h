#pragma once

// The kit's text symbols: characters that buttons and labels show as pictures.

#include <QString>

namespace user_interface::symbols {

inline QString cross() { return QStringLiteral("✕"); }
inline QString check() { return QStringLiteral("✓"); }
inline QString undo() { return QStringLiteral("↶"); }
inline QString rotate() { return QStringLiteral("⟳"); }  // also the video's loading spinner
inline QString flip() { return QStringLiteral("⇋"); }
inline QString pencil() { return QStringLiteral("✎"); }
inline QString smiley() { return QStringLiteral("☺"); }
inline QString emDash() { return QStringLiteral("—"); }
inline QString ellipsis() { return QStringLiteral("…"); }
inline QString minus() { return QStringLiteral("−"); }  // U+2212, the width of "+"
inline QString heavyCheck() { return QStringLiteral("✔"); }
inline QString paperclip() { return QStringLiteral("📎"); }
inline QString downloadArrow() { return QStringLiteral("⤓"); }
inline QString warning() { return QStringLiteral("⚠"); }      // a picture that failed
inline QString noEntry() { return QStringLiteral("⊘"); }      // a video that cannot play
inline QString bullet() { return QStringLiteral("• "); }      // a list item, with its space
inline QString threeDots() { return QStringLiteral("•••"); }  // more of a list than shown
// The picture editor's sticker
inline QString grinningFace() { return QStringLiteral("😀"); }
// Back, jump and action buttons of the chats
inline QString leftArrow() { return QStringLiteral("←"); }
inline QString backChevron() { return QStringLiteral("‹"); }
inline QString downArrow() { return QStringLiteral("↓"); }
inline QString telephone() { return QStringLiteral("☎"); }
inline QString listLines() { return QStringLiteral("☰"); }
inline QString reload() { return QStringLiteral("↻"); }
inline QString framedPicture() { return QStringLiteral("🖼"); }
inline QString wastebasket() { return QStringLiteral("🗑"); }
inline QString playTriangle() { return QStringLiteral("▶"); }
inline QString camera() { return QStringLiteral("📷"); }
inline QString middleDot() { return QStringLiteral("·"); }
// Between the parts of a list row's second line ("103 · 0987654321")
inline QString partSeparator() { return QStringLiteral(" · "); }
// The call screens and the contact sheet
inline QString mobilePhone() { return QStringLiteral("✆"); }
inline QString officePhone() { return QStringLiteral("☏"); }
inline QString envelope() { return QStringLiteral("✉"); }
inline QString pauseBars() { return QStringLiteral("❚❚"); }
inline QString backspace() { return QStringLiteral("⌫"); }
inline QString speaker() { return QStringLiteral("🔊"); }  // the audio output of a call

}  // namespace user_interface::symbols
