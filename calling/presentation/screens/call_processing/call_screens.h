#pragma once

#include <QPointer>
#include <QString>

class QWidget;

namespace core {
struct SipCall;
class WebRtcCall;
}  // namespace core

namespace calling {

// The calling module's screens as the shell opens them.
struct CallScreens {
    // The in-call screen of a TLS call, with a fade, on the root navigator; nothing
    // for a call that already failed or ended, or while one is shown.
    static bool openSipCall(QWidget* context, const core::SipCall& call);
    // The same for a call of the WebSocket user agent.
    static bool openWebRtcCall(core::WebRtcCall* call);
    // The rating page, on the main navigator.
    static bool openRating(QWidget* context, const QString& notificationId);
    // The call-setting sheet.
    static bool openCallSetting(QWidget* context);
    // For a page that left from over the in-call screen `opener`: the frame pops
    // one page at the end of a call, so when that page was the one above, the
    // in-call screen leaves once the live call is gone.
    static void closeOpenerAfterCall(QPointer<QWidget> opener);
};

}  // namespace calling
