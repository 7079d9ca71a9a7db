// Calls over SIP/TLS against a real switchboard: the app's SipApi, SIPHelper and
// SipListener drive the pelm-voip-engine process, which registers with kamailio
// (digest authentication on TLS) and calls baresip peers, all inside a private
// network namespace of this test process. Audio is proven by what each side
// recorded (the other side's tone), not by signalling.
#include <signal.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include "core/constants/global_vars.h"
#include "core/presentation/blocs/current_call_bloc.h"
#include "core/services/calls/call_engines.h"
#include "core/services/p2p/sip/sip_api.h"
#include "core/services/p2p/sip/voip_engine_process.h"
#include "foundation/async/spawn.h"
#include "foundation/time/clock.h"
#include "testing/sip_world.h"
#include "testing/test_ca.h"
#include "testing/tools.h"

using namespace core;

namespace {

QString g_networkProblem;

constexpr int engineToneHz = 1000;

// Everything the engine's listeners hear, in order.
class Recorder : public SIPHelperListener {
  public:
    void callStateChanged(const SipCall& call, CallSipState state) override {
        calls.append(call);
        states.append(state);
        if (state == CallSipState::accepted && clock.isValid() && acceptedAtMs < 0)
            acceptedAtMs = clock.elapsed();
    }
    QElapsedTimer clock;  // started by the test; the moment of "accepted" on it
    qint64 acceptedAtMs = -1;
    void registrationStateChanged(SipRegisterStatus status) override {
        registrations.append(status);
    }
    void networkStateChanged(bool isActive) override { network.append(isActive); }
    bool saw(CallSipState s) const { return states.contains(s); }
    bool saw(SipRegisterStatus s) const { return registrations.contains(s); }
    QList<SipCall> calls;
    QList<CallSipState> states;
    QList<SipRegisterStatus> registrations;
    QList<bool> network;
};

// A registrar in front of the switchboard that is out of service until it is
// mended: it holds connections without a word, or drops them at once; mended,
// it passes every byte through to the switchboard.
class RegistrarFront : public QObject {
  public:
    enum class Trouble { silent, drops };
    RegistrarFront(Trouble trouble, quint16 switchboardPort)
        : _trouble(trouble), _switchboardPort(switchboardPort) {
        _server.listen(QHostAddress::LocalHost, 5091);
        connect(&_server, &QTcpServer::newConnection, this, &RegistrarFront::_accept);
    }
    quint16 port() const { return _server.serverPort(); }
    int connections() const { return _connections; }
    // From now on the switchboard answers; what was held is let go.
    void mend() {
        _mended = true;
        for (QTcpSocket* held : std::as_const(_held))
            if (held) held->abort();
        _held.clear();
    }

  private:
    void _accept() {
        while (QTcpSocket* client = _server.nextPendingConnection()) {
            client->setParent(this);
            ++_connections;
            if (!_mended) {
                if (_trouble == Trouble::drops)
                    client->abort();
                else
                    _held.append(client);
                continue;
            }
            auto* upstream = new QTcpSocket(client);
            connect(client, &QTcpSocket::readyRead, upstream, [client, upstream] {
                if (upstream->state() == QAbstractSocket::ConnectedState)
                    upstream->write(client->readAll());
            });
            connect(upstream, &QTcpSocket::connected, client,
                    [client, upstream] { upstream->write(client->readAll()); });
            connect(upstream, &QTcpSocket::readyRead, client,
                    [client, upstream] { client->write(upstream->readAll()); });
            connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
            connect(client, &QTcpSocket::disconnected, upstream, &QTcpSocket::disconnectFromHost);
            upstream->connectToHost(QHostAddress::LocalHost, _switchboardPort);
        }
    }

    Trouble _trouble;
    quint16 _switchboardPort;
    bool _mended = false;
    int _connections = 0;
    QTcpServer _server;
    QList<QPointer<QTcpSocket>> _held;
};

qint64 rssKb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

}  // namespace

class TestSipWorld : public QObject {
    Q_OBJECT

  public:
    // Before QApplication and any thread: the whole test lives in its own network.
    static void initMain() {
        if (!testing::enterPrivateNetwork(&g_networkProblem) && g_networkProblem.isEmpty())
            g_networkProblem = QStringLiteral("no private network");
    }

