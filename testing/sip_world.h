#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QVector>
#include <memory>
#include <vector>

namespace testing {

class TestCa;

// Moves this process into a network namespace of its own with only a loopback
// interface (up). Call it first thing in main (before any thread starts); every
// child process inherits it. False, with the reason, when it cannot (not root).
bool enterPrivateNetwork(QString* why);
// Takes the loopback interface down or up again (network loss in a test).
bool setLoopbackUp(bool up);

// Samples of a recording, mono 16-bit.
struct Audio {
    QVector<qint16> samples;
    int rate = 0;
    // The share (0…1) of the energy of [fromMs, toMs) that lies at `hz`.
    double toneShare(double hz, int fromMs, int toMs) const;
    // The root mean square level of [fromMs, toMs) (0…32768).
    double rms(int fromMs, int toMs) const;
    int durationMs() const { return rate ? int(qint64(samples.size()) * 1000 / rate) : 0; }
    // The first moment at or after `fromMs` where a 10 ms window carries the
    // tone `hz` loudly (-1 when none).
    int onsetMs(double hz, int fromMs) const;
    static Audio readWav(const QString& path);
    static Audio readRaw(const QString& path, int rate);
};

// A baresip peer driven over ctrl_tcp: it registers with the world's switchboard
// (TLS), plays a sine of its own frequency, and records what it hears.
class SipPeer {
  public:
    struct Options {
        QString user;
        QString password;
        int toneHz = 440;
        bool autoAnswer = true;
        bool srtp = false;
    };
    SipPeer(Options options, QString dir, quint16 sipPort, quint16 ctrlPort, quint16 registrarPort);
    ~SipPeer();

    bool start(int timeoutMs);
    void stop();
    // Sends a ctrl_tcp command; false when the socket is gone.
    bool command(const QString& name, const QString& params = {});
    // Waits for an event of `type` ("CALL_ESTABLISHED" …) seen since the last
    // clearEvents(); false on time-out.
    bool waitEvent(const QString& type, int timeoutMs);
    bool sawEvent(const QString& type) const;
    // The "param" of every event of `type` seen so far, in order (a key tone's
    // key, a transfer's target …).
    QStringList eventParams(const QString& type) const;
    void clearEvents() { _events.clear(); }
    QStringList eventTypes() const;
    // The end of the peer's own log (for a failure message).
    QByteArray logTail(int bytes = 1500) const;
    // What the peer heard in its last call (decoded received audio), as far as
    // it has been written (it grows during the call).
    Audio lastHeard() const;
    const Options& options() const { return _options; }
    QString uri() const;
    qint64 processId() const { return _process ? _process->processId() : 0; }

  private:
    void _read();
    Options _options;
    QString _dir;
    quint16 _sipPort;
    quint16 _ctrlPort;
    quint16 _registrarPort;
    std::unique_ptr<QProcess> _process;
    QTcpSocket _ctrl;
    QByteArray _buffer;
    QList<QJsonObject> _events;
    QStringList _responses;
    int _token = 0;
};

// kamailio as registrar and proxy with digest authentication on TLS, in the
// private network, and its baresip peers.
class SipWorld {
  public:
    // With `foreignCa`, the switchboard shows a certificate of that CA instead.
    // Ports are fixed: the world lives in the test's private network.
    explicit SipWorld(const TestCa* foreignCa = nullptr);
    ~SipWorld();

    // Why the world cannot run here ("" when it can).
    static QString missingTools();

    // The accounts a peer can take: "bob", "carol", and the extension "2001"
    // (digits only, as an agent types a transfer target).
    // The agent's account (the app's side).
    QString agentUser() const { return QStringLiteral("agent1021"); }
    QString agentPassword() const { return QStringLiteral("Tls#Agent-8841"); }
    // The switchboard's TLS port (5062 for a world with a foreign certificate).
    quint16 port() const { return _foreign ? 5062 : 5061; }

    bool start(int timeoutMs = 3000);
    void stop();
    // Plain UDP beside TLS, for scripted peers (SIPp). Numbers starting with 9
    // go to the scripted peer's port; numbers starting with 97 get no answer
    // at all (a silent switchboard).
    quint16 udpPort() const { return _foreign ? 5064 : 5060; }
    quint16 scriptedPeerPort() const { return 5070; }
    // Ends the switchboard and starts it again after `downMs` (its
    // registrations are gone, as after a real restart).
    bool restartSwitchboard(int downMs);
    // Adds and starts a peer; nullptr when it did not register in time.
    SipPeer* addPeer(SipPeer::Options options, int timeoutMs = 3000);
    // REGISTER requests the switchboard has seen so far, by its log.
    int registersSeen() const;
    QByteArray log() const;
    QString dir() const { return _dir.path(); }
    qint64 processId() const { return _process ? _process->processId() : 0; }

  private:
    QTemporaryDir _dir;
    const TestCa* _foreign;
    std::unique_ptr<QProcess> _process;
    std::vector<std::unique_ptr<SipPeer>> _peers;
    std::vector<SipPeer::Options> _accounts;
};

}  // namespace testing
