#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>

class QWidget;

namespace user_interface {

// A scale function of the kit: a design length in, a window length out.
using Scale = std::function<double(double)>;

inline Scale unitScale() {
    return [](double v) { return v; };
}
// The given scale, or the unit scale when none was given.
inline Scale orUnit(Scale s) { return s ? std::move(s) : unitScale(); }
inline int px(const Scale& s, double v) { return qRound(s ? s(v) : v); }

// Whether the kit's string table in force for this view is the Vietnamese one.
bool kitIsVietnamese(const QWidget* view);

// The kit's typeface at a pixel size and weight.
QFont interFont(double pixelSize, int weight = QFont::Normal, bool italic = false);

// Colours of the input views, as ARGB.
namespace input_colors {
inline QColor brand() { return QColor::fromRgba(0xFFFF8A4B); }
inline QColor darkRed() { return QColor::fromRgba(0xFFA81E2C); }
inline QColor disabledFill() { return QColor::fromRgba(0x33EDA863); }      // 0xFFEDA863 at 20 %
inline QColor disabledBorder() { return QColor::fromRgba(0x66C84425); }    // 0xFFC84425 at 40 %
inline QColor grey() { return QColor::fromRgba(0xFFF2F2F2); }
inline QColor black(int percent) { return QColor(0, 0, 0, percent * 255 / 100); }
inline QColor white(int percent) { return QColor(255, 255, 255, percent * 255 / 100); }
inline QColor error() { return QColor::fromRgba(0xFFF44336); }
inline QColor success() { return QColor::fromRgba(0xFF4CAF50); }
}  // namespace input_colors

}  // namespace user_interface
