#include "user_interface/utils/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <cmath>

// Resources of a static library are registered by hand.
static void initAssetResources() { Q_INIT_RESOURCE(assets); }

namespace user_interface {

void registerAssets() {
    static bool done = false;
    if (done) return;
    done = true;
    initAssetResources();
}

void registerFonts() {
    static bool done = false;
    if (done) return;
    done = true;
    registerAssets();
    for (const char* file : {"Inter-Regular.otf", "Inter-Italic.otf", "Inter-Medium.otf",
                             "Inter-SemiBold.otf", "Inter-Bold.otf"})
        QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/") + QLatin1String(file));
    // The face of the initials that stand in for a missing picture (SIL OFL 1.1,
    // from the @fontsource/yaldevi package).
    for (const char* file : {"yaldevi-latin-400-normal.woff", "yaldevi-latin-ext-400-normal.woff"})
        QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/") + QLatin1String(file));
}

namespace {
// The face, then the colour emoji face before any other fallback (one that has the code
// points as outlines, or none, would draw them as boxes).
void withEmoji(QFont& font, const QString& family) {
    QStringList families;
    families << family << QString::fromLatin1(kEmojiFamily);
    font.setFamilies(families);
}
}  // namespace

QFont yaldeviFont(double pixelSize) {
    registerFonts();
    QFont font(QStringLiteral("Yaldevi"));
    withEmoji(font, QStringLiteral("Yaldevi"));
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont interFont(double pixelSize, int weight, bool italic) {
    registerFonts();
    QFont font(QStringLiteral("Inter"));
    withEmoji(font, QStringLiteral("Inter"));
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

}  // namespace user_interface
