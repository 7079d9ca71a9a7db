/*
 * Turns the end of a call, as either engine words it, into one CallEndReason, and that reason into
 * the sentence the agent reads. The two mapping functions compare exact, case-sensitive strings
 * and send an unknown word to failed, so a new cause still yields a message. callEndText then
 * drops what is no news on an incoming call and picks the text from CoreTexts in the language
 * asked for.
 */
#include "core/services/calls/call_end_reason.h"

#include <QStringList>

#include "core/presentation/localization/core_texts.h"

namespace core {

CallEndReason callEndReasonOfEngine(const QString& text) {
    using R = CallEndReason;
    // The empty word has to be caught before the fallback, which would report an ordinary end as
    // failed.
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
    // The match is exact: "Canceled" gives none, while "canceled" would run through to failed.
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
    // An incoming call that ends as busy or noAnswer gives an empty string, while mediaTimeout
    // goes on to audioLost. A reason added to the enum stays silent for incoming calls until it is
    // listed here.
    if (incoming && reason != R::noMedia && reason != R::mediaTimeout && reason != R::failed)
        return {};
    const CoreTexts& t = CoreTexts::forLanguage(vi);
    switch (reason) {
        case R::none:
            return {};
        case R::busy:
            return t.lineBusy;
        case R::declined:
            return t.callDeclined;
        case R::unavailable:
            return t.numberUnreachable;
        case R::notFound:
            return t.numberNotFound;
        case R::noAnswer:
            return t.nobodyAnswered;
        case R::noResponse:
            return t.switchboardSilent;
        case R::noMedia:
            return t.noSharedAudio;
        case R::mediaTimeout:
            return t.audioLost;
        case R::failed:
            return t.callFailed;
    }
    // Reached only when reason holds a value outside the enum. The switch has no default, so a
    // compiler can warn about an enumerator without a case.
    return {};
}

QString holdRefusedText(bool wantedHold, bool vi) {
    const CoreTexts& t = CoreTexts::forLanguage(vi);
    return wantedHold ? t.holdRefused : t.resumeRefused;
}

QString missedWhileBusyText(const QString& caller, bool vi) {
    // "Missed call" as the call log writes it, and who called.
    const CoreTexts& t = CoreTexts::forLanguage(vi);
    // An empty caller is replaced before the pattern is filled, so the text has no gap where the
    // name belongs.
    return t.missedWhileBusy(caller.isEmpty() ? t.unknownCaller : caller);
}

}  // namespace core
