/*
 * Derives colours from the kit's constants: translucent variants, the brand swatch built from
 * them, and a text colour chosen by measuring contrast against its ground.
 */
#include "user_interface/utils/color.h"

#include <algorithm>
#include <cmath>

namespace user_interface {

QColor withOpacity(QRgb c, double opacity) {
    QColor color = QColor::fromRgba(c);
    color.setAlpha(int(std::floor(255.0 * opacity)));
    return color;
}

namespace {
double relativeLuminance(const QColor& c) {
    // Undoes the sRGB transfer curve, because the channel weights below hold for linear light
    // only.
    const auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White on
    // black gives 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableTextOn(const QColor& ground) {
    const QColor white = QColor::fromRgba(colors::white);
    return contrastRatio(white, ground) >= 4.5 ? white : QColor::fromRgba(colors::ink);
}

QColor MaterialColor::shade(int key) const {
    auto it = shades.find(key);
    // A key outside the swatch falls back to the opaque primary.
    return it == shades.end() ? primary : it->second;
}

const MaterialColor& ColorExtension::materialColor() {
    static const MaterialColor swatch = [] {
        MaterialColor m;
        m.primary = QColor::fromRgba(colors::brand);
        const int keys[] = {50, 100, 200, 300, 400, 500, 600, 700, 800, 900};
        for (int i = 0; i < 10; ++i) {
            // The opacity as written (0.1, 0.2 ...), so that 0.3 × 255 truncates to 76.
            const double opacity = double(i + 1) / 10.0;
            // Key 50 gets opacity 0.1, alpha 25 (25.5 cut down); key 900 gets 1.0, alpha 255.
            m.shades[keys[i]] = withOpacity(colors::brand, opacity);
        }
        return m;
    }();
    return swatch;
}

}  // namespace user_interface
