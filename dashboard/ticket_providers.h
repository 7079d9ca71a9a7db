#pragma once

#include <vector>

#include "foundation/di/provider.h"

namespace dashboard {

// The tickets' share of the dashboard module's providers, joined to the module object's
// lists: the ticket repository, the form option lists and the presets with their counts.
// The presets holder writes nothing back itself: the ticket list puts fetched presets
// into the preloads holder when they differ from the held ones.
std::vector<foundation::Provider> ticketBlocProviders();
std::vector<foundation::Provider> ticketRepositoryProviders();

}  // namespace dashboard
