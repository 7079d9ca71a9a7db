/*
 * Feeds, paints and handles clicks for a product list in which every cell is drawn by a delegate
 * and none is a widget. The model keeps products first and placeholders after them, and
 * productAt() returning null is how the delegate tells a placeholder from a product. Products are
 * painted once into cached pixmaps through _cardFor(), which both paint() and warm() use;
 * placeholders are painted live, in step with a shared shimmer animation. Presses come in through
 * editorEvent(), which remembers a pressed add button until the release and then calls one of the
 * callbacks in Params.
 */
#include "dashboard/presentation/widgets/product/product_grid.h"

#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include "dashboard/presentation/widgets/product/product_info_card.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/utils/paint.h"

namespace dashboard {

int ProductGridModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : int(_products.size()) + _placeholders;
}

QVariant ProductGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    const Product* p = productAt(index.row());
    return p ? QVariant(p->name) : QVariant();
}

// Null for placeholder rows and rows out of range. The pointer leads into the model's vector, so
// it must not be kept across a call to show().
const Product* ProductGridModel::productAt(int row) const {
    return row >= 0 && row < int(_products.size()) ? &_products[std::size_t(row)] : nullptr;
}

// Extends the rows when the old products are an unchanged start of the new ones, and resets
// otherwise, also when nothing was shown before. With 3 products and 1 placeholder shown, 5
// products and 2 placeholders remove row 3, insert rows 3 to 4, then insert rows 5 to 6.
void ProductGridModel::show(const std::vector<Product>& products, int placeholders) {
    bool prefix = !_products.empty() && _products.size() <= products.size();
    for (std::size_t i = 0; prefix && i < _products.size(); ++i)
        prefix = _products[i] == products[i];
    if (!prefix) {
        beginResetModel();
        _products = products;
        _placeholders = placeholders;
        endResetModel();
        return;
    }
    // Same products first: the placeholders go, the new products and placeholders come.
    const int shown = int(_products.size());
    // Each step changes its data between its own begin and end calls, so rowCount() agrees with
    // what the view has been told at every signal.
    if (_placeholders > 0) {
        beginRemoveRows({}, shown, shown + _placeholders - 1);
        _placeholders = 0;
        endRemoveRows();
    }
    if (products.size() > _products.size()) {
        beginInsertRows({}, shown, int(products.size()) - 1);
        _products.insert(_products.end(), products.begin() + shown, products.end());
        endInsertRows();
    }
    if (placeholders > 0) {
        const int at = int(_products.size());
        beginInsertRows({}, at, at + placeholders - 1);
        _placeholders = placeholders;
        endInsertRows();
    }
}

ProductGridDelegate::ProductGridDelegate(Params params, QListView* view)
    : QStyledItemDelegate(view), _p(std::move(params)), _view(view) {
    _shimmer = new QVariantAnimation(this);
    _shimmer->setStartValue(0.0);
    _shimmer->setEndValue(1.0);
    _shimmer->setDuration(1200);
    // Loops until stopped. paint() starts it when it meets a placeholder, and the handler below
    // stops it once the model has none left, so a fully loaded grid is not repainted for nothing.
    _shimmer->setLoopCount(-1);
    connect(_shimmer, &QVariantAnimation::valueChanged, this, [this] {
        auto* model = qobject_cast<ProductGridModel*>(_view->model());
        if (!model || model->placeholders() == 0) {
            _shimmer->stop();
            return;
        }
        _view->viewport()->update();
    });
}

QSize ProductGridDelegate::cellSize(int width) const {
    // For a view 400 wide the column is (400 - 36) / 2 = 182 and the cell 194. Below a width of
    // 276 the column stays at 120.
    const auto& s = _p.scale;
    // ((width - 3 x 12) / 2) wide plus its share of the gaps, 320 high plus a gap.
    const int column = std::max(120, (width - 3 * 12) / 2);
    return QSize(column + 12, int(s.sy(320)) + 12);
}

QSize ProductGridDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // The same size for every cell, as last given to setCellSize(); cellSize() only calculates and
    // stores nothing.
    return _cell;
}

QRect ProductGridDelegate::addButtonRect(const QModelIndex& index) const {
    const QRect cell = _view->visualRect(index);
    return ProductInfoCard::addButtonRect(QRectF(cell), _p.scale).toAlignedRect();
}

void ProductGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    auto* model = qobject_cast<const ProductGridModel*>(index.model());
    const Product* product = model ? model->productAt(index.row()) : nullptr;
    const auto& t = ModuleLocalization::of(_view);
    const QRectF cell(option.rect);
    if (!product) {
        if (_shimmer->state() != QAbstractAnimation::Running)
            const_cast<QVariantAnimation*>(_shimmer)->start();
        ProductShimmer::paint(*painter, cell, t.product, _shimmer->currentValue().toDouble(),
                              _p.scale);
        return;
    }
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const bool pressed = _pressed.isValid() && _pressed == index;
    const QPixmap* card = _cardFor(*product, option.rect.size(), dpr, pressed);
    user_interface::drawPixmapInBands(*painter, option.rect.topLeft(), *card);
}

// Returns the card's pixmap, painting it on a miss. The cache owns it and may drop it at a later
// insert, so use the pointer at once and do not store it.
const QPixmap* ProductGridDelegate::_cardFor(const Product& product, QSize size, qreal dpr,
                                             bool pressed) const {
    const auto& t = ModuleLocalization::of(_view);
    ProductInfoCard::Look look;
    look.canAdd = _p.canAdd && _p.canAdd();
    look.plusIcon = _p.plusIcon;
    look.pressed = pressed;
    // Whatever changes the card's look has to be part of the key, or an outdated picture is drawn.
    // Product 7 in a 194 by 332 cell, addable, cart icon, not pressed, in Vietnamese at ratio 2,
    // gives "7|194x332|100|1|2|" and then the hash of its fields.
    const QString key =
        QStringLiteral("%1|%2x%3|%4%5%6|%7|%8|%9")
            .arg(product.id)
            .arg(size.width())
            .arg(size.height())
            .arg(int(look.canAdd))
            .arg(int(look.plusIcon))
            .arg(int(look.pressed))
            .arg(t.isVietnamese() ? 1 : 0)
            .arg(dpr)
            .arg(qulonglong(qHash(product.name) ^ qHash(product.price) ^ qHash(product.discount) ^
                            qHash(product.tax.rate) ^ qHash(product.currency) ^
                            qHash(product.maxQuantity) ^ qHash(product.promotion)));
    if (const QPixmap* cached = _painted.object(key)) return cached;
    // Sized in device pixels, with the ratio set before painting so that the card is laid out in
    // logical units. The transparent fill is needed because a new pixmap has undefined content and
    // the card leaves its margins and corners unpainted.
    auto* made = new QPixmap(size * dpr);
    made->setDevicePixelRatio(dpr);
    made->fill(Qt::transparent);
    QPainter p(made);
    ProductInfoCard::paint(p, QRectF(QPointF(0, 0), QSizeF(size)), product, look,
                           {t.promotion, t.quantity, t.soldOut}, _p.scale);
    p.end();
    _painted.insert(key, made);
    return made;
}

void ProductGridDelegate::warm(const QModelIndex& index) const {
    auto* model = qobject_cast<const ProductGridModel*>(index.model());
    const Product* product = model ? model->productAt(index.row()) : nullptr;
    // Only a hit later if paint() asks for the same size, ratio and look, hence the stored cell
    // size and the unpressed state.
    if (product) _cardFor(*product, _cell, _view->devicePixelRatioF(), false);
}

bool ProductGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                      const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
    auto* grid = qobject_cast<ProductGridModel*>(model);
    const Product* product = grid ? grid->productAt(index.row()) : nullptr;
    if (!product) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // In the same coordinates as the mouse position, and from the same function that places the
    // painted button.
    const QRectF addRect = ProductInfoCard::addButtonRect(QRectF(option.rect), _p.scale);
    // The sold-out veil lies over the add button and takes its presses.
    const bool onAdd = _p.canAdd && _p.canAdd() && product->maxQuantity != 0 &&
                       (event->type() == QEvent::MouseButtonPress ||
                        event->type() == QEvent::MouseButtonRelease) &&
                       addRect.contains(mouse->position());
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        // Only a press on the add button is remembered; a press elsewhere on the card clears it.
        _pressed = onAdd ? QPersistentModelIndex(index) : QPersistentModelIndex();
        _view->viewport()->update(option.rect);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
        const bool wasPressed = _pressed.isValid() && _pressed == index;
        _pressed = QPersistentModelIndex();
        _view->viewport()->update(option.rect);
        // Letting go outside the cell consumes the event and calls nothing.
        if (!QRectF(option.rect).contains(mouse->position())) return true;
        // Copied because the callback may lead to show(), which can free the product that the
        // pointer leads to.
        const Product chosen = *product;
        // Adding needs both press and release on the add button. Any other release within the cell
        // opens the product, even when the press began on the button.
        if (onAdd && wasPressed) {
            if (_p.onAddToCart) _p.onAddToCart(chosen, addRect.toAlignedRect());
        } else if (_p.onTap) {
            _p.onTap(chosen);
        }
        return true;
    }
    return false;
}

}  // namespace dashboard

#include "moc_product_grid.cpp"
