#include "user_interface/utils/fonts.h"

#include <QFontDatabase>
#include <cmath>

// Resources of a static library are registered by hand.
static void initAssetResources() { Q_INIT_RESOURCE(assets); }

namespace user_interface {

void registerFonts() {
    static bool done = false;
    if (done) return;
    done = true;
    initAssetResources();
    for (const char* file : {"Inter-Regular.otf", "Inter-Italic.otf", "Inter-Medium.otf",
                             "Inter-SemiBold.otf", "Inter-Bold.otf"})
        QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/") + QLatin1String(file));
}

QFont interFont(double pixelSize, int weight, bool italic) {
    registerFonts();
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

}  // namespace user_interface
