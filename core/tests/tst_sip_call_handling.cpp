// The rules of SIPHelper and SipListener on a fake clock. The engine is a
// scripted channel that answers at once and sends the reports a test asks for;
// the call-state holder, the helper, the listener and SipApi are the real ones.
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include "core/constants/global_vars.h"
#include "core/presentation/blocs/current_call_bloc.h"
#include "core/services/calls/call_engines.h"
#include "core/services/p2p/sip/sip_api.h"
#include "core/services/p2p/sip/voip_channel.h"
#include "foundation/async/spawn.h"
#include "foundation/time/clock.h"

using namespace core;

namespace {

// Stands in for the engine on both sides: invoke() records and answers what the helper asks,
// send() plays a report from the engine. Tests steer it through `refused` and `reportWhile` and
// read the result from `calls`.
class ScriptedChannel : public VoipChannel {
  public:
    using VoipChannel::VoipChannel;
    void open() override { _open = true; }
    void close() override { _open = false; }
    bool isOpen() const override { return _open; }
    // The steps are ordered on purpose. The request is recorded first, so a refused one is counted
    // as well; a refusal comes before any report; and the report goes out before the answer. There
    // is no suspension inside, so the task is finished when the caller gets it.
    QCoro::Task<QJsonValue> invoke(QString method, QJsonValue args) override {
        calls.append({method, args});
        // Thrown inside a coroutine, the error is kept in the task and reaches the caller where
        // the task is awaited, not at the call itself.
        if (refused.contains(method)) throw VoipChannelError("refused");
        // The report is delivered while the caller has no answer yet, so the helper hears of the
        // end before it learns that its request went through.
        if (method == reportWhile) send(QStringLiteral("call_disconnected"), reportWhileArgs);
        if (method == QLatin1String("getConfigs"))
            co_return QJsonObject{{QStringLiteral("audioCodecs"), QStringLiteral("opus,PCMU")},
                                  {QStringLiteral("SignalingTransport"), 1}};
        co_return QJsonValue();
    }
    // Directly connected slots run before this returns, so a test may look at the helper right
    // after sending. Work queued on the event loop still needs settle().
    void send(const QString& name, const QJsonValue& args = {}) { Q_EMIT report(name, args); }
    int count(const QString& method) const {
        // Counts requests by name since `calls` was last cleared, whatever their arguments and
        // whether or not they were refused.
        return int(std::count_if(calls.begin(), calls.end(),
                                 [&](const auto& c) { return c.first == method; }));
    }
    // Requests in the order they came, each with its arguments; tests rely on that order when they
    // read the first, second or last one.
    QList<QPair<QString, QJsonValue>> calls;
    // Names of the methods that answer with an error until a test clears the list.
    QStringList refused;
    // A call's end reported while `reportWhile` is on its way.
    QString reportWhile;
    QJsonValue reportWhileArgs;

  private:
    bool _open = false;
};

// Keeps a copy of each reported call, so a test can check the whole sequence afterwards. The
// separate state argument is ignored; tests read the state inside the call.
struct Recorder : SIPHelperListener {
    void callStateChanged(const SipCall& call, CallSipState) override { calls.append(call); }
    QList<SipCall> calls;
};

// Runs several passes because the handling of one event may queue the next. It does not move the
// fake clock, so timers need advance() as well.
void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

}  // namespace

// The fixture is one object shared by all tests and rows: QtTest calls init() before and cleanup()
// after each row. Most tests build their objects with _makeWorld(), send reports through the
// channel, and read the outcome from the recorder, the state holder and the members that the hooks
// fill.
class TestSipCallHandling : public QObject {
    Q_OBJECT

    foundation::FakeClock _clock;
    // The fake clock itself lives as long as the fixture and keeps its time from test to test;
    // only its installation is renewed. Tests therefore measure by advancing, not by absolute
    // times.
    std::unique_ptr<foundation::ScopedClock> _scoped;
    // The helper gets a bare pointer to the channel and the listener a bare pointer to the helper,
    // so a user must go before the object it points to.
    std::unique_ptr<ScriptedChannel> _channel;
    std::unique_ptr<SIPHelper> _helper;
    std::unique_ptr<CurrentCallBloc> _bloc;
    std::unique_ptr<SipListener> _listener;
    Recorder _recorder;
    // What the call handling did outside core.
    int _screens = 0;
    QStringList _ratings;
    QStringList _toasts;
    // The answer given when the listener asks whether something can be popped: false stands for
    // the plain window, true for a page open above it.
    bool _canPop = false;
    int _pops = 0;
    // Plays the stored id of the call notification. The hooks read and clear it, so a test can see
    // whether the listener used it up.
    std::optional<QString> _notificationId;
    bool _vietnamese = true;

