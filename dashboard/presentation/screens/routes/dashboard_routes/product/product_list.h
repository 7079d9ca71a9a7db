#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/data/models/id_name.h"
#include "dashboard/data/models/cart/cart.h"
#include "user_interface/utils/relative_builder.h"

class QLabel;
class QListView;
class QStackedWidget;
class QVariantAnimation;

namespace user_interface {
class AppbarCustom1;
class ErrorView;
class NextPageWatch;
class PullToRefresh;
class SearchTextField;
}  // namespace user_interface

namespace dashboard {

class ProductBloc;
class ProductGridDelegate;
class ProductGridModel;
class MyCartsBloc;
class ProductCartButton;
class FlyMarker;

// The catalogue: a two-column grid of painted product cards that pages as it scrolls,
// a keyword search, a category filter and a pull (wheel at the top, F5) to reload.
// - page (`asSheet` false): a title bar with a search icon; a card's add button opens
//   the picker, which saves the line in the agent's saved cart; each add flies a
//   marker into the floating cart button, whose badge counts the saved lines and which
//   opens the saved carts;
// - sheet (`asSheet`, for an order form): no title bar and no cart button; a tap on a
//   card (or its plus) opens the picker, which hands the line to `onProductChosen`.
// Agents without the right to order see no add buttons and no cart button, and taps
// do nothing; sold-out products cannot be picked.
class ProductList : public QWidget {
    Q_OBJECT

  public:
    struct Params {
        bool asSheet = false;
        std::function<void(const Cart&)> onProductChosen;
        user_interface::Scale scale = user_interface::Scale::current();
    };

    explicit ProductList(Params params, QWidget* parent = nullptr);
    ~ProductList() override;

    // The categories the filter offers (after the all-categories entry); the orders
    // feature registers where they come from. The source hands them to `done` at once
    // when it holds them, else once they are loaded (or failed: then none); it never
    // calls `done` after `context` is gone. Items whose id is not an integer are left out.
    using CategoriesDone = std::function<void(std::vector<core::IdName>)>;
    using CategorySource = std::function<void(QWidget* context, CategoriesDone done)>;
    static void setCategorySource(CategorySource source);
    // The all-categories entry (id -1).
    static core::IdName allCategories();

    QListView* grid() const { return _grid; }
    ProductGridModel* model() const { return _model; }
    ProductGridDelegate* delegate() const { return _delegate; }
    QWidget* searchIcon() const { return _searchIcon; }
    user_interface::SearchTextField* searchField() const { return _searchField; }
    QLabel* categoryLabel() const { return _category; }
    user_interface::ErrorView* emptyView() const { return _empty; }
    ProductCartButton* cartButton() const { return _cartButton; }
    FlyMarker* marker() const { return _marker; }
    const QString& keyword() const { return _keyword; }
    bool isAtEnd() const { return _isAtEnd; }
    // Which area shows: "grid" or "empty".
    QString area() const;

    void openSearch();
    void search(const QString& text);
    // True when a reload of the plain list went out (a search reloads at once).
    bool refresh();
    user_interface::PullToRefresh* pull() const { return _pull; }
    void scrollToTop();
    void showFilter();
    void chooseCategory(const core::IdName& category);
    // A card's actions, as its presses run them.
    void productTapped(const Product& product);
    void addToCart(const Product& product, const QRect& addButtonInGrid);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void _openFilter(const std::vector<core::IdName>& categories);
    void _show();
    void _onScrolled();
    void _placeOverlay();
    void _startAnim(QRect start);
    bool _mayOrder() const;
    void _refreshLanguage();

    Params _p;
    QPointer<ProductBloc> _products;
    QPointer<MyCartsBloc> _carts;
    bool _isSearching = false;
    bool _filterAsked = false;  // the filter waits for its categories
    QString _keyword;
    bool _isAtEnd = false;
    user_interface::PullToRefresh* _pull = nullptr;
    user_interface::NextPageWatch* _pages = nullptr;
    user_interface::AppbarCustom1* _bar = nullptr;
    QWidget* _searchIcon = nullptr;
    user_interface::SearchTextField* _searchField = nullptr;
    QLabel* _category = nullptr;
    QWidget* _listArea = nullptr;
    QStackedWidget* _stack = nullptr;
    QListView* _grid = nullptr;
    ProductGridModel* _model = nullptr;
    ProductGridDelegate* _delegate = nullptr;
    user_interface::ErrorView* _empty = nullptr;
    ProductCartButton* _cartButton = nullptr;
    FlyMarker* _marker = nullptr;
    QVariantAnimation* _cartSlide = nullptr;
    double _cartDrop = 0;
    QPixmap _background;
};

}  // namespace dashboard
