/*
 * Shows the product catalogue as a scrolling grid with search, a category filter and a cart
 * button, either as a page or as a sheet for choosing products. User actions mostly become events
 * on the shared product bloc; its states come back through a listener to _show(), which redraws
 * everything from the current state. Cart and sign-in changes lead to the same _show(). Paging,
 * pull to refresh and the empty view's button all ask the same bloc for rows. The sheet has no
 * title bar, search icon or cart button, so those pointers are tested before use.
 */
#include "dashboard/presentation/screens/routes/dashboard_routes/product/product_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <memory>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "dashboard/presentation/blocs/my_carts/my_carts_bloc.h"
#include "dashboard/presentation/blocs/product/product_bloc.h"
#include "dashboard/presentation/openers/customer_sheets.h"
#include "dashboard/presentation/openers/product_sheets.h"
#include "dashboard/presentation/widgets/product/product_cart_button.h"
#include "dashboard/presentation/widgets/product/product_grid.h"
#include "dashboard/presentation/widgets/product/product_style.h"
#include "foundation/di/scope.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "foundation/nav/route.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/widgets/appbar_custom1.h"
#include "user_interface/presentation/widgets/bottom_sheet/selectors/search_selector.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/presentation/widgets/lists/end_spaced_list_view.h"
#include "user_interface/presentation/widgets/lists/next_page_watch.h"
#include "user_interface/presentation/widgets/lists/pull_to_refresh.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/utils/bottom_sheet.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

