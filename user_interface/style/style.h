#pragma once

// The kit's style in one place: its colours (user_interface::colors), lengths
// (user_interface::metrics), typefaces and the looks of its widgets. Screens include this
// and name what they draw with; none spells a colour, a size or a text of its own.

#include <QColor>
#include <QString>

#include "user_interface/style/palette.h"
#include "user_interface/style/symbols.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/metrics.h"

namespace user_interface {

// A colour as a style sheet writes it: "#RRGGBB", or "#AARRGGBB" when not opaque.
inline QString cssColor(QRgb c) {
    const QColor color = QColor::fromRgba(c);
    return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb).toUpper();
}

// `c` with its alpha replaced by `alpha` (0..255).
inline QColor withAlpha(QRgb c, int alpha) {
    QColor color = QColor::fromRgba(c);
    color.setAlpha(alpha);
    return color;
}

// The declarations of a drop-down's open list: white, with the corner radius `radius` and a
// thin edge line. The edge stands for the list's elevation: a popup window cannot cast a
// shadow on a desktop without a compositor, and without it a white list over a white form
// reads as loose text over the fields below.
inline QString dropDownMenuCss(int radius) {
    return QStringLiteral("background: %1; border: 1px solid %2; border-radius: %3px;")
        .arg(cssColor(colors::white), cssColor(colors::menuEdge))
        .arg(radius);
}

}  // namespace user_interface
