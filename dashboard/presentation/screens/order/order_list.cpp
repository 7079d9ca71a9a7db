/*
 * Shows sales orders in a paged list and turns what the user does there into events for the
 * OrderBloc found in the scope. States come back through one listener, which fills the model
 * first, then the screen around it, then checks whether the list stands at its end. That flag,
 * _isAtEnd, only moves the floating add button. Taps take another path: an event filter on the
 * list's viewport hands the point to the card delegate, which names the part that was hit, and
 * that part decides what opens.
 */
#include "dashboard/presentation/screens/order/order_list.h"

#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "core/base/core_controller.h"
#include "dashboard/presentation/blocs/order/order_bloc.h"
#include "dashboard/presentation/openers/customer_sheets.h"
#include "dashboard/presentation/screens/dashboard_list/dashboard_list_screen.h"
#include "dashboard/presentation/widgets/bottom_sheet/my_dashboard_bottom_sheet.h"
#include "dashboard/presentation/widgets/cards/order/order_card_delegate.h"
#include "dashboard/presentation/widgets/cards/shimmer/card_shimmers.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/localization/follow_language.h"
#include "user_interface/presentation/widgets/buttons/utils_button.h"
#include "user_interface/utils/relative_builder.h"

namespace dashboard {

namespace {
// What the list screen shows of the order list's state.
DashboardListView viewOf(const OrderState& state) {
    // Every state alternative has to convert to const OrderListData&. The written return type
    // gives the visit one common result and lets the rows be read in place.
    const auto& d = std::visit([](const auto& s) -> const OrderListData& { return s; }, state);
    DashboardListView v;
    v.plainRows = int(d.orders.size());
    v.searchRows = int(d.searchOrders.size());
    v.loading = std::holds_alternative<OrderLoading>(state);
    v.refreshing = std::holds_alternative<OrderRefreshing>(state);
    v.searchLoading = std::holds_alternative<order_list::SearchOrderLoading>(state);
    v.searchLoaded = std::holds_alternative<order_list::SearchOrderLoaded>(state);
    v.failed = std::holds_alternative<OrderError>(state) ||
               std::holds_alternative<order_list::SearchOrderError>(state);
    // A first search has no rows yet, so its loading state counts as searching too. A finished
    // search with 0 hits does not: with 20 plain orders held, atEnd then comes from hasReachedMax.
    const bool search = !d.searchOrders.empty() || v.searchLoading;
    v.atEnd = search ? d.searchReachedMax : d.hasReachedMax;
    return v;
}
}  // namespace

OrderList::OrderList(QWidget* parent) : QWidget(parent) {
    // Left open across a language switch, the page takes the new one at once.
    user_interface::followLanguage(this);
    setObjectName(QStringLiteral("OrderList"));
    _bloc = foundation::Scope::of(this).findOrBuild<OrderBloc>();
    auto* model = new OrderListModel();
    _delegate = new OrderCardDelegate(
        user_interface::Scale::current(), [this]() -> const auto& {
            return ModuleLocalization::of(this);
        });
    // The callbacks below keep this guarded pointer and test it, so a call made after the bloc is
    // gone does nothing.
    QPointer<OrderBloc> bloc(_bloc);
    DashboardListScreen::Params p;
    p.title = [this] { return ModuleLocalization::of(this).order; };
    p.emptyMessage = [this](bool withKeyword) {
        const auto& s = ModuleLocalization::of(this);
        return withKeyword ? s.checkAgainOrCreateOrder : s.pleaseCreateANewOrder;
    };
    p.model = model;
    p.placeholder = [](QWidget* parent) { return new OrderShimmer(parent); };
    p.delegate = _delegate;
    p.refresh = [bloc] {
        if (bloc) bloc->add(RefreshOrdersEvent{});
    };
    p.nextPage = [bloc] {
        if (bloc) bloc->add(GetOrdersEvent{});
    };
    p.search = [bloc](const QString& keyword, bool isNew) {
        if (bloc) bloc->add(SearchOrdersEvent{keyword, isNew});
    };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _screen = new DashboardListScreen(std::move(p), this);
    column->addWidget(_screen);
    QListView* view = _screen->list();
    // Cards may differ in height, so the view has to measure each one instead of reusing the first
    // row's size.
    view->setUniformItemSizes(false);
    // Rows are laid out in batches with events handled in between, so a long list does not hold up
    // the window: 100 rows take three passes of 40, 40 and 20.
    view->setLayoutMode(QListView::Batched);
    view->setBatchSize(40);
    // An item view receives its mouse events on the viewport, not on the view itself.
    view->viewport()->installEventFilter(this);
    view->viewport()->setMouseTracking(false);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &OrderList::_onScrolled);
    // The end can come or go without scrolling: added rows raise the maximum while the value stays
    // where it was.
    connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this, &OrderList::_onScrolled);

    // The model shows the holder's rows as they stand: a state carrying the very same rows
    // changes nothing, a next page adds its own rows under those shown (the runs both share
    // are not compared), anything else shows them anew.
    const auto show = [this, model](const OrderState& state) {
        const auto& d = std::visit([](const auto& s) -> const OrderListData& { return s; }, state);
        const DashboardListView v = viewOf(state);
        const bool search = !d.searchOrders.empty() || v.searchLoading;
        // This choice must use the same test as viewOf, or the rows and the figures given to the
        // screen would describe different lists.
        model->follow(search ? d.searchOrders : d.orders);
        _screen->setView(v);
        if (v.searchLoaded && d.searchOrders.empty() && !d.orders.empty()) _screen->searchCleared();
        _onScrolled();
    };
    if (_bloc) {
        show(_bloc->state());
        _bloc->listen(this, show);
    }

    user_interface::UtilsButton::Params add;
    add.items = QList<user_interface::UtilButtonData>{
        {.onTap = [this] { MyDashboardBottomSheet::showOrderCreating(this); },
         .icon = user_interface::glyphs::plus,
         .label = ModuleLocalization::of(this).orderCreating}};
    add.margin = QMargins(0, 0, int(user_interface::sx(16)), int(user_interface::sy(20)) + 75);
    _add = new user_interface::UtilsButton(add, this);
    _add->setObjectName(QStringLiteral("OrderCreateButton"));
    // The permission is read again on each authentication state, so the button appears or goes
    // while the page stays open.
    if (auto* auth = foundation::Scope::of(this).findOrBuild<auth::AuthenticationBloc>())
        auth->listen(this, [this](const auth::AuthenticationState&) { _renderAddButton(); });
    _renderAddButton();
}

