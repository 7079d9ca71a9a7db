// The rules of the WebSocket user agent's call handling on a fake clock: the
// page is scripted (it records each command and sends the reports a test asks
// for); the user agent, its calls, the listeners, SipWebRTCApi and the
// call-state holder are the real ones.
#include <QtTest>
#include <boost/json.hpp>

#include "core/constants/global_vars.h"
#include "core/presentation/blocs/current_call_bloc.h"
#include "core/services/calls/call_engines.h"
#include "core/services/p2p/webRTC/sip_webrtc_api.h"
#include "core/services/p2p/webRTC/sip_webrtc_channel.h"
#include "core/services/p2p/webRTC/sip_webrtc_page.h"
#include "core/services/secrets.h"
#include "core/tests/core_world.h"
#include "foundation/store/persisted_state_store.h"
#include "foundation/time/clock.h"
#include "testing/test_ca.h"

using namespace core;

namespace {

// Tests feed page reports in through ScriptedPage and check the results in two places: the
// commands the page recorded, and the effects the hooks left in the fixture's counters, lists and
// current-call holder. init() builds the holder, the api, its page factory and the hooks anew for
// a test, and cleanup() takes them down in dependency order. Call tests start from _start(), which
// brings the main user agent to registered, then alternate a report with settle() so that queued
// work has run before the checks. Longer delays, such as the restart back-off, pass when a test
// advances _clock.
class ScriptedPage : public SipWebRTCChannel {
  public:
    using SipWebRTCChannel::SipWebRTCChannel;
    // Each command is recorded before anything else happens. "start" is the one command answered
    // by itself; for the rest the test must send the report it wants.
    void send(const QJsonObject& command) override {
        commands.append(command);
        // The zero timer delivers "started" from the event loop, after send() has returned, so the
        // sender is not re-entered. With `this` as context the report is dropped if the page is
        // destroyed first.
        if (command.value(QStringLiteral("op")).toString() == QLatin1String("start"))
            QTimer::singleShot(0, this, [this] {
                say({{QStringLiteral("type"), QStringLiteral("started")},
                     {QStringLiteral("ok"), true}});
            });
    }
    // Emits on the caller's stack: directly connected receivers have run when this returns, while
    // whatever they queue still needs settle().
    void say(const QJsonObject& report) { Q_EMIT this->report(report); }
    void transport(const char* state) { say({{"type", "transport"}, {"state", state}}); }
    void registration(const char* state) { say({{"type", "registration"}, {"state", state}}); }
    // The remote number and name are fixed, so tests can compare with them. No cause is included;
    // a test that needs one builds its report with say(). The direction defaults to incoming, so
    // an outgoing call has to name it in every report.
    void call(const char* id, const char* state, const char* direction = "incoming") {
        say({{"type", "call"},
             {"id", id},
             {"state", state},
             {"direction", direction},
             {"remoteIdentity", "0912345678"},
             {"remoteDisplayName", "Nguyễn Văn An"}});
    }
    // With an empty id all commands are listed, in sending order. With an id, a command that
    // carries none reads as an empty string and drops out, so a call's list holds just what was
    // sent for that call.
    QStringList ops(const QString& id = {}) const {
        QStringList out;
        for (const QJsonObject& c : commands)
            if (id.isEmpty() || c.value(QStringLiteral("id")).toString() == id)
                out.append(c.value(QStringLiteral("op")).toString());
        return out;
    }
    QList<QJsonObject> commands;
};

// Handling one event can post another, so a single pass may stop halfway through a chain; five
// passes let short chains finish. It does not move the fake clock.
void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

}  // namespace

class TestSipWebRTCCallHandling : public QObject {
    Q_OBJECT

