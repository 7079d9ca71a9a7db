#pragma once

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QString>
#include <functional>

#include "user_interface/utils/fonts.h"
#include "user_interface/utils/relative_builder.h"

class QLabel;
class QWidget;

namespace user_interface {

// One scale function of the kit's pair: a design length in, a window length out.
using ScaleFn = std::function<double(double)>;

// The given scale pair, or the layout scale of the current text size when it is empty.
inline Scale orCurrent(Scale s) { return s.sx && s.sy ? std::move(s) : Scale::current(); }
// A scaled length rounded to whole pixels.
inline int px(const ScaleFn& s, double v) { return qRound(s ? s(v) : v); }

// Whether the kit's string table in force for this view is the Vietnamese one.
bool kitIsVietnamese(const QWidget* view);

// Runs `fn` whenever `target` receives an event of `type`; the hook lives as long as
// `target` does.
void onEvent(QObject* target, QEvent::Type type, std::function<void()> fn);

// The title above a field: the text in `color`, weight 600, and a red " *" when `marked`.
QLabel* fieldLabel(QWidget* parent, const QString& text, const QColor& color, bool marked,
                   double fontPx);

// Colours of the input views, as ARGB.
namespace input_colors {
inline QColor brand() { return QColor::fromRgba(0xFFFF8A4B); }
inline QColor darkRed() { return QColor::fromRgba(0xFFA81E2C); }
inline QColor disabledFill() { return QColor::fromRgba(0x33EDA863); }    // 0xFFEDA863 at 20 %
inline QColor disabledBorder() { return QColor::fromRgba(0x66C84425); }  // 0xFFC84425 at 40 %
inline QColor grey() { return QColor::fromRgba(0xFFF2F2F2); }
inline QColor black(int percent) { return QColor(0, 0, 0, percent * 255 / 100); }
inline QColor white(int percent) { return QColor(255, 255, 255, percent * 255 / 100); }
inline QColor error() { return QColor::fromRgba(0xFFF44336); }
inline QColor success() { return QColor::fromRgba(0xFF4CAF50); }
}  // namespace input_colors

}  // namespace user_interface