namespace dashboard {

namespace {

constexpr int kNearEnd = 2048;
// It counts in both the resting lift and the slide distance, so it cancels out when the button is
// slid away: the button's bottom edge then lies sy(80) below the list area whatever this value is.
constexpr int kNavLift = 75;  // pixels kept free under the cart button

// A function-local static is built on first use, so a source can be set at any point of start-up.
// It is one for the whole program and stays empty until setCategorySource() is called, which
// showFilter() tests.
ProductList::CategorySource& categorySource() {
    static ProductList::CategorySource source;
    return source;
}

// Turns a JSON id into the form the picker compares. Ids that are not integers become an invalid
// QVariant.
QVariant pickerId(const boost::json::value& id) {
    if (id.is_int64()) return QVariant(qlonglong(id.as_int64()));
    if (id.is_uint64()) return QVariant(qulonglong(id.as_uint64()));
    return {};
}

// The rows of the product list screen's state, and how many placeholders follow.
struct Shown {
    // Borrowed from the bloc's state, not owned: use it before the state can change, as _show()
    // does by handing the rows to the model at once.
    const std::vector<Product>* rows = nullptr;
    int placeholders = 0;
    bool empty = false;
};

// Decides between the search results and the catalogue. Search rows win as soon as there are some
// or a search is loading; a finished search without matches points back at the catalogue rows, but
// sets `empty` so that the grid is not the page shown.
Shown shownOf(const ProductState& state) {
    // Every state binds to the common ProductData, so the lists can be read whichever state is
    // held.
    const auto& d = std::visit([](const auto& s) -> const ProductData& { return s; }, state);
    const bool searchLoading = std::holds_alternative<SearchProductLoading>(state);
    const bool loading = std::holds_alternative<ProductLoading>(state);
    Shown out;
    const bool search = !d.searchProducts.empty() || searchLoading;
    out.rows = search ? &d.searchProducts.items() : &d.products.items();
    // Brings rows and placeholders to an even total, with at least one placeholder: 7 rows get 1
    // and make 8, 8 rows get 2 and make 10, and no rows get 2.
    const auto pad = [](std::size_t n) { return n % 2 == 0 ? 2 : 1; };
    if (searchLoading)
        out.placeholders = pad(d.searchProducts.size());
    else if (d.searchProducts.empty() && loading)
        out.placeholders = pad(d.products.size());
    // A search that ended without matches is empty even when the catalogue has rows, so it is
    // tested before the catalogue's own case.
    if (std::holds_alternative<SearchProductLoaded>(state) && d.searchProducts.empty())
        out.empty = true;
    else if (d.products.empty() && !loading && !searchLoading)
        out.empty = true;
    return out;
}

}  // namespace

void ProductList::setCategorySource(CategorySource source) { categorySource() = std::move(source); }

// The entry that stands for no filter, marked by the id -1. The id is made a qint64 because
// _show() recognises it with is_int64(). Both languages are filled in, whichever is current, and
// `name` is left alone, so readers must pick nameEn or nameVi.
core::IdName ProductList::allCategories() {
    core::IdName all;
    all.id = qint64(-1);
    all.nameEn = ModuleLocalization::forLanguage(user_interface::Language::en).allCategories;
    all.nameVi = ModuleLocalization::forLanguage(user_interface::Language::vi).allCategories;
    return all;
}

// Builds the widgets first, then attaches the listeners, then draws, and asks for data last.
// _show() uses the model, the stack and _pages without testing them, so they must exist before the
// first listener or _show() call.
ProductList::ProductList(Params params, QWidget* parent) : QWidget(parent), _p(std::move(params)) {
    setObjectName(QStringLiteral("ProductList"));
    const auto& s = _p.scale;
    const auto& t = ModuleLocalization::of(this);
    // Without a scope both blocs stay null; the widgets are still built, but _show(), refresh()
    // and the filter then return early.
    if (auto* scope = foundation::Scope::maybeOf(this)) {
        _products = scope->findOrBuild<ProductBloc>();
        _carts = scope->findOrBuild<MyCartsBloc>();
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(s.sy(6)));
    if (!_p.asSheet) {
        _bar = new user_interface::AppbarCustom1(t.product, s, this);
        // A click on the bar arrives in eventFilter(), which scrolls the list to the top.
        _bar->installEventFilter(this);
        _searchIcon = new user_interface::MyIconButton(
            {.icon = user_interface::glyphs::search, .scale = s, .onTap = [this] { openSearch(); }},
            _bar);
        _searchIcon->setObjectName(QStringLiteral("ProductSearchIcon"));
        // The cast relies on the bar using a box layout; another kind of layout there would make
        // this call undefined.
        static_cast<QBoxLayout*>(_bar->layout())->addWidget(_searchIcon);
        column->addWidget(_bar);
    }
    _searchField = new user_interface::SearchTextField(
        {.scale = s,
         .hint = t.inputSearchKeywords,
         .onSubmitted = [this](const QString& text) { search(text); }},
        this);
    _searchField->setObjectName(QStringLiteral("ProductSearchField"));
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(int(s.sx(12)), 0, int(s.sx(12)), 0);
    searchRow->addWidget(_searchField);
    column->addLayout(searchRow);

    _category = new QLabel(this);
    _category->setObjectName(QStringLiteral("ProductCategory"));
    _category->setCursor(Qt::PointingHandCursor);
    _category->setFont(user_interface::interFont(s.sy(14), 600));
    _category->installEventFilter(this);
    auto* categoryRow = new QHBoxLayout;
    categoryRow->setContentsMargins(int(s.sx(16)), 0, int(s.sx(16)), 0);
    categoryRow->addStretch(1);
    categoryRow->addWidget(_category);
    column->addLayout(categoryRow);

    // The common parent of the grid's stack, the cart button and the flying marker.
    // _placeOverlay() and _startAnim() both work in its coordinates.
    _listArea = new QWidget(this);
    _listArea->setObjectName(QStringLiteral("ProductListArea"));
    auto* areaLayout = new QVBoxLayout(_listArea);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    _stack = new QStackedWidget(_listArea);
    // The grid ends with room for the cart button over its lower right corner.
    _grid = new user_interface::EndSpacedListView(0, _stack);
    _grid->setObjectName(QStringLiteral("ProductGrid"));
    _grid->setViewMode(QListView::IconMode);
    _grid->setMovement(QListView::Static);
    _grid->setResizeMode(QListView::Adjust);
    _grid->setFlow(QListView::LeftToRight);
    _grid->setWrapping(true);
    _grid->setUniformItemSizes(true);
    // Rows are laid out in batches as events are processed, so the scroll range can grow in steps
    // after the model changes; that is one reason rangeChanged is followed below as well as
    // valueChanged.
    _grid->setLayoutMode(QListView::Batched);
    _grid->setBatchSize(120);
    _grid->setSpacing(0);
    _grid->setSelectionMode(QAbstractItemView::NoSelection);
    _grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A bar that is always there keeps the viewport's width steady when the rows begin to
    // overflow, and the cell size is computed from that width.
    _grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _grid->setFrameShape(QFrame::NoFrame);
    _grid->setMouseTracking(false);
    // The viewport, the widget and the palette's base are all made transparent so that the picture
    // drawn in paintEvent() shows between the cells.
    _grid->viewport()->setAutoFillBackground(false);
    _grid->setAttribute(Qt::WA_TranslucentBackground);
    QPalette clear = _grid->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    _grid->setPalette(clear);
    _model = new ProductGridModel(this);
    QPointer<ProductList> self(this);
    // The permission is asked for at each call rather than stored, so a change of rights needs no
    // new delegate. In the sheet the add button does the same as a tap on the product; on the page
    // it opens the picker for the cart and passes on its rectangle, where the marker's flight
    // begins.
    _delegate = new ProductGridDelegate({.scale = s,
                                         .canAdd = [self] { return self && self->_mayOrder(); },
                                         .plusIcon = _p.asSheet,
                                         .onTap =
                                             [self](const Product& p) {
                                                 if (self) self->productTapped(p);
                                             },
                                         .onAddToCart =
                                             [self](const Product& p, const QRect& button) {
                                                 if (!self) return;
                                                 if (self->_p.asSheet)
                                                     self->productTapped(p);
                                                 else
                                                     self->addToCart(p, button);
                                             }},
                                        _grid);
    _grid->setModel(_model);
    _grid->setItemDelegate(_delegate);
    _grid->viewport()->installEventFilter(this);
    connect(_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { _onScrolled(); });
    connect(_grid->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { _onScrolled(); });
    // The next page as the agent reads on; a failed one only on the agent's scroll or a reload.
    _pages = user_interface::NextPageWatch::attach(
        _grid, {.ahead = kNearEnd,
                .failed =
                    [this] {
                        // Either kind of failure counts, since the catalogue and the search are
                        // paged through this one watch.
                        return _products && (_products->is<ProductError>() ||
                                             _products->is<SearchProductError>());
                    },
                .hasRows = [this] { return _model->productCount() > 0; },
                .ask =
                    [this] {
                        if (!_products) return;
                        const auto& d = _products->listData();
                        // The keyword decides which list grows. The end flags stop requests after
                        // the last page, and the loading tests keep a second request from being
                        // queued while one is running.
                        if (!_keyword.isEmpty()) {
                            if (!d.searchReachedMax && !_products->is<SearchProductLoading>())
                                _products->add(SearchProductsEvent{_keyword, false});
                        } else if (!d.hasReachedMax && !_products->is<ProductLoading>() &&
                                   !_products->is<ProductRefreshing>()) {
                            _products->add(GetProductsEvent{});
                        }
                    }});
    _stack->addWidget(_grid);
    auto* reloadButton = new user_interface::BoxButton(
        {.onTap = [this] { refresh(); }, .scale = s, .label = t.reload}, nullptr);
    // The message starts blank because _show() chooses the text each time from the state and the
    // keyword.
    _empty = new user_interface::ErrorView(
        {.message = QString(), .scale = s, .button = reloadButton}, _stack);
    _empty->setObjectName(QStringLiteral("ProductEmpty"));
    _stack->addWidget(_empty);
    areaLayout->addWidget(_stack);
    column->addWidget(_listArea, 1);

    _marker = new FlyMarker(_listArea);
    if (!_p.asSheet) {
        _cartButton = new ProductCartButton(
            s, [this] { openMyCartList(this); }, _listArea);
        // It widens into a pill when lines are saved: its right edge stays in place.
        _cartButton->installEventFilter(this);
        // The animation only changes _cartDrop, the button's downward offset; _placeOverlay()
        // turns it into a position, so a resize in the middle of a slide keeps the offset.
        _cartSlide = new QVariantAnimation(this);
        _cartSlide->setDuration(320);
        connect(_cartSlide, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            _cartDrop = v.toDouble();
            _placeOverlay();
        });
    }

