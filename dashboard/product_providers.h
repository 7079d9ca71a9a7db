#pragma once

#include <vector>

#include "foundation/di/provider.h"

namespace foundation {
class Scope;
}

namespace dashboard {

// The catalogue's repository (ProductRepository) and holders: ProductBloc,
// ProductQuantityBloc and the saved carts' MyCartsBloc.
std::vector<foundation::Provider> productRepositoryProviders();
std::vector<foundation::Provider> productBlocProviders();

// Sign-out: the catalogue is emptied, drops the pages still on their way, and its
// stored entry goes (also when this run never opened it). The saved carts stay: each
// agent's lines are kept under that agent's own key.
void resetProductHolders(foundation::Scope& scope);

}  // namespace dashboard
