/*
 * Lists the factories for the contact, call and chat blocs and for repositories behind them, and
 * clears their state at sign-out. A bloc factory takes what it depends on, a repository or another
 * bloc, from the scope of the widget it is given. The reset queues events to the blocs that exist,
 * then removes stored entries from both the persisted store and the preferences.
 */
#include "dashboard/contact_providers.h"

#include "core/presentation/blocs/customer_list_bloc.h"
#include "dashboard/data/repositories/contact_repositories_imp.h"
#include "dashboard/presentation/blocs/contacts/contact_holders.h"
#include "dashboard/presentation/blocs/contacts/statistics_holders.h"
#include "dashboard/presentation/blocs/contacts/tranfers_agent_bloc.h"
#include "foundation/di/scope.h"
#include "foundation/store/persisted_state_store.h"
#include "foundation/store/preferences.h"

namespace dashboard {

using foundation::Provider;
using foundation::Scope;

// SaveCallIdBloc is the one entry that takes nothing from the scope; the others look up their
// repository when the factory runs.
std::vector<Provider> contactBlocProviders() {
    return {
        Provider::of<FilterCallStatusBloc>([](QWidget* w) {
            return std::make_unique<FilterCallStatusBloc>(
                Scope::of(w).get<FilterCallStatusRepository>());
        }),
        Provider::of<SaveCallIdBloc>([](QWidget*) { return std::make_unique<SaveCallIdBloc>(); }),
        Provider::of<CallActionBloc>([](QWidget* w) {
            // The second argument is another bloc from the same scope. findOrBuild creates it when
            // it is absent, so it doesn't matter which of the two is asked for first.
            return std::make_unique<CallActionBloc>(Scope::of(w).get<CallActionRepository>(),
                                                    Scope::of(w).findOrBuild<SaveCallIdBloc>());
        }),
        Provider::of<HistoryContactBloc>([](QWidget* w) {
            return std::make_unique<HistoryContactBloc>(
                Scope::of(w).get<HistoryContactRepository>());
        }),
        Provider::of<DetailCallBloc>([](QWidget* w) {
            return std::make_unique<DetailCallBloc>(Scope::of(w).get<DetailCallRepository>());
        }),
        Provider::of<DetailChatBloc>([](QWidget* w) {
            return std::make_unique<DetailChatBloc>(Scope::of(w).get<DetailChatRepository>());
        }),
        Provider::of<TranfersAgentBloc>([](QWidget* w) {
            // UserStoreRepository is registered by campaignRepositoryProviders, not by the contact
            // list below, so both lists have to be reachable from this widget's scope.
            return std::make_unique<TranfersAgentBloc>(Scope::of(w).get<UserStoreRepository>());
        }),
    };
}

std::vector<Provider> contactRepositoryProviders() {
    return {
        Provider::of<CallActionRepository>([](QWidget*) {
            // The API source is taken from the locator when the factory runs, not when the list is
            // made, so what counts is what the locator holds at that moment. The two detail
            // repositories are built without a source.
            return std::make_unique<CallActionRepositoryImp>(core::ApiSource::fromLocator());
        }),
        Provider::of<HistoryContactRepository>([](QWidget*) {
            return std::make_unique<HistoryContactRepositoryImp>(core::ApiSource::fromLocator());
        }),
        Provider::of<FilterCallStatusRepository>([](QWidget*) {
            return std::make_unique<FilterCallStatusRepositoryImp>(core::ApiSource::fromLocator());
        }),
        Provider::of<DetailCallRepository>(
            [](QWidget*) { return std::make_unique<DetailCallRepositoryImp>(); }),
        Provider::of<DetailChatRepository>(
            [](QWidget*) { return std::make_unique<DetailChatRepositoryImp>(); }),
    };
}

void resetContactHolders(Scope& scope) {
    // CustomerListBloc has no provider in this list, yet it is emptied here along with the contact
    // blocs. Like the holders below, it is looked up with findBuilt, so sign-out builds nothing.
    if (auto* list = scope.findBuilt<core::CustomerListBloc>())
        list->add(core::ResetCustomerList{});
    if (auto* statuses = scope.findBuilt<FilterCallStatusBloc>())
        statuses->add(ResetFilterCallStatus{});
    if (auto* ids = scope.findBuilt<SaveCallIdBloc>()) ids->add(ResetSaveCallIds{});
    if (auto* actions = scope.findBuilt<CallActionBloc>()) actions->add(ResetCallAction{});
    if (auto* history = scope.findBuilt<HistoryContactBloc>()) history->add(ResetHistoryContact{});
    // Both detail blocs take the same ResetStatistics event type, but they are separate holders
    // and each needs its own call.
    if (auto* calls = scope.findBuilt<DetailCallBloc>()) calls->add(ResetStatistics{});
    if (auto* chats = scope.findBuilt<DetailChatBloc>()) chats->add(ResetStatistics{});
    if (auto* transfers = scope.findBuilt<TranfersAgentBloc>())
        transfers->add(ResetTranfersAgent{});
    // These removals don't depend on the checks above: a bloc not built in this run can still have
    // an entry from an earlier one.
    auto& store = foundation::PersistedStateStore::instance();
    store.remove(SaveCallIdBloc::kTypeName);
    store.remove(CallActionBloc::kTypeName);
    store.remove(HistoryContactBloc::kTypeName);
    store.remove(DetailCallBloc::kTypeName);
    store.remove(DetailChatBloc::kTypeName);
    // HistoryContactBloc also has a key in the preferences, which are a separate store, so
    // removing its persisted entry above does not clear this one.
    foundation::Preferences::instance().remove(QString::fromLatin1(HistoryContactBloc::kStoredKey));
}

}  // namespace dashboard