    _pull = user_interface::PullToRefresh::attach(
        _grid,
        [this] {
            // refresh() is true only when it has asked for a catalogue refresh. A pull during a
            // search reloads the results but stops here.
            if (!refresh()) return;
            _pull->setRefreshing(true);
            // A list with no rows whose first page is on its way already ends with that page.
            _pull->followBusy(_products->is<ProductLoading>());
        },
        this, s);
    user_interface::CurrentLanguage::listen(
        this, [this](user_interface::Language) { _refreshLanguage(); });
    if (_products) {
        // Runs on each product state. A search that found nothing also scrolls the grid back up,
        // provided the catalogue has rows.
        _products->listen(this, [this](const ProductState& state) {
            _show();
            const auto& d =
                std::visit([](const auto& x) -> const ProductData& { return x; }, state);
            if (std::holds_alternative<SearchProductLoaded>(state) && d.searchProducts.empty() &&
                !d.products.empty())
                scrollToTop();
        });
    }
    if (_carts) _carts->listen(this, [this](const MyCartsState&) { _show(); });
    // Another sign-in can change both the order permission and whose cart is counted; _show()
    // reads both afresh.
    if (auto* scope = foundation::Scope::maybeOf(this))
        if (auto* auth = scope->findOrBuild<auth::AuthenticationBloc>())
            auth->listen(this, [this](const auth::AuthenticationState&) { _show(); });
    _refreshLanguage();
    _show();
    // Sent after the listeners are in place, so the states it leads to are seen by this screen.
    if (_products) _products->add(RefreshProductsEvent{});
}

