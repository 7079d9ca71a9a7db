#include "core/services/calls/call_end_reason.h"

#include <QStringList>

namespace core {

CallEndReason callEndReasonOfEngine(const QString& text) {
    using R = CallEndReason;
    if (text.isEmpty()) return R::none;
    if (text == QLatin1String("busy")) return R::busy;
    if (text == QLatin1String("declined")) return R::declined;
    if (text == QLatin1String("unavailable")) return R::unavailable;
    if (text == QLatin1String("not_found")) return R::notFound;
    if (text == QLatin1String("no_answer")) return R::noAnswer;
    if (text == QLatin1String("no_response")) return R::noResponse;
    if (text == QLatin1String("no_media")) return R::noMedia;
    if (text == QLatin1String("media_timeout")) return R::mediaTimeout;
    return R::failed;  // "failed" and any word a newer engine may add
}

CallEndReason callEndReasonOfWebCause(const QString& cause) {
    using R = CallEndReason;
    // Ordinary ends: a hang-up on either side, a call the agent cancelled or
    // that was answered elsewhere.
    static const QStringList ordinary{QStringLiteral("Terminated"), QStringLiteral("Canceled"),
                                      QStringLiteral("Redirected")};
    if (cause.isEmpty() || ordinary.contains(cause)) return R::none;
    if (cause == QLatin1String("Busy")) return R::busy;
    if (cause == QLatin1String("Rejected")) return R::declined;
    if (cause == QLatin1String("Unavailable")) return R::unavailable;
    if (cause == QLatin1String("Not Found") || cause == QLatin1String("Address Incomplete"))
        return R::notFound;
    if (cause == QLatin1String("No Answer") || cause == QLatin1String("Expires"))
        return R::noAnswer;
    if (cause == QLatin1String("Request Timeout") || cause == QLatin1String("Connection Error"))
        return R::noResponse;
    if (cause == QLatin1String("Incompatible SDP") || cause == QLatin1String("Missing SDP") ||
        cause == QLatin1String("Bad Media Description"))
        return R::noMedia;
    if (cause == QLatin1String("RTP Timeout")) return R::mediaTimeout;
    return R::failed;
}

QString callEndText(CallEndReason reason, bool incoming, bool vi) {
    using R = CallEndReason;
    if (incoming && reason != R::noMedia && reason != R::mediaTimeout && reason != R::failed)
        return {};
    switch (reason) {
        case R::none:
            return {};
        case R::busy:
            return vi ? QStringLiteral("Máy bận, vui lòng gọi lại sau")
                      : QStringLiteral("The line is busy, please call again later");
        case R::declined:
            return vi ? QStringLiteral("Người nghe đã từ chối cuộc gọi")
                      : QStringLiteral("The call was declined");
        case R::unavailable:
            return vi ? QStringLiteral("Thuê bao tạm thời không liên lạc được")
                      : QStringLiteral("The number cannot be reached right now");
        case R::notFound:
            return vi ? QStringLiteral("Số máy không tồn tại")
                      : QStringLiteral("The number does not exist");
        case R::noAnswer:
            return vi ? QStringLiteral("Không có người nghe máy")
                      : QStringLiteral("Nobody answered");
        case R::noResponse:
            return vi ? QStringLiteral("Tổng đài không phản hồi")
                      : QStringLiteral("The switchboard did not answer");
        case R::noMedia:
            return vi ? QStringLiteral("Cuộc gọi không có âm thanh chung, đã kết thúc")
                      : QStringLiteral("The call had no audio both sides support and was ended");
        case R::mediaTimeout:
            return vi ? QStringLiteral("Mất tín hiệu âm thanh, cuộc gọi đã kết thúc")
                      : QStringLiteral("The call's audio was lost and the call ended");
        case R::failed:
            return vi ? QStringLiteral("Không thực hiện được cuộc gọi")
                      : QStringLiteral("The call could not be made");
    }
    return {};
}

QString holdRefusedText(bool wantedHold, bool vi) {
    if (wantedHold)
        return vi ? QStringLiteral("Không giữ máy được: đầu bên kia từ chối")
                  : QStringLiteral("The call could not be put on hold: the other side refused");
    return vi ? QStringLiteral("Không tiếp tục cuộc gọi được: đầu bên kia từ chối")
              : QStringLiteral("The call could not be resumed: the other side refused");
}

QString missedWhileBusyText(const QString& caller, bool vi) {
    // "Missed call" as the call log writes it, and who called.
    const QString who = caller.isEmpty()
                            ? (vi ? QStringLiteral("Không xác định") : QStringLiteral("Unknown"))
                            : caller;
    return vi ? QStringLiteral("Cuộc gọi bị nhỡ: %1 (bạn đang trong cuộc gọi khác)").arg(who)
              : QStringLiteral("Missed call: %1 (you were on another call)").arg(who);
}

}  // namespace core