    foundation::FakeClock _clock;
    // Declared after _clock so that it is destroyed first and does not outlive the clock it refers
    // to.
    std::unique_ptr<foundation::ScopedClock> _scoped;
    // Declared before _api, so the api is destroyed while the holder its hook returns still
    // exists; cleanup() keeps the same order.
    std::unique_ptr<CurrentCallBloc> _bloc;
    std::unique_ptr<SipWebRTCApi> _api;
    // Pages made during a test, oldest first, so last() is the newest. They belong to the parent
    // given to the factory; a QPointer turns null when its page is deleted.
    QList<QPointer<ScriptedPage>> _pages;
    int _screens = 0;
    int _pops = 0;
    // Plays the navigation stack: opening the call screen sets it and a pop clears it, so the
    // answer to rootCanPop follows what the user agent did before.
    bool _canPop = false;
    QStringList _ratings;
    QStringList _toasts;
    QStringList _alerts;  // "ring <number>" and "stop", in order
    // Empty means no stored id. A test sets it before the call ends, because the hooks read it at
    // that moment.
    std::optional<QString> _notificationId;

    // The lambdas capture `this` and read the fixture when they are called, not when the hooks are
    // installed. That is why a test can change _canPop or _notificationId halfway through.
    SipWebRTCHooks _hooks() {
        SipWebRTCHooks h;
        h.currentCall = [this] { return _bloc.get(); };
        h.rootCanPop = [this] { return _canPop; };
        h.rootPop = [this] {
            ++_pops;
            _canPop = false;
        };
        h.openWebRtcCallScreen = [this](WebRtcCall*) {
            ++_screens;
            _canPop = true;
        };
        h.openRating = [this](const QString& id) { _ratings.append(id); };
        h.alertIncoming = [this](const QString&, const QString& number) {
            _alerts.append(QStringLiteral("ring ") + number);
        };
        h.stopAlert = [this] { _alerts.append(QStringLiteral("stop")); };
        h.storedNotificationId = [this] { return _notificationId; };
        h.clearNotificationId = [this] { _notificationId.reset(); };
        // The prefix folds the failure flag into the text, so one string comparison checks both.
        h.toast = [this](const QString& text, bool failure) {
            _toasts.append((failure ? QStringLiteral("fail: ") : QStringLiteral("ok: ")) + text);
        };
        // Keeps the first three characters and adds four stars whatever the length: "0987654321"
        // becomes "098****".
        h.maskNumber = [](const QString& n) { return n.left(3) + QStringLiteral("****"); };
        return h;
    }

    SipAccount _account() const {
        SipAccount a;
        a.sipServer = QStringLiteral("pbx.pelm.vn");
        a.wsServer = QStringLiteral("wss://pbx.pelm.vn:7443/ws");
        a.authUsername = QStringLiteral("1021");
        a.username = QStringLiteral("1021");
        a.password = QStringLiteral("Wss#1021");
        a.alias = QStringLiteral("Lan Nguyễn");
        a.protocol = QStringLiteral("wss");
        return a;
    }

    // The main user agent started and registered; its page.
    ScriptedPage* _start() {
        // waitFor() returns once the coroutine has ended; by then the factory must have made a
        // page, or last() would have nothing to return.
        QCoro::waitFor(_api->initWith(_account()));
        ScriptedPage* page = _pages.last();
        // The transport comes up before the registration, the order in which a SIP registration
        // over a WebSocket can happen.
        page->transport("connected");
        page->registration("registered");
        return page;
    }

  private Q_SLOTS:
    // Qt Test runs this before every test function and every data row. GlobalVars is shared by the
    // whole process, so values left by an earlier test have to be reset here.
    void init() {
        // The fake clock goes in first, so the objects built below already run on it.
        _scoped = std::make_unique<foundation::ScopedClock>(_clock);
        GlobalVars::reset();
        _bloc = std::make_unique<CurrentCallBloc>();
        _api = std::make_unique<SipWebRTCApi>();
        // The factory must be set before anything starts a user agent, otherwise the scripted page
        // would not be the one used.
        _api->setChannelFactory([this](QObject* parent) {
            auto* page = new ScriptedPage(parent);
            _pages.append(page);
            return page;
        });
        _api->setHooks(_hooks());
        _pages.clear();
        _screens = _pops = 0;
        _canPop = false;
        _ratings.clear();
        _toasts.clear();
        _alerts.clear();
        _notificationId.reset();
    }
    // Also runs after a failed check. The api goes before the holder its hooks reach, and the fake
    // clock stays until both are gone; settle() then runs what they left queued. _clock is not
    // rewound, so tests should count on time advanced, not on absolute time.
    void cleanup() {
        _api.reset();
        _bloc.reset();
        _scoped.reset();
        settle();
    }