  private:
    std::unique_ptr<testing::SipWorld> _world;
    testing::SipPeer* _bob = nullptr;  // answers by itself, plays 440 Hz
    QTemporaryDir _heard;              // what the engine heard
    std::unique_ptr<CurrentCallBloc> _currentCall;
    std::unique_ptr<SipApi> _api;
    Recorder _recorder;
    QStringList _toasts;

    SipAccount _account(const QString& password, quint16 port) const {
        SipAccount a;
        a.sipServer = QStringLiteral("127.0.0.1");
        a.sipPort = port;
        a.username = _world->agentUser();
        a.authUsername = _world->agentUser();
        a.password = password;
        a.protocol = QStringLiteral("tls");
        a.alias = QStringLiteral("1021");
        return a;
    }

    // A fresh SipApi whose call handling reaches the real current-call holder.
    void _makeApi() {
        _api.reset();
        _currentCall = std::make_unique<CurrentCallBloc>();
        _api = std::make_unique<SipApi>();
        SipCallHooks hooks;
        hooks.currentCall = [this] { return _currentCall.get(); };
        hooks.toast = [this](const QString& text, bool failure) {
            _toasts.append((failure ? QStringLiteral("fail: ") : QStringLiteral("ok: ")) + text);
        };
        _api->setHooks(hooks);
        _recorder = Recorder{};
        _toasts.clear();
    }

    // Starts the engine for `account` and waits for the registration's outcome.
    bool _startEngine(const SipAccount& account) {
        _makeApi();
        foundation::spawn(_api->initWith(account));
        QDeadlineTimer deadline(8000);
        while (!_api->helper() && !deadline.hasExpired()) QTest::qWait(10);
        if (!_api->helper()) return false;
        _api->helper()->addSIPHelperListener(&_recorder);
        while (!deadline.hasExpired() && !_recorder.saw(SipRegisterStatus::registered) &&
               !_recorder.saw(SipRegisterStatus::failed))
            QTest::qWait(10);
        return !_recorder.registrations.isEmpty();
    }

    void _stopEngine() {
        if (_api) {
            if (_api->helper()) _api->helper()->removeSIPHelperListener(&_recorder);
            QCoro::waitFor(_api->dispose());
        }
        _api.reset();
    }

    QJsonObject _stats() {
        auto* channel = _api ? _api->channel() : nullptr;
        if (!channel) return {};
        QJsonObject stats;
        auto task = [](QPointer<VoipChannel> c, QJsonObject* out) -> QCoro::Task<> {
            try {
                const QJsonValue none;
                *out = (co_await c->invoke(QStringLiteral("getCallStats"), none)).toObject();
            } catch (...) {
            }
        };
        QCoro::waitFor(task(channel, &stats));
        return stats;
    }

    qint64 _enginePid() const {
        auto* process = _api ? qobject_cast<VoipEngineProcess*>(_api->channel()) : nullptr;
        return process ? process->processId() : 0;
    }

    testing::Audio _engineHeard() const {
        const QFileInfoList files =
            QDir(_heard.path()).entryInfoList({QStringLiteral("*.raw")}, QDir::Files, QDir::Time);
        return files.isEmpty() ? testing::Audio{}
                               : testing::Audio::readRaw(files.first().absoluteFilePath(), 16000);
    }

  private Q_SLOTS:
    void initTestCase() {
        PELM_REQUIRE_TOOL(g_networkProblem.isEmpty(),
                          QStringLiteral("SIP world: ") + g_networkProblem);
        const QString missing = testing::SipWorld::missingTools();
        PELM_REQUIRE_TOOL(missing.isEmpty(), QStringLiteral("SIP world: ") + missing);
        QVERIFY(QFileInfo(VoipEngineProcess::enginePath()).isExecutable());
        testing::TestCa::trust();
        qputenv("PELM_VOIP_TONE_HZ", QByteArray::number(engineToneHz));
        qputenv("PELM_VOIP_RECORD_DIR", QFile::encodeName(_heard.path()));
        QElapsedTimer started;
        started.start();
        _world = std::make_unique<testing::SipWorld>();
        QVERIFY2(_world->start(), _world->log().right(2000).constData());
        _bob = _world->addPeer({QStringLiteral("bob"), {}, 440, true, false});
        QVERIFY(_bob);

        qInfo("SIP world up in %lld ms", qint64(started.elapsed()));
    }

    void cleanup() {
        testing::setLoopbackUp(true);
        _stopEngine();
        GlobalVars::reset();
    }

