#include "user_interface/presentation/widgets/lists/painted_row_delegate.h"

#include <QAbstractItemView>
#include <QPainter>

#include "foundation/image_cache/image_cache.h"
#include "user_interface/utils/paint.h"

namespace user_interface {

PaintedRowDelegate::PaintedRowDelegate(Scale scale, QObject* parent)
    : QStyledItemDelegate(parent), _kitScale(orCurrent(std::move(scale))) {}

QSize PaintedRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return QSize(option.rect.width(), _rowHeight());
}

void PaintedRowDelegate::_paintCard(QPainter* p, const QRect& rect, const QColor& fill,
                                    double radius) const {
    paintRoundedBox(*p, rect, radius, fill);
}

void PaintedRowDelegate::_paintLine(QPainter* p, const QRect& rect, const QString& text,
                                    const QFont& font, const QColor& color,
                                    Qt::Alignment align) const {
    p->save();
    p->setFont(font);
    p->setPen(color);
    drawCachedText(*p, rect, int(align), cachedElidedText(font, text, rect.width()));
    p->restore();
}

QImage PaintedRowDelegate::_picture(const QString& url, const QModelIndex& index) const {
    auto* cache = foundation::ImageCache::instance();
    if (!cache || url.isEmpty()) return {};
    if (auto image = cache->cachedImage(url)) return *image;
    auto& rows = _waiting[url];
    if (!rows.contains(QPersistentModelIndex(index))) rows.append(QPersistentModelIndex(index));
    if (rows.size() > 1) return {};  // this address is on its way already
    // One handle per address, owned by the delegate: it goes with its answer.
    auto* self = const_cast<PaintedRowDelegate*>(this);
    auto* request = cache->load(url, self);
    connect(request, &foundation::ImageRequest::ready, self, [self, url, request](const QImage&) {
        request->deleteLater();
        self->_pictureReady(url);
    });
    connect(request, &foundation::ImageRequest::failed, self, [self, url, request] {
        request->deleteLater();
        self->_waiting.remove(url);
    });
    return {};
}

void PaintedRowDelegate::_pictureReady(const QString& url) {
    const auto rows = _waiting.take(url);
    auto* view = qobject_cast<QAbstractItemView*>(parent());
    for (const QPersistentModelIndex& row : rows) {
        if (!row.isValid()) continue;
        if (view)
            view->update(row);
        else
            Q_EMIT sizeHintChanged(row);
    }
}

}  // namespace user_interface

#include "moc_painted_row_delegate.cpp"