QListView* OrderList::list() const { return _screen->list(); }

// The add button is in no layout, so its geometry has to follow the page by hand.
void OrderList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The action group fills the page (it takes the pointer only on its buttons).
    _add->setGeometry(rect());
    _add->raise();
}

void OrderList::_renderAddButton() { _add->setVisible(permissionsOf(this).createOrder); }

void OrderList::_onScrolled() {
    if (!_bloc) return;
    const QScrollBar* bar = list()->verticalScrollBar();
    const auto& d = _bloc->listData();
    const bool done = d.searchOrders.empty() ? d.hasReachedMax : d.searchReachedMax;
    // With a maximum of 1200, the end is reached at 1200 and only when no further page is due. A
    // list too short to scroll has a maximum of 0 and never counts, so the button stays put.
    const bool atEnd = done && bar->maximum() > 0 && bar->value() >= bar->maximum();
    if (atEnd == _isAtEnd) return;
    _isAtEnd = atEnd;
    _add->setOffset(_isAtEnd ? user_interface::sy(100) + 75 : 0);
}

bool OrderList::eventFilter(QObject* watched, QEvent* event) {
    // The tap is only observed: the event still goes on to the view, which handles it as usual.
    if (watched == list()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::LeftButton) _onTap(m->position().toPoint());
    }
    return QWidget::eventFilter(watched, event);
}

void OrderList::_onTap(const QPoint& pos) {
    const QModelIndex index = list()->indexAt(pos);
    const auto* model = dynamic_cast<const OrderListModel*>(list()->model());
    if (!index.isValid() || !model || index.row() >= model->size()) return;
    // Taken by value, so the order stays whole even if the rows change while something is being
    // opened.
    const Order order = model->at(index.row());
    const auto openUser = [this](const core::User& u) {
        if (auto* c = foundation::Locator::instance().tryGet<core::CoreController>())
            c->onViewUserDetail(this, u.avatar, u.fullName, u.id, u.username);
    };
    // The card's rectangle and the point are both in viewport coordinates, as the delegate needs
    // to compare them.
    switch (_delegate->areaAt(list()->visualRect(index), order, pos)) {
        case OrderCardArea::name:
            openCustomerDetailScreen(this, order.idCustomer, order.customerName);
            break;
        case OrderCardArea::creator:
            openUser(order.creator);
            break;
        case OrderCardArea::updater:
            openUser(order.updater);
            break;
        case OrderCardArea::note:
            MyDashboardBottomSheet::showOrderNotes(this, order.noteHistory,
                                                   user_interface::Scale::current());
            break;
        default:
            break;
    }
}

}  // namespace dashboard

#include "moc_order_list.cpp"
