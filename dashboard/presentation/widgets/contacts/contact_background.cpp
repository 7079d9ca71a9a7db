#include "dashboard/presentation/widgets/contacts/contact_background.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "user_interface/utils/paint.h"

namespace dashboard {

void paintContactBackground(QWidget* page) {
    const QImage image =
        user_interface::bundledImage(QStringLiteral("assets/images/background_cs.png"));
    if (!page || image.isNull()) return;
    QPainter p(page);
    const QSize size = image.size().scaled(page->size(), Qt::KeepAspectRatioByExpanding);
    p.drawImage(
        QRect(QPoint((page->width() - size.width()) / 2, (page->height() - size.height()) / 2),
              size),
        image);
}

}  // namespace dashboard