    void cleanupTestCase() {
        _stopEngine();
        _world.reset();
    }

    // A verified TLS registration with the right password; a wrong password is
    // refused and backs off; a switchboard with a certificate of another CA never
    // sees a REGISTER.
    void registration_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("good password") << QStringLiteral("good");
        QTest::newRow("wrong password") << QStringLiteral("wrong");
        QTest::newRow("foreign certificate") << QStringLiteral("foreign");
    }
    void registration() {
        QFETCH(QString, kind);
        if (kind == QLatin1String("good")) {
            QVERIFY(_startEngine(_account(_world->agentPassword(), _world->port())));
            QCOMPARE(_recorder.registrations.first(), SipRegisterStatus::registered);
            QCOMPARE(_api->helper()->transportState(), TransportSipState::connected);
            QVERIFY(_world->registersSeen() > 0);
            // The password reached neither the engine's log nor the switchboard's.
            QVERIFY(!_world->log().contains(_world->agentPassword().toUtf8()));
        } else if (kind == QLatin1String("wrong")) {
            QVERIFY(_startEngine(_account(QStringLiteral("not-the-password"), _world->port())));
            QCOMPARE(_recorder.registrations.first(), SipRegisterStatus::failed);
            // The failure stopped the engine; a new start waits.
            QTRY_VERIFY_WITH_TIMEOUT(!_api->helper(), 3000);
            QVERIFY(_api->retryPending());
            QVERIFY(_api->retryDelayMs() >= 5000);
            QVERIFY(!CallEngines::instance().tls);
        } else {
            const testing::TestCa foreign = testing::TestCa::makeForeign();
            testing::SipWorld impostor(&foreign);
            QVERIFY(impostor.start());
            QVERIFY(_startEngine(_account(_world->agentPassword(), impostor.port())));
            QCOMPARE(_recorder.registrations.first(), SipRegisterStatus::failed);
            QCOMPARE(impostor.registersSeen(), 0);
        }
    }

    // A failed registration is tried again through the engine that is already
    // running: it is quiet while the retry waits, the retry registers once the
    // registrar is back, and calls work. An engine that died or stopped
    // answering meanwhile is replaced.
    void failedRegistrationRetriedInTheSameEngine_data() {
        QTest::addColumn<int>("trouble");
        QTest::addColumn<QString>("engineFate");
        QTest::newRow("registrar silent") << int(RegistrarFront::Trouble::silent) << QString();
        QTest::newRow("registrar drops") << int(RegistrarFront::Trouble::drops) << QString();
        QTest::newRow("engine killed while waiting")
            << int(RegistrarFront::Trouble::drops) << QStringLiteral("killed");
        QTest::newRow("engine stopped answering")
            << int(RegistrarFront::Trouble::drops) << QStringLiteral("frozen");
    }
    void failedRegistrationRetriedInTheSameEngine() {
        QFETCH(int, trouble);
        QFETCH(QString, engineFate);
        foundation::FakeClock clock;
        foundation::ScopedClock scoped(clock);
        RegistrarFront front(RegistrarFront::Trouble(trouble), _world->port());
        QVERIFY(front.port() > 0);
        QVERIFY(_startEngine(_account(_world->agentPassword(), front.port())));
        QCOMPARE(_recorder.registrations.first(), SipRegisterStatus::failed);
        QTRY_VERIFY_WITH_TIMEOUT(!_api->helper(), 3000);
        QVERIFY(_api->retryPending());
        QVERIFY(!CallEngines::instance().tls);
        const qint64 pid = _enginePid();
        QVERIFY(pid > 0);
        // The kept engine forgot the account: it does not try on its own.
        QTest::qWait(300);
        const int tries = front.connections();
        QTest::qWait(1500);
        QCOMPARE(front.connections(), tries);
        QCOMPARE(_enginePid(), pid);

        if (engineFate == QLatin1String("killed")) {
            QVERIFY(::kill(pid_t(pid), SIGKILL) == 0);
            QTRY_VERIFY_WITH_TIMEOUT(_enginePid() != pid, 3000);
        } else if (engineFate == QLatin1String("frozen")) {
            QVERIFY(::kill(pid_t(pid), SIGSTOP) == 0);
        }
        front.mend();
        clock.advance(_api->retryDelayMs());
        QVERIFY(_api->helper());
        _api->helper()->addSIPHelperListener(&_recorder);
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(SipRegisterStatus::registered),
                                 engineFate == QLatin1String("frozen") ? 20000 : 8000);
        auto* process = qobject_cast<VoipEngineProcess*>(_api->channel());
        if (engineFate.isEmpty()) {
            QCOMPARE(_enginePid(), pid);
            QCOMPARE(process->restarts(), 0);
        } else {
            QVERIFY(_enginePid() > 0 && _enginePid() != pid);
            QCOMPARE(process->restarts(), engineFate == QLatin1String("killed") ? 1 : 0);
            if (engineFate == QLatin1String("frozen")) ::kill(pid_t(pid), SIGKILL);
        }
        foundation::spawn(_api->helper()->call(QStringLiteral("bob")));
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(CallSipState::accepted), 5000);
        foundation::spawn(_api->helper()->hangUp());
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(CallSipState::ended), 2000);
    }

    // A start with another account while a retry waits ends the kept engine
    // and registers through a new one.
    void anotherAccountGetsANewEngine() {
        foundation::FakeClock clock;
        foundation::ScopedClock scoped(clock);
        RegistrarFront front(RegistrarFront::Trouble::drops, _world->port());
        QVERIFY(_startEngine(_account(_world->agentPassword(), front.port())));
        QTRY_VERIFY_WITH_TIMEOUT(!_api->helper() && _api->retryPending(), 3000);
        const qint64 pid = _enginePid();
        QVERIFY(pid > 0);
        foundation::spawn(_api->initWith(_account(_world->agentPassword(), _world->port())));
        QVERIFY(_api->helper());
        _api->helper()->addSIPHelperListener(&_recorder);
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(SipRegisterStatus::registered), 8000);
        QVERIFY(_enginePid() > 0 && _enginePid() != pid);
        QVERIFY(!_api->retryPending());
        // The old engine ends within its bound (its kill step runs on the clock).
        clock.advance(3000);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(QStringLiteral("/proc/%1/status").arg(pid)), 4000);
    }

    // The agent calls bob, who answers by himself: set-up time, audio both ways
    // (each side hears the other's tone), mute gives silence at bob, and the
    // agent hangs up.
    void outgoingCall() {
        QVERIFY(_startEngine(_account(_world->agentPassword(), _world->port())));
        QVERIFY(_recorder.saw(SipRegisterStatus::registered));
        _bob->clearEvents();
        _recorder.clock.start();
        foundation::spawn(_api->helper()->call(QStringLiteral("bob")));
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(CallSipState::accepted), 5000);
        const qint64 setUpMs = _recorder.acceptedAtMs;
        QVERIFY(_bob->waitEvent(QStringLiteral("CALL_ESTABLISHED"), 2000));
        QCOMPARE(_recorder.states.first(), CallSipState::initiation);
        QCOMPARE(_recorder.calls.last().number, QStringLiteral("bob"));
        // The holder has the call with a running timer.
        QTRY_VERIFY_WITH_TIMEOUT(_currentCall->hasLiveCall(), 1000);
        QVERIFY(std::get<CallLoaded>(_currentCall->state()).timer);

        QTest::qWait(1500);
        const qint64 rss = rssKb(_enginePid());
        const QJsonObject talking = _stats();
        QVERIFY2(talking.value(QStringLiteral("sent")).toInt() > 40,
                 qPrintable(QJsonDocument(talking).toJson()));
        QVERIFY(talking.value(QStringLiteral("received")).toInt() > 40);

        // Where bob's recording stands when the agent mutes: the silence is read
        // from there, not from a wall-clock guess (stats and commands take longer
        // on a loaded machine).
        const int heardAtMuteMs = _bob->lastHeard().durationMs();
        _api->helper()->mute();
        QTest::qWait(1200);
        // What bob has decoded when the agent speaks again: the tone's onset in
        // his recording after that point is the one-way latency.
        const int heardAtUnmuteMs = _bob->lastHeard().durationMs();
        _api->helper()->unmute();
        QTest::qWait(1000);
        foundation::spawn(_api->helper()->hangUp());
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(CallSipState::ended), 2000);
        QVERIFY(_bob->waitEvent(QStringLiteral("CALL_CLOSED"), 3000));
        QTRY_VERIFY_WITH_TIMEOUT(!_currentCall->hasLiveCall(), 1000);
        // A hang-up reports the end once; the engine's own end report is silent.
        QTest::qWait(200);
        QCOMPARE(_recorder.states.count(CallSipState::ended), 1);

        // Bob heard the agent's tone, then silence while muted, then the tone again.
        const testing::Audio bobHeard = _bob->lastHeard();
        QVERIFY2(bobHeard.durationMs() > 3000, qPrintable(QString::number(bobHeard.durationMs())));
        QVERIFY2(bobHeard.toneShare(engineToneHz, 300, 1400) > 0.5,
                 qPrintable(QString::number(bobHeard.toneShare(engineToneHz, 300, 1400))));
        // The mute reaches bob within 300 ms; the silence lasts until the unmute.
        const int quietFrom = heardAtMuteMs + 300;
        QVERIFY2(quietFrom + 300 < heardAtUnmuteMs,
                 qPrintable(QStringLiteral("%1 %2").arg(heardAtMuteMs).arg(heardAtUnmuteMs)));
        QVERIFY2(bobHeard.rms(quietFrom, heardAtUnmuteMs) < 200,
                 qPrintable(QString::number(bobHeard.rms(quietFrom, heardAtUnmuteMs))));
        QVERIFY(bobHeard.toneShare(engineToneHz, bobHeard.durationMs() - 700,
                                   bobHeard.durationMs() - 100) > 0.5);
        // The agent heard bob's tone and not its own.
        const testing::Audio agentHeard = _engineHeard();
        QVERIFY(agentHeard.durationMs() > 2000);
        QVERIFY2(agentHeard.toneShare(440, 300, 1400) > 0.5,
                 qPrintable(QString::number(agentHeard.toneShare(440, 300, 1400))));
        QVERIFY(agentHeard.toneShare(engineToneHz, 300, 1400) < 0.1);

        const int onset = bobHeard.onsetMs(engineToneHz, heardAtUnmuteMs);
        QVERIFY(onset >= heardAtUnmuteMs);
        qInfo("call set-up startAudioCall -> call_connected: %lld ms (target <= 300 ms)", setUpMs);
        qInfo(
            "one-way audio latency engine -> peer (tone onset after unmute): %d ms (target <= 150 "
            "ms)",
            onset - heardAtUnmuteMs);
        qInfo(
            "engine RSS in a call: %lld kB (target <= 40 MB; an AddressSanitizer engine is larger: "
            "PELM_VOIP_ENGINE=build/bench/bin/pelm-voip-engine measures the optimised one)",
            rss);
    }

    // Bob calls the agent: the incoming call is announced with his number, the
    // agent picks up (confirmed), audio flows both ways, and bob hangs up.
    void incomingCall() {
        QVERIFY(_startEngine(_account(_world->agentPassword(), _world->port())));
        QVERIFY(_recorder.saw(SipRegisterStatus::registered));
        _bob->clearEvents();
        QVERIFY(_bob->command(QStringLiteral("dial"),
                              QStringLiteral("sip:%1@127.0.0.1").arg(_world->agentUser())));
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(CallSipState::initiation), 5000);
        QCOMPARE(_recorder.calls.first().number, QStringLiteral("bob"));
        QVERIFY(_api->helper()->isIncoming());
        QTRY_VERIFY_WITH_TIMEOUT(_currentCall->hasLiveCall(), 1000);

        foundation::spawn(_api->helper()->pickUpCall(&SipListener::_acceptIOSNoticeCall));
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(CallSipState::confirmed), 3000);
        QVERIFY(!_recorder.saw(CallSipState::accepted));
        QVERIFY2(_bob->waitEvent(QStringLiteral("CALL_ESTABLISHED"), 2000),
                 qPrintable(_bob->eventTypes().join(' ') + QString::fromUtf8(_bob->logTail())));
        QTest::qWait(1500);
        const QJsonObject stats = _stats();
        QVERIFY(stats.value(QStringLiteral("received")).toInt() > 40);

        QVERIFY(_bob->command(QStringLiteral("hangup")));
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(CallSipState::ended), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!_currentCall->hasLiveCall(), 1000);
        QVERIFY(!_api->helper()->currentCall());

        const testing::Audio bobHeard = _bob->lastHeard();
        QVERIFY2(bobHeard.toneShare(engineToneHz, 200, 1200) > 0.5,
                 qPrintable(QString::number(bobHeard.toneShare(engineToneHz, 200, 1200))));
        const testing::Audio agentHeard = _engineHeard();
        QVERIFY2(agentHeard.toneShare(440, 200, 1200) > 0.5,
                 qPrintable(QString::number(agentHeard.toneShare(440, 200, 1200))));
    }

    // The network goes away and comes back: one toast each way, and a call can
    // be placed afterwards.
    void networkLoss() {
        QVERIFY(_startEngine(_account(_world->agentPassword(), _world->port())));
        QTRY_VERIFY_WITH_TIMEOUT(!_recorder.network.isEmpty(), 3000);
        QVERIFY(testing::setLoopbackUp(false));
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.network.contains(false), 4000);
        QVERIFY(testing::setLoopbackUp(true));
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.network.endsWith(true), 4000);
        QCOMPARE(_toasts, (QStringList{QStringLiteral("fail: Không có kết nối mạng!"),
                                       QStringLiteral("ok: Đã kết nối mạng.")}));
        foundation::spawn(_api->helper()->call(QStringLiteral("bob")));
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(CallSipState::accepted), 8000);
        foundation::spawn(_api->helper()->hangUp());
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(CallSipState::ended), 2000);
    }

    // The engine dies: the app sees the registration go, a new engine starts,
    // registers again by itself, and calls work.
    void engineCrash() {
        QVERIFY(_startEngine(_account(_world->agentPassword(), _world->port())));
        const qint64 first = _enginePid();
        QVERIFY(first > 0);
        QVERIFY(::kill(pid_t(first), SIGKILL) == 0);
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(SipRegisterStatus::unregistered), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.registrations.count(SipRegisterStatus::registered) == 2,
                                 8000);
        QVERIFY(_enginePid() > 0 && _enginePid() != first);
        QCOMPARE(qobject_cast<VoipEngineProcess*>(_api->channel())->restarts(), 1);
        foundation::spawn(_api->helper()->call(QStringLiteral("bob")));
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(CallSipState::accepted), 5000);
        // Bob hangs up this time.
        QVERIFY(_bob->command(QStringLiteral("hangup")));
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(CallSipState::ended), 3000);
    }

    // With SRTP asked for, the agent calls a peer that accepts only SRTP (SDES
    // keys): the call carries audio both ways.
    void srtpCall() {
        testing::SipPeer* carol =
            _world->addPeer({QStringLiteral("carol"), {}, 880, true, true}, 5000);
        QVERIFY(carol);
        QVERIFY(_startEngine(_account(_world->agentPassword(), _world->port())));
        QVERIFY(_recorder.saw(SipRegisterStatus::registered));
        auto srtpOn = [](QPointer<VoipChannel> c) -> QCoro::Task<> {
            try {
                const QJsonValue args = QJsonObject{{QStringLiteral("isUseSRTP"), true}};
                co_await c->invoke(QStringLiteral("setConfigs"), args);
            } catch (...) {
            }
        };
        QCoro::waitFor(srtpOn(_api->channel()));
        foundation::spawn(_api->helper()->call(QStringLiteral("carol")));
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(CallSipState::accepted), 5000);
        QTest::qWait(1500);
        QVERIFY(_stats().value(QStringLiteral("received")).toInt() > 40);
        foundation::spawn(_api->helper()->hangUp());
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(CallSipState::ended), 2000);
        QVERIFY(carol->waitEvent(QStringLiteral("CALL_CLOSED"), 3000));
        const testing::Audio carolHeard = carol->lastHeard();
        QVERIFY2(carolHeard.toneShare(engineToneHz, 200, 1200) > 0.5,
                 qPrintable(QString::number(carolHeard.toneShare(engineToneHz, 200, 1200))));
        QVERIFY2(_engineHeard().toneShare(880, 200, 1200) > 0.5,
                 qPrintable(QString::number(_engineHeard().toneShare(880, 200, 1200))));
    }

    // Quitting unregisters: the switchboard sees the REGISTER with expiry 0
    // before the engine is gone, and the engine ends within its bound.
    void disposeUnregisters() {
        QVERIFY(_startEngine(_account(_world->agentPassword(), _world->port())));
        const qint64 pid = _enginePid();
        const int before = _world->registersSeen();
        QElapsedTimer gone;
        gone.start();
        _stopEngine();
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(QStringLiteral("/proc/%1/status").arg(pid)), 4000);
        QVERIFY(gone.elapsed() < 4000);
        QTRY_VERIFY_WITH_TIMEOUT(_world->registersSeen() > before, 2000);
    }
};

QTEST_MAIN(TestSipWorld)
#include "tst_sip_world.moc"
