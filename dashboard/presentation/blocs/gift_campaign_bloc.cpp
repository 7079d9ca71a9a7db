/*
 * Runs two persisted holders of promotion campaign data that share one pair of helpers for their
 * stored entries, each under its own key. GiftCampaignBloc emits loading with the old model,
 * awaits the repository and emits the answer or an error that keeps the model. A reset in either
 * bloc ends the session before the initial state goes out, so a fetch that was waiting cannot put
 * its answer over it.
 */
#include "dashboard/presentation/blocs/gift_campaign_bloc.h"

#include <boost/json/object.hpp>

#include "core/data/remote/app_failure.h"
#include "foundation/json/codec.h"

namespace dashboard {

namespace {

// Reads the model under `key` into a Loaded state. A value that is no object, a missing key and a
// null all give nullopt. Only the model is in the entry, so hasReachedMax takes its default, true.
template <class Loaded>
std::optional<Loaded> restored(const boost::json::value& json, const char* key) {
    const auto* entry = json.if_object();
    const auto* value = entry ? entry->if_contains(key) : nullptr;
    if (!value || value->is_null()) return std::nullopt;
    Loaded loaded;
    loaded.model = foundation::json::decode<GiftCampaignModel>(*value);
    return loaded;
}

// Counterpart of restored(), so both need the same `key`. Initial gives an entry with null, Loaded
// one with the model, and the loading and error states give nullopt. State is deduced from the
// argument, while callers must name the first two types.
template <class Initial, class Loaded, class State>
std::optional<boost::json::value> stored(const State& state, const char* key) {
    boost::json::object entry;
    if (std::holds_alternative<Initial>(state)) {
        entry[key] = nullptr;  // the reset's state keeps nothing
        return boost::json::value(std::move(entry));
    }
    const auto* loaded = std::get_if<Loaded>(&state);
    if (!loaded) return std::nullopt;
    entry[key] = foundation::json::encode(loaded->model);
    return boost::json::value(std::move(entry));
}

}  // namespace

GiftCampaignBloc::GiftCampaignBloc(GiftCampaignRepository& repository, QObject* parent)
    : PersistedBloc(GiftCampaignInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&GiftCampaignBloc::_onFetch);
    on(&GiftCampaignBloc::_onReset);
}

const GiftCampaignModel& GiftCampaignBloc::model() const {
    return std::visit([](const auto& s) -> const GiftCampaignModel& { return s.model; }, state());
}

std::optional<GiftCampaignState> GiftCampaignBloc::fromJson(const boost::json::value& json) {
    return restored<GiftCampaignLoaded>(json, "gift_campaign_model");
}

std::optional<boost::json::value> GiftCampaignBloc::toJson(const GiftCampaignState& state) {
    return stored<GiftCampaignInitial, GiftCampaignLoaded>(state, "gift_campaign_model");
}

QCoro::Task<> GiftCampaignBloc::_onFetch(FetchGiftCampaign) {
    const auto session = sessionTicket();
    GiftCampaignLoading loading;
    // Copied before the emit replaces the state that model() refers into.
    loading.model = model();
    emit(std::move(loading));
    try {
        GiftCampaignModel answer = co_await _repository.getGiftCampaigns();
        // The session may have ended during the await, so this check comes before the answer
        // touches the state.
        if (!session) co_return;
        GiftCampaignLoaded loaded;
        loaded.model = std::move(answer);
        emit(std::move(loaded));
    } catch (...) {
        const QString text = core::failureText(std::current_exception());
        if (!session) co_return;
        GiftCampaignError error;
        // Read again after the await rather than taken from `loading`, so the error carries the
        // model current at the moment of failure.
        error.model = model();
        error.message = text;
        emit(std::move(error));
    }
}

void GiftCampaignBloc::_onReset(ResetGiftCampaign) {
    endSession();
    emit(GiftCampaignInitial{});
}

GiftCampaignIdBloc::GiftCampaignIdBloc(GiftCampaignRepository& repository, QObject* parent)
    : PersistedBloc(GiftCampaignIdInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&GiftCampaignIdBloc::_onFetch);
    on(&GiftCampaignIdBloc::_onReset);
}

std::optional<GiftCampaignIdState> GiftCampaignIdBloc::fromJson(const boost::json::value& json) {
    return restored<GiftCampaignIdLoaded>(json, "gift_campaign_id_model");
}

std::optional<boost::json::value> GiftCampaignIdBloc::toJson(const GiftCampaignIdState& state) {
    return stored<GiftCampaignIdInitial, GiftCampaignIdLoaded>(state, "gift_campaign_id_model");
}

void GiftCampaignIdBloc::_onFetch(FetchGiftCampaignId) {}

void GiftCampaignIdBloc::_onReset(ResetGiftCampaignId) {
    endSession();
    emit(GiftCampaignIdInitial{});
}

}  // namespace dashboard

#include "moc_gift_campaign_bloc.cpp"
