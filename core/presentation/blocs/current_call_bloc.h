#pragma once

#include <QPointer>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "core/data/models/sip_call.h"
#include "core/services/calls/call_engine.h"
#include "foundation/bloc/bloc.h"
#include "foundation/time/stop_watch.h"

namespace core {

// A call report of an engine listener. Exactly one of webRtcCall (WebSocket
// accounts) and sipCall (TLS accounts) is set. The call object and the
// stop-watch compare by identity.
struct CurrentCallLoad {
    QPointer<WebRtcCall> webRtcCall;
    std::optional<SipCall> sipCall;
    std::shared_ptr<foundation::StopWatch> timer;
    bool isMuted = false;
    bool operator==(const CurrentCallLoad& o) const {
        return webRtcCall.data() == o.webRtcCall.data() && sipCall == o.sipCall &&
               timer == o.timer && isMuted == o.isMuted;
    }
};
struct CurrentCallReset {
    bool operator==(const CurrentCallReset&) const = default;
};

using CurrentCallEvent = std::variant<CurrentCallLoad, CurrentCallReset>;

struct CurrentCallInitial {
    bool operator==(const CurrentCallInitial&) const = default;
};
struct CallLoaded {
    QPointer<WebRtcCall> webRtcCall;
    std::optional<SipCall> sipCall;
    std::shared_ptr<foundation::StopWatch> timer;
    bool isMuted = false;
    bool operator==(const CallLoaded& o) const {
        return webRtcCall.data() == o.webRtcCall.data() && sipCall == o.sipCall &&
               timer == o.timer && isMuted == o.isMuted;
    }
};

using CurrentCallState = std::variant<CurrentCallInitial, CallLoaded>;

// The call in progress, whichever engine carries it; a live call exists exactly
// while the state is CallLoaded. Every stop-watch a load brings is started once
// and kept for the run; a reset ends the call at once and then disposes them all.
class CurrentCallBloc : public foundation::Bloc<CurrentCallEvent, CurrentCallState> {
    Q_OBJECT

  public:
    explicit CurrentCallBloc(QObject* parent = nullptr);

    bool hasLiveCall() const { return is<CallLoaded>(); }
    const std::vector<std::shared_ptr<foundation::StopWatch>>& stopWatches() const {
        return _stopWatches;
    }

  private:
    void _onLoad(CurrentCallLoad event);
    void _onReset(CurrentCallReset event);

    std::vector<std::shared_ptr<foundation::StopWatch>> _stopWatches;
};

}  // namespace core
