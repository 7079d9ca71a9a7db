// An incoming call as the agent meets it, on both engines: a baresip peer calls
// the agent through kamailio (TLS for the pelm-voip-engine process, wss for the
// web-calls module's page), and the app's listener of each engine opens the
// in-call screen on a root navigator and rings (the incoming-call alert, its
// tone on the media module). Timed from the moment the switchboard sends the
// INVITE on to the agent's user agent (its log, wall clock) to the screen's
// first paint and the ring tone asked to play, whichever comes last.
// Needs root (a network namespace). Run from a Release build:
//   cmake --preset bench && cmake --build --preset bench --target bench_incoming_calls
//   build/bench/bench/bench_incoming_calls [--calls N]
// Target: INVITE to screen painted and ringing <= 300 ms (median), each engine.

#include <QApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench_figures.h"
#include "calling/presentation/screens/call_processing/call_processing.h"
#include "calling/presentation/screens/call_processing/call_screens.h"
#include "calling/services/incoming_call_alert.h"
#include "core/constants/global_vars.h"
#include "core/constants/navigation_keys.h"
#include "core/presentation/blocs/current_call_bloc.h"
#include "core/services/p2p/sip/sip_api.h"
#include "core/services/p2p/webRTC/sip_webrtc_listener.h"
#include "core/services/p2p/webRTC/sip_webrtc_page.h"
#include "core/services/p2p/webRTC/sip_webrtc_ua.h"
#include "foundation/async/spawn.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "foundation/nav/route.h"
#include "testing/sip_world.h"
#include "testing/sip_wss_world.h"
#include "testing/test_ca.h"
#include "web_call_bench.h"

#if defined(__SANITIZE_ADDRESS__)
// As the app's own: the web engine's objects, and the sound server's client (the
// ring tone) with its main loop, are not ours to mend.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6WebEngineCore.so\nleak:libfontconfig.so\nleak:libpulse.so\n"
           "leak:libglib-2.0.so\n";
}
#endif

namespace {

qint64 now() { return QDateTime::currentMSecsSinceEpoch(); }

// The first paint of the in-call screen (or of anything inside it) once armed.
class ScreenPaint : public QObject {
  public:
    bool armed = false;
    qint64 paintedAt = -1;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (armed && paintedAt < 0 && e->type() == QEvent::Paint) {
            for (QObject* p = o; p; p = p->parent())
                if (qobject_cast<calling::CallProcessing*>(p)) {
                    paintedAt = now();
                    break;
                }
        }
        return QObject::eventFilter(o, e);
    }
};

// When the switchboard last sent an INVITE on to the agent (ms since the epoch),
// from its log line "INVITE to the agent at <seconds>.<microseconds>".
qint64 lastInviteToAgent(const QByteArray& log) {
    static const QRegularExpression line(QStringLiteral("INVITE to the agent at (\\d+)\\.(\\d+)"));
    qint64 at = -1;
    auto it = line.globalMatch(QString::fromLatin1(log));
    while (it.hasNext()) {
        const auto m = it.next();
        at = m.captured(1).toLongLong() * 1000 + m.captured(2).left(3).toLongLong();
    }
    return at;
}

struct Figures {
    std::vector<qint64> painted, rang, both;
    void add(qint64 invite, qint64 paintedAt, qint64 rangAt) {
        painted.push_back(paintedAt - invite);
        rang.push_back(rangAt - invite);
        both.push_back(std::max(paintedAt, rangAt) - invite);
    }
    static qint64 median(std::vector<qint64> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? -1 : v[v.size() / 2];
    }
    static qint64 worst(const std::vector<qint64>& v) {
        return v.empty() ? -1 : *std::max_element(v.begin(), v.end());
    }
    void print(const char* engine) const {
        std::printf(
            "%s: INVITE to the user agent -> screen painted and ringing: median %lld ms, "
            "worst %lld ms, first %lld ms (target <= 300 ms)\n",
            engine, median(both), worst(both), both.empty() ? -1 : both.front());
        std::printf(
            "%s:   screen painted: median %lld ms; ring tone asked to play: median %lld ms\n",
            engine, median(painted), median(rang));
    }
};

// The root navigator of the in-call screens, over a first page, in a window
// with the current-call holder.
struct Host {
    QWidget window;
    foundation::Navigator* nav = nullptr;
    Host() {
        window.resize(480, 800);
        foundation::Scope::attach(&window).provide(foundation::Provider::of<core::CurrentCallBloc>(
            [](QWidget*) { return std::make_unique<core::CurrentCallBloc>(); }));
        nav = new foundation::Navigator(&window);
        nav->resize(window.size());
        nav->push(new foundation::PageRoute(new QWidget));
        core::NavigationKeys::navState().attach(nav);
        window.show();
    }
    ~Host() { core::NavigationKeys::navState().detach(); }
    core::SipCallHooks hooks() {
        core::SipCallHooks h;
        h.currentCall = [this] {
            return foundation::Scope::of(&window).findOrBuild<core::CurrentCallBloc>();
        };
        h.rootCanPop = [this] { return nav->canPop(); };
        h.rootPop = [this] { nav->pop(); };
        h.openCallScreen = [this](const core::SipCall& call) {
            calling::CallScreens::openSipCall(nav, call);
        };
        h.bringWindowForward = [this] {
            window.showNormal();
            window.raise();
        };
        h.alertIncoming = [](const QString& name, const QString& number) {
            calling::IncomingCallAlert::instance().start(name, number);
        };
        h.stopAlert = [] { calling::IncomingCallAlert::instance().stop(); };
        return h;
    }
    bool screenShown() const { return nav->canPop(); }
};

