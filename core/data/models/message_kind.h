#pragma once

#include <QtGlobal>

namespace core {

// Kind codes of staff and customer messages (ChatDetail::type, ConversationDetail::type).
namespace MessageKind {
inline constexpr qint64 notice = 0;
inline constexpr qint64 text = 1;
inline constexpr qint64 image = 2;
inline constexpr qint64 file = 4;
inline constexpr qint64 video = 6;
// Texts drawn highlighted (a tinted fill and a border); in a customer conversation a
// note is a centred line with its own date chip.
inline constexpr qint64 highlighted = 5;
inline constexpr qint64 highlightedToo = 10;
inline constexpr qint64 note = 11;
inline constexpr qint64 none = -1;
inline constexpr qint64 sendingImage = -2;
inline constexpr qint64 sendingFile = -3;
inline constexpr qint64 sendingVideo = -4;

// A kind or its stand-in while the message is being sent.
constexpr bool isImage(qint64 type) { return type == image || type == sendingImage; }
constexpr bool isFile(qint64 type) { return type == file || type == sendingFile; }
constexpr bool isVideo(qint64 type) { return type == video || type == sendingVideo; }
}  // namespace MessageKind

}  // namespace core
