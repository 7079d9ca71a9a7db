/*
 * Lists the factories for the campaign, store and gift blocs and for their repositories, and
 * clears live state and stored entries at sign-out. Blocs take their repository from the scope of
 * the widget given to the factory, by the base type it is registered under. One entry differs: a
 * relay that passes a signal on to the customer list. The reset works in two passes, first over
 * the blocs that exist, then over the persisted store.
 */
#include "dashboard/campaign_providers.h"

#include <QPointer>

#include "core/presentation/blocs/customer_list_bloc.h"
#include "dashboard/data/repositories/campaign_repositories_imp.h"
#include "dashboard/presentation/blocs/campaign_approval_bloc.h"
#include "dashboard/presentation/blocs/campaign_bloc.h"
#include "dashboard/presentation/blocs/campaign_store_bloc.h"
#include "dashboard/presentation/blocs/gift_campaign_bloc.h"
#include "dashboard/presentation/blocs/zns_contact_rows_relay.h"
#include "foundation/di/scope.h"
#include "foundation/store/persisted_state_store.h"

namespace dashboard {

using foundation::Provider;
using foundation::Scope;

// UserStoreRepository is asked for by UserStoreBloc, CampaignApprovalBloc and, among the contact
// providers, TranfersAgentBloc, so a change to its entry affects all three.
std::vector<Provider> campaignRepositoryProviders() {
    return {
        Provider::of<UserStoreRepository>(
            [](QWidget*) { return std::make_unique<UserStoreRepositoryImp>(); }),
        Provider::of<CampaignStoreRepository>(
            [](QWidget*) { return std::make_unique<CampaignStoreRepositoryImp>(); }),
        Provider::of<ListStoreRepository>(
            [](QWidget*) { return std::make_unique<ListStoreRepositoryImp>(); }),
        Provider::of<CampaignRepository>(
            [](QWidget*) { return std::make_unique<CampaignRepositoryImp>(); }),
        Provider::of<GiftCampaignRepository>(
            [](QWidget*) { return std::make_unique<GiftCampaignRepositoryImp>(); }),
        Provider::of<CreateInformationGiftRepository>(
            [](QWidget*) { return std::make_unique<CreateInformationGiftRepositoryImp>(); }),
    };
}

std::vector<Provider> campaignBlocProviders() {
    return {
        // A ZNS sent from the chat module hides that contact's ZNS action in the campaign
        // contact list, when one is held.
        Provider::of<core::ZnsContactRows>([](QWidget* w) {
            // Kept under its derived type because the signal is connected here; the provider hands
            // it out under the base type.
            auto relay = std::make_unique<ZnsContactRowsRelay>();
            // The relay may outlive the widget, so the callback holds a guarded pointer and
            // ignores the signal once the widget is gone.
            QPointer<QWidget> context(w);
            // The relay is also the connection's context object, so the connection ends with it
            // and needs no explicit disconnect.
            QObject::connect(
                relay.get(), &ZnsContactRowsRelay::znsActionHidden, relay.get(),
                [context](qint64 id) {
                    if (!context) return;
                    // The list is looked up at each signal, not when the relay is built, so a list
                    // created later is still found. findBuilt keeps the signal from creating one.
                    if (auto* list = Scope::of(context).findBuilt<core::CustomerListBloc>())
                        list->add(core::ToggleZnsCheckForUser{id, false});
                });
            return relay;
        }),
        Provider::of<CampaignStoreBloc>([](QWidget* w) {
            return std::make_unique<CampaignStoreBloc>(Scope::of(w).get<CampaignStoreRepository>());
        }),
        Provider::of<ListStoreBloc>([](QWidget* w) {
            return std::make_unique<ListStoreBloc>(Scope::of(w).get<ListStoreRepository>());
        }),
        Provider::of<UserStoreBloc>([](QWidget* w) {
            return std::make_unique<UserStoreBloc>(Scope::of(w).get<UserStoreRepository>());
        }),
        Provider::of<CampaignBloc>([](QWidget* w) {
            return std::make_unique<CampaignBloc>(Scope::of(w).get<CampaignRepository>());
        }),
        Provider::of<GiftCampaignBloc>([](QWidget* w) {
            return std::make_unique<GiftCampaignBloc>(Scope::of(w).get<GiftCampaignRepository>());
        }),
        Provider::of<GiftCampaignIdBloc>([](QWidget* w) {
            // Asks for the same repository type as GiftCampaignBloc; there is no separate one for
            // the single-campaign holder.
            return std::make_unique<GiftCampaignIdBloc>(Scope::of(w).get<GiftCampaignRepository>());
        }),
        Provider::of<CampaignApprovalBloc>([](QWidget* w) {
            return std::make_unique<CampaignApprovalBloc>(Scope::of(w).get<UserStoreRepository>());
        }),
    };
}

// Only holders already built are touched, so signing out creates none. Each block ends the session
// before it queues the reset, so that pending work of the old session is cut off before the bloc
// is emptied. Keep that order when adding a holder.
void resetCampaignHolders(Scope& scope) {
    if (auto* stores = scope.findBuilt<CampaignStoreBloc>()) {
        stores->endSession();
        stores->add(ResetCampaignStore{});
    }
    if (auto* stores = scope.findBuilt<ListStoreBloc>()) {
        stores->endSession();
        stores->add(ResetStores{});
    }
    if (auto* users = scope.findBuilt<UserStoreBloc>()) {
        users->endSession();
        users->add(ResetUserStore{});
    }
    if (auto* campaigns = scope.findBuilt<CampaignBloc>()) {
        campaigns->endSession();
        // This bloc takes the generic list reset with its spec as the template argument; the other
        // blocs here have a reset type of their own.
        campaigns->add(ResetListEvent<CampaignListSpec>{});
    }
    if (auto* gifts = scope.findBuilt<GiftCampaignBloc>()) {
        gifts->endSession();
        gifts->add(ResetGiftCampaign{});
    }
    if (auto* gift = scope.findBuilt<GiftCampaignIdBloc>()) {
        gift->endSession();
        gift->add(ResetGiftCampaignId{});
    }
    if (auto* approvals = scope.findBuilt<CampaignApprovalBloc>()) {
        approvals->endSession();
        approvals->add(ResetCampaignApproval{});
    }
    // Runs outside the checks above, since an earlier run may have left entries for a bloc that
    // this run never built.
    auto& store = foundation::PersistedStateStore::instance();
    store.remove(UserStoreBloc::kTypeName);
    // This key comes from the list spec, while the other three come from the bloc class. A key has
    // to equal the one the state is saved under, or the entry stays behind after sign-out.
    store.remove(CampaignListSpec::kTypeName);
    store.remove(GiftCampaignBloc::kTypeName);
    store.remove(GiftCampaignIdBloc::kTypeName);
}

}  // namespace dashboard
