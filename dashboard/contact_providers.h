#pragma once

#include <vector>

#include "foundation/di/provider.h"

namespace foundation {
class Scope;
}

namespace dashboard {

// The campaign contacts' share of the dashboard module's providers: the call-result
// statuses, saved call ids, call actions and contact history with their repositories.
// The contact list itself is core's (the chat's ZNS list hides its rows).
std::vector<foundation::Provider> contactBlocProviders();
std::vector<foundation::Provider> contactRepositoryProviders();

// Sign-out: empties the holders above and the contact list, with their stored entries and
// offline copies (also when this run never built them), and drops what they wait for.
void resetContactHolders(foundation::Scope& scope);

}  // namespace dashboard