ProductList::~ProductList() {
    // A search never outlives the screen (the order form's sheet shares the holder).
    if (_products) _products->add(SearchProductsEvent{QString(), false});
}

bool ProductList::_mayOrder() const { return permissionsOf(this).createOrder; }

QString ProductList::area() const {
    return _stack->currentWidget() == _empty ? QStringLiteral("empty") : QStringLiteral("grid");
}

void ProductList::_refreshLanguage() {
    const auto& t = ModuleLocalization::of(this);
    if (_bar) _bar->titleLabel()->setText(t.product);
    _show();
}

// Brings every visible part in line with the bloc's current state. It keeps no record of what was
// shown before, so it can be called again at any time, and whoever changes _keyword or
// _isSearching has to call it.
void ProductList::_show() {
    if (!_products) return;
    const ProductState& state = _products->state();
    const auto& d = _products->listData();
    const Shown shown = shownOf(state);
    // The model is filled even when the empty view is about to be shown, so the rows behind it may
    // be the catalogue's.
    _model->show(*shown.rows, shown.placeholders);
    _stack->setCurrentWidget(shown.empty ? static_cast<QWidget*>(_empty) : _grid);
    const auto& t = ModuleLocalization::of(this);
    // A catalogue that failed to load says so (its Reload asks again), not "create one".
    const bool failed = std::holds_alternative<ProductError>(state) ||
                        std::holds_alternative<SearchProductError>(state);
    _empty->messageLabel()->setText(failed               ? t.loadFailed
                                    : _keyword.isEmpty() ? t.pleaseCreateANewProduct
                                                         : t.checkAgainOrCreateProduct);
    // Judged by the catalogue, not by the search results: a search without matches leaves the
    // field in place, so another keyword can be typed.
    const bool hasProducts = !d.products.empty();
    if (_searchIcon) _searchIcon->setVisible(!_isSearching && hasProducts);
    _searchField->setVisible((_isSearching || _p.asSheet) && hasProducts);
    // The chosen category, or "All" in the interface's language.
    const core::IdName category =
        d.category && !(d.category->id.is_int64() && d.category->id.as_int64() == -1)
            ? *d.category
            : allCategories();
    // Only the "All" entry is named by language here; a real category shows its plain `name`.
    const bool isAll = category.id.is_int64() && category.id.as_int64() == -1;
    _category->setText(isAll ? (t.isVietnamese() ? category.nameVi : category.nameEn)
                             : category.name);
    if (_cartButton) {
        _cartButton->setVisible(_mayOrder());
        // A null result, or no cart bloc at all, counts as no lines and gives 0.
        const auto* lines = _carts ? _carts->linesOf(signedInUserId(this)) : nullptr;
        _cartButton->setCount(lines ? int(lines->size()) : 0);
        _placeOverlay();
    }
    _grid->viewport()->update();
    if (_pull)
        _pull->followBusy(_products->is<ProductRefreshing>() || _products->is<ProductLoading>());
    // Rows that do not fill the view ask for the next page, as a scroll would.
    _pages->check();
    // Put off to a later turn so that the grid can lay out the new rows before the scroll position
    // is judged.
    QTimer::singleShot(0, this, [self = QPointer<ProductList>(this)] {
        if (self) self->_onScrolled();
    });
}

