#pragma once

#include <QString>
#include <QTemporaryDir>
#include <cstdio>

#include "core/services/p2p/webRTC/sip_webrtc_page.h"
#include "testing/sip_world.h"
#include "testing/sip_wss_world.h"

namespace bench {

// What a benchmark of WebSocket calls sets up before its application starts: a private
// network, a fake microphone playing a tone from `toneDir`, no session bus, the offscreen
// platform when none is chosen, and the web engine's process settings. False (with the
// reason printed) where no private network can be made: the bench then has nothing to run.
inline bool prepareWebCallProcess(const QTemporaryDir& toneDir) {
    QString problem;
    if (!testing::enterPrivateNetwork(&problem)) {
        std::printf("skipped: no private network (%s)\n", qPrintable(problem));
        return false;
    }
    const QString tone = toneDir.path() + QStringLiteral("/tone.wav");
    testing::writeToneWav(tone, 1000, 60);
    testing::useFakeMicrophone(tone);
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pelm-bench-bus");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    core::SipWebRTCPage::prepareProcess();
    return true;
}

}  // namespace bench
