#pragma once

#include <QAbstractListModel>
#include <QCache>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <functional>
#include <vector>

#include "dashboard/data/models/product/product.h"
#include "user_interface/utils/relative_builder.h"

class QListView;
class QVariantAnimation;

namespace dashboard {

// The cells of the product grid: the products shown, then the placeholders of a page on
// its way (one to end a half row, two for a new row).
class ProductGridModel : public QAbstractListModel {
    Q_OBJECT

  public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The products and placeholders to show: products that extend the ones shown are
    // added under them (the view stays where the agent reads); anything else anew.
    void show(const std::vector<Product>& products, int placeholders);
    int productCount() const { return int(_products.size()); }
    int placeholders() const { return _placeholders; }
    const Product* productAt(int row) const;

  private:
    std::vector<Product> _products;
    int _placeholders = 0;
};

// Paints the grid's cells (ProductInfoCard, ProductShimmer) and turns presses into the
// screen's actions: the add button (with its place in the view) or the card.
class ProductGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    struct Params {
        user_interface::Scale scale = user_interface::Scale::current();
        std::function<bool()> canAdd;  // the agent may add products
        bool plusIcon = false;
        std::function<void(const Product&)> onTap;
        std::function<void(const Product&, const QRect& addButton)> onAddToCart;
    };

    ProductGridDelegate(Params params, QListView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The cell size for a view `width` wide: two columns, 12 apart, 320 high.
    QSize cellSize(int width) const;
    void setCellSize(QSize size) { _cell = size; }
    // Paints the card at `index` ahead, for when it scrolls into view.
    void warm(const QModelIndex& index) const;
    // The add button's place in the view of the cell at `index`.
    QRect addButtonRect(const QModelIndex& index) const;

  private:
    const QPixmap* _cardFor(const Product& product, QSize size, qreal dpr, bool pressed) const;

    Params _p;
    QListView* _view;
    QSize _cell{200, 320};
    QPersistentModelIndex _pressed;
    // Cards painted once and drawn again as they scroll by.
    mutable QCache<QString, QPixmap> _painted{96};
    QVariantAnimation* _shimmer = nullptr;
};

}  // namespace dashboard
