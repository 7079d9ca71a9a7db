#pragma once

#include <QColor>
#include <QIcon>

namespace user_interface {

// The small drawn icons of the media views (rounded strokes, one colour).
enum class MediaGlyph { close, download, play, pause, replay, back5, forward5, busy };

QIcon mediaGlyph(MediaGlyph glyph, const QColor& colour, int size);

}  // namespace user_interface
