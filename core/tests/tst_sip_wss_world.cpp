// Calls over SIP/WebSocket with WebRTC media against a real switchboard: the
// app's user agent (JsSIP in the hidden web page) registers with kamailio over
// wss and calls baresip peers through rtpengine, all inside a private network
// namespace of this test process. Audio is proven by the peer's recording of the
// page's tone and by the level of the peer's tone in the page.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QOpenGLContext>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <boost/json.hpp>
#include <cmath>

#include "core/constants/global_vars.h"
#include "core/presentation/blocs/current_call_bloc.h"
#include "core/services/calls/call_engines.h"
#include "core/services/p2p/webRTC/sip_webrtc_api.h"
#include "core/services/p2p/webRTC/sip_webrtc_page.h"
#include "core/services/secrets.h"
#include "core/tests/core_world.h"
#include "foundation/async/spawn.h"
#include "foundation/store/persisted_state_store.h"
#include "testing/sip_wss_world.h"
#include "testing/test_ca.h"
#include "testing/tools.h"

using namespace core;

#if defined(__SANITIZE_ADDRESS__)
// The web engine's own code frees some objects through a base without a virtual
// destructor; that is not ours to mend, and every other check stays on.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
// Nor are the few objects it keeps until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\n";
}
#endif

namespace {

QString g_networkProblem;
QString g_toneFile;

constexpr int pageToneHz = 1000;  // what the page's fake microphone plays
constexpr int bobToneHz = 440;

// Everything the user agent's listeners hear, in order.
class Recorder : public SipWebRTCUAListener {
  public:
    void callStateChanged(SipWebRTCCall* call, WebRtcCallState state) override {
        lastCall = call;
        states.append(state);
        if (state == WebRtcCallState::confirmed && clock.isValid() && confirmedAtMs < 0)
            confirmedAtMs = clock.elapsed();
    }
    void registrationStateChanged(WebRtcRegistrationState state) override {
        registrations.append(state);
    }
    void transportStateChanged(WebRtcTransportState state) override { transports.append(state); }
    void callRefusedBusy(const QString& caller) override { refusedBusy.append(caller); }
    QStringList refusedBusy;
    bool saw(WebRtcCallState s) const { return states.contains(s); }
    void clear() {
        states.clear();
        lastCall = nullptr;
        confirmedAtMs = -1;
    }
    QPointer<SipWebRTCCall> lastCall;
    QList<WebRtcCallState> states;
    QList<WebRtcRegistrationState> registrations;
    QList<WebRtcTransportState> transports;
    QElapsedTimer clock;
    qint64 confirmedAtMs = -1;
};

// The keys a baresip peer decoded from telephone events, in order: its log has
// one line per key when the key's event ends.
QString keysHeard(const testing::SipPeer* peer) {
    static const QRegularExpression event(QStringLiteral("received event: '(.)' \\(end=1\\)"));
    QString keys;
    auto it = event.globalMatch(QString::fromUtf8(peer->logTail(1 << 20)));
    while (it.hasNext()) keys += it.next().captured(1);
    return keys;
}

// Whether this process maps a library whose file name starts with `name`.
bool mapped(const QByteArray& name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/" + name);
}

}  // namespace

class TestSipWssWorld : public QObject {
    Q_OBJECT

