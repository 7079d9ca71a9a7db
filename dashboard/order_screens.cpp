#include "dashboard/order_screens.h"

#include <memory>

#include "dashboard/presentation/blocs/order/order_items_bloc.h"
#include "dashboard/presentation/openers/customer_sheets.h"
#include "dashboard/presentation/openers/product_sheets.h"
#include "dashboard/presentation/screens/order/order_creating.h"
#include "dashboard/presentation/screens/order/order_list.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/product/product_list.h"
#include "dashboard/presentation/screens/search_order/search_order_screen.h"
#include "dashboard/services/dashboard_screens.h"
#include "foundation/di/scope.h"

namespace dashboard {

namespace {

// Hands the order categories to `done`: at once when they are loaded, else after the load
// that this asks (none when it fails). Nothing when `context` goes first.
void orderCategories(QWidget* context, ProductList::CategoriesDone done) {
    if (!context) return;
    auto* items = foundation::Scope::of(context).findOrBuild<OrderItemsBloc>();
    if (!items) return done({});
    if (!items->state().categories.empty()) return done(items->state().categories);
    // A listener that lives until the load settles (or the screen goes).
    auto* waiting = new QObject(context);
    auto answered = std::make_shared<bool>(false);
    items->listen(waiting, [waiting, answered, done](const OrderItemsState& state) {
        if (*answered || state.is(OrderItemsState::Kind::OrderItemsLoading)) return;
        *answered = true;
        done(state.categories);
        waiting->deleteLater();
    });
    items->add(GetOrderItemsEvent{});
}

}  // namespace

void openOrderList(QWidget* context) {
    if (!context) return;
    pushCustomerPage(context, new OrderList(context), QStringLiteral("OrderList"));
}

void openOrderCreating(QWidget* context) { openOrderCreatingWith(context, std::nullopt); }

void openOrderCreatingWith(QWidget* context, std::optional<std::vector<Cart>> lines) {
    if (!context) return;
    pushCustomerPage(context, new OrderCreating({.initialCarts = std::move(lines)}, context),
                     QStringLiteral("OrderCreating"));
}

void registerOrderScreens() {
    setOrderFormOpener([](QWidget* context, const std::vector<Cart>& lines) {
        openOrderCreatingWith(context, lines);
    });
    // The catalogue's category filter offers the order categories, waiting for them when
    // they are not loaded yet.
    ProductList::setCategorySource(
        [](QWidget* context, ProductList::CategoriesDone done) { orderCategories(context, done); });
}

void openOrderLookupScreen(QWidget* context, QString phone, QString brand) {
    if (!context) return;
    pushCustomerPage(context, new SearchOrderScreen(std::move(phone), std::move(brand), context),
                     QStringLiteral("SearchOrderScreen"));
}

}  // namespace dashboard
