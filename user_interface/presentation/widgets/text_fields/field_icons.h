#pragma once

#include <QColor>
#include <QIcon>

namespace user_interface {

// The small line icons of the kit's input views, drawn at any size and colour.
enum class FieldIcon {
    clear,  // circled cross
    close,  // plain cross
    pencil,
    microphone,
    stop,
    check,
    calendar,
    arrowDown,
    search,
    camera,
    attachment,
    image,
    remove,
    eye,
    eyeOff,
};

QIcon fieldIcon(FieldIcon icon, const QColor& color, int size);
QPixmap fieldPixmap(FieldIcon icon, const QColor& color, int size, qreal dpr = 1.0);

}  // namespace user_interface
