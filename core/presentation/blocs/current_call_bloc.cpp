/*
 * Turns call reports and resets into the current-call state and keeps a list of stop-watches that
 * only grows: a load adds to it, and a reset disposes its watches without emptying it.
 */
#include "core/presentation/blocs/current_call_bloc.h"

#include <algorithm>

#include "foundation/log/categories.h"

namespace core {

CurrentCallBloc::CurrentCallBloc(QObject* parent)
    : Bloc(CurrentCallInitial{}, foundation::EventHandling::Concurrent, parent) {
    on(&CurrentCallBloc::_onLoad);
    on(&CurrentCallBloc::_onReset);
}

void CurrentCallBloc::_onLoad(CurrentCallLoad event) {
    if (event.timer &&
        std::find(_stopWatches.begin(), _stopWatches.end(), event.timer) == _stopWatches.end()) {
        _stopWatches.push_back(event.timer);
        event.timer->start();
    }
    // Emitted for a known or null timer too, so a mute change is reported without starting the
    // watch again.
    emit(CallLoaded{event.webRtcCall, std::move(event.sipCall), event.timer, event.isMuted});
}

void CurrentCallBloc::_onReset(CurrentCallReset) {
    emit(CurrentCallInitial{});
    for (const auto& watch : _stopWatches) {
        if (!watch->dispose())
            qCDebug(foundation::lcCore) << "a call stop-watch was disposed already";
    }
}

}  // namespace core

#include "moc_current_call_bloc.cpp"