    // The lambdas read the members when they are called, not when the hooks are made. That is why
    // a test can change _canPop, _vietnamese or the notification id after the listener exists and
    // still have the new value count.
    SipCallHooks _hooks() {
        SipCallHooks h;
        h.currentCall = [this] { return _bloc.get(); };
        h.rootCanPop = [this] { return _canPop; };
        h.rootPop = [this] { ++_pops; };
        h.openCallScreen = [this](const SipCall&) { ++_screens; };
        h.openRating = [this](const QString& id) { _ratings.append(id); };
        h.storedNotificationId = [this] { return _notificationId; };
        h.clearNotificationId = [this] { _notificationId.reset(); };
        h.toast = [this](const QString& text, bool failure) {
            // Success or failure becomes a prefix of the text, so one string comparison checks the
            // kind of toast, its language and the order.
            _toasts.append(QString::fromLatin1(failure ? "fail " : "ok ") + text);
        };
        h.isVietnamese = [this] { return _vietnamese; };
        h.bringWindowForward = [this] { _alerts.append(QStringLiteral("forward")); };
        h.alertIncoming = [this](const QString& name, const QString& number) {
            _alerts.append(QStringLiteral("ring ") + name + u' ' + number);
        };
        h.stopAlert = [this] { _alerts.append(QStringLiteral("stop")); };
        return h;
    }
    // Window and ring actions share one list, which makes their order relative to each other
    // checkable.
    QStringList _alerts;

    // The user name and the authentication name differ, so a mix-up of the two would show in the
    // arguments of the register request.
    SipAccount _account() const {
        SipAccount a;
        a.sipServer = QStringLiteral("sip.example.vn");
        a.sipPort = 5061;
        a.username = QStringLiteral("1021");
        a.authUsername = QStringLiteral("auth1021");
        a.password = QStringLiteral("p@ss");
        a.protocol = QStringLiteral("tls");
        return a;
    }

    // A started helper with its listener (registered when asked).
    void _makeWorld(bool registered = true, bool withListener = true) {
        // The objects are built in the order they depend on each other: channel, helper, state
        // holder, listener.
        _channel = std::make_unique<ScriptedChannel>();
        _helper = std::make_unique<SIPHelper>(_channel.get());
        _bloc = std::make_unique<CurrentCallBloc>();
        QCoro::waitFor(_helper->start(_account()));
        // Sent before the listener is made, so the listener does not hear this report and starts
        // nothing on account of it.
        if (registered) _channel->send(QStringLiteral("registered"));
        if (withListener)
            _listener = std::make_unique<SipListener>(_helper.get(), _hooks(), nullptr);
        _helper->addSIPHelperListener(&_recorder);
        // Drops the requests made during set-up, so counts and positions in a test begin with the
        // test's own requests.
        _channel->calls.clear();
    }

    void _connectOutgoing(const QString& number = QStringLiteral("0901234567")) {
        // Goes through both halves of an outgoing call: the helper's request, then the engine's
        // report that it was connected. The final settle() lets the state holder take in the
        // events that were added on the way.
        QCoro::waitFor(_helper->call(number));
        _channel->send(QStringLiteral("call_connected"),
                       QStringLiteral("<sip:%1@sip.example.vn>").arg(number));
        settle();
    }

  private Q_SLOTS:
    void init() {
        _scoped = std::make_unique<foundation::ScopedClock>(_clock);
        // These values are global to the process; a flag left by one row would otherwise change
        // how the next row's call is handled. cleanup() resets them again for the same reason.
        GlobalVars::reset();
        _alerts.clear();
        _recorder = Recorder{};
        _screens = _pops = 0;
        _ratings.clear();
        _toasts.clear();
        _canPop = false;
        _notificationId.reset();
        _vietnamese = true;
    }
    void cleanup() {
        // Users are destroyed before what they use: the listener, then the helper, then the state
        // holder and the channel. The clock is uninstalled last, so the destructors still run
        // under the fake time.
        _listener.reset();
        _helper.reset();
        _bloc.reset();
        _channel.reset();
        _scoped.reset();
        GlobalVars::reset();
    }

    // --- SIPHelper --------------------------------------------------------------

    // Every end the engine reports is "ended", a refusal too, and also one
    // reported before the call was handed over: the rating of a call that came
    // by a call notification is asked for, and why it ended is told beside
    // it. Only a call the engine refused at once is "failed".
    void everyReportedEndIsEnded_data() {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("beforeHandedOver");
        QTest::addColumn<QString>("told");
        // The last column is the toast as the hook records it, with its prefix; an empty text
        // means that no toast may appear.
        QTest::newRow("declined") << "declined" << false << "fail Người nghe đã từ chối cuộc gọi";
        QTest::newRow("nobody answers") << "no_answer" << false << "fail Không có người nghe máy";
        QTest::newRow("busy before it was seen")
            << "busy" << true << "fail Máy bận, vui lòng gọi lại sau";
        QTest::newRow("ordinary end") << "" << false << "";
    }
    void everyReportedEndIsEnded() {
        QFETCH(QString, reason);
        QFETCH(bool, beforeHandedOver);
        QFETCH(QString, told);
        _makeWorld();
        _notificationId = QStringLiteral("n-7");
        if (beforeHandedOver) {
            // Makes the channel report the end during the start request itself, with the reason as
            // its argument. No separate end report is sent in this row, so the ended state must
            // come from that early one.
            _channel->reportWhile = QStringLiteral("startAudioCall");
            _channel->reportWhileArgs = reason;
        }
        QCoro::waitFor(_helper->call(QStringLiteral("0909")));
        if (!beforeHandedOver)
            _channel->send(QStringLiteral("call_disconnected"),
                           reason.isEmpty() ? QJsonValue() : QJsonValue(reason));
        settle();
        QCOMPARE(_recorder.calls.last(),
                 (SipCall{QStringLiteral("0909"), QString(), CallSipState::ended}));
        QCOMPARE(_helper->lastEndReason(), callEndReasonOfEngine(reason));
        // Exactly one rating, although the listener sees several reports of this call. The id
        // stored above is what makes the listener ask for it.
        QCOMPARE(_ratings, QStringList{QStringLiteral("n-7")});
        QCOMPARE(_toasts, told.isEmpty() ? QStringList() : QStringList{told});
    }

