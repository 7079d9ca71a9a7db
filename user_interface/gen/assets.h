#pragma once

#include <QList>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QString>
#include <optional>

class QWidget;

namespace user_interface {

// One picture of the kit's bundle.
struct AssetGenImage {
    QString path;
    std::optional<QSize> size;
    QSet<QString> flavors;

    // A label showing the picture scaled to `fit` (cover or contain) in its area.
    QWidget* image(Qt::AspectRatioMode fit = Qt::KeepAspectRatio, QWidget* parent = nullptr) const;
    QPixmap pixmap(QSizeF size) const;
};

// One SVG drawing of the kit's bundle.
struct SvgGenImage {
    QString path;
    std::optional<QSize> size;
    QSet<QString> flavors;
    bool isVecFormat = false;

    // The drawing fitted inside width x height (contain), tinted when `color` is valid.
    QWidget* svg(double width, double height, QColor color = QColor(),
                 QWidget* parent = nullptr) const;
    QPixmap pixmap(QSizeF size, QColor color = QColor()) const;
};

// The kit bundle's table: `Assets::images.logo`, `Assets::svgs.close` ...
struct AssetImages {
    AssetGenImage loginBackground{QStringLiteral("assets/images/login_background.png"), {}, {}};
    AssetGenImage logo{QStringLiteral("assets/images/logo.png"), {}, {}};
    AssetGenImage splash2{QStringLiteral("assets/images/splash2.png"), {}, {}};
    AssetGenImage splash4{QStringLiteral("assets/images/splash4.png"), {}, {}};
    AssetGenImage splash5{QStringLiteral("assets/images/splash5.png"), {}, {}};
    AssetGenImage splash6{QStringLiteral("assets/images/splash6.png"), {}, {}};
    QList<AssetGenImage> values() const {
        return {loginBackground, logo, splash2, splash4, splash5, splash6};
    }
};
struct AssetSvgs {
    SvgGenImage avatarCommon{QStringLiteral("assets/svgs/avatar_common.svg"), {}, {}, false};
    SvgGenImage checkCircle{QStringLiteral("assets/svgs/check_circle.svg"), {}, {}, false};
    SvgGenImage close{QStringLiteral("assets/svgs/close.svg"), {}, {}, false};
    SvgGenImage qr{QStringLiteral("assets/svgs/qr.svg"), {}, {}, false};
    SvgGenImage qrScan{QStringLiteral("assets/svgs/qr_scan.svg"), {}, {}, false};
    SvgGenImage sms{QStringLiteral("assets/svgs/sms.svg"), {}, {}, false};
    SvgGenImage uploadImage{QStringLiteral("assets/svgs/upload_image.svg"), {}, {}, false};
    QList<SvgGenImage> values() const {
        return {avatarCommon, checkCircle, close, qr, qrScan, sms, uploadImage};
    }
};
struct Assets {
    static inline const AssetImages images{};
    static inline const AssetSvgs svgs{};
};

// The glyphs of the kit's own views (the toolkit's icon font in the original design).
namespace glyphs {
inline const QString back = QStringLiteral("assets/svgs/glyphs/back.svg");
inline const QString plus = QStringLiteral("assets/svgs/glyphs/plus.svg");
inline const QString call = QStringLiteral("assets/svgs/glyphs/call.svg");
inline const QString callEnd = QStringLiteral("assets/svgs/glyphs/call_end.svg");
inline const QString cart = QStringLiteral("assets/svgs/glyphs/cart.svg");
inline const QString swipe = QStringLiteral("assets/svgs/glyphs/swipe.svg");
inline const QString close = QStringLiteral("assets/svgs/glyphs/close.svg");
inline const QString checkCircle = QStringLiteral("assets/svgs/glyphs/check_circle.svg");
inline const QString cancelCircle = QStringLiteral("assets/svgs/glyphs/cancel_circle.svg");
inline const QString search = QStringLiteral("assets/svgs/glyphs/search.svg");
inline const QString refresh = QStringLiteral("assets/svgs/glyphs/refresh.svg");
inline const QString mic = QStringLiteral("assets/svgs/glyphs/mic.svg");
inline const QString settings = QStringLiteral("assets/svgs/glyphs/settings.svg");
inline const QString error = QStringLiteral("assets/svgs/glyphs/error.svg");
inline const QString minus = QStringLiteral("assets/svgs/glyphs/minus.svg");
inline const QString cartPlus = QStringLiteral("assets/svgs/glyphs/cart_plus.svg");
inline const QString trash = QStringLiteral("assets/svgs/glyphs/trash.svg");
inline const QString calendarRange = QStringLiteral("assets/svgs/glyphs/calendar_range.svg");
inline const QString timer = QStringLiteral("assets/svgs/glyphs/timer.svg");
inline const QString table = QStringLiteral("assets/svgs/glyphs/table.svg");
inline const QString clock = QStringLiteral("assets/svgs/glyphs/clock.svg");
}  // namespace glyphs

// The splash pictures in their order; the splash screen shows the one at the stored
// index modulo the list's length.
const QList<AssetGenImage>& splashItems();

}  // namespace user_interface
