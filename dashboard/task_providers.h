#pragma once

#include <vector>

#include "foundation/di/provider.h"

namespace foundation {
class Scope;
}

namespace dashboard {

// The task and to-do repositories, provided under their contracts (TaskRepository,
// TodoRepository).
std::vector<foundation::Provider> taskRepositoryProviders();
// TaskItemsBloc, TaskCalendarCacheBloc (its account read from the signed-in user and
// the stored server) and TodoBloc, over the repositories above.
std::vector<foundation::Provider> taskBlocProviders();
// Sign-out: empties the task holders of `scope` that were built and removes the
// stored calendar cache (also when it was never built); builds none.
void resetTaskHolders(foundation::Scope& scope);

}  // namespace dashboard