    // start writes the engine's configuration once, keeping its codec lists;
    // register sends the seven texts; without a readable configuration nothing
    // registers.
    void startWritesConfigurationAndRegisters() {
        _makeWorld(false, false);
        // _makeWorld() has already started the helper once and then cleared the list. This second
        // start is the one examined: request 0 reads the configuration and request 1 writes it.
        QCoro::waitFor(_helper->start(_account()));
        const QJsonObject written = _channel->calls.at(1).second.toObject();
        QCOMPARE(_channel->calls.at(1).first, QStringLiteral("setConfigs"));
        // The channel answered 1 here, so the 3 shows that this value was replaced, while the
        // codec list below comes back just as it was read.
        QCOMPARE(written.value(QStringLiteral("SignalingTransport")).toInt(), 3);
        QCOMPARE(written.value(QStringLiteral("isUseSRTP")).toBool(), false);
        QCOMPARE(written.value(QStringLiteral("SipPort")).toInt(), 5061);
        QCOMPARE(written.value(QStringLiteral("audioCodecs")).toString(),
                 QStringLiteral("opus,PCMU"));
        QVERIFY(!written.value(QStringLiteral("STUNServer"))
                     .toString()
                     .startsWith(QLatin1String("stun:")));
        // No registered report has been sent in this test: a finished start is enough for the
        // transport to count as connected.
        QCOMPARE(_helper->transportState(), TransportSipState::connected);
        _helper->register_();
        settle();
        // The address and port travel as one text, and the seven arguments go by position, so
        // their order is part of the check.
        const QJsonArray args = _channel->calls.last().second.toArray();
        QCOMPARE(args.toVariantList(), (QVariantList{"sip.example.vn:5061", "", "1021", "p@ss",
                                                     "auth1021", "1021", "600"}));

        ScriptedChannel broken;
        // The refused read does not come out of start() as an error. The transport stays at
        // connecting, and in that state register_() sends no request.
        broken.refused = {QStringLiteral("getConfigs")};
        SIPHelper helper(&broken);
        QCoro::waitFor(helper.start(_account()));
        QCOMPARE(helper.transportState(), TransportSipState::connecting);
        helper.register_();
        QCOMPARE(broken.count(QStringLiteral("register")), 0);
    }

    // Accepted versus confirmed, the flags, and a refused call.
    void callDirections() {
        _makeWorld(true, false);
        _connectOutgoing();
        QCOMPARE(_recorder.calls.first().state, CallSipState::initiation);
        QCOMPARE(_recorder.calls.last().state, CallSipState::accepted);
        // The outgoing flag covers the time until the connection. It is already false here
        // although the call is still going on.
        QVERIFY(!_helper->isOutgoing());

        _channel->send(QStringLiteral("call_disconnected"));
        // The display name comes from between the quotes, and the number loses its plus sign,
        // blanks, brackets and dash: +1 (2) 3-4 becomes 1234.
        _channel->send(QStringLiteral("incoming_call"),
                       QJsonArray{QStringLiteral("\"Lan\" <sip:+1 (2) 3-4@sip.example.vn>"),
                                  QStringLiteral("false")});
        QVERIFY(_helper->isIncoming());
        QCOMPARE(_recorder.calls.last(), (SipCall{QStringLiteral("1234"), QStringLiteral("Lan"),
                                                  CallSipState::initiation}));
        QCoro::waitFor(_helper->pickUpCall(&SipListener::_acceptIOSNoticeCall));
        QCOMPARE(_channel->calls.last().first, QStringLiteral("pickUpCall"));
        _channel->send(QStringLiteral("call_connected"),
                       QStringLiteral("\"Lan\" <sip:1234@sip.example.vn>"));
        // The same connected report gives `confirmed` for a call that came in and `accepted` for
        // one that was placed. It also clears the incoming and picked-up flags.
        QCOMPARE(_recorder.calls.last().state, CallSipState::confirmed);
        QVERIFY(!_helper->isIncoming() && !_helper->isPickedUp());
        _channel->send(QStringLiteral("call_disconnected"));

        _channel->refused = {QStringLiteral("startAudioCall")};
        QCoro::waitFor(_helper->call(QStringLiteral("0909")));
        QCOMPARE(_recorder.calls.last(),
                 (SipCall{QStringLiteral("0909"), QString(), CallSipState::failed}));
        // After a refused start the outgoing flag is still set although there is no current call,
        // so the flag alone does not say that a call exists.
        QVERIFY(_helper->isOutgoing());
        QVERIFY(!_helper->currentCall());
    }

