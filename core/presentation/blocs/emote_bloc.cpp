/*
 * Loads the emote catalogue from the repository when online, or from the preference written by the
 * last successful online fetch when offline. Each state carries an emote, so loading and error
 * states pass the current one along and emote() can read it whatever the state.
 */
#include "core/presentation/blocs/emote_bloc.h"

#include <boost/json/object.hpp>

#include "core/data/remote/app_failure.h"
#include "core/services/json_preference.h"
#include "foundation/json/codec.h"

namespace core {

namespace {
const QString emoteKey = QStringLiteral("emote");
}

EmoteBloc::EmoteBloc(EmoteRepository& repository, std::shared_ptr<Connectivity> connectivity,
                     QObject* parent)
    : PersistedBloc(EmoteInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository),
      _connectivity(std::move(connectivity)) {
    on(&EmoteBloc::_onFetch);
}

// The reference points into the current state, so copy the value before keeping it across an emit
// or a co_await.
const MyEmote& EmoteBloc::emote() const {
    return std::visit([](const auto& s) -> const MyEmote& { return s.emote; }, state());
}

std::optional<EmoteState> EmoteBloc::fromJson(const boost::json::value& json) {
    const auto* entry = json.if_object();
    const auto* value = entry ? entry->if_contains("emote") : nullptr;
    if (!value) return std::nullopt;
    return EmoteLoaded{foundation::json::decode<MyEmote>(*value).bounded()};
}

std::optional<boost::json::value> EmoteBloc::toJson(const EmoteState& state) {
    // Loading and error states give no entry, even though they carry an emote.
    const auto* loaded = std::get_if<EmoteLoaded>(&state);
    if (!loaded) return std::nullopt;
    boost::json::object entry;
    entry["emote"] = foundation::json::encode(loaded->emote);
    return boost::json::value(std::move(entry));
}

QCoro::Task<> EmoteBloc::_onFetch(FetchEmote) {
    // Taken before the first co_await, because the session can end during any suspension; it is
    // tested again after each one.
    const auto session = sessionTicket();
    emit(EmoteLoading{emote()});
    const bool online = co_await _connectivity->isOnline();
    if (!session) co_return;
    try {
        if (online) {
            const MyEmote catalogue = co_await _repository.fetchEmote();
            // Tested before the store as well as the emit, so a late answer doesn't overwrite the
            // preference.
            if (!session) co_return;
            storeJsonPreference(emoteKey, catalogue);
            emit(EmoteLoaded{catalogue});
            co_return;
        }
        const auto stored = readJsonPreference<MyEmote>(emoteKey);
        if (!stored) {
            emit(EmoteError{emote(), QStringLiteral("No internet and no cached emote")});
            co_return;
        }
        emit(EmoteLoaded{MyEmote(*stored).bounded()});
    } catch (...) {
        const QString text = failureText(std::current_exception());
        if (session) emit(EmoteError{emote(), text});
    }
}

}  // namespace core

#include "moc_emote_bloc.cpp"