void ProductList::openSearch() {
    _isSearching = true;
    _show();
    _searchField->input()->setFocus();
}

// The keyword is stored before the event goes out because paging, refresh() and the empty text all
// read it. Text of spaces only is trimmed to an empty keyword, after which paging and refresh()
// turn to the catalogue again.
void ProductList::search(const QString& text) {
    _keyword = text.trimmed();
    if (_products) _products->add(SearchProductsEvent{_keyword, true});
    _show();
}

// Reloads whichever list is in use. It returns true only if a catalogue refresh was requested now;
// it returns false without a bloc, during a search (even though the search may be sent again) and
// while a refresh is already running.
bool ProductList::refresh() {
    if (!_products) return false;
    if (!_keyword.isEmpty()) {
        if (!_products->is<SearchProductLoading>())
            _products->add(SearchProductsEvent{_keyword, true});
        return false;
    }
    if (_products->is<ProductRefreshing>()) return false;
    _products->add(RefreshProductsEvent{});
    return true;
}

void ProductList::scrollToTop() {
    // No start value is set, so the slide begins at the bar's current position. The animation
    // deletes itself when it stops.
    auto* slide = new QPropertyAnimation(_grid->verticalScrollBar(), "value", this);
    slide->setDuration(320);
    slide->setEasingCurve(QEasingCurve::InOutQuad);
    slide->setEndValue(0);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

// Does two separate things after a scroll, a range change or a redraw: it prepares the cells
// around the view, and on the page it slides the cart button away at the very end of the list, or
// back.
void ProductList::_onScrolled() {
    if (!_products) return;
    const QScrollBar* bar = _grid->verticalScrollBar();
    // The rows next to the view are painted ahead, on a later turn.
    QTimer::singleShot(0, this, [self = QPointer<ProductList>(this)] {
        if (!self) return;
        const QRect view = self->_grid->viewport()->rect();
        // The probes sit a quarter of the width in, just inside the top and bottom edges. Where no
        // cell is hit, the first row falls back to 0 and the last to `from`.
        const QModelIndex first = self->_grid->indexAt(QPoint(view.width() / 4, 1));
        const QModelIndex last = self->_grid->indexAt(QPoint(view.width() / 4, view.height() - 2));
        // Four rows before the view and seven after it are prepared: with 10 first and 17 last,
        // rows 6 to 24 are warmed. The range is cut at 0 and at productCount().
        const int from = std::max(0, (first.isValid() ? first.row() : 0) - 4);
        const int to =
            std::min(self->_model->productCount(), (last.isValid() ? last.row() : from) + 8);
        for (int row = from; row < to; ++row) self->_delegate->warm(self->_model->index(row));
    });
    const auto& d = _products->listData();
    if (_p.asSheet) return;
    const bool lastLoaded = !d.searchProducts.empty() ? d.searchReachedMax : d.hasReachedMax;
    // A list that fits the view has a maximum of 0 and never counts as at its end, so its cart
    // button stays. The last page must be loaded too, or the button would leave while more rows
    // are still to come.
    const bool atEnd = bar->maximum() > 0 && bar->value() >= bar->maximum() && lastLoaded;
    // Only a change goes further; otherwise every scroll signal at the end would restart the
    // slide.
    if (atEnd == _isAtEnd) return;
    _isAtEnd = atEnd;
    if (!_cartSlide) return;
    const double drop = atEnd ? _p.scale.sy(100) + kNavLift : 0;
    // Stopping first and starting from the present _cartDrop lets a slide turn round midway
    // without a jump.
    _cartSlide->stop();
    if (foundation::animationsEnabled()) {
        _cartSlide->setStartValue(_cartDrop);
        _cartSlide->setEndValue(drop);
        _cartSlide->start();
    } else {
        _cartDrop = drop;
        _placeOverlay();
    }
}

void ProductList::_placeOverlay() {
    if (!_cartButton) return;
    const QSize size = _cartButton->size();
    const double lift = _p.scale.sy(20) + kNavLift;
    // With sy() leaving values unchanged, a 400 by 600 area and a 60 by 60 button, the resting
    // place is x 400 - 16 - 60 = 324 and y 600 - 95 - 60 = 445. Fully dropped by 175 it is y 620,
    // below the area.
    _cartButton->move(_listArea->width() - 16 - size.width(),
                      int(_listArea->height() - lift - size.height() + _cartDrop));
    _cartButton->raise();
    // The last row's add icons stand above the button's resting place.
    const int room = _cartButton->isVisible() ? int(lift) + size.height() + 8 : 0;
    // The room does not depend on _cartDrop, so the many calls during a slide find it unchanged
    // and leave the grid alone.
    if (auto* grid = static_cast<user_interface::EndSpacedListView*>(_grid);
        grid->endSpace() != room)
        grid->setEndSpace(room);
}

void ProductList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The delegate and the grid must hold the same cell size, so both are set together here and in
    // eventFilter(), which catches changes of the viewport's width on its own.
    const QSize cell = _delegate->cellSize(_grid->viewport()->width());
    _delegate->setCellSize(cell);
    _grid->setGridSize(cell);
    _placeOverlay();
}

