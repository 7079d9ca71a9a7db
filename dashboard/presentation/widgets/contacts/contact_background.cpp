/*
 * Draws an asset picture behind a page, sized from the picture's natural proportions. Both public
 * functions pass their path and fit to one helper, which opens its own QPainter on the page, so no
 * other painter may be active there meanwhile.
 */
#include "dashboard/presentation/widgets/contacts/contact_background.h"

#include <QPainter>
#include <QWidget>

#include "user_interface/utils/paint.h"

namespace dashboard {

namespace {

void paintPicture(QWidget* page, const QString& path, PictureFit fit) {
    if (!page || page->width() <= 0 || page->height() <= 0) return;
    const QSizeF natural = user_interface::assetSize(path);
    if (natural.isEmpty()) return;
    const QSizeF size =
        fit == PictureFit::acrossTop
            ? QSizeF(page->width(), page->width() * natural.height() / natural.width())
            : natural.scaled(QSizeF(page->size()), Qt::KeepAspectRatioByExpanding);
    // Covering centres the overhang: a 1000x1000 picture on a 400x800 page becomes 800x800 and
    // starts at x = -200.
    const QPointF at = fit == PictureFit::acrossTop ? QPointF(0, 0)
                                                    : QPointF((page->width() - size.width()) / 2,
                                                              (page->height() - size.height()) / 2);
    QPainter p(page);
    p.drawPixmap(at, user_interface::assetPixmap(path, size, QColor(), page->devicePixelRatioF()));
}

}  // namespace

void paintChatBackground(QWidget* page, PictureFit fit) {
    paintPicture(page, QStringLiteral("assets/images/background_chat.png"), fit);
}

void paintContactBackground(QWidget* page) {
    paintPicture(page, QStringLiteral("assets/images/background_cs.png"), PictureFit::cover);
}

}  // namespace dashboard
