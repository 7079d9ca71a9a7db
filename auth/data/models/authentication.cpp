/*
 * Tells whether the agent has a process unit by scanning the ids; an empty list gives false.
 */
#include "auth/data/models/authentication.h"

#include <algorithm>

namespace auth {

bool Authentication::hasProcessUnit(qint64 unitId) const {
    return std::any_of(processUnits.begin(), processUnits.end(),
                       [unitId](const core::ProcessUnit& unit) { return unit.id == unitId; });
}

}  // namespace auth