// The chat background behind the page, on its top edge, as wide as the page.
void ProductList::paintEvent(QPaintEvent*) {
    const QString path = QStringLiteral("assets/images/background_chat.png");
    const QSizeF natural = user_interface::assetSize(path);
    // Without a picture size there is nothing to draw, and the division below would have a zero
    // width.
    if (natural.isEmpty() || width() <= 0) return;
    // Keeps the picture's proportions: one of 400 by 200 on a page 1000 wide is drawn 1000 by 500.
    // The scaled pixmap is kept for later paints and made again when its size no longer matches.
    const QSizeF size(width(), width() * natural.height() / natural.width());
    if (_background.isNull() || _background.deviceIndependentSize() != size)
        _background = user_interface::assetPixmap(path, size, QColor(), devicePixelRatioF());
    QPainter p(this);
    p.drawPixmap(QPointF(0, 0), _background);
}

void ProductList::showFilter() {
    if (!_products || _filterAsked) return;
    // With no source set, the sheet opens at once and offers only "All".
    if (!categorySource()) return _openFilter({});
    // The first opening may wait for the categories; taps meanwhile open nothing more.
    _filterAsked = true;
    QPointer<ProductList> self(this);
    // The source has to call back, even with an empty list: until it does, _filterAsked stays set
    // and further taps are ignored. The answer may come after the screen is gone, hence the
    // guarded pointer.
    categorySource()(this, [self](std::vector<core::IdName> categories) {
        if (!self) return;
        self->_filterAsked = false;
        self->_openFilter(categories);
    });
}

void ProductList::_openFilter(const std::vector<core::IdName>& categories) {
    if (!_products) return;
    user_interface::PickerItems items;
    // "All" comes first and skips the isOfferableCategory() test. The list is kept beside the
    // picker items because the picker gives back only an item, whose id is then looked up here to
    // find the full category.
    std::vector<core::IdName> offered{allCategories()};
    for (const core::IdName& c : categories)
        if (isOfferableCategory(c)) offered.push_back(c);
    for (const core::IdName& c : offered)
        items << user_interface::PickerItem::idName(pickerId(c.id), c.name, c.nameEn, c.nameVi);
    const auto& d = _products->listData();
    const core::IdName current = d.category ? *d.category : allCategories();
    // Stays empty when the current category is not among those offered, so the sheet then opens
    // with nothing selected.
    auto selected = std::make_shared<user_interface::PickerItems>();
    for (const auto& item : items)
        if (item.id == pickerId(current.id)) *selected << item;
    // The callback that closes the sheet is made before showSearchSelector() has returned the
    // route. The shared holder lets it read the route later, and the QPointer inside turns null if
    // the route is deleted first.
    auto route = std::make_shared<QPointer<foundation::ModalRoute>>();
    QPointer<ProductList> self(this);
    const auto scale = _p.scale;
    *route = user_interface::MyBottomSheet::showSearchSelector(
        this,
        [items, selected, offered, self, route, scale](QWidget* parent) -> QWidget* {
            return new user_interface::SearchSelector(
                {.scale = scale,
                 .items = items,
                 .selected = selected,
                 .onChanged =
                     [offered, self, route](user_interface::PickerItems& chosen) {
                         // Clearing the selection changes nothing and leaves the sheet open.
                         if (chosen.isEmpty()) return;
                         for (const core::IdName& c : offered)
                             if (pickerId(c.id) == chosen.front().id && self)
                                 self->chooseCategory(c);
                         // Only the selector closes, never the screen under it.
                         if (*route && (*route)->navigator())
                             (*route)->navigator()->removeRoute(route->data());
                     }},
                parent);
        },
        _p.scale);
}

