/*
 * Supplies the providers for the product repository and the blocs built on it, and clears the
 * product state at sign-out. ProductBloc looks its repository up in the scope of the widget it is
 * made for, so the repository's provider has to be reachable from there.
 */
#include "dashboard/product_providers.h"

#include "dashboard/data/repositories/product_repository_imp.h"
#include "dashboard/presentation/blocs/my_carts/my_carts_bloc.h"
#include "dashboard/presentation/blocs/product/product_bloc.h"
#include "dashboard/presentation/blocs/product_quantity/product_quantity_bloc.h"
#include "foundation/di/scope.h"
#include "foundation/store/persisted_state_store.h"

namespace dashboard {

using foundation::Provider;
using foundation::Scope;

std::vector<Provider> productRepositoryProviders() {
    return {
        Provider::of<ProductRepository>([](QWidget*) {
            return std::make_unique<ProductRepositoryImp>(core::ApiSource::fromLocator());
        }),
    };
}

std::vector<Provider> productBlocProviders() {
    return {
        Provider::of<ProductBloc>([](QWidget* w) {
            return std::make_unique<ProductBloc>(Scope::of(w).get<ProductRepository>());
        }),
        Provider::of<ProductQuantityBloc>(
            [](QWidget*) { return std::make_unique<ProductQuantityBloc>(); }),
        Provider::of<MyCartsBloc>([](QWidget*) { return std::make_unique<MyCartsBloc>(); }),
    };
}

void resetProductHolders(Scope& scope) {
    // Each holder is reset only if findBuilt returns one. The session is ended before the reset
    // event is added.
    if (auto* products = scope.findBuilt<ProductBloc>()) {
        products->endSession();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
        // g++ 12 at -O3 takes the event variant's other alternatives for uninitialised here (a
        // false -Wmaybe-uninitialized in the variant's move into the queue).
        products->add(ResetProductsEvent{});
#pragma GCC diagnostic pop
    }
    if (auto* quantities = scope.findBuilt<ProductQuantityBloc>()) quantities->add(Reset{});
    // Placed outside both checks because an entry may be stored even when the scope holds no
    // ProductBloc.
    foundation::PersistedStateStore::instance().remove(ProductBloc::kTypeName);
}

}  // namespace dashboard