  public:
    // Before QApplication and any thread: the whole test lives in its own
    // network, and the web engine gets its test switches (a fake microphone
    // playing a tone, no prompt for it, loopback candidates).
    static void initMain() {
        if (!testing::enterPrivateNetwork(&g_networkProblem) && g_networkProblem.isEmpty())
            g_networkProblem = QStringLiteral("no private network");
        static QTemporaryDir toneDir;
        g_toneFile = toneDir.path() + QStringLiteral("/tone.wav");
        testing::writeToneWav(g_toneFile, pageToneHz, 30);
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                QByteArray("--use-fake-device-for-media-stream "
                           "--allow-loopback-in-peer-connection --disable-gpu "
                           "--disable-features=WebRtcHideLocalIpsWithMdns "
                           "--use-file-for-fake-audio-capture=") +
                    g_toneFile.toLocal8Bit());
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pelm-test-bus");
        SipWebRTCPage::prepareProcess();
    }

  private:
    std::unique_ptr<testing::SipWssWorld> _world;
    testing::SipPeer* _bob = nullptr;  // answers by itself, plays 440 Hz
    std::unique_ptr<SipWebRTCUA> _ua;
    Recorder _recorder;

    SipWebRTCSettings _settings(const QString& password, quint16 port) const {
        SipWebRTCSettings s;
        s.webSocketUrl = QStringLiteral("wss://127.0.0.1:%1/ws").arg(port);
        s.uri = QStringLiteral("sip:%1@127.0.0.1").arg(_world->agentUser());
        s.authorizationUser = _world->agentUser();
        s.password = password;
        // The page's noise suppression takes a steady tone for noise: the tone
        // proves the media path with the microphone's processing off.
        s.audioProcessing = false;
        return s;
    }

    bool _startUa(const SipWebRTCSettings& settings) {
        _ua = std::make_unique<SipWebRTCUA>();
        _recorder = Recorder{};
        _ua->addListener(&_recorder);
        connect(_ua.get(), &SipWebRTCUA::pageError, this, [](const QJsonObject& e) {
            qWarning("user agent: %s", QJsonDocument(e).toJson(QJsonDocument::Compact).constData());
        });
        foundation::spawn(_ua->start(settings));
        return QTest::qWaitFor([this] { return _ua->isRegistered(); }, 10000);
    }

    void _stopUa() {
        if (!_ua) return;
        _ua->removeListener(&_recorder);
        _ua->stop();
        _ua.reset();
        QTest::qWait(200);
    }

    // The level of the far end's tone in the page (0…1) and the packets it got.
    QJsonObject _stats(SipWebRTCCall* call) {
        QJsonObject got;
        QMetaObject::Connection c = connect(call, &SipWebRTCCall::statsReported, this,
                                            [&got](const QJsonObject& s) { got = s; });
        call->requestStats();
        if (!QTest::qWaitFor([&got] { return !got.isEmpty(); }, 3000))
            QTest::qFail("the call reported no statistics", __FILE__, __LINE__);
        disconnect(c);
        return got;
    }

    // The page's tone reached the peer, and the peer's tone reached the page.
    void _verifyAudioBothWays(testing::SipPeer* peer, SipWebRTCCall* call) {
        QTest::qWait(1800);
        const testing::Audio heard = peer->lastHeard();
        const int end = heard.durationMs();
        QVERIFY2(end > 800, qPrintable(QStringLiteral("peer recorded %1 ms").arg(end)));
        const double share = heard.toneShare(pageToneHz, end - 700, end - 100);
        QVERIFY2(share > 0.5 && heard.rms(end - 700, end - 100) > 500,
                 qPrintable(QStringLiteral("page tone at the peer: share %1 rms %2")
                                .arg(share)
                                .arg(heard.rms(end - 700, end - 100))));
        const QJsonObject stats = _stats(call);
        QVERIFY2(stats.value(QStringLiteral("packetsReceived")).toInt() > 20 &&
                     stats.value(QStringLiteral("inboundLevel")).toDouble() > 0.05,
                 QJsonDocument(stats).toJson(QJsonDocument::Compact).constData());
    }

    // The second peer, started once for the tests that need her.
    testing::SipPeer* _carol() {
        if (!_carolPeer) _carolPeer = _world->addPeer({QStringLiteral("carol"), {}, 660, true});
        if (_carolPeer) _carolPeer->clearEvents();
        return _carolPeer;
    }
    testing::SipPeer* _carolPeer = nullptr;

  private Q_SLOTS:
    void initTestCase() {
        PELM_REQUIRE_TOOL(g_networkProblem.isEmpty(), g_networkProblem);
        const QString missing = testing::SipWssWorld::missingTools();
        PELM_REQUIRE_TOOL(missing.isEmpty(), missing);
        // The web engine comes with the first page, never before.
        QVERIFY(!mapped("libQt6WebEngineCore"));
        QVERIFY(!SipWebRTCPage::moduleLoaded());
        QVERIFY(!QOpenGLContext::globalShareContext());
        testing::TestCa::trust();
        _world = std::make_unique<testing::SipWssWorld>();
        QVERIFY2(_world->start(), _world->log().right(2000).constData());
        _bob = _world->addPeer({QStringLiteral("bob"), {}, bobToneHz, true});
        QVERIFY(_bob);
    }

    void cleanup() {
        _stopUa();
        GlobalVars::reset();
        if (_bob) _bob->clearEvents();
    }

    void cleanupTestCase() {
        _stopUa();
        if (_world) _world->stop();
    }

    // Registration over wss: the right password registers; a wrong one is
    // reported as a failure; a switchboard whose certificate the app does not
    // trust never sees a REGISTER.
    void registration_data() {
        QTest::addColumn<bool>("wrongPassword");
        QTest::addColumn<bool>("foreign");
        QTest::newRow("good") << false << false;
        QTest::newRow("wrong password") << true << false;
        QTest::newRow("foreign certificate") << false << true;
    }
    void registration() {
        QFETCH(bool, wrongPassword);
        QFETCH(bool, foreign);
        std::unique_ptr<testing::TestCa> foreignCa;
        std::unique_ptr<testing::SipWssWorld> foreignWorld;
        quint16 port = _world->wssPort();
        int seenBefore = _world->registersSeen();
        if (foreign) {
            foreignCa = std::make_unique<testing::TestCa>(testing::TestCa::makeForeign());
            foreignWorld = std::make_unique<testing::SipWssWorld>(foreignCa.get());
            QVERIFY(foreignWorld->start());
            port = foreignWorld->wssPort();
            seenBefore = foreignWorld->registersSeen();
        }
        _ua = std::make_unique<SipWebRTCUA>();
        _recorder = Recorder{};
        _ua->addListener(&_recorder);
        const QString password = wrongPassword ? QStringLiteral("not-it") : _world->agentPassword();
        foundation::spawn(_ua->start(_settings(password, port)));
        if (!wrongPassword && !foreign) {
            QTRY_VERIFY_WITH_TIMEOUT(_ua->isRegistered(), 10000);
            QVERIFY(SipWebRTCPage::moduleLoaded());
            QVERIFY(mapped("libQt6WebEngineCore"));
            QVERIFY(_ua->isConnected());
            QVERIFY(_world->registersSeen() > seenBefore);
            QVERIFY(_world->log().contains("REGISTER seen from wss"));
        } else if (wrongPassword) {
            QTRY_VERIFY_WITH_TIMEOUT(
                _recorder.registrations.contains(WebRtcRegistrationState::registrationFailed),
                10000);
            QVERIFY(!_ua->isRegistered());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(
                _recorder.transports.contains(WebRtcTransportState::disconnected), 10000);
            QTest::qWait(500);
            QVERIFY(!_ua->isRegistered());
            QCOMPARE(foreignWorld->registersSeen(), seenBefore);
        }
    }

    // The app calls bob: audio both ways, mute silences the page, hold and
    // unhold go through with audio both ways after it, each key reaches bob as
    // that one DTMF digit; hang-up ends it.
    void outgoingCall() {
        QVERIFY(_startUa(_settings(_world->agentPassword(), _world->wssPort())));
        _recorder.clock.start();
        QVERIFY(_ua->call(QStringLiteral("sip:bob@127.0.0.1")));
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(WebRtcCallState::confirmed), 8000);
        qInfo("call set-up over wss (call to confirmed): %lld ms (target <= 500 ms)",
              _recorder.confirmedAtMs);
        SipWebRTCCall* call = _recorder.lastCall;
        QVERIFY(call);
        QCOMPARE(call->direction(), WebRtcDirection::outgoing);
        QVERIFY(_ua->hasCall());
        _verifyAudioBothWays(_bob, call);
        if (!_ua->isRegistered()) QFAIL("lost its registration");
        qInfo("memory with the page loaded and a call up: PSS %lld kB (app and web engine)",
              testing::processTreePssKb(QCoreApplication::applicationPid()));

        QVERIFY(call->mute());
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(WebRtcCallState::muted), 2000);
        QVERIFY(call->isMuted());
        QTest::qWait(1200);
        {
            const testing::Audio heard = _bob->lastHeard();
            const int end = heard.durationMs();
            QVERIFY2(heard.rms(end - 600, end - 100) < 300,
                     qPrintable(
                         QStringLiteral("muted, yet rms %1").arg(heard.rms(end - 600, end - 100))));
        }
        QVERIFY(call->unmute());
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(WebRtcCallState::unmuted), 2000);

        QVERIFY(call->hold());
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(WebRtcCallState::hold), 4000);
        QVERIFY(call->isOnHold());
        QVERIFY(call->unhold());
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(WebRtcCallState::unhold), 4000);
        {
            // Bob's tone is back in the page after the unhold.
            const int before = _stats(call).value(QStringLiteral("packetsReceived")).toInt();
            QTest::qWait(1000);
            const QJsonObject after = _stats(call);
            QVERIFY(after.value(QStringLiteral("packetsReceived")).toInt() > before + 20);
            QVERIFY(after.value(QStringLiteral("inboundLevel")).toDouble() > 0.05);
        }
        // Bob's own recording cannot tell: baresip 1.0 stops decoding after the
        // first re-INVITE (its recording ends at the hold, with its ALSA player
        // too) while rtpengine goes on forwarding the page's packets to it.
        {
            const QJsonObject before = _stats(call);
            QTest::qWait(600);
            const QJsonObject after = _stats(call);
            QVERIFY(after.value(QStringLiteral("packetsSent")).toInt() >
                    before.value(QStringLiteral("packetsSent")).toInt() + 20);
            QVERIFY(after.value(QStringLiteral("outboundLevel")).toDouble() > 0.05);
        }

        // Key tones: each press reaches bob as that one key (telephone events).
        QVERIFY(!call->sendDTMF(QStringLiteral("5; drop")));  // not a key
        const QString before = keysHeard(_bob);
        for (const QString& key : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("#")})
            QVERIFY(call->sendDTMF(key));
        QTRY_COMPARE_WITH_TIMEOUT(keysHeard(_bob), before + QStringLiteral("12#"), 5000);

        // The audio output: a device name the web engine does not have is refused
        // and the audio stays where it was; an empty name is the default device.
        // Whether the page took the output; none when it never answered.
        const auto switchTo = [this, call](const QString& name) -> std::optional<bool> {
            std::optional<bool> got;
            QMetaObject::Connection c = connect(call, &SipWebRTCCall::audioOutputChanged, this,
                                                [&got](bool ok) { got = ok; });
            const bool sent = call->setAudioOutput(name);
            const bool answered = QTest::qWaitFor([&got] { return got.has_value(); }, 3000);
            disconnect(c);
            if (!answered) return std::nullopt;
            return sent && *got;
        };
        QCOMPARE(switchTo(QStringLiteral("PELM no such output")), std::optional<bool>(false));
        QCOMPARE(switchTo(QString()), std::optional<bool>(true));
        {
            const int before = _stats(call).value(QStringLiteral("packetsReceived")).toInt();
            QTest::qWait(600);
            QVERIFY(_stats(call).value(QStringLiteral("packetsReceived")).toInt() > before + 10);
        }
        QVERIFY(call->hangup());
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(WebRtcCallState::ended), 4000);
        QVERIFY(_bob->waitEvent(QStringLiteral("CALL_CLOSED"), 4000));
        QVERIFY(!_ua->hasCall());
        QVERIFY(!call->hangup());  // nothing is sent for a call that is over
    }

    // An agent places call after call on one registration: each is set up.
    void callAfterCall() {
        QVERIFY(_startUa(_settings(_world->agentPassword(), _world->wssPort())));
        for (int i = 0; i < 3; ++i) {
            _recorder.clear();
            QVERIFY(_ua->call(QStringLiteral("sip:bob@127.0.0.1")));
            QTRY_VERIFY2_WITH_TIMEOUT(_recorder.saw(WebRtcCallState::confirmed),
                                      qPrintable(QStringLiteral("call %1").arg(i + 1)), 8000);
            QVERIFY(_recorder.lastCall->hangup());
            QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(WebRtcCallState::ended), 4000);
            QVERIFY(_bob->waitEvent(QStringLiteral("CALL_CLOSED"), 4000));
            _bob->clearEvents();
        }
    }

    // The agent transfers bob to carol: bob is told to call carol, and carol's
    // phone rings with bob on the line.
    void transfer() {
        testing::SipPeer* carol = _carol();
        QVERIFY(carol);
        QVERIFY(_startUa(_settings(_world->agentPassword(), _world->wssPort())));
        QVERIFY(_ua->call(QStringLiteral("sip:bob@127.0.0.1")));
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(WebRtcCallState::confirmed), 8000);
        QVERIFY(!_recorder.lastCall->refer(QString()));  // no target, nothing sent
        QSignalSpy outcome(_recorder.lastCall.data(), &WebRtcCall::referFinished);
        QVERIFY(_recorder.lastCall->refer(QStringLiteral("sip:carol@127.0.0.1")));
        QVERIFY2(carol->waitEvent(QStringLiteral("CALL_ESTABLISHED"), 8000),
                 carol->logTail(1500).constData());
        // The far end's NOTIFY tells the transfer is done.
        QTRY_COMPARE_WITH_TIMEOUT(outcome.size(), 1, 8000);
        QVERIFY(outcome.first().first().toBool());
        if (_recorder.lastCall && !_recorder.lastCall->isEnded()) _recorder.lastCall->hangup();
        carol->command(QStringLiteral("hangup"));
    }

    // Bob calls the agent: the call arrives with bob's identity, is answered,
    // carries audio both ways and a key tone, and ends when bob hangs up.
    void incomingCall() {
        QVERIFY(_startUa(_settings(_world->agentPassword(), _world->wssPort())));
        QVERIFY(_bob->command(QStringLiteral("dial"),
                              QStringLiteral("sip:%1@127.0.0.1").arg(_world->agentUser())));
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(WebRtcCallState::callInitiation), 5000);
        SipWebRTCCall* call = _recorder.lastCall;
        QVERIFY(call);
        QCOMPARE(call->direction(), WebRtcDirection::incoming);
        QCOMPARE(call->remoteIdentity(), QStringLiteral("bob"));
        QVERIFY(call->answer());
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(WebRtcCallState::confirmed), 5000);
        _verifyAudioBothWays(_bob, call);
        const QString before = keysHeard(_bob);
        QVERIFY(call->sendDTMF(QStringLiteral("4")));
        QTRY_COMPARE_WITH_TIMEOUT(keysHeard(_bob), before + QStringLiteral("4"), 4000);
        QVERIFY(_bob->command(QStringLiteral("hangup")));
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(WebRtcCallState::ended), 4000);
    }

    // Carol calls while the agent talks with bob: she hears busy (486), the page
    // never reports her call, and the call with bob goes on.
    void secondIncomingCallIsBusy() {
        testing::SipPeer* carol = _carol();
        QVERIFY(carol);
        QVERIFY(_startUa(_settings(_world->agentPassword(), _world->wssPort())));
        QVERIFY(_bob->command(QStringLiteral("dial"),
                              QStringLiteral("sip:%1@127.0.0.1").arg(_world->agentUser())));
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(WebRtcCallState::callInitiation), 5000);
        QPointer<SipWebRTCCall> live = _recorder.lastCall;
        QVERIFY(live && live->answer());
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(WebRtcCallState::confirmed), 5000);
        const auto reportsBefore = _recorder.states.size();
        carol->clearEvents();
        QVERIFY(carol->command(QStringLiteral("dial"),
                               QStringLiteral("sip:%1@127.0.0.1").arg(_world->agentUser())));
        QVERIFY2(carol->waitEvent(QStringLiteral("CALL_CLOSED"), 5000),
                 carol->logTail(1500).constData());
        QVERIFY2(carol->eventParams(QStringLiteral("CALL_CLOSED")).join(u' ').contains(u"486") ||
                     carol->logTail(4000).contains("486"),
                 carol->logTail(1500).constData());
        QVERIFY(!carol->sawEvent(QStringLiteral("CALL_ESTABLISHED")));
        QCOMPARE(_recorder.lastCall.data(), live.data());  // no report of carol's call
        QCOMPARE(_recorder.states.size(), reportsBefore);
        // Told as missed (the page's report may come after carol's end).
        QTRY_COMPARE_WITH_TIMEOUT(_recorder.refusedBusy, QStringList{QStringLiteral("carol")},
                                  4000);
        QVERIFY(live && !live->isEnded());
        _verifyAudioBothWays(_bob, live);
        QVERIFY(_bob->command(QStringLiteral("hangup")));
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(WebRtcCallState::ended), 4000);
    }

    // A call to an account nobody has registered fails, and says why.
    void callToNobodySaysWhy() {
        QVERIFY(_startUa(_settings(_world->agentPassword(), _world->wssPort())));
        QVERIFY(_ua->call(QStringLiteral("sip:101@127.0.0.1")));
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(WebRtcCallState::failed), 5000);
        QVERIFY(_recorder.lastCall);
        QCOMPARE(_recorder.lastCall->endReason(), CallEndReason::notFound);
    }

    // The agent rejects bob's call: bob's side ends, the page reports it failed.
    void rejectIncoming() {
        QVERIFY(_startUa(_settings(_world->agentPassword(), _world->wssPort())));
        QVERIFY(_bob->command(QStringLiteral("dial"),
                              QStringLiteral("sip:%1@127.0.0.1").arg(_world->agentUser())));
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(WebRtcCallState::callInitiation), 5000);
        QVERIFY(_recorder.lastCall->hangup());
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(WebRtcCallState::failed), 4000);
        QVERIFY(_bob->waitEvent(QStringLiteral("CALL_CLOSED"), 4000));
        QVERIFY(!_recorder.saw(WebRtcCallState::confirmed));
    }

    // A call the agent rejected from a notification while no main user agent
    // runs: the second user agent registers for the stored account, hangs the
    // call up on its first report and goes.
    void secondUserAgentEndsTheRejectedCall() {
        CoreWorld store;
        store.secure().write(sipPasswordKey(), _world->agentPassword());
        const QString sip =
            QStringLiteral(R"({"sip":{"sip_server":"127.0.0.1","ws_server":"%1",)"
                           R"("auth_username":"%2","username":"%2","protocol":"wss",)"
                           R"("alias":"Lan"},"presets":[]})")
                .arg(_world->wsUrl(), _world->agentUser());
        foundation::PersistedStateStore::instance().write("PreloadsBloc",
                                                          boost::json::parse(sip.toStdString()));
        SipWebRTCApi api;
        QCoro::waitFor(api.end());
        QVERIFY(api.secondUa());
        QTRY_VERIFY_WITH_TIMEOUT(api.secondUa() && api.secondUa()->isRegistered(), 10000);
        _recorder = Recorder{};
        api.secondUa()->addListener(&_recorder);
        QVERIFY(_bob->command(QStringLiteral("dial"),
                              QStringLiteral("sip:%1@127.0.0.1").arg(_world->agentUser())));
        QVERIFY(_bob->waitEvent(QStringLiteral("CALL_CLOSED"), 5000));
        QVERIFY(!_bob->sawEvent(QStringLiteral("CALL_ESTABLISHED")));
        // The call reached the second user agent, which ended it and went.
        QVERIFY(_recorder.saw(WebRtcCallState::callInitiation));
        QVERIFY(!_recorder.saw(WebRtcCallState::confirmed));
        QTRY_VERIFY_WITH_TIMEOUT(!api.secondUa(), 3000);
    }

    // The switchboard goes away mid-session and comes back: the transport is
    // reported lost, the user agent connects and registers again by itself, and
    // a call works afterwards.
    void networkLoss() {
        QVERIFY(_startUa(_settings(_world->agentPassword(), _world->wssPort())));
        _world->stop();
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.transports.contains(WebRtcTransportState::disconnected),
                                 5000);
        QVERIFY(!_ua->isConnected());
        QVERIFY(!_ua->call(QStringLiteral("sip:bob@127.0.0.1")));  // nothing to carry it
        _world = std::make_unique<testing::SipWssWorld>();
        QVERIFY(_world->start());
        _bob = _world->addPeer({QStringLiteral("bob"), {}, bobToneHz, true});
        QVERIFY(_bob);
        const int registered =
            int(_recorder.registrations.count(WebRtcRegistrationState::registered));
        QTRY_VERIFY_WITH_TIMEOUT(
            _recorder.registrations.count(WebRtcRegistrationState::registered) > registered, 20000);
        QVERIFY(_ua->call(QStringLiteral("sip:bob@127.0.0.1")));
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(WebRtcCallState::confirmed), 8000);
        QVERIFY(_recorder.lastCall->hangup());
        QTRY_VERIFY_WITH_TIMEOUT(_recorder.saw(WebRtcCallState::ended), 4000);
    }
};

QTEST_MAIN(TestSipWssWorld)
#include "tst_sip_wss_world.moc"
