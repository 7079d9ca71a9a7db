#pragma once

#include <vector>

#include "foundation/di/provider.h"

namespace foundation {
class Scope;
}

namespace dashboard {

// The contract list and the staff check-in log: their repositories and list holders,
// joined to the module object's lists.
std::vector<foundation::Provider> contractBlocProviders();
std::vector<foundation::Provider> contractRepositoryProviders();

// Sign-out: both lists emptied (built if they were not, so the stored entries are the
// empty ones) and every answer still on its way dropped.
void resetContractHolders(foundation::Scope& scope);

}  // namespace dashboard
