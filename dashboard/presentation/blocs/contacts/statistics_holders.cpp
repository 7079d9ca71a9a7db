/*
 * Runs the call and chat statistics holders on shared templates. A fetch event goes through the
 * holder's `_fetch` into one common coroutine, which checks connectivity, reads the stored
 * preference when offline and publishes through a callback. Restoring and storing use a matching
 * pair of helpers that differ between holders only in state type and key. Each holder keeps its
 * own generation counter, which a new fetch or a reset advances to silence a fetch still waiting.
 */
#include "dashboard/presentation/blocs/contacts/statistics_holders.h"

#include <boost/json/object.hpp>
#include <functional>
#include <stdexcept>

#include "foundation/json/codec.h"
#include "foundation/store/preferences.h"

namespace dashboard {

namespace {

template <class State>
std::optional<State> restored(const boost::json::value& json, const char* key) {
    const auto* entry = json.if_object();
    const auto* model = entry ? entry->if_contains(key) : nullptr;
    // A value that is no object, or lacks the key, restores nothing. The empty object written for
    // an initial state ends here.
    if (!model || model->is_null()) return std::nullopt;
    State s;
    s.kind = State::Kind::Loaded;
    s.model = foundation::json::decode<decltype(s.model)>(*model);
    return s;
}

template <class State>
std::optional<boost::json::value> stored(const State& state, const char* key) {
    // Initial gives an empty object, while loading and error give no value. Only a loaded model is
    // written, under the same key `restored` reads.
    if (state.is(State::Kind::Initial)) return boost::json::object{};
    if (!state.is(State::Kind::Loaded)) return std::nullopt;
    return boost::json::object{{key, foundation::json::encode(state.model)}};
}

// The fetch both holders run: offline the stored preference, online the error of a
// statistic that has no endpoint yet.
template <class Bloc, class State>
QCoro::Task<> fetchStatistics(Bloc* bloc, std::function<void(State)> emitState,
                              core::Connectivity& connectivity, foundation::Generation& loads,
                              const char* preference) {
    // The counter and the connectivity are the holder's own, passed by reference, so they have to
    // live until this coroutine ends.
    const auto load = loads.next(bloc);
    const bool online = co_await connectivity.isOnline();
    // A newer fetch or a reset during the check ends this one before it emits anything. Nothing
    // below waits again, so one test is enough.
    if (!load) co_return;
    if (online) {
        auto loading = bloc->state();
        loading.kind = State::Kind::Loading;
        emitState(loading);
        emitState(State{State::Kind::Error, {}, QStringLiteral("no statistics endpoint")});
        co_return;
    }
    const auto text =
        foundation::Preferences::instance().getString(QString::fromLatin1(preference));
    try {
        // Thrown to reach the handler below, so a missing or empty preference ends in the same
        // error state as text that cannot be parsed or decoded.
        if (!text || text->isEmpty()) throw std::runtime_error("no stored statistics");
        State s;
        s.kind = State::Kind::Loaded;
        s.model = foundation::json::decode<decltype(s.model)>(
            foundation::json::parse(text->toUtf8().toStdString()));
        emitState(std::move(s));
    } catch (...) {
        emitState(State{State::Kind::Error, {}, QStringLiteral("no stored statistics")});
    }
}

}  // namespace

DetailCallBloc::DetailCallBloc(DetailCallRepository&, std::shared_ptr<core::Connectivity> c,
                               QObject* parent)
    : PersistedBloc(DetailCallState{}, foundation::EventHandling::Concurrent, parent),
      _connectivity(std::move(c)) {
    on(&DetailCallBloc::_fetch);
    on(&DetailCallBloc::_reset);
}

std::optional<DetailCallState> DetailCallBloc::fromJson(const boost::json::value& json) {
    return restored<DetailCallState>(json, kEntryKey);
}
std::optional<boost::json::value> DetailCallBloc::toJson(const DetailCallState& state) {
    return stored(state, kEntryKey);
}
QCoro::Task<> DetailCallBloc::_fetch(FetchStatistics) {
    // The shared coroutine publishes through this callback, which calls the holder's own emit.
    const std::function<void(DetailCallState)> publish = [this](DetailCallState s) {
        emit(std::move(s));
    };
    co_await fetchStatistics<DetailCallBloc, DetailCallState>(this, publish, *_connectivity, _loads,
                                                              kStoredKey);
}
void DetailCallBloc::_reset(ResetStatistics) {
    // Before the emit, so a fetch waiting on the connectivity check cannot replace the initial
    // state afterwards.
    _loads.invalidate();
    emit(DetailCallState{});
}

DetailChatBloc::DetailChatBloc(DetailChatRepository&, std::shared_ptr<core::Connectivity> c,
                               QObject* parent)
    : PersistedBloc(DetailChatState{}, foundation::EventHandling::Concurrent, parent),
      _connectivity(std::move(c)) {
    on(&DetailChatBloc::_fetch);
    on(&DetailChatBloc::_reset);
}

std::optional<DetailChatState> DetailChatBloc::fromJson(const boost::json::value& json) {
    return restored<DetailChatState>(json, kEntryKey);
}
std::optional<boost::json::value> DetailChatBloc::toJson(const DetailChatState& state) {
    return stored(state, kEntryKey);
}
QCoro::Task<> DetailChatBloc::_fetch(FetchStatistics) {
    // Same path as for calls, with the chat state type and this holder's preference key.
    const std::function<void(DetailChatState)> publish = [this](DetailChatState s) {
        emit(std::move(s));
    };
    co_await fetchStatistics<DetailChatBloc, DetailChatState>(this, publish, *_connectivity, _loads,
                                                              kStoredKey);
}
void DetailChatBloc::_reset(ResetStatistics) {
    // Only this holder's counter advances; a fetch of the call statistics goes on undisturbed.
    _loads.invalidate();
    emit(DetailChatState{});
}

}  // namespace dashboard

#include "moc_statistics_holders.cpp"
