/*
 * Three blocs that load a campaign's stores, the list of all stores and a store's employees, built
 * on one pattern. A fetch takes a new load ticket, which outdates the fetches before it, emits a
 * loading state that still carries the old data, and waits for the repository. The answer or the
 * failure is emitted only if both the load and the session tickets still hold. The employees' bloc
 * also turns its state into JSON and back, so that its last loaded data can be restored.
 */
#include "dashboard/presentation/blocs/campaign_store_bloc.h"

#include <boost/json/object.hpp>

#include "core/data/remote/app_failure.h"
#include "foundation/json/codec.h"

namespace dashboard {

namespace {
// `Data` is the base the variant's states share; it cannot be deduced from the argument, so
// callers name both types.
template <class Variant, class Data>
const Data& dataOf(const Variant& state) {
    return std::visit([](const auto& s) -> const Data& { return s; }, state);
}
}  // namespace

// ------------------------------------------------------------------ a campaign's stores

CampaignStoreBloc::CampaignStoreBloc(CampaignStoreRepository& repository, QObject* parent)
    : Bloc(CampaignStoreInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&CampaignStoreBloc::_onFetch);
    on(&CampaignStoreBloc::_onReset);
}

const CampaignStoreData& CampaignStoreBloc::data() const {
    return dataOf<CampaignStoreState, CampaignStoreData>(state());
}

QCoro::Task<> CampaignStoreBloc::_onFetch(FetchCampaignStore event) {
    // If campaign 8 is asked for while 5 is still loading, the ticket of 5 no longer holds and its
    // answer is dropped, even when it arrives last.
    const auto load = _loads.next(this);
    const auto session = sessionTicket();
    CampaignStoreLoading loading;
    // The stores of before, still named by their own campaign.
    loading.campaignStore = data().campaignStore;
    loading.campaignId = data().campaignId;
    emit(std::move(loading));
    try {
        CampaignStore answer = co_await _repository.getCampaignStore(event.campaignId);
        if (!load || !session) co_return;
        CampaignStoreLoaded loaded;
        loaded.campaignStore = std::move(answer);
        loaded.campaignId = event.campaignId;
        emit(std::move(loaded));
    } catch (...) {
        const QString text = core::failureText(std::current_exception());
        if (!load || !session) co_return;
        // Unlike the loading state, the error is named by the campaign just asked for and is not
        // given the earlier stores.
        CampaignStoreError error;
        error.campaignId = event.campaignId;
        error.message = text;
        emit(std::move(error));
    }
}

void CampaignStoreBloc::_onReset(ResetCampaignStore) {
    _loads.invalidate();
    emit(CampaignStoreInitial{});
}

// ------------------------------------------------------------------ all stores

ListStoreBloc::ListStoreBloc(ListStoreRepository& repository, QObject* parent)
    : Bloc(ListStoreInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&ListStoreBloc::_onFetch);
    on(&ListStoreBloc::_onReset);
}

const ListStoreModel& ListStoreBloc::stores() const {
    // These states are read through their own `listStore` member, so a state added to the variant
    // needs one too.
    return std::visit([](const auto& s) -> const ListStoreModel& { return s.listStore; }, state());
}

QCoro::Task<> ListStoreBloc::_onFetch(FetchStores) {
    const auto load = _loads.next(this);
    const auto session = sessionTicket();
    // stores() refers into the current state; the list is copied into the new state before emit
    // replaces the old one.
    emit(ListStoreLoading{stores()});
    try {
        ListStoreModel answer = co_await _repository.getStore();
        if (!load || !session) co_return;
        emit(ListStoreLoaded{std::move(answer)});
    } catch (...) {
        const QString text = core::failureText(std::current_exception());
        if (!load || !session) co_return;
        // Reads the list from the state as it is now, after the wait, so the stores on show
        // survive a failed reload.
        emit(ListStoreError{stores(), text});
    }
}

void ListStoreBloc::_onReset(ResetStores) {
    _loads.invalidate();
    emit(ListStoreInitial{});
}

// ------------------------------------------------------------------ a store's employees

UserStoreBloc::UserStoreBloc(UserStoreRepository& repository, QObject* parent)
    : PersistedBloc(UserStoreInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&UserStoreBloc::_onFetch);
    on(&UserStoreBloc::_onReset);
}

const UserStoreData& UserStoreBloc::data() const {
    return dataOf<UserStoreState, UserStoreData>(state());
}

// A value that is not an object, a missing entry and the null that toJson writes for the initial
// state all restore nothing. The store's id is not part of the entry, so a restored state has the
// employees but leaves storeId at its default.
std::optional<UserStoreState> UserStoreBloc::fromJson(const boost::json::value& json) {
    const auto* entry = json.if_object();
    const auto* value = entry ? entry->if_contains("order_store") : nullptr;
    if (!value || value->is_null()) return std::nullopt;
    UserStoreLoaded loaded;
    loaded.orderStore = foundation::json::decode<UserStore>(*value);
    return loaded;
}

std::optional<boost::json::value> UserStoreBloc::toJson(const UserStoreState& state) {
    boost::json::object entry;
    if (std::holds_alternative<UserStoreInitial>(state)) {
        // The reset's state: the entry keeps nothing of the agent who left.
        entry["order_store"] = nullptr;
        return boost::json::value(std::move(entry));
    }
    const auto* loaded = std::get_if<UserStoreLoaded>(&state);
    // Loading and error states yield no JSON, as they only carry data over from an earlier state.
    if (!loaded) return std::nullopt;
    entry["order_store"] = foundation::json::encode(loaded->orderStore);
    return boost::json::value(std::move(entry));
}

QCoro::Task<> UserStoreBloc::_onFetch(FetchUserStore event) {
    const auto load = _loads.next(this);
    const auto session = sessionTicket();
    UserStoreLoading loading;
    // Employees and store id are carried over as a pair, so the old list is not taken for that of
    // the store now being asked for.
    loading.orderStore = data().orderStore;
    loading.storeId = data().storeId;
    emit(std::move(loading));
    try {
        UserStore answer = co_await _repository.getUserStore(event.storeId);
        if (!load || !session) co_return;
        UserStoreLoaded loaded;
        loaded.orderStore = std::move(answer);
        loaded.storeId = event.storeId;
        emit(std::move(loaded));
    } catch (...) {
        const QString text = core::failureText(std::current_exception());
        if (!load || !session) co_return;
        UserStoreError error;
        // The employees of the last load stay, named by their own store.
        error.orderStore = data().orderStore;
        error.storeId = data().storeId;
        error.message = text;
        emit(std::move(error));
    }
}

void UserStoreBloc::_onReset(ResetUserStore) {
    // Both tickets of a running fetch are ended before the initial state goes out, so no late
    // answer can replace it. That state is also the one toJson writes as null.
    _loads.invalidate();
    endSession();
    emit(UserStoreInitial{});
}

}  // namespace dashboard

#include "moc_campaign_store_bloc.cpp"
