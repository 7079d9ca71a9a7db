#pragma once

#include <vector>

#include "foundation/di/provider.h"

namespace foundation {
class Scope;
}

namespace dashboard {

// Reservations (the list, the form's pick lists) and the spa booking layer: their
// repositories and holders, joined to the module object's lists.
std::vector<foundation::Provider> bookingBlocProviders();
std::vector<foundation::Provider> bookingRepositoryProviders();

// Sign-out: the reservation list and the form's pick lists emptied, and the spa
// holders that carry stores, customers or staff; their stored entries go too.
void resetBookingHolders(foundation::Scope& scope);

}  // namespace dashboard