    // hangUp reports the end at once; the engine's own end report is then silent.
    void hangUpEndsOnce() {
        _makeWorld(true, false);
        _connectOutgoing();
        QCoro::waitFor(_helper->hangUp());
        QCOMPARE(_recorder.calls.last().state, CallSipState::ended);
        QCOMPARE(_channel->count(QStringLiteral("endCall")), 1);
        // The end has already been recorded at this point. The count is taken so that the engine's
        // late report can be shown to add nothing.
        const int before = int(_recorder.calls.size());
        _channel->send(QStringLiteral("call_disconnected"));
        QCOMPARE(int(_recorder.calls.size()), before);
    }

    // mute twice: one engine request, one update; unmute without mute: nothing.
    void muteIsIdempotent() {
        _makeWorld(true, false);
        _helper->unmute();
        settle();
        // Without a mute before it, unmute sends nothing, so the engine is not asked for a state
        // it already has.
        QCOMPARE(_channel->count(QStringLiteral("mute")), 0);
        _connectOutgoing();
        const int before = int(_recorder.calls.size());
        _helper->mute();
        _helper->mute();
        settle();
        QCOMPARE(_channel->count(QStringLiteral("mute")), 1);
        QCOMPARE(int(_recorder.calls.size()), before + 1);
        QCOMPARE(_recorder.calls.last().state, CallSipState::muted);
        _helper->unmute();
        settle();
        // Mute and unmute share one engine method, told apart by the flag in its argument.
        QCOMPARE(_channel->calls.last().second.toBool(), false);
        QCOMPARE(_recorder.calls.last().state, CallSipState::unMuted);
    }

    // A call that ended muted or held leaves the next call as the engine starts
    // it: microphone on, not held, so its mute button works at the first press.
    void nextCallStartsUnmuted() {
        _makeWorld(true, false);
        _connectOutgoing();
        _helper->mute();
        _channel->send(QStringLiteral("on_hold_state"), QStringLiteral("local_hold"));
        _channel->send(QStringLiteral("call_disconnected"));
        QVERIFY(!_helper->isMuted() && !_helper->isHold());
        _connectOutgoing();
        _helper->mute();
        settle();
        // One request for each of the two calls. Had the flag survived the first call, the second
        // mute would have been taken for a repeat, and the count would stay at 1.
        QCOMPARE(_channel->count(QStringLiteral("mute")), 2);
        QCOMPARE(_recorder.calls.last().state, CallSipState::muted);
    }

    // Key tones go one key at a time, only keys, only during a call; a transfer
    // the engine refuses is reported as refused.
    void inCallRequests() {
        _makeWorld(true, false);
        // Without a current call even a proper key is turned down.
        QVERIFY(!_helper->sendDtmf(QStringLiteral("5")));
        _connectOutgoing();
        // Empty text, two keys, a letter and a key with further text behind it: none of these is a
        // single key, and the text is refused whole, not cut down to its first key.
        for (const QString& bad :
             {QString(), QStringLiteral("12"), QStringLiteral("x"), QStringLiteral("5; reboot")})
            QVERIFY2(!_helper->sendDtmf(bad), qPrintable(bad));
        QVERIFY(_helper->sendDtmf(QStringLiteral("#")));
        settle();
        // The one request is the "#". The refused keys, and the "5" sent before the call, never
        // reached the channel.
        QCOMPARE(_channel->count(QStringLiteral("sendDtmf")), 1);
        QCOMPARE(_channel->calls.last().second.toString(), QStringLiteral("#"));
        _channel->refused << QStringLiteral("transfer");
        QVERIFY(!QCoro::waitFor(_helper->transfer(QStringLiteral("2001"))));
        _channel->refused.clear();
        // The blanks around the target are trimmed before it is sent: " 2001 " goes out as "2001".
        QVERIFY(QCoro::waitFor(_helper->transfer(QStringLiteral(" 2001 "))));
        QCOMPARE(_channel->calls.last().second.toString(), QStringLiteral("2001"));
    }

