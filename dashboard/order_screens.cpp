#include "dashboard/order_screens.h"

#include "dashboard/presentation/blocs/order/order_items_bloc.h"
#include "dashboard/presentation/screens/order/order_creating.h"
#include "dashboard/presentation/screens/order/order_list.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/product/product_list.h"
#include "dashboard/presentation/screens/search_order/search_order_screen.h"
#include "dashboard/services/dashboard_screens.h"
#include "dashboard/utils/customer_sheets.h"
#include "dashboard/utils/product_sheets.h"
#include "foundation/di/scope.h"

namespace dashboard {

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
    // The catalogue's category filter offers the order categories.
    ProductList::setCategorySource([](QWidget* context) -> std::vector<core::IdName> {
        if (!context) return {};
        auto* items = foundation::Scope::of(context).findOrBuild<OrderItemsBloc>();
        if (!items) return {};
        if (items->state().categories.empty()) items->add(GetOrderItemsEvent{});
        return items->state().categories;
    });
}

void openOrderLookupScreen(QWidget* context, QString phone, QString brand) {
    if (!context) return;
    pushCustomerPage(context, new SearchOrderScreen(std::move(phone), std::move(brand), context),
                     QStringLiteral("SearchOrderScreen"));
}

}  // namespace dashboard
