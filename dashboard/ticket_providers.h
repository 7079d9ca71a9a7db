#pragma once

#include <vector>

#include "foundation/di/provider.h"

namespace foundation {
class Scope;
}

namespace dashboard {

// The tickets' share of the dashboard module's providers, joined to the module object's
// lists: the ticket repository, the form option lists and the presets with their counts.
// The presets holder writes nothing back itself: the ticket list puts fetched presets
// into the preloads holder when they differ from the held ones.
std::vector<foundation::Provider> ticketBlocProviders();
std::vector<foundation::Provider> ticketRepositoryProviders();

// Sign-out: the option lists and the presets built under `scope` are emptied and drop
// what the leaving agent's requests still answer.
void resetTicketHolders(foundation::Scope& scope);

}  // namespace dashboard
