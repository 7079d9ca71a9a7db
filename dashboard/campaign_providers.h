#pragma once

#include <vector>

#include "foundation/di/provider.h"

namespace foundation {
class Scope;
}

namespace dashboard {

// The outbound campaigns' share of the dashboard module's providers beyond the feed:
// the store, approval and store-user calls, the campaign stores, the older campaign list
// and the promotion campaigns.
std::vector<foundation::Provider> campaignBlocProviders();
std::vector<foundation::Provider> campaignRepositoryProviders();

// Sign-out: empties the holders above and their stored entries (also when this run
// never built them), and drops what they still wait for.
void resetCampaignHolders(foundation::Scope& scope);

}  // namespace dashboard
