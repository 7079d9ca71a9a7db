/*
 * Clears the dashboard at sign-out, first the campaign feed and the confirm-user list, then each
 * feature through its own reset function. The first two are touched only if already built, and
 * their stored entries are removed separately. The customer and contract resets may build holders,
 * so the scope must still be able to supply their repositories when this runs.
 */
#include "dashboard/dashboard_reset.h"

#include "dashboard/booking_providers.h"
#include "dashboard/campaign_providers.h"
#include "dashboard/contact_providers.h"
#include "dashboard/contract_providers.h"
#include "dashboard/customer_providers.h"
#include "dashboard/order_providers.h"
#include "dashboard/presentation/blocs/campaign_new_bloc.h"
#include "dashboard/presentation/blocs/get_confirm_user_bloc.h"
#include "dashboard/product_providers.h"
#include "dashboard/task_providers.h"
#include "dashboard/ticket_providers.h"
#include "foundation/di/scope.h"
#include "foundation/store/persisted_state_store.h"
#include "foundation/store/preferences.h"

namespace dashboard {

void resetDashboard(foundation::Scope& scope) {
    // Holders built in this session are emptied (and end their requests); the stored
    // entries go also when this run never opened them.
    if (auto* feed = scope.findBuilt<CampaignNewBloc>()) {
        // Requests are ended before the reset is posted, so that a late answer does not refill the
        // emptied feed.
        feed->endSession();
        feed->add(ResetCampaignsNew{});
    }
    foundation::Preferences::instance().remove(QString::fromLatin1(CampaignNewBloc::kStoredKey));
    if (auto* requests = scope.findBuilt<GetConfirmUserBloc>()) {
        requests->endSession();
        requests->add(ResetConfirmUserList{});
    }
    // This list is kept in the persisted state store under its type name, while the feed above has
    // its own key in the preferences.
    foundation::PersistedStateStore::instance().remove(GetConfirmUserBloc::kTypeName);
    resetCustomerHolders(scope);
    resetTaskHolders(scope);
    resetCampaignHolders(scope);
    resetContactHolders(scope);
    resetContractHolders(scope);
    resetBookingHolders(scope);
    resetOrderHolders(scope);
    resetProductHolders(scope);
    resetTicketHolders(scope);
}

}  // namespace dashboard