// One incoming call: dialled by `peer`, rung by the app, then hung up by
// `hangUp`; false when it did not ring.
bool ringOnce(Host& host, ScreenPaint& paint, testing::SipPeer* peer, const QString& agentUri,
              const std::function<QByteArray()>& log, const std::function<void()>& hangUp,
              Figures* figures) {
    qint64 rangAt = -1;
    const auto rang =
        QObject::connect(&calling::IncomingCallAlert::instance(), &calling::IncomingCallAlert::rang,
                         &host.window, [&rangAt] { rangAt = now(); });
    paint.paintedAt = -1;
    paint.armed = true;
    const bool dialled = peer->command(QStringLiteral("dial"), agentUri);
    const bool rung =
        dialled && bench::waitInLoop([&] { return rangAt >= 0 && paint.paintedAt >= 0; }, 8000);
    paint.armed = false;
    QObject::disconnect(rang);
    const qint64 invite = lastInviteToAgent(log());
    if (rung && invite > 0) figures->add(invite, paint.paintedAt, rangAt);
    hangUp();
    const bool closed = bench::waitInLoop([&] { return !host.screenShown(); }, 5000);
    peer->waitEvent(QStringLiteral("CALL_CLOSED"), 3000);
    peer->clearEvents();
    QTest::qWait(300);
    core::GlobalVars::reset();
    return rung && invite > 0 && closed;
}

}  // namespace

int main(int argc, char* argv[]) {
    bench::useBuiltVoipEngine();
    QTemporaryDir toneDir;
    if (!bench::prepareWebCallProcess(toneDir)) return 0;
    QApplication app(argc, argv);
    int calls = 5;
    const QStringList args = QApplication::arguments();
    if (const qsizetype i = args.indexOf(QStringLiteral("--calls")); i >= 0 && i + 1 < args.size())
        calls = std::max(1, args[i + 1].toInt());
    for (const QString& missing :
         {testing::SipWorld::missingTools(), testing::SipWssWorld::missingTools()})
        if (!missing.isEmpty()) {
            std::printf("skipped: %s\n", qPrintable(missing));
            return 0;
        }
    testing::TestCa::trust();
    ScreenPaint paint;
    app.installEventFilter(&paint);
    Host host;
    std::printf("Incoming calls, %d a engine (optimised build)\n", calls);

    // The TLS engine.
    {
        testing::SipWorld world;
        if (!world.start()) {
            std::fprintf(stderr, "the TLS switchboard did not start\n");
            return 1;
        }
        testing::SipPeer* bob = world.addPeer({QStringLiteral("bob"), {}, 440, true});
        if (!bob) return 1;
        core::SipApi& api = core::SipApi::instance();
        api.setHooks(host.hooks());
        core::SipAccount account;
        account.sipServer = QStringLiteral("127.0.0.1");
        account.sipPort = world.port();
        account.username = account.authUsername = world.agentUser();
        account.password = world.agentPassword();
        account.protocol = QStringLiteral("tls");
        foundation::spawn(api.initWith(account));
        if (!bench::waitInLoop([&] { return api.helper() && api.helper()->isRegistered(); },
                               10000)) {
            std::fprintf(stderr, "the TLS engine did not register\n");
            return 1;
        }
        Figures tls;
        for (int i = 0; i < calls; ++i)
            if (!ringOnce(
                    host, paint, bob, QStringLiteral("sip:%1@127.0.0.1").arg(world.agentUser()),
                    [&world] { return world.log(); },
                    [&api] {
                        if (api.helper()) foundation::spawn(api.helper()->hangUp());
                    },
                    &tls))
                std::fprintf(stderr, "TLS call %d did not ring and close\n", i + 1);
        tls.print("TLS engine");
        QCoro::waitFor(api.dispose());
        world.stop();
    }

    // The WebSocket user agent.
    {
        testing::SipWssWorld world;
        if (!world.start()) {
            std::fprintf(stderr, "the wss switchboard did not start\n");
            return 1;
        }
        testing::SipPeer* bob = world.addPeer({QStringLiteral("bob"), {}, 440, true});
        if (!bob) return 1;
        core::SipWebRTCUA ua;
        core::SipWebRTCSettings settings;
        settings.webSocketUrl = world.wsUrl();
        settings.uri = QStringLiteral("sip:%1@127.0.0.1").arg(world.agentUser());
        settings.authorizationUser = world.agentUser();
        settings.password = world.agentPassword();
        core::SipWebRTCHooks hooks;
        static_cast<core::SipCallHooks&>(hooks) = host.hooks();
        hooks.openWebRtcCallScreen = [](core::WebRtcCall* call) {
            calling::CallScreens::openWebRtcCall(call);
        };
        core::SipWebRTCListener listener(&ua, hooks, {});
        foundation::spawn(ua.start(settings));
        if (!bench::waitInLoop([&] { return ua.isRegistered(); }, 15000)) {
            std::fprintf(stderr, "the user agent did not register\n");
            return 1;
        }
        QTest::qWait(500);
        Figures wss;
        for (int i = 0; i < calls; ++i)
            if (!ringOnce(
                    host, paint, bob, QStringLiteral("sip:%1@127.0.0.1").arg(world.agentUser()),
                    [&world] { return world.log(); },
                    [&ua] {
                        for (core::SipWebRTCCall* call : ua.calls()) call->hangup();
                    },
                    &wss))
                std::fprintf(stderr, "wss call %d did not ring and close\n", i + 1);
        wss.print("WebSocket engine");
        listener.dispose();
        ua.stop();
        QTest::qWait(300);
        world.stop();
    }
    return 0;
}