    void holdRules_data() {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<QList<int>>("notified");  // CallSipState values after the set-up
        QTest::newRow("active on a connected call")
            << true << QStringList{"active"} << QList<int>{};
        QTest::newRow("local hold then active")
            << true << QStringList{"local_hold", "active"}
            << QList<int>{int(CallSipState::hold), int(CallSipState::unHold)};
        QTest::newRow("remote hold")
            << true << QStringList{"remote_hold"} << QList<int>{int(CallSipState::hold)};
        // While an outgoing call is still ringing, "active" means progress, not the end of a hold;
        // on a connected call that was not held it notifies nothing.
        QTest::newRow("active while ringing out")
            << false << QStringList{"active"} << QList<int>{int(CallSipState::progress)};
    }
    void holdRules() {
        QFETCH(bool, connected);
        QFETCH(QStringList, reports);
        QFETCH(QList<int>, notified);
        _makeWorld(true, false);
        if (connected)
            _connectOutgoing();
        else
            QCoro::waitFor(_helper->call(QStringLiteral("0901")));
        // States reported during set-up are left out: only what comes after this position is
        // compared, so the row need not list initiation or accepted.
        const int before = int(_recorder.calls.size());
        for (const QString& r : reports) _channel->send(QStringLiteral("on_hold_state"), r);
        // Read without settle(), so the helper has to notify its listeners within the report
        // itself.
        QList<int> got;
        for (int i = before; i < _recorder.calls.size(); ++i)
            got.append(int(_recorder.calls.at(i).state));
        QCOMPARE(got, notified);
        // The flag follows the last report, whether or not that report was passed on to listeners.
        QCOMPARE(_helper->isHold(), reports.last() != QLatin1String("active"));
    }

    // A hold report without a call notifies nothing but keeps the flag.
    void holdWithoutCall() {
        _makeWorld(true, false);
        _channel->send(QStringLiteral("on_hold_state"), QStringLiteral("remote_hold"));
        QVERIFY(_recorder.calls.isEmpty());
        // The flag is kept for the engine's sake even though there is no call to report it on.
        QVERIFY(_helper->isHold());
    }

    // A listener removed during a pass is not called in that pass.
    void listenerRemovedDuringPass() {
        _makeWorld(true, false);
        struct Remover : SIPHelperListener {
            SIPHelper* helper = nullptr;
            SIPHelperListener* victim = nullptr;
            void callStateChanged(const SipCall&, CallSipState) override {
                helper->removeSIPHelperListener(victim);
            }
        } remover;
        Recorder victim;
        // Takes the recorder out, which leaves only the two listeners of this test. The remover is
        // added first so that it has its turn before the victim does.
        _helper->removeSIPHelperListener(&_recorder);
        remover.helper = _helper.get();
        remover.victim = &victim;
        _helper->addSIPHelperListener(&remover);
        _helper->addSIPHelperListener(&victim);
        QCoro::waitFor(_helper->call(QStringLiteral("0901")));
        // The victim was registered when the pass began, so an empty list shows that removal takes
        // effect within the running pass and not just for the next.
        QVERIFY(victim.calls.isEmpty());
    }

    void contacts_data() {
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("name and address") << "\"Lan\" <sip:+1 (2) 3-4@pbx>"
                                          << "1234"
                                          << "Lan";
        QTest::newRow("no display name") << "<sip:0901234567@pbx>"
                                         << "0901234567"
                                         << "";
        QTest::newRow("digits only") << " 0901234567 "
                                     << "0901234567"
                                     << "";
        // A name needs both quotes. With one missing the name is empty, but the number is still
        // found between the colon and the @.
        QTest::newRow("one quote") << "\"Lan <sip:12@pbx>"
                                   << "12"
                                   << "";
        // With the @ in front of the colon there is no part between them to cut out, so the text
        // comes back unchanged as the number.
        QTest::newRow("at before colon") << "a@b:c"
                                         << "a@b:c"
                                         << "";
    }
    void contacts() {
        QFETCH(QString, contact);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QCOMPARE(StringUtil::minifySipContact(contact), number);
        QCOMPARE(StringUtil::getNameSipContact(contact), name);
    }

    // --- SipListener ---------------------------------------------------------------

    // The first report of a call opens the in-call screen over the plain window;
    // later reports and a window with a page open do not.
    void screenOpensOnce() {
        // _canPop is false from init(), which stands for the plain window. That lets the first
        // report open the screen.
        _makeWorld();
        _connectOutgoing();
        QCOMPARE(_screens, 1);
        QVERIFY(_bloc->hasLiveCall());
        _helper->mute();
        settle();
        QCOMPARE(_screens, 1);
        // The first call has to end here, or the incoming one would not be the first report of a
        // new call.
        QCoro::waitFor(_helper->hangUp());
        settle();
        // Now a page counts as open. The second call must still reach the state holder, but the
        // screen count stays at 1.
        _canPop = true;
        _channel->send(QStringLiteral("incoming_call"),
                       QJsonArray{QStringLiteral("<sip:0902@pbx>"), QStringLiteral("false")});
        settle();
        QCOMPARE(_screens, 1);
        QVERIFY(_bloc->hasLiveCall());
    }

