// The in-call screen of a TLS call driven as the agent drives it, against a real
// switchboard: the app's SipApi starts the pelm-voip-engine process, which
// registers with kamailio (TLS, digest authentication) inside a private network
// namespace of this test, and the other parties are baresip peers. What the
// buttons did is proven at the peers: what they heard, the key tones and the
// transfer they received.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "calling/presentation/screens/call_processing/call_processing.h"
#include "calling/presentation/screens/call_processing/call_screens.h"
#include "calling/presentation/widgets/dial_pad/dial_pad.h"
#include "calling/services/audio_routes.h"
#include "core/constants/global_vars.h"
#include "core/constants/navigation_keys.h"
#include "core/presentation/blocs/current_call_bloc.h"
#include "core/services/p2p/sip/sip_api.h"
#include "core/services/p2p/sip/voip_engine_process.h"
#include "foundation/async/spawn.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "foundation/nav/route.h"
#include "testing/scripted_sip_peer.h"
#include "testing/sip_world.h"
#include "testing/test_ca.h"
#include "testing/tools.h"

using namespace calling;
using S = core::CallSipState;

namespace {

QString g_networkProblem;
constexpr int agentToneHz = 1000;

class States : public core::SIPHelperListener {
  public:
    void callStateChanged(const core::SipCall&, S state) override { states.append(state); }
    void registrationStateChanged(core::SipRegisterStatus status) override {
        registered = registered || status == core::SipRegisterStatus::registered;
    }
    QList<S> states;
    bool registered = false;
};

}  // namespace

class TstSipCallScreen : public QObject {
    Q_OBJECT

  public:
    static void initMain() {
        if (!testing::enterPrivateNetwork(&g_networkProblem) && g_networkProblem.isEmpty())
            g_networkProblem = QStringLiteral("no private network");
    }

  private:
    std::unique_ptr<testing::SipWorld> _world;
    testing::SipPeer* _bob = nullptr;  // answers by himself, plays 440 Hz
    testing::SipPeer* _ext = nullptr;  // extension 2001: answers, plays 880 Hz
    QTemporaryDir _heard;
    std::unique_ptr<QWidget> _host;  // the window: the root navigator and its holders
    foundation::Navigator* _nav = nullptr;
    States _states;
    QStringList _toasts;  // failures only
    bool _vietnamese = true;
    std::optional<QString> _notificationId;  // of the call notification the call came by
    QStringList _ratings;                    // the rating pages opened
    QTemporaryDir _scripts;
    int _scriptRuns = 0;

    // A SIPp far end on the switchboard's scripted-peer port (numbers 9…).
    std::unique_ptr<testing::ScriptedSipPeer> _farEnd(const QStringList& steps) {
        const QString dir = _scripts.path() + QStringLiteral("/run-%1").arg(++_scriptRuns);
        QDir().mkpath(dir);
        auto far = std::make_unique<testing::ScriptedSipPeer>(dir);
        if (!far->start(testing::calleeScenario(steps))) return nullptr;
        return far;
    }

    core::SIPHelper* _helper() const { return core::SipApi::instance().helper(); }

    core::CurrentCallBloc* _current() const {
        return foundation::Scope::of(_host.get()).findOrBuild<core::CurrentCallBloc>();
    }

    // The in-call screen on top of the root navigator, if any.
    CallProcessing* _screen() const {
        auto* page = qobject_cast<foundation::PageRoute*>(_nav->currentRoute());
        if (!page) return nullptr;
        if (auto* screen = qobject_cast<CallProcessing*>(page->page())) return screen;
        return page->page() ? page->page()->findChild<CallProcessing*>() : nullptr;
    }