    // The main user agent takes the account's settings (RFC 2833 keys), and the
    // second one the user agent's default.
    void settings() {
        const SipWebRTCSettings main = SipWebRTCApi::mainSettings(_account());
        QCOMPARE(main.uri, QStringLiteral("sip:1021@pbx.pelm.vn"));
        QCOMPARE(main.webSocketUrl, QStringLiteral("wss://pbx.pelm.vn:7443/ws"));
        QCOMPARE(main.authorizationUser, QStringLiteral("1021"));
        QVERIFY(main.dtmfRfc2833);
        QVERIFY(main.audioProcessing);
        QVERIFY(!SipWebRTCApi::secondSettings(_account()).dtmfRfc2833);
        ScriptedPage* page = _start();
        QCOMPARE(CallEngines::instance().webRtcMain.data(), _api->ua());
        // The first command recorded must already carry the key setting, which shows that it
        // travels with the start and is not sent later.
        QVERIFY(page->commands.first().value(QStringLiteral("dtmfRfc2833")).toBool());
    }

    // How a call ended, as the page's cause says → what the agent is told (no
    // rating for a call that failed).
    void endCauseToasts_data() {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("cause");
        // An empty text means that no toast at all may appear. The "fail: " prefix comes from the
        // toast hook.
        QTest::addColumn<QString>("told");
        QTest::newRow("busy") << "outgoing"
                              << "failed"
                              << "Busy"
                              << "fail: Máy bận, vui lòng gọi lại sau";
        QTest::newRow("rejected") << "outgoing"
                                  << "failed"
                                  << "Rejected"
                                  << "fail: Người nghe đã từ chối cuộc gọi";
        QTest::newRow("not found") << "outgoing"
                                   << "failed"
                                   << "Not Found"
                                   << "fail: Số máy không tồn tại";
        QTest::newRow("no answer") << "outgoing"
                                   << "failed"
                                   << "No Answer"
                                   << "fail: Không có người nghe máy";
        QTest::newRow("line went dead") << "outgoing"
                                        << "ended"
                                        << "RTP Timeout"
                                        << "fail: Mất tín hiệu âm thanh, cuộc gọi đã kết thúc";
        QTest::newRow("agent cancelled") << "outgoing"
                                         << "failed"
                                         << "Canceled"
                                         << "";
        QTest::newRow("hung up") << "outgoing"
                                 << "ended"
                                 << "Terminated"
                                 << "";
        // The caller gave up or the agent declined: no news to the agent.
        QTest::newRow("caller gave up") << "incoming"
                                        << "failed"
                                        << "Canceled"
                                        << "";
        // The same cause can end differently by direction: "Rejected" gives a toast on an outgoing
        // call and none on an incoming one, where it was the agent who declined.
        QTest::newRow("declined by the agent") << "incoming"
                                               << "failed"
                                               << "Rejected"
                                               << "";
        QTest::newRow("incoming line went dead")
            << "incoming"
            << "ended"
            << "RTP Timeout"
            << "fail: Mất tín hiệu âm thanh, cuộc gọi đã kết thúc";
    }
    void endCauseToasts() {
        QFETCH(QString, direction);
        QFETCH(QString, state);
        QFETCH(QString, cause);
        QFETCH(QString, told);
        ScriptedPage* page = _start();
        const QByteArray dir = direction.toLatin1();
        page->call("9", "callInitiation", dir.constData());
        // An "ended" row needs a call that was connected first; a "failed" row goes straight from
        // initiation to its end. For "RTP Timeout" the page therefore reports callInitiation,
        // confirmed, ended.
        if (state == QLatin1String("ended")) page->call("9", "confirmed", dir.constData());
        settle();
        page->say({{"type", "call"},
                   {"id", "9"},
                   {"state", state},
                   {"direction", direction},
                   {"cause", cause}});
        settle();
        // The whole list is compared, so a second toast or an unexpected one fails the row as
        // well.
        QCOMPARE(_toasts, told.isEmpty() ? QStringList{} : QStringList{told});
        QVERIFY(_bloc->is<CurrentCallInitial>());
    }

