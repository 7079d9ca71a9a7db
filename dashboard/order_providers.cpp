#include "dashboard/order_providers.h"

#include "dashboard/data/repositories/order_repository_imp.h"
#include "dashboard/data/repositories/search_order_repository_imp.h"
#include "dashboard/presentation/blocs/order/order_bloc.h"
#include "dashboard/presentation/blocs/order/order_items_bloc.h"
#include "dashboard/presentation/blocs/search_order/search_order_bloc.h"
#include "foundation/di/scope.h"
#include "foundation/store/persisted_state_store.h"

namespace dashboard {

using foundation::Provider;
using foundation::Scope;

std::vector<Provider> orderRepositoryProviders() {
    return {
        Provider::of<OrderRepository>(
            [](QWidget*) { return std::make_unique<OrderRepositoryImp>(); }),
        Provider::of<SearchOrderRepository>(
            [](QWidget*) { return std::make_unique<SearchOrderRepositoryImp>(); }),
    };
}

std::vector<Provider> orderBlocProviders() {
    return {
        Provider::of<OrderBloc>([](QWidget* w) {
            return std::make_unique<OrderBloc>(Scope::of(w).get<OrderRepository>());
        }),
        Provider::of<OrderItemsBloc>([](QWidget* w) {
            return std::make_unique<OrderItemsBloc>(Scope::of(w).get<OrderRepository>());
        }),
        Provider::of<SearchOrderBloc>([](QWidget* w) {
            return std::make_unique<SearchOrderBloc>(Scope::of(w).get<SearchOrderRepository>());
        }),
    };
}

void resetOrderHolders(Scope& scope) {
    if (auto* orders = scope.findBuilt<OrderBloc>()) {
        orders->endSession();
        orders->add(ResetOrdersEvent{});
    }
    foundation::PersistedStateStore::instance().remove(OrderBloc::kTypeName);
    if (auto* items = scope.findBuilt<OrderItemsBloc>()) {
        items->endSession();
        items->add(ResetOrderItemsEvent{});
    }
    if (auto* lookup = scope.findBuilt<SearchOrderBloc>()) {
        lookup->endSession();
        lookup->add(ResetSearchOrderEvent{});
    }
}

}  // namespace dashboard
