/*
 * Turns the bundle's table entries into widgets and pixmaps. The image and svg calls both build a
 * PictureView, which renders its asset anew for its current size at each paint, while the pixmap
 * calls go straight to assetPixmap.
 */
#include "user_interface/gen/assets.h"

#include <QPainter>
#include <QWidget>

#include "user_interface/utils/paint.h"

namespace user_interface {

namespace {

// Draws a picture scaled into its whole area (cover) or inside it (contain).
class PictureView : public QWidget {
  public:
    PictureView(QString path, Qt::AspectRatioMode fit, QColor tint, QWidget* parent)
        : QWidget(parent), _path(std::move(path)), _fit(fit), _tint(tint) {}
    QSize sizeHint() const override { return assetSize(_path).toSize(); }

  protected:
    void paintEvent(QPaintEvent*) override {
        const QSizeF natural = assetSize(_path);
        // A picture with no width or height leaves the view unpainted.
        if (natural.isEmpty()) return;
        // A 100x50 picture in a 200x200 view becomes 200x100 to contain and 400x200 to cover.
        QSizeF target = natural.scaled(QSizeF(size()), _fit);
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipRect(rect());
        const QPixmap pix = assetPixmap(_path, target, _tint, devicePixelRatioF());
        // Centres the picture: in that example contain starts at y 50, and cover at x -100, its
        // overhang clipped on both sides.
        painter.drawPixmap(
            QPointF((width() - target.width()) / 2.0, (height() - target.height()) / 2.0), pix);
    }

  private:
    QString _path;
    Qt::AspectRatioMode _fit;
    QColor _tint;
};

}  // namespace

QWidget* AssetGenImage::image(Qt::AspectRatioMode fit, QWidget* parent) const {
    // The invalid colour stands for no tint. Without a parent the caller owns the view.
    return new PictureView(path, fit, QColor(), parent);
}

QPixmap AssetGenImage::pixmap(QSizeF s) const { return assetPixmap(path, s); }

QWidget* SvgGenImage::svg(double width, double height, QColor color, QWidget* parent) const {
    auto* view = new PictureView(path, Qt::KeepAspectRatio, color, parent);
    // Fractions are cut off, so 24.9 becomes 24.
    view->setFixedSize(int(width), int(height));
    return view;
}

QPixmap SvgGenImage::pixmap(QSizeF s, QColor color) const { return assetPixmap(path, s, color); }

const QList<AssetGenImage>& splashItems() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const QList<AssetGenImage> items{Assets::images.splash2, Assets::images.splash4,
                                            Assets::images.splash5, Assets::images.splash6};
    return items;
}

}  // namespace user_interface
