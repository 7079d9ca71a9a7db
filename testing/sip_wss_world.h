#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "testing/sip_world.h"

namespace testing {

class TestCa;

// A mono 48 kHz WAV of `hz` in bursts (300 ms on, 200 ms off: a steady tone is
// taken for noise by the web engine's noise suppression), the page's microphone
// in a test world (--use-file-for-fake-audio-capture).
bool writeToneWav(const QString& path, int hz, int seconds);
// The same WAV as bytes (the recordings the fake backend serves).
QByteArray toneWav(int hz, int seconds);

// The web engine's switches for a world's calls, before the application object
// exists: a fake microphone playing `wav` (see writeToneWav), ICE on loopback
// with plain addresses, no GPU.
void useFakeMicrophone(const QString& wav);

// The proportional set size of process `root` and every process below it (the
// web engine's), in kB.
qint64 processTreePssKb(qint64 root);

// kamailio with a WebSocket listener (wss, for the app) beside its TLS one (for
// the baresip peers), and rtpengine in user space bridging the app's WebRTC
// media (ICE, DTLS-SRTP, rtcp-mux) to the peers' plain RTP. Lives in the test's
// private network; ports are fixed.
class SipWssWorld {
  public:
    // With `foreignCa`, the switchboard shows a certificate of that CA instead.
    explicit SipWssWorld(const TestCa* foreignCa = nullptr);
    ~SipWssWorld();

    static QString missingTools();

    QString agentUser() const { return QStringLiteral("agent2031"); }
    QString agentPassword() const { return QStringLiteral("Wss#Agent-5512"); }
    // A world with a foreign certificate has ports of its own, so both can run.
    quint16 wssPort() const { return _foreign ? 7444 : 7443; }
    quint16 tlsPort() const { return _foreign ? 5063 : 5061; }
    QString wsUrl() const { return QStringLiteral("wss://127.0.0.1:%1/ws").arg(wssPort()); }

    bool start(int timeoutMs = 4000);
    void stop();
    SipPeer* addPeer(SipPeer::Options options, int timeoutMs = 3000);
    int registersSeen() const;
    QByteArray log() const;
    QByteArray mediaLog() const;
    QString dir() const { return _dir.path(); }
    qint64 processId() const { return _kamailio ? _kamailio->processId() : 0; }
    qint64 mediaProcessId() const { return _rtpengine ? _rtpengine->processId() : 0; }

  private:
    QTemporaryDir _dir;
    const TestCa* _foreign;
    std::unique_ptr<QProcess> _kamailio;
    std::unique_ptr<QProcess> _rtpengine;
    std::vector<std::unique_ptr<SipPeer>> _peers;
    std::vector<SipPeer::Options> _accounts;
};

}  // namespace testing
