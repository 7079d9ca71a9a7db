#pragma once

#include <QString>

namespace core {

// Why a call ended when it was not an ordinary end (a hang-up on either side),
// the same for both engines.
enum class CallEndReason {
    none,
    busy,          // the far end is on another call
    declined,      // the far end refused the call
    unavailable,   // the far end cannot be reached now (offline, switched off)
    notFound,      // no such number
    noAnswer,      // it rang and nobody answered
    noResponse,    // the switchboard never answered the call
    noMedia,       // the call connected with no audio the two sides share
    mediaTimeout,  // the far end's audio stopped coming (the line went dead)
    failed,        // any other refusal or failure
};

// The TLS engine's word for it ("busy", "not_found" …; "" for an ordinary end).
CallEndReason callEndReasonOfEngine(const QString& text);
// The WebSocket user agent's cause of an end ("Busy", "Rejected", "Not Found" …).
CallEndReason callEndReasonOfWebCause(const QString& cause);
// What the agent is told, in Vietnamese or English; "" for none. Of a call
// that came in, only a failure of the line itself is told (that the agent did
// not answer it, or its caller gave up, is no news to the agent).
QString callEndText(CallEndReason reason, bool incoming, bool vietnamese);
// The far end would not let the call be put on hold (or taken back from it).
QString holdRefusedText(bool wantedHold, bool vietnamese);
// A call that came in while the agent was on another one was refused as busy.
QString missedWhileBusyText(const QString& caller, bool vietnamese);

}  // namespace core
