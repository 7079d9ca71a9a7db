/*
 * Restyles a tab strip through its properties, a font and one style sheet. Sizes are worked out
 * during the call, so a new scale needs another call.
 */
#include "user_interface/utils/tab_bar_style.h"

#include <QColor>
#include <QTabBar>

#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/relative_builder.h"

namespace user_interface {

void styleTabBar(QTabBar* tabs, const Scale& scale) {
    tabs->setDrawBase(false);
    tabs->setDocumentMode(true);
    tabs->setExpanding(false);
    tabs->setElideMode(Qt::ElideNone);
    tabs->setUsesScrollButtons(true);
    tabs->setFont(interFont(scale.sy(15), 600));
    const auto css = [](QRgb c) { return QColor::fromRgba(c).name(QColor::HexArgb); };
    // The first arg call fills %1 and %2 together, the others %3 to %6 in turn. Unselected tabs
    // carry a transparent line of the same thickness, so labels do not shift on selection.
    tabs->setStyleSheet(
        QStringLiteral("QTabBar::tab { background: transparent; color: %1; border: none;"
                       " border-bottom: %3px solid transparent; padding: %4px %5px; }"
                       "QTabBar::tab:selected { color: %2; border-bottom: %3px solid %2; }"
                       "QTabBar::tab:hover:!selected { color: %6; }")
            .arg(css(colors::muted), css(colors::brand))
            .arg(std::max(2, int(scale.sy(3))))
            .arg(int(scale.sy(10)))
            .arg(int(scale.sx(14)))
            .arg(css(colors::slate)));
}

}  // namespace user_interface
