#pragma once

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QString>
#include <functional>

#include "user_interface/style/style.h"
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
inline QColor brand() { return QColor::fromRgba(colors::brand); }
inline QColor darkRed() { return QColor::fromRgba(colors::deepRed); }
inline QColor disabledFill() { return QColor::fromRgba(colors::disabledFieldFill); }
inline QColor disabledBorder() { return QColor::fromRgba(colors::disabledFieldBorder); }
inline QColor grey() { return QColor::fromRgba(colors::shadow); }
inline QColor black(int percent) { return withAlpha(colors::black, percent * 255 / 100); }
inline QColor white(int percent) { return withAlpha(colors::white, percent * 255 / 100); }
inline QColor error() { return QColor::fromRgba(colors::errorRed); }
inline QColor success() { return QColor::fromRgba(colors::green); }
}  // namespace input_colors

}  // namespace user_interface