    // A call rejected outside the screen before its first report: no screen, and
    // the hang-up 240 ms after that report.
    void rejectedBeforeFirstReport() {
        _makeWorld();
        // The flag is set before the report arrives, as when the user has turned the call down
        // before the listener knows of it.
        GlobalVars::isCallRejected = true;
        _channel->send(QStringLiteral("incoming_call"),
                       QJsonArray{QStringLiteral("<sip:0902@pbx>"), QStringLiteral("false")});
        settle();
        QCOMPARE(_screens, 0);
        // Stops 1 ms short of the delay (239 of 240 ms) to show that the hang-up is not early; the
        // next single millisecond makes it due. settle() then lets the request go out.
        _clock.advance(SipListener::rejectHangUpDelayMs - 1);
        settle();
        QCOMPARE(_channel->count(QStringLiteral("endCall")), 0);
        _clock.advance(1);
        settle();
        QCOMPARE(_channel->count(QStringLiteral("endCall")), 1);
        // The rejection is used up by this call. A flag left standing would reject the next call
        // as well.
        QVERIFY(!GlobalVars::isCallRejected);
    }

    // A call accepted outside the screen before its first report is picked up
    // 100 ms after that report.
    void acceptedBeforeFirstReport() {
        _makeWorld();
        GlobalVars::isCallAccepted = true;
        _channel->send(QStringLiteral("incoming_call"),
                       QJsonArray{QStringLiteral("<sip:0902@pbx>"), QStringLiteral("false")});
        // At 99 ms nothing has been picked up; the hundredth triggers exactly one request.
        _clock.advance(SipListener::pickUpDelayMs - 1);
        settle();
        QCOMPARE(_channel->count(QStringLiteral("pickUpCall")), 0);
        _clock.advance(1);
        settle();
        QCOMPARE(_channel->count(QStringLiteral("pickUpCall")), 1);
        _channel->send(QStringLiteral("call_connected"), QStringLiteral("<sip:0902@pbx>"));
        // The flag is gone once the call is connected, so it cannot answer a later call by itself.
        QVERIFY(!GlobalVars::isCallAccepted);
        QCOMPARE(_recorder.calls.last().state, CallSipState::confirmed);
    }

    // The end: screen popped, holder reset, rating only with a stored id, the
    // number cleared at once and the name 800 ms later.
    void endOfCall_data() {
        QTest::addColumn<std::optional<QString>>("notificationId");
        QTest::newRow("with a notification") << std::optional<QString>(QStringLiteral("n-77"));
        QTest::newRow("without") << std::optional<QString>();
    }
    void endOfCall() {
        QFETCH(std::optional<QString>, notificationId);
        _makeWorld();
        GlobalVars::currentTargetName = QStringLiteral("Nguyễn Văn An");
        GlobalVars::currentTargetPhone = QStringLiteral("0901234567");
        _connectOutgoing();
        // Stored only now, while the call is running: the listener has to look the id up at the
        // end and cannot have kept it from the start.
        _notificationId = notificationId;
        _canPop = true;
        _channel->send(QStringLiteral("call_disconnected"));
        settle();
        // _canPop is true, so there is a page to close, and it is closed once.
        QCOMPARE(_pops, 1);
        QVERIFY(!_bloc->hasLiveCall());
        QCOMPARE(_ratings, notificationId ? QStringList{*notificationId} : QStringList{});
        // Holds in both rows: an id that was there is cleared after use, so the same call is not
        // rated again.
        QVERIFY(!_notificationId);
        QVERIFY(!GlobalVars::currentTargetPhone);
        // At 799 ms the name is still there and at 800 ms it is gone. There is no settle() here,
        // so the clearing must happen within advance().
        _clock.advance(SipListener::clearAfterEndMs - 1);
        QVERIFY(GlobalVars::currentTargetName);
        _clock.advance(1);
        QVERIFY(!GlobalVars::currentTargetName);
    }

    // The late clean-up of an ended call leaves a newer call's values alone.
    void lateClearSparesNewerCall() {
        _makeWorld();
        _connectOutgoing();
        _channel->send(QStringLiteral("call_disconnected"));
        settle();
        // The old call's clean-up is due 800 ms after its end. The new call starts at 300 ms, and
        // the later advance takes the clock to 1100 ms, well past that moment, so the name
        // survives only if the clean-up notices the newer call.
        _clock.advance(300);
        GlobalVars::currentTargetName = QStringLiteral("Trần Thị Bình");
        QCoro::waitFor(_helper->call(QStringLiteral("0907")));
        _clock.advance(SipListener::clearAfterEndMs);
        QCOMPARE(GlobalVars::currentTargetName,
                 std::optional<QString>(QStringLiteral("Trần Thị Bình")));
    }