    // A call refused as busy during a live one is told as missed, its number
    // masked.
    void busyCallToldAsMissed() {
        ScriptedPage* page = _start();
        // The report names no call id: the toast has to be made from the number alone, without a
        // call object.
        page->say({{"type", "busy"}, {"remoteIdentity", "0987654321"}});
        settle();
        QCOMPARE(_toasts, QStringList{QStringLiteral(
                              "fail: Cuộc gọi bị nhỡ: 098**** (bạn đang trong cuộc gọi khác)")});
    }

    // An incoming call: holder loaded without a timer and the screen opened once;
    // connected: a new running timer; mute keeps it; the end pops the screen,
    // resets the holder, opens the rating with the stored id and clears it; the
    // called party's name goes 800 ms later.
    void callLifecycle() {
        ScriptedPage* page = _start();
        // Set by hand so that its clearing after the end can be observed.
        GlobalVars::currentTargetName = QStringLiteral("Nguyễn Văn An");
        page->call("7", "callInitiation");
        settle();
        // A second report of the same unanswered call must not open a second screen.
        page->call("7", "progress");
        settle();
        QCOMPARE(_screens, 1);
        auto* loaded = std::get_if<CallLoaded>(&_bloc->state());
        QVERIFY(loaded && loaded->webRtcCall && !loaded->timer);
        QCOMPARE(loaded->webRtcCall->remoteDisplayName(), QStringLiteral("Nguyễn Văn An"));
        page->call("7", "confirmed");
        settle();
        // Fetched again after each report, since the holder may have replaced its state and the
        // earlier pointer would no longer describe it.
        loaded = std::get_if<CallLoaded>(&_bloc->state());
        QVERIFY(loaded && loaded->timer);
        // Kept to compare identity: after "muted" it must be this very timer, as a new one would
        // restart the call's duration.
        const auto timer = loaded->timer;
        page->call("7", "muted");
        settle();
        loaded = std::get_if<CallLoaded>(&_bloc->state());
        QVERIFY(loaded && loaded->timer == timer && loaded->isMuted);
        // "stream" leaves the holder without a timer, yet the listener still counts the call as
        // live. A missing timer is therefore no sign that the call is over.
        page->call("7", "stream");
        settle();
        QVERIFY(!std::get<CallLoaded>(_bloc->state()).timer);
        QVERIFY(_api->listener()->inCall());
        _notificationId = QStringLiteral("noti-88");
        page->call("7", "ended");
        settle();
        QCOMPARE(_pops, 1);
        QVERIFY(_bloc->is<CurrentCallInitial>());
        QCOMPARE(_ratings, QStringList{QStringLiteral("noti-88")});
        QVERIFY(!_notificationId);
        QVERIFY(!_api->listener()->inCall());
        // The clock has not moved since the end, so the name must still be there; it goes once the
        // full delay has passed.
        QVERIFY(GlobalVars::currentTargetName);
        _clock.advance(SipWebRTCListener::clearAfterEndMs);
        QVERIFY(!GlobalVars::currentTargetName);
        QCOMPARE(_screens, 1);
    }