void ProductList::chooseCategory(const core::IdName& category) {
    // Only sends the event; the category label changes when the new state reaches _show().
    if (_products) _products->add(ChooseProductCategoryEvent{category});
}

// Opens the picker that reports to onProductChosen. Without that callback, without the right to
// order or with a sold-out product, the tap does nothing.
void ProductList::productTapped(const Product& product) {
    if (!_p.onProductChosen || !_mayOrder() || QuantityBounds::of(product).soldOut()) return;
    showProductPicker(this, _p.onProductChosen, product, _p.scale, !_p.asSheet);
}

// The rectangle is in the grid viewport's coordinates and is held until the picker reports a line;
// only then does the marker fly, so a picker closed without a choice shows no flight.
void ProductList::addToCart(const Product& product, const QRect& addButtonInGrid) {
    if (!_mayOrder() || QuantityBounds::of(product).soldOut()) return;
    QPointer<ProductList> self(this);
    showProductPicker(
        this,
        [self, addButtonInGrid](const Cart&) {
            if (self) self->_startAnim(addButtonInGrid);
        },
        product, _p.scale, true);
}

void ProductList::_startAnim(QRect start) {
    if (!_cartButton) return;
    const QPoint at = _grid->viewport()->mapTo(_listArea, start.topLeft());
    const double d = 0.9 * 48;
    // Centres a circle of 43.2 on the add button: for a button 28 wide at x 100 it starts at 100 +
    // (28 - 43.2) / 2 = 92.4.
    const QRectF from(at.x() + (start.width() - d) / 2, at.y() + (start.height() - d) / 2, d, d);
    QPointer<ProductList> self(this);
    const QColor startColor = QColor::fromRgba(product_style::addButton);
    // The target's place and colour are passed as functions, not fixed values, because the cart
    // button can widen or slide after the flight has begun. At the end of the list the button is
    // out of view, so the marker keeps its starting colour.
    _marker->fly(
        from, startColor,
        [self]() -> QRectF {
            if (!self || !self->_cartButton) return {};
            return self->_cartButton->target().translated(self->_cartButton->pos());
        },
        [self, startColor]() -> QColor {
            if (!self || !self->_cartButton || self->_isAtEnd) return startColor;
            return self->_cartButton->targetColor();
        },
        100, 320);
    // The marker and the button share a parent, so raising the button makes the marker pass
    // beneath it.
    if (_cartButton) _cartButton->raise();
}

bool ProductList::eventFilter(QObject* watched, QEvent* event) {
    // The bar and the category label are watched before the grid and its delegate are made, so
    // events can arrive here during construction.
    if (!_grid || !_delegate) return QWidget::eventFilter(watched, event);
    if (watched == _cartButton && event->type() == QEvent::Resize) _placeOverlay();
    if (watched == _bar && event->type() == QEvent::MouseButtonRelease) scrollToTop();
    if (watched == _category && event->type() == QEvent::MouseButtonRelease) showFilter();
    if (watched == _grid->viewport() && event->type() == QEvent::Resize) {
        const QSize cell = _delegate->cellSize(_grid->viewport()->width());
        // The grid is laid out again only for a cell size that really differs. Nothing is
        // swallowed: each event goes on to the base class after it has been acted on.
        if (cell != _grid->gridSize()) {
            _delegate->setCellSize(cell);
            _grid->setGridSize(cell);
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace dashboard

#include "moc_product_list.cpp"