    // Mute keeps the running timer; another state loads the call without one.
    void muteKeepsTimer() {
        _makeWorld();
        _connectOutgoing();
        // Holds on to the shared watch itself. The comparisons below are by pointer, so a fresh
        // watch would fail even if it showed the same time.
        const auto timer = std::get<CallLoaded>(_bloc->state()).timer;
        QVERIFY(timer && timer->isRunning());
        _helper->mute();
        settle();
        QCOMPARE(std::get<CallLoaded>(_bloc->state()).timer, timer);
        QVERIFY(std::get<CallLoaded>(_bloc->state()).isMuted);
        _channel->send(QStringLiteral("on_hold_state"), QStringLiteral("local_hold"));
        settle();
        // Hold and unhold keep the same watch too, so the running time goes on through them as it
        // does through a mute.
        QCOMPARE(std::get<CallLoaded>(_bloc->state()).timer, timer);
        _channel->send(QStringLiteral("on_hold_state"), QStringLiteral("active"));  // unHold
        settle();
        QCOMPARE(std::get<CallLoaded>(_bloc->state()).sipCall->state, CallSipState::unHold);
        QCOMPARE(std::get<CallLoaded>(_bloc->state()).timer, timer);
        // A further "active" (the engine sends one after a refused hold) leaves
        // the connected call and its running time as they are.
        const qsizetype heard = _recorder.calls.size();
        _channel->send(QStringLiteral("on_hold_state"), QStringLiteral("active"));
        settle();
        QCOMPARE(_recorder.calls.size(), heard);
        QCOMPARE(std::get<CallLoaded>(_bloc->state()).sipCall->state, CallSipState::unHold);
        QCOMPARE(std::get<CallLoaded>(_bloc->state()).timer, timer);
    }

    // A hold the far end refused: the call is told not held (the hold button
    // goes back), the agent reads why, and the running time stays.
    void refusedHold() {
        _makeWorld();
        _connectOutgoing();
        const auto timer = std::get<CallLoaded>(_bloc->state()).timer;
        _helper->hold();
        // First the reason, then the state, as two separate reports: this one leads to the toast,
        // the "active" after it to the unHold.
        _channel->send(QStringLiteral("hold_refused"), QStringLiteral("hold"));
        _channel->send(QStringLiteral("on_hold_state"), QStringLiteral("active"));
        settle();
        // On a connected call that nobody tried to hold, "active" notifies nothing. After the hold
        // request it has to be passed on, because otherwise nothing would tell listeners that the
        // hold did not come about.
        QCOMPARE(_recorder.calls.last().state, CallSipState::unHold);
        QCOMPARE(std::get<CallLoaded>(_bloc->state()).timer, timer);
        QCOMPARE(_toasts.last(), QStringLiteral("fail Không giữ máy được: đầu bên kia từ chối"));
    }

    // Network: one toast per change, in the active language; registration again
    // when it comes back.
    void networkToasts() {
        _makeWorld(false);
        _channel->calls.clear();
        // The network counts as present from the start, so this report is not a change and brings
        // neither a toast nor a registration.
        _channel->send(QStringLiteral("network_status"), true);  // no change
        _channel->send(QStringLiteral("network_status"), false);
        _channel->send(QStringLiteral("network_status"), false);
        // Switched between the two changes to show that the language is asked for at each toast:
        // the loss is told in Vietnamese, the return in English.
        _vietnamese = false;
        _channel->send(QStringLiteral("network_status"), true);
        settle();
        QCOMPARE(_toasts, (QStringList{QStringLiteral("fail Không có kết nối mạng!"),
                                       QStringLiteral("ok Internet connected.")}));
        // Only the return of the network registers. The loss, its repeat and the first report send
        // nothing.
        QCOMPARE(_channel->count(QStringLiteral("register")), 1);
    }

    // Registration reports: unregistered registers again; an idle registration
    // clears the call flags after 3.2 s.
    void registrationReports() {
        _makeWorld();
        _channel->send(QStringLiteral("unregistered"));
        settle();
        QCOMPARE(_channel->count(QStringLiteral("register")), 1);
        GlobalVars::isCallAccepted = true;
        GlobalVars::currentTargetPhone = QStringLiteral("0901");
        // There is no call at this moment, so the registration counts as idle and the clean-up is
        // timed from here: nothing changes at 3199 ms, and flag and number are gone at 3200 ms.
        _channel->send(QStringLiteral("registered"));
        _clock.advance(SipListener::idleRegistrationMs - 1);
        QVERIFY(GlobalVars::isCallAccepted);
        _clock.advance(1);
        QVERIFY(!GlobalVars::isCallAccepted);
        QVERIFY(!GlobalVars::currentTargetPhone);
    }