    // A second incoming call during a live one is hung up and changes nothing:
    // the live call keeps its holder, its screen and its ring state.
    void secondCallDuringALiveOne() {
        ScriptedPage* page = _start();
        page->call("7", "callInitiation");
        settle();
        QCOMPARE(_alerts, QStringList{QStringLiteral("ring 0912345678")});
        page->call("7", "confirmed");
        settle();
        QCOMPARE(_alerts.last(), QStringLiteral("stop"));
        const auto* live = std::get_if<CallLoaded>(&_bloc->state());
        QVERIFY(live && live->timer);
        const auto timer = live->timer;
        // Call 8 goes through initiation and progress as call 7 did, so any step that forgets to
        // check for a live call would show up as a ring, a screen or a changed holder.
        page->call("8", "callInitiation");
        settle();
        page->call("8", "progress");
        settle();
        QVERIFY(page->ops(QStringLiteral("8")).contains(QStringLiteral("hangup")));
        // The refused call's own end must not run the end handling of the live one: no pop, and
        // the same timer in the holder.
        page->call("8", "failed");
        settle();
        QCOMPARE(_pops, 0);
        QCOMPARE(_screens, 1);
        live = std::get_if<CallLoaded>(&_bloc->state());
        QVERIFY(live && live->timer == timer);
        // The two entries are call 7's "ring" and "stop".
        QCOMPARE(_alerts.size(), 2);  // the refused call never rang
        QVERIFY(!page->ops(QStringLiteral("7")).contains(QStringLiteral("hangup")));
        // The live call must still end normally after the refusal, with one pop and an empty
        // holder.
        page->call("7", "ended");
        settle();
        QCOMPARE(_pops, 1);
        QVERIFY(_bloc->is<CurrentCallInitial>());
    }

    // Rejected / accepted outside the in-call screen before the first report.
    void decidedBeforeTheFirstReport_data() {
        QTest::addColumn<bool>("rejected");
        QTest::newRow("rejected: hung up at once, no screen") << true;
        QTest::newRow("accepted: answered at once") << false;
    }
    void decidedBeforeTheFirstReport() {
        QFETCH(bool, rejected);
        ScriptedPage* page = _start();
        (rejected ? GlobalVars::isCallRejected : GlobalVars::isCallAccepted) = true;
        page->call("3", "callInitiation");
        settle();
        // The list must hold exactly one command, so a call that is both answered and hung up
        // fails too.
        QCOMPARE(page->ops(QStringLiteral("3")),
                 QStringList{rejected ? QStringLiteral("hangup") : QStringLiteral("answer")});
        QCOMPARE(_screens, rejected ? 0 : 1);
        // The rejection is used up by the call it was meant for; left set, it would hang up the
        // next one.
        QVERIFY(!GlobalVars::isCallRejected);
    }

    // A key sends only itself; a call that is over sends nothing.
    void keysAndFinishedCalls() {
        ScriptedPage* page = _start();
        // The first report for this id is already "confirmed", so the call object has to be
        // created without an initiation before it.
        page->call("4", "confirmed", "outgoing");
        settle();
        SipWebRTCCall* call = _api->ua()->calls().front();
        QVERIFY(call->sendDTMF(QStringLiteral("5")));
        QVERIFY(call->sendDTMF(QStringLiteral("#")));
        // The text is refused as a whole: its leading 5 is not sent on its own, as the tones
        // compared below show.
        QVERIFY(!call->sendDTMF(QStringLiteral("5');alert(1)//")));
        QVERIFY(!call->sendDTMF({}));
        QStringList tones;
        for (const QJsonObject& c : page->commands)
            if (c.value(QStringLiteral("op")).toString() == QLatin1String("dtmf"))
                tones.append(c.value(QStringLiteral("tones")).toString());
        QCOMPARE(tones, (QStringList{QStringLiteral("5"), QStringLiteral("#")}));
        page->call("4", "ended", "outgoing");
        settle();
        // `call` is used after its end, so the object must outlive the end report and settle().
        // The command count proves that the refused actions sent nothing.
        const int sent = int(page->commands.size());
        QVERIFY(!call->hangup());
        QVERIFY(!call->hold());
        QCOMPARE(int(page->commands.size()), sent);
        // A late report for a finished id must not bring the call back to life.
        page->call("4", "confirmed", "outgoing");  // nothing follows an end
        QVERIFY(!_api->ua()->hasCall());
    }

