#pragma once

#include <memory>
#include <variant>

#include "core/data/models/my_emote.h"
#include "core/domain/repositories/emote_repository.h"
#include "core/services/connectivity.h"
#include "foundation/bloc/persisted_bloc.h"

namespace core {

struct EmoteInitial {
    MyEmote emote;
    bool operator==(const EmoteInitial&) const = default;
};
struct EmoteLoading {
    MyEmote emote;
    bool operator==(const EmoteLoading&) const = default;
};
struct EmoteLoaded {
    MyEmote emote;
    bool operator==(const EmoteLoaded&) const = default;
};
struct EmoteError {
    MyEmote emote;
    QString error;
    bool operator==(const EmoteError&) const = default;
};

using EmoteState = std::variant<EmoteInitial, EmoteLoading, EmoteLoaded, EmoteError>;

struct FetchEmote {
    bool operator==(const FetchEmote&) const = default;
};

using EmoteEvent = std::variant<FetchEmote>;

// The reaction catalogue the message bubbles offer, in the server's order;
// persisted as "EmoteBloc" (loaded states only) and kept in the preference
// "emote", which serves when there is no connection.
class EmoteBloc : public foundation::PersistedBloc<EmoteBloc, EmoteEvent, EmoteState> {
    Q_OBJECT

  public:
    static constexpr std::string_view kTypeName = "EmoteBloc";

    explicit EmoteBloc(EmoteRepository& repository,
                       std::shared_ptr<Connectivity> connectivity = Connectivity::system(),
                       QObject* parent = nullptr);

    const MyEmote& emote() const;

    static std::optional<EmoteState> fromJson(const boost::json::value& json);
    static std::optional<boost::json::value> toJson(const EmoteState& state);

  private:
    QCoro::Task<> _onFetch(FetchEmote event);

    EmoteRepository& _repository;
    std::shared_ptr<Connectivity> _connectivity;
};

}  // namespace core
