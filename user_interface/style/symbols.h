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

}  // namespace user_interface::symbols