    // A failed registration restarts the user agent: at once the first time,
    // then after a growing delay; a registration resets the delay.
    void registrationFailureBacksOff() {
        ScriptedPage* page = _start();
        // Counts on the first page, so the restarts have to go through that same page and not
        // through a new one.
        auto starts = [page] { return int(page->ops().count(QStringLiteral("start"))); };
        QCOMPARE(starts(), 1);
        // The delay doubles from 5000 ms once the immediate first restart has been used.
        const qint64 expected[] = {0, 5000, 10000, 20000};
        for (int i = 0; i < 4; ++i) {
            page->registration("registrationFailed");
            settle();
            QVERIFY(!_api->listener());
            QCOMPARE(_api->retryDelayMs(), expected[i]);
            if (expected[i] > 0) {
                // Stops one millisecond short to show that the restart does not come early. For i
                // = 1, 4999 ms still leaves two starts, and the next millisecond brings the third.
                _clock.advance(expected[i] - 1);
                settle();
                QCOMPARE(starts(), i + 1);
            }
            _clock.advance(1);
            settle();
            QTRY_COMPARE(starts(), i + 2);
            // The next failure may be sent only when a listener is back, or nothing would hear it
            // and the delay would not grow.
            QTRY_VERIFY(_api->listener());
        }
        // Without the reset, the failure that follows would get a longer delay instead of 0.
        page->registration("registered");
        page->registration("registrationFailed");
        settle();
        QCOMPARE(_api->retryDelayMs(), 0);
        // Sign-out: no restart is left behind.
        _api->dispose();
        // Far beyond the longest delay used above, so a restart still waiting would fire here.
        _clock.advance(600000);
        settle();
        QVERIFY(!CallEngines::instance().webRtcMain);
    }

    // Registered while idle: 4 s later the call values are cleared.
    void idleRegistrationClears() {
        _start();
        // Set after the registration has started the delay: what counts is the moment it runs out,
        // so values set in between are cleared too.
        GlobalVars::isCallAccepted = true;
        GlobalVars::currentTargetPhone = QStringLiteral("0912345678");
        _clock.advance(SipWebRTCListener::idleRegistrationMs - 1);
        QVERIFY(GlobalVars::isCallAccepted);
        _clock.advance(1);
        QVERIFY(!GlobalVars::isCallAccepted);
        QVERIFY(!GlobalVars::currentTargetPhone);
    }

    // Two identical connectivity reports make one toast; coming back registers.
    void connectivity() {
        ScriptedPage* page = _start();
        // Puts the user agent in the state from which coming back online has to send "register".
        page->registration("unregistered");
        settle();
        // Drops the commands of the start, so the "register" found below can only come from the
        // reports that follow.
        page->commands.clear();
        _api->listener()->onData(false);
        _api->listener()->onData(false);
        _api->listener()->onData(true);
        QCOMPARE(_toasts, (QStringList{QStringLiteral("fail: Không có kết nối mạng!"),
                                       QStringLiteral("ok: Đã kết nối mạng.")}));
        QVERIFY(page->ops().contains(QStringLiteral("register")));
    }

