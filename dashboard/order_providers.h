#pragma once

#include <vector>

#include "foundation/di/provider.h"

namespace foundation {
class Scope;
}

namespace dashboard {

// The order and order-lookup repositories, under their contracts (OrderRepository,
// SearchOrderRepository).
std::vector<foundation::Provider> orderRepositoryProviders();
// OrderBloc, OrderItemsBloc and SearchOrderBloc over the repositories above.
std::vector<foundation::Provider> orderBlocProviders();
// Sign-out: empties the order holders of `scope` that were built and the stored order
// list (also when it was never built); builds none.
void resetOrderHolders(foundation::Scope& scope);

}  // namespace dashboard