    // A failed registration stops the engine; SipApi starts it again after 5 s,
    // then 10 s, never sooner.
    void failedRegistrationBacksOff() {
        // The channel belongs to the parent that SipApi passes in, so the test holds only a
        // pointer that turns null if the object is destroyed. It is declared before the api
        // because the factory writes to it.
        QPointer<ScriptedChannel> channel;
        SipApi api;
        api.setChannelFactory([&](QObject* parent) {
            auto* c = new ScriptedChannel(parent);
            channel = c;
            return c;
        });
        api.setHooks(_hooks());
        _bloc = std::make_unique<CurrentCallBloc>();
        QCoro::waitFor(api.initWith(_account()));
        QVERIFY(api.helper() && api.listener());
        // The running engine is also entered in the shared registry under tls, where other code
        // finds it. The entry has to go whenever the helper goes.
        QVERIFY(CallEngines::instance().tls);
        QCOMPARE(CallEngines::instance().tls->kind(), CallEngine::Kind::tls);
        QCOMPARE(channel->count(QStringLiteral("register")), 1);
        // Two failures in a row: the first sets a wait of 5000 ms, the second, after a restart
        // that brought no success, doubles it to 10000 ms.
        for (qint64 wait : {5000, 10000}) {
            channel->send(QStringLiteral("registration_failed"));
            settle();
            QVERIFY(!api.helper());
            QVERIFY(!CallEngines::instance().tls);
            QCOMPARE(api.retryDelayMs(), wait);
            // Each start reads the configuration once, so the number of reads is the number of
            // starts. It is taken after the failure and rises by one on the same channel, which
            // means the restart uses the existing channel again.
            const int starts = channel->count(QStringLiteral("getConfigs"));
            _clock.advance(wait - 1);
            settle();
            QCOMPARE(channel->count(QStringLiteral("getConfigs")), starts);
            _clock.advance(1);
            settle();
            // Starting takes several asynchronous steps, so the helper is waited for and not
            // expected right after the clock has moved.
            QTRY_VERIFY(api.helper());
            QCOMPARE(channel->count(QStringLiteral("getConfigs")), starts + 1);
        }
        // A success ends the back-off.
        channel->send(QStringLiteral("registered"));
        QCOMPARE(api.retryDelayMs(), 5000);
        // Earlier steps may have unregistered too, so the check is for one more request than
        // before, not for a fixed number.
        const int unregisters = channel->count(QStringLiteral("unregister"));
        QCoro::waitFor(api.dispose());
        QVERIFY(!api.helper());
        QCOMPARE(channel->count(QStringLiteral("unregister")), unregisters + 1);
        // The channel object can still be read after dispose(): it has been closed but not
        // destroyed.
        QVERIFY(!channel->isOpen());
    }

    // At the app's end SipApi goes after the last turn of the event loop: the
    // engine it made goes with it, not on a turn that never comes.
    void engineEndsWithTheApi() {
        // Turns null when the engine is destroyed, which makes its lifetime visible without owning
        // it.
        QPointer<CallEngine> engine;
        {
            SipApi api;
            api.setChannelFactory([](QObject* parent) { return new ScriptedChannel(parent); });
            api.setHooks(_hooks());
            _bloc = std::make_unique<CurrentCallBloc>();
            QCoro::waitFor(api.initWith(_account()));
            engine = CallEngines::instance().tls;
            QVERIFY(engine);
        }
        // No event is processed between the end of the block and this line. An engine marked for
        // later deletion would still be alive here, so it must have been destroyed together with
        // the api.
        QVERIFY(!engine);
        QVERIFY(!CallEngines::instance().tls);
    }

    // A ringing TLS call brings the window forward and rings once; answering it
    // or its end stops the ring; an outgoing call never rings.
    void incomingCallIsNoticed_data() {
        QTest::addColumn<bool>("answered");
        QTest::newRow("answered") << true;
        QTest::newRow("caller gave up") << false;
    }
    void incomingCallIsNoticed() {
        QFETCH(bool, answered);
        _makeWorld();
        // An outgoing call is taken through its whole course first. Its end may record a stop,
        // which is why the checks below look for ring and forward and not for an empty list.
        _connectOutgoing();
        _channel->send(QStringLiteral("call_disconnected"));
        settle();
        QVERIFY(_alerts.filter(QStringLiteral("ring")).isEmpty());  // nothing rang
        QVERIFY(!_alerts.contains(QStringLiteral("forward")));
        _alerts.clear();
        _channel->send(QStringLiteral("incoming_call"),
                       QJsonArray{QStringLiteral("\"Lan\" <sip:0901234567@sip.example.vn>"),
                                  QStringLiteral("false")});
        settle();
        // Compared as a whole list: the window comes forward before the ring, and nothing else
        // happens while the call is waiting.
        QCOMPARE(_alerts,
                 (QStringList{QStringLiteral("forward"), QStringLiteral("ring Lan 0901234567")}));
        if (answered) {
            _channel->send(QStringLiteral("call_connected"),
                           QStringLiteral("\"Lan\" <sip:0901234567@sip.example.vn>"));
            settle();
            QCOMPARE(_alerts.last(), QStringLiteral("stop"));
        }
        // Sent in both rows: for the unanswered call this is what stops the ring, for the answered
        // one it is the ordinary end. Neither may ring a second time.
        _channel->send(QStringLiteral("call_disconnected"));
        settle();
        QCOMPARE(_alerts.last(), QStringLiteral("stop"));
        QCOMPARE(_alerts.filter(QStringLiteral("ring")).size(), 1);
    }
};

QTEST_MAIN(TestSipCallHandling)
#include "tst_sip_call_handling.moc"