    // The second user agent: nothing while the main one is registered and for an
    // empty stored account; otherwise it registers, hangs up the first call it
    // hears of and goes, or goes 2400 ms after registering without a call.
    void secondUserAgent() {
        CoreWorld world;
        // The password goes to the secure store and is absent from the account JSON written below,
        // so the user agent has to join the two.
        world.secure().write(sipPasswordKey(), QStringLiteral("Wss#1021"));
        // Places the given account text inside the stored state: "{}" becomes
        // {"sip":{},"presets":[]}.
        auto store = [](const char* sip) {
            foundation::PersistedStateStore::instance().write(
                "PreloadsBloc",
                boost::json::parse(std::string(R"({"sip":)") + sip + R"(,"presets":[]})"));
        };
        store("{}");
        QCoro::waitFor(_api->end());
        QVERIFY(!_api->secondUa());  // an empty account starts nothing
        QCoro::waitFor(_api->init());
        QVERIFY(!_api->ua());

        store(R"({"sip_server":"pbx.pelm.vn","ws_server":"wss://pbx.pelm.vn:7443/ws",)"
              R"("auth_username":"1021","username":"1021","protocol":"wss","alias":"Lan"})");
        QCoro::waitFor(_api->end());
        QVERIFY(_api->secondUa());
        ScriptedPage* second = _pages.last();
        QVERIFY(second->ops().contains(QStringLiteral("register")));
        QVERIFY(!second->commands.first().value(QStringLiteral("dtmfRfc2833")).toBool());
        QCOMPARE(CallEngines::instance().webRtcSecond.data(), _api->secondUa());
        // The first call ends this user agent's work: it sends one hangup for that id and is gone
        // without any clock advance.
        second->call("9", "callInitiation");
        settle();
        QCOMPARE(second->ops(QStringLiteral("9")), QStringList{QStringLiteral("hangup")});
        QVERIFY(!_api->secondUa());

        // Started again for the other way out, registered and no call. One millisecond before the
        // limit it still exists; at the limit it is gone.
        QCoro::waitFor(_api->end());
        second = _pages.last();
        second->registration("registered");
        _clock.advance(SipWebRTCEndListener::idleMs - 1);
        QVERIFY(_api->secondUa());
        _clock.advance(1);
        QVERIFY(!_api->secondUa());

        // The main one registered takes the call itself.
        _start();
        // The unchanged page count shows that no channel was even created, not just that the user
        // agent was dropped again.
        const int pages = int(_pages.size());
        QCoro::waitFor(_api->end());
        QVERIFY(!_api->secondUa());
        QCOMPARE(int(_pages.size()), pages);
    }

    // A chain the web engine does not know is vouched for only by the extra CA,
    // and only for the host it names.
    void extraCaVouchesForTheSwitchboard() {
        const testing::TestCa& ca = testing::TestCa::instance();
        const testing::TestCa foreign = testing::TestCa::makeForeign();
        // The chain holds just the server's certificate; the CA is passed separately, so trust can
        // come from nowhere but the second argument.
        const QList<QSslCertificate> chain{ca.serverCertificate()};
        QVERIFY(SipWebRTCPage::chainVerifies(chain, {ca.caCertificate()}, "127.0.0.1"));
        QVERIFY(SipWebRTCPage::chainVerifies(chain, {ca.caCertificate()}, "localhost"));
        // The right CA is not enough: the certificate must also name the host that is being
        // reached.
        QVERIFY(!SipWebRTCPage::chainVerifies(chain, {ca.caCertificate()}, "pbx.pelm.vn"));
        QVERIFY(!SipWebRTCPage::chainVerifies(chain, {foreign.caCertificate()}, "127.0.0.1"));
        // With no extra CA nothing vouches for the chain, so an empty list must mean refusal and
        // not a skipped check.
        QVERIFY(!SipWebRTCPage::chainVerifies(chain, {}, "127.0.0.1"));
        QVERIFY(!SipWebRTCPage::chainVerifies({foreign.serverCertificate()}, {ca.caCertificate()},
                                              "127.0.0.1"));
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is declared in this source
// file and not in a header.
QTEST_MAIN(TestSipWebRTCCallHandling)
#include "tst_sip_webrtc_call_handling.moc"
