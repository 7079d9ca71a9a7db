#include "user_interface/utils/color.h"

#include <cmath>

namespace user_interface {

QColor withOpacity(QRgb c, double opacity) {
    QColor color = QColor::fromRgba(c);
    color.setAlpha(int(std::floor(255.0 * opacity)));
    return color;
}

QColor MaterialColor::shade(int key) const {
    auto it = shades.find(key);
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
            m.shades[keys[i]] = withOpacity(colors::brand, opacity);
        }
        return m;
    }();
    return swatch;
}

}  // namespace user_interface
