#pragma once

#include <QString>

namespace core {

// The texts the core module shows itself (the call engines' toasts, the
// duration words, the validators' messages), in English and Vietnamese. Core
// sits below the kit, whose string tables it cannot reach, so it keeps its own.
struct CoreTexts {
    // A call that ended or failed, as the far end or the switchboard told it.
    QString lineBusy;
    QString callDeclined;
    QString numberUnreachable;
    QString numberNotFound;
    QString nobodyAnswered;
    QString switchboardSilent;
    QString noSharedAudio;
    QString audioLost;
    QString callFailed;
    // The far end refused to hold or to resume the call.
    QString holdRefused;
    QString resumeRefused;
    // A call missed during another: "%1" is who called.
    QString missedWhileBusyPattern;
    QString unknownCaller;
    QString internetConnected;
    QString noInternetConnection;
    // "1 giờ 5 phút" / "1 hour 5 minutes"
    QString hourWord;
    QString hoursWord;
    QString minuteWord;
    QString minutesWord;
    QString pleaseEnter;
    QString invalidUrl;

    QString missedWhileBusy(const QString& caller) const {
        return missedWhileBusyPattern.arg(caller);
    }

    static const CoreTexts& en();
    static const CoreTexts& vi();
    static const CoreTexts& forLanguage(bool vietnamese) { return vietnamese ? vi() : en(); }
};

}  // namespace core
