#pragma once

#include <vector>

#include "foundation/di/provider.h"

namespace foundation {
class Scope;
}

namespace dashboard {

// The customer feature's share of the dashboard module's providers, joined to the module
// object's lists: the phone-stock and organisation repositories, the form options, the
// campaign contact's summary and the organisations. The customer list and its repository
// are core's (the chat's link picks from the same list).
std::vector<foundation::Provider> customerBlocProviders();
std::vector<foundation::Provider> customerRepositoryProviders();

// Sign-out: empties the holders above and their stored entries (built if they were not,
// to empty what is on disk), and drops what they still wait for.
void resetCustomerHolders(foundation::Scope& scope);

}  // namespace dashboard