    // What the agent's engine heard in a media session (16 kHz raw): 0 the
    // latest, 1 the one before. A running session's file lags (it is buffered).
    testing::Audio _engineHeard(int back) const {
        QFileInfoList files =
            QDir(_heard.path()).entryInfoList({QStringLiteral("*.raw")}, QDir::Files);
        std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
            return a.fileName().mid(6).section(u'.', 0, 0).toInt() >
                   b.fileName().mid(6).section(u'.', 0, 0).toInt();
        });
        return files.size() <= back
                   ? testing::Audio{}
                   : testing::Audio::readRaw(files.at(back).absoluteFilePath(), 16000);
    }

    QJsonObject _stats() {
        QJsonObject stats;
        auto task = [](QPointer<core::VoipChannel> c, QJsonObject* out) -> QCoro::Task<> {
            try {
                const QJsonValue none;
                *out = (co_await c->invoke(QStringLiteral("getCallStats"), none)).toObject();
            } catch (...) {
            }
        };
        QCoro::waitFor(task(core::SipApi::instance().channel(), &stats));
        return stats;
    }

    // The agent's engine, registered, with the shell's call handling over this
    // window: the in-call screen opens on its root navigator.
    bool _startEngine() {
        core::SipCallHooks hooks;
        hooks.currentCall = [this] { return _current(); };
        hooks.rootCanPop = [this] { return _nav->canPop(); };
        hooks.rootPop = [this] { _nav->pop(); };
        hooks.openCallScreen = [this](const core::SipCall& call) {
            CallScreens::openSipCall(_nav, call);
        };
        hooks.toast = [this](const QString& text, bool failure) {
            if (failure) _toasts.append(text);
        };
        hooks.isVietnamese = [this] { return _vietnamese; };
        hooks.storedNotificationId = [this] { return _notificationId; };
        hooks.clearNotificationId = [this] { _notificationId.reset(); };
        hooks.openRating = [this](const QString& id) { _ratings.append(id); };
        core::SipApi::instance().setHooks(hooks);
        core::SipAccount a;
        a.sipServer = QStringLiteral("127.0.0.1");
        a.sipPort = _world->port();
        a.username = a.authUsername = _world->agentUser();
        a.password = _world->agentPassword();
        a.protocol = QStringLiteral("tls");
        _states = States{};
        _toasts.clear();
        _notificationId.reset();
        _ratings.clear();
        foundation::spawn(core::SipApi::instance().initWith(a));
        QDeadlineTimer deadline(8000);
        while (!_helper() && !deadline.hasExpired()) QTest::qWait(10);
        if (!_helper()) return false;
        _helper()->addSIPHelperListener(&_states);
        while (!_states.registered && !deadline.hasExpired()) QTest::qWait(10);
        return _states.registered;
    }

    // The agent calls `peer`, who answers; the screen shows the running call time.
    CallProcessing* _connectedCallTo(const QString& number) {
        foundation::spawn(_helper()->call(number));
        QDeadlineTimer deadline(6000);
        while (!deadline.hasExpired() && !(_screen() && _states.states.contains(S::accepted)))
            QTest::qWait(10);
        CallProcessing* screen = _screen();
        if (!screen) return nullptr;
        while (!deadline.hasExpired() && !screen->statusLabel()->text().contains(u':'))
            QTest::qWait(10);
        return screen->statusLabel()->text().contains(u':') ? screen : nullptr;
    }

  private Q_SLOTS:
    void initTestCase() {
        PELM_REQUIRE_TOOL(g_networkProblem.isEmpty(),
                          QStringLiteral("SIP world: ") + g_networkProblem);
        const QString missing = testing::SipWorld::missingTools();
        PELM_REQUIRE_TOOL(missing.isEmpty(), QStringLiteral("SIP world: ") + missing);
        QVERIFY(QFileInfo(core::VoipEngineProcess::enginePath()).isExecutable());
        testing::TestCa::trust();
        qputenv("PELM_VOIP_TONE_HZ", QByteArray::number(agentToneHz));
        qputenv("PELM_VOIP_RECORD_DIR", QFile::encodeName(_heard.path()));
        _world = std::make_unique<testing::SipWorld>();
        QVERIFY2(_world->start(), _world->log().right(2000).constData());
        _bob = _world->addPeer({QStringLiteral("bob"), {}, 440, true, false});
        _ext = _world->addPeer({QStringLiteral("2001"), {}, 880, true, false});
        QVERIFY(_bob && _ext);
    }

    void init() {
        core::GlobalVars::reset();
        _vietnamese = true;
        _host = std::make_unique<QWidget>();
        _host->resize(480, 800);
        foundation::Scope::attach(_host.get())
            .provide(foundation::Provider::of<core::CurrentCallBloc>(
                [](QWidget*) { return std::make_unique<core::CurrentCallBloc>(); }));
        _nav = new foundation::Navigator(_host.get());
        _nav->resize(_host->size());
        _nav->push(new foundation::PageRoute(new QWidget));
        core::NavigationKeys::navState().attach(_nav);
        _host->show();
        QVERIFY(_startEngine());
        _bob->clearEvents();
        _ext->clearEvents();
    }

    void cleanup() {
        if (_helper()) _helper()->removeSIPHelperListener(&_states);
        QCoro::waitFor(core::SipApi::instance().dispose());
        core::NavigationKeys::navState().detach();
        _host.reset();
    }

    void cleanupTestCase() { _world.reset(); }

    // Hold is negotiated with bob (he stops sending) and the engine reports it;
    // resuming brings his voice back. Each keypad key reaches bob as that one
    // key. The output chosen on the screen reaches the engine, and the call's
    // audio goes on. Hang-up ends the call at bob and closes the screen.
    void holdKeypadOutputAndHangUp() {
        CallProcessing* screen = _connectedCallTo(QStringLiteral("bob"));
        QVERIFY2(screen, qPrintable(_bob->logTail()));
        QVERIFY(screen->holdButton()->isVisible() && screen->holdButton()->isEnabled());
        QVERIFY(screen->transferButton()->isVisible());
        QTest::qWait(800);
        const auto received = [this] { return _stats().value(QStringLiteral("received")).toInt(); };

        QTest::mouseClick(screen->holdButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(_states.states.contains(S::hold), 3000);
        QVERIFY(_helper()->isHold());
        QVERIFY(screen->holdButton()->isChecked());
        QTest::qWait(300);
        const int heldFrom = received();
        QTest::qWait(1000);
        const int heldTo = received();
        QVERIFY2(heldTo - heldFrom < 5, qPrintable(QString::number(heldTo - heldFrom)));

        QTest::mouseClick(screen->holdButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(_states.states.contains(S::unHold), 3000);
        QVERIFY(!_helper()->isHold());
        QVERIFY(!screen->holdButton()->isChecked());
        QTest::qWait(900);
        QVERIFY2(received() - heldTo > 30, qPrintable(QString::number(received() - heldTo)));
        QTest::mouseClick(screen->keypadButton(), Qt::LeftButton);
        QVERIFY(screen->keypad()->isVisible());
        for (QChar key : {u'5', u'#', u'0'})
            QTest::mouseClick(screen->keypad()->key(key), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(_bob->eventParams(QStringLiteral("CALL_DTMF_START")).size(), 3,
                                  3000);
        QCOMPARE(_bob->eventParams(QStringLiteral("CALL_DTMF_START")),
                 (QStringList{"5", "#", "0"}));

        const int beforeSwitch = received();
        Q_EMIT screen->audioRoutes()->changed(
            {QByteArray("pelm_test_sink.analog-stereo"), QStringLiteral("Tai nghe thử")});
        QTRY_COMPARE_WITH_TIMEOUT(_stats().value(QStringLiteral("audioOutput")).toString(),
                                  QStringLiteral("pelm_test_sink.analog-stereo"), 2000);
        QCOMPARE(_stats().value(QStringLiteral("restarts")).toInt(), 1);
        QTest::qWait(600);
        QVERIFY(received() > beforeSwitch + 10);
        // The session before the switch (its recording is complete now) ends
        // with bob's voice: it came back after the hold.
        const testing::Audio back = _engineHeard(1);
        QVERIFY2(back.toneShare(440, back.durationMs() - 600, back.durationMs() - 100) > 0.5,
                 qPrintable(QStringLiteral("%1 ms: %2")
                                .arg(back.durationMs())
                                .arg(back.toneShare(440, back.durationMs() - 600,
                                                    back.durationMs() - 100))));

        QTest::mouseClick(screen->hangUpButton(), Qt::LeftButton);
        QVERIFY(_bob->waitEvent(QStringLiteral("CALL_CLOSED"), 3000));
        QTRY_VERIFY_WITH_TIMEOUT(!_screen(), 2000);
        QTRY_VERIFY_WITH_TIMEOUT(!_current()->hasLiveCall(), 2000);
        // Bob heard the agent before the hold (his recorder stops at the first
        // renegotiation: baresip restarts its player there).
        const testing::Audio heard = _bob->lastHeard();
        QVERIFY2(heard.toneShare(agentToneHz, 100, 600) > 0.5,
                 qPrintable(QString::number(heard.toneShare(agentToneHz, 100, 600))));
        // The chosen output is kept for the next call.
        QCOMPARE(_helper()->audioOutput(), QByteArray("pelm_test_sink.analog-stereo"));
    }

    // The agent transfers bob to extension 2001, typed on the transfer pad: bob
    // calls 2001, the agent's call ends and its screen closes.
    void blindTransferToAnExtension() {
        CallProcessing* screen = _connectedCallTo(QStringLiteral("bob"));
        QVERIFY2(screen, qPrintable(_bob->logTail()));
        QTest::mouseClick(screen->transferButton(), Qt::LeftButton);
        QVERIFY(screen->transferPad()->isVisible());
        QVERIFY(!screen->keypad()->isVisible());
        QTest::keyClicks(screen->transferPad()->field(), QStringLiteral("2001"));
        QTest::mouseClick(screen->transferPad()->callButton(), Qt::LeftButton);
        QVERIFY2(_ext->waitEvent(QStringLiteral("CALL_ESTABLISHED"), 5000),
                 qPrintable(_bob->eventTypes().join(u' ') + QString::fromUtf8(_bob->logTail())));
        QTRY_VERIFY_WITH_TIMEOUT(_states.states.contains(S::ended), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!_screen(), 2000);
        // Bob and 2001 talk on without the agent.
        QTest::qWait(800);
        QVERIFY(!_ext->sawEvent(QStringLiteral("CALL_CLOSED")));
        QVERIFY(_bob->command(QStringLiteral("hangup")));
        QVERIFY(_ext->waitEvent(QStringLiteral("CALL_CLOSED"), 3000));
    }

    // Bob calls the agent: the screen rings with the answer button; answering
    // connects the call, and bob's hang-up closes the screen.
    void incomingCallAnsweredOnTheScreen() {
        QVERIFY(_bob->command(QStringLiteral("dial"),
                              QStringLiteral("sip:%1@127.0.0.1").arg(_world->agentUser())));
        QTRY_VERIFY_WITH_TIMEOUT(_screen(), 5000);
        CallProcessing* screen = _screen();
        QVERIFY(screen->answerButton()->isVisible());
        QVERIFY(!screen->holdButton()->isEnabled());
        QTest::mouseClick(screen->answerButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(_states.states.contains(S::confirmed), 3000);
        QVERIFY(_bob->waitEvent(QStringLiteral("CALL_ESTABLISHED"), 2000));
        QTRY_VERIFY_WITH_TIMEOUT(screen->statusLabel()->text().contains(u':'), 2000);
        QVERIFY(screen->holdButton()->isEnabled());
        QVERIFY(_bob->command(QStringLiteral("hangup")));
        QTRY_VERIFY_WITH_TIMEOUT(!_screen(), 3000);
    }

    // Bob calls while the agent talks with 2001: bob hears busy, the agent is
    // told of the missed call once, and the call with 2001 goes on.
    void callDuringACallIsToldAsMissed() {
        CallProcessing* screen = _connectedCallTo(QStringLiteral("2001"));
        QVERIFY2(screen, qPrintable(_ext->logTail()));
        QVERIFY(_bob->command(QStringLiteral("dial"),
                              QStringLiteral("sip:%1@127.0.0.1").arg(_world->agentUser())));
        QVERIFY(_bob->waitEvent(QStringLiteral("CALL_CLOSED"), 5000));
        QTRY_COMPARE_WITH_TIMEOUT(
            _toasts,
            QStringList{QStringLiteral("Cuộc gọi bị nhỡ: bob (bạn đang trong cuộc gọi khác)")},
            2000);
        QTest::qWait(300);
        QCOMPARE(_toasts.size(), 1);
        QCOMPARE(_screen(), screen);
        QVERIFY(_current()->hasLiveCall());
        QVERIFY(!_ext->sawEvent(QStringLiteral("CALL_CLOSED")));
        QTest::mouseClick(screen->hangUpButton(), Qt::LeftButton);
        QVERIFY(_ext->waitEvent(QStringLiteral("CALL_CLOSED"), 3000));
        QTRY_VERIFY_WITH_TIMEOUT(!_screen(), 2000);
    }

    // A call the far end refuses ends as any call the engine took: its screen
    // closes, it is reported ended (so a call that came by a call
    // notification asks for its rating), and the agent reads why, in the
    // language in use.
    void refusedCallSaysWhy_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("vietnamese");
        QTest::addColumn<QString>("told");
        const QStringList ringing{QStringLiteral("100"), QStringLiteral("180")};
        QTest::newRow("busy") << (ringing + QStringList{"final:486"}) << true
                              << "Máy bận, vui lòng gọi lại sau";
        QTest::newRow("busy, English") << (ringing + QStringList{"final:486"}) << false
                                       << "The line is busy, please call again later";
        QTest::newRow("declined") << (ringing + QStringList{"final:603"}) << true
                                  << "Người nghe đã từ chối cuộc gọi";
        QTest::newRow("unavailable") << (ringing + QStringList{"final:480"}) << true
                                     << "Thuê bao tạm thời không liên lạc được";
        QTest::newRow("not found")
            << (ringing + QStringList{"final:404"}) << true << "Số máy không tồn tại";
        QTest::newRow("answer without a usable stream")
            << QStringList{"100", "answer:m=audio 0 RTP/AVP 0"} << true
            << "Cuộc gọi không có âm thanh chung, đã kết thúc";
    }
    void refusedCallSaysWhy() {
        QFETCH(QStringList, steps);
        QFETCH(bool, vietnamese);
        QFETCH(QString, told);
        _vietnamese = vietnamese;
        _notificationId = QStringLiteral("n-42");
        auto far = _farEnd(steps);
        QVERIFY(far);
        foundation::spawn(_helper()->call(QStringLiteral("9001")));
        QTRY_VERIFY2_WITH_TIMEOUT(
            _states.states.contains(S::ended),
            qPrintable(QString::number(_states.states.size()) + " " +
                       QString::number(int(_states.states.value(_states.states.size() - 1)))),
            6000);
        QVERIFY(!_states.states.contains(S::failed));
        QVERIFY(!_states.states.contains(S::accepted));
        QTRY_VERIFY_WITH_TIMEOUT(!_screen(), 2000);
        QTRY_VERIFY_WITH_TIMEOUT(!_current()->hasLiveCall(), 2000);
        QCOMPARE(_ratings, QStringList{QStringLiteral("n-42")});
        QCOMPARE(_toasts, QStringList{told});
        // A call answered without a stream ends with the agent's BYE: the far end
        // answers it before it goes, so no retransmitted BYE of this call reaches
        // the next test's far end on the same port. (A refused call's far end
        // lingers after the ACK to absorb retransmissions; it is stopped.)
        if (steps.last().startsWith(QLatin1String("answer")))
            QVERIFY2(far->finished(8000), far->errors().constData());
    }

    // The far end puts the agent on hold (sendonly), then takes the call back:
    // the screen shows it held and then running again, its time never reset.
    void farEndHoldOnTheScreen() {
        const QString media = QStringLiteral("m=audio 40000 RTP/AVP 0");
        auto far = _farEnd({"answer:" + media, "wait:1200", "reinvite:" + media + "\na=sendonly",
                            "wait:1200", "reinvite:" + media});
        QVERIFY(far);
        CallProcessing* screen = _connectedCallTo(QStringLiteral("9001"));
        QVERIFY2(screen, far->errors().constData());
        QTRY_VERIFY_WITH_TIMEOUT(screen->holdButton()->isChecked(), 3000);
        QVERIFY(screen->statusLabel()->text().contains(QStringLiteral("Giữ máy")));
        QVERIFY(screen->statusLabel()->text().contains(u':'));
        QTRY_VERIFY_WITH_TIMEOUT(!screen->holdButton()->isChecked(), 3000);
        QVERIFY(!screen->statusLabel()->text().contains(QStringLiteral("Giữ máy")));
        QVERIFY(screen->statusLabel()->text().contains(u':'));
        QVERIFY(_toasts.isEmpty());
        QTest::mouseClick(screen->hangUpButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!_screen(), 2000);
        QVERIFY2(far->finished(4000), far->errors().constData());
    }

    // A hold the far end refuses (488, 491): the hold button goes back, the call
    // time runs on, the agent is told, and the next hold is asked for again.
    void refusedHoldOnTheScreen_data() {
        QTest::addColumn<QString>("refusal");
        QTest::newRow("488") << QStringLiteral("refuse-reinvite:488");
        QTest::newRow("491") << QStringLiteral("refuse-reinvite:491");
    }
    void refusedHoldOnTheScreen() {
        QFETCH(QString, refusal);
        auto far = _farEnd({QStringLiteral("answer:m=audio 40000 RTP/AVP 0"), refusal});
        QVERIFY(far);
        CallProcessing* screen = _connectedCallTo(QStringLiteral("9001"));
        QVERIFY2(screen, far->errors().constData());
        QTest::mouseClick(screen->holdButton(), Qt::LeftButton);
        QVERIFY(screen->holdButton()->isChecked());
        QTRY_COMPARE_WITH_TIMEOUT(_toasts, QStringList{"Không giữ máy được: đầu bên kia từ chối"},
                                  3000);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->holdButton()->isChecked(), 1000);
        QVERIFY(!_helper()->isHold());
        QTest::qWait(300);  // the engine's own hold report follows; nothing changes
        QVERIFY(!screen->holdButton()->isChecked());
        QVERIFY2(screen->statusLabel()->text().contains(u':'),
                 qPrintable(screen->statusLabel()->text()));
        QVERIFY(screen->holdButton()->isEnabled());
        QTest::mouseClick(screen->hangUpButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!_screen(), 2000);
        QVERIFY2(far->finished(4000), far->errors().constData());
    }
};

QTEST_MAIN(TstSipCallScreen)
#include "tst_sip_call_screen.moc"
