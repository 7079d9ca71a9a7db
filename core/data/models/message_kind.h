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
inline constexpr qint64 none = -1;
inline constexpr qint64 sendingImage = -2;
inline constexpr qint64 sendingFile = -3;
inline constexpr qint64 sendingVideo = -4;
}  // namespace MessageKind

}  // namespace core
