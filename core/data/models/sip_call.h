#pragma once

#include "foundation/json/model.h"

namespace core {

// The states of a live call of the engine over TLS; JSON names are the member names.
enum class CallSipState {
    none,
    stream,
    unMuted,
    muted,
    connecting,
    progress,
    failed,
    ended,
    accepted,
    confirmed,
    refer,
    hold,
    unHold,
    initiation,
};

constexpr auto jsonEnumNames(CallSipState) {
    using S = CallSipState;
    using N = std::string_view;
    return std::array{
        std::pair{S::none, N("none")},
        std::pair{S::stream, N("stream")},
        std::pair{S::unMuted, N("unMuted")},
        std::pair{S::muted, N("muted")},
        std::pair{S::connecting, N("connecting")},
        std::pair{S::progress, N("progress")},
        std::pair{S::failed, N("failed")},
        std::pair{S::ended, N("ended")},
        std::pair{S::accepted, N("accepted")},
        std::pair{S::confirmed, N("confirmed")},
        std::pair{S::refer, N("refer")},
        std::pair{S::hold, N("hold")},
        std::pair{S::unHold, N("unHold")},
        std::pair{S::initiation, N("initiation")},
    };
}

// A live call as the engine over TLS reports it; built in code only.
struct SipCall {
    QString number;
    QString name;  // "" for a call the agent places
    CallSipState state = CallSipState::none;

    bool operator==(const SipCall&) const = default;

    // clang-format off
    PELM_JSON_MODEL(SipCall,
        PELM_JSON_FIELD("number", number),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("state", state))
    // clang-format on
};

}  // namespace core
