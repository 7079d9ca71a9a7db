/*
 * Builds one palette from the shared colour constants and installs it for the whole application.
 * Active and inactive windows get identical colours, while the disabled group is set apart with
 * muted ones.
 */
#include "user_interface/utils/app_palette.h"

#include <QApplication>

#include "user_interface/utils/color.h"

namespace user_interface {

QPalette brandPalette() {
    const QColor surface = QColor::fromRgba(colors::white);
    const QColor text = QColor::fromRgba(colors::black);
    const QColor brand = QColor::fromRgba(colors::brand);
    const QColor muted = QColor::fromRgba(colors::muted);
    // Starting from the surface colour lets Qt derive the roles not set below, such as the bevel
    // shades.
    QPalette palette(surface);
    // Covering both groups keeps a selection in brand colour when its window loses focus.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, surface);
        palette.setColor(group, QPalette::Base, surface);
        palette.setColor(group, QPalette::AlternateBase, QColor::fromRgba(colors::brandTint));
        palette.setColor(group, QPalette::Button, surface);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::Highlight, brand);
        palette.setColor(group, QPalette::HighlightedText, surface);
        palette.setColor(group, QPalette::Link, brand);
        palette.setColor(group, QPalette::LinkVisited, brand);
        palette.setColor(group, QPalette::PlaceholderText, muted);
        palette.setColor(group, QPalette::ToolTipBase, surface);
        palette.setColor(group, QPalette::ToolTipText, text);
    }
    // Roles not listed here, such as Button, keep their derived values when disabled.
    palette.setColor(QPalette::Disabled, QPalette::Window, surface);
    palette.setColor(QPalette::Disabled, QPalette::Base, surface);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, muted);
    palette.setColor(QPalette::Disabled, QPalette::Text, muted);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, muted);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, muted);
    return palette;
}

// Needs no particular widget, as QApplication::setPalette() is static and replaces the
// application-wide default.
void applyBrandPalette() { QApplication::setPalette(brandPalette()); }

}  // namespace user_interface
